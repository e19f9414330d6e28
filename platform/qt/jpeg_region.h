// A JPEG's region read at one of the decoder's reduced scales, with no pixel from beyond the
// region's edges in it.
#pragma once

#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <string>

#include "platform/qt/area_average.h"
#include "platform/types.h"

namespace vantrel {

// The largest reduction of the JPEG decoder (2, 4 or 8) after which the region still covers
// width x height pixels; 1 when none does.
int JpegReduction(const Rect& region, int width, int height);

// The bytes the decoded pieces of AverageJpegRegion hold at their largest, beside the
// decoder's own coefficients (JpegCoefficientBytes).
int64_t JpegRegionPieceBytes(QSize full, const Rect& region, int reduction);

// Feeds the region of the JPEG at path (full is its size, region lies inside it) to averager:
// the blocks wholly inside decoded reduced by reduction, the strips along the edges that lie
// inside the picture at full scale. Each part is decoded by libjpeg on its own, which turns
// into pixels only the rows and columns the part needs and takes no more than memoryLimit
// bytes; a CMYK picture goes through Qt's reader on device (the same file), which seeks it as it
// needs. False when a part did not decode to the size asked. Does not check the file's
// completeness.
bool AverageJpegRegion(const std::string& path, QIODevice& device, QSize full, const Rect& region,
                       int reduction, int64_t memoryLimit, AreaAverager& averager);

}  // namespace vantrel
