#include "settings/support_folders.h"

#include "app/app_context.h"

namespace vantrel {

void CreateSupportFolders(AppContext&) {}

}  // namespace vantrel
