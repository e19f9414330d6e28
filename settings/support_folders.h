// The folders kept beside the executable.
#pragma once

namespace vantrel {

struct AppContext;

// Makes main_images, panel_images and support, in that order, where they are missing.
void CreateSupportFolders(AppContext& ctx);

}  // namespace vantrel
