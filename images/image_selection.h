// Changing the current image: stepping, the random choice, removal, the file dialog and drops.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

struct AppContext;

// A step of 1 moves forward; any other value moves backward. Entry -1 is never reached.
void ShowNextImage(AppContext& ctx, int32_t step);

}  // namespace vantrel

namespace vantrel {

// A pseudo-random image from 0 to the last index; nothing with an empty list.
void SelectRandomImage(AppContext& ctx);
// Removes the current image; refuses the only one; nothing for entry -1 or an empty list.
void RemoveImage(AppContext& ctx);
// The open-file dialog, then LoadImageFile with the lower-cased path.
void SelectMainImage(AppContext& ctx);
// A file drop: the first file only, one of the four picture endings; the drop is always
// finished and nothing is redrawn.
void OnDropFiles(AppContext& ctx, uintptr_t drop);

}  // namespace vantrel
