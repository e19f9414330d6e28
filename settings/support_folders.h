// The folders that hold the program's files.
#pragma once

namespace vantrel {

struct AppContext;

// Makes main_images, panel_images and support, in that order, where they are missing. An
// installed copy first makes its folders in the user's home and fills the new ones with what
// was shipped.
void CreateSupportFolders(AppContext& ctx);

}  // namespace vantrel
