// The first contents of an installed copy's folders in the user's home.
#pragma once

#include <string>

namespace vantrel {

struct AppContext;

// Copies the plain files of the shipped folder of this name (support, main_images) into the
// program's folder of that name: those of the executable's own folder of that name where it
// holds any, else the installation's. A file already there is the user's and stays as it is. It
// does not decide when to copy: the caller does so once, as it makes the folder.
void CopyShippedFiles(AppContext& ctx, const std::string& name);

}  // namespace vantrel
