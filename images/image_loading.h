// Bringing a picture into the list: select it when listed, take a stored bitmap of its name,
// or convert it to a 400 x 200 bitmap in main_images.
#pragma once

#include <string>

namespace vantrel {

struct AppContext;

void LoadImageFile(AppContext& ctx, const std::string& path);

}  // namespace vantrel
