// Bringing a picture into the list: select it when listed, take a stored bitmap of its name,
// or convert it to a 400 x 200 bitmap in main_images.
#pragma once

#include <string>

namespace vantrel {

struct AppContext;

// True when the picture was already listed and has become current again: its text area is
// then the caller's to convert. A picture added to the list sets its own text area there.
[[nodiscard]] bool LoadImageFile(AppContext& ctx, const std::string& path);

}  // namespace vantrel
