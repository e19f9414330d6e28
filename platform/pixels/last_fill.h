// What filling a rectangle again with the content it was last filled with can change.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixels/touched_rects.h"
#include "platform/types.h"

namespace vantrel {

// Remembers the last fill of a rectangle with known content (a colour, a scaled picture, a run
// of one-colour columns) and what was drawn since, so that the next pass's fill of the same
// rectangle with the same content counts only as a change of what was drawn over it, and need
// only be drawn there: a tick fills the whole window with its background again, but only the old
// digits go. Keeps one fill; does not draw or look at pixels.
class LastFill {
 public:
  enum class Content : uint8_t { Solid, Picture, Columns };
  struct Fill {
    Content content = Content::Solid;
    uint64_t value = 0;  // the colour or which scaled picture; 0 for columns
    Rect target;
    // The pixel of each column from the left, for Columns.
    std::vector<uint32_t> columns;
    friend bool operator==(const Fill&, const Fill&) = default;
  };

  // Notes drawing other than a fill over rect of a buffer of size bounds.
  void Drew(const Rect& rect, Size bounds) { since_.Add(rect, bounds); }
  // The rectangles whose pixels fill can change: its whole target, or only what was drawn over
  // the same fill since it was last made; drawing the fill there alone gives the same pixels.
  std::vector<Rect> Filled(const Fill& fill);
  // From now on nothing is known of the buffer's pixels.
  void Forget();

 private:
  std::optional<Fill> last_;
  TouchedRects since_;  // drawn since last_
};

}  // namespace vantrel
