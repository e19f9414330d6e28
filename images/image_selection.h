// Changing the current image: stepping, the random choice, removal, the file dialog and drops.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

// A step of 1 moves forward; any other value moves backward. Entry -1 is never reached.
void ShowNextImage(AppContext& ctx, int32_t step);

}  // namespace vantrel
