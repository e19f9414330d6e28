#include "app/lifecycle.h"

#include "app/app_context.h"

namespace vantrel {

int AppMain(Platform&) { return 0; }

int32_t DlgProc(AppContext&, uint32_t, uintptr_t, intptr_t) { return 0; }

}  // namespace vantrel
