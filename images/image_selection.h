// Changing the current image: stepping, the random choice, removal, the file dialog and drops.
// Each routine returns true when it made another entry current (or re-selected one); the caller
// then converts that entry's text area, which is the display's business, not the list's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

struct AppContext;

// A step of 1 moves forward; any other value moves backward. Entry -1 is never reached.
[[nodiscard]] bool ShowNextImage(AppContext& ctx, int32_t step);
// The entry ShowNextImage(ctx, step) would make current; none with an empty list.
std::optional<int32_t> NextImageIndex(const AppContext& ctx, int32_t step);

}  // namespace vantrel

namespace vantrel {

// A pseudo-random image from 0 to the last index; nothing with an empty list.
[[nodiscard]] bool SelectRandomImage(AppContext& ctx);
// Removes the current image; refuses the only one; nothing for entry -1 or an empty list.
[[nodiscard]] bool RemoveImage(AppContext& ctx);
// The open-file dialog, then LoadImageFile with the lower-cased path.
[[nodiscard]] bool SelectMainImage(AppContext& ctx);
// A file drop: the first file only, one of the four picture endings; the drop is always
// finished and nothing is redrawn.
[[nodiscard]] bool OnDropFiles(AppContext& ctx, uintptr_t drop);

}  // namespace vantrel
