// A GIF's first frame from giflib, a strip of rows at a time, for pictures that are reduced as
// they arrive.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

namespace vantrel {

// Decodes the first frame of the GIF at path with giflib and hands on the rows of the picture
// it shows, screen in size (the size the budget was checked against), in RGB32 strips of a few
// rows, top first, each with the number of its first row. What the frame leaves uncovered and
// its transparent pixels show black, as in a fresh bitmap; what lies beyond the screen is cut
// off. Holds one strip, and, only when the frame is interlaced, the colour numbers (a byte a
// pixel) of its part on the screen. False when the file cannot be opened, or its first frame
// cannot be read as far as the screen shows it, or has no colour table.
bool ReadGifRows(const std::string& path, QSize screen,
                 const std::function<void(const QImage& strip, int top)>& take);

}  // namespace vantrel
