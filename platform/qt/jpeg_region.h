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

// How the pieces of AverageJpegRegion are decoded within a memory budget: how many at the same
// time (each by a decoder of its own, holding its own coefficients) and what that holds at its
// peak. atOnce is 0 when not even one piece fits.
struct JpegRegionPlan {
  int atOnce = 0;
  int64_t bytes = 0;         // the decoded pieces and the decoders alive at once, at the peak
  int64_t decoderBytes = 0;  // what each decoder may take, its coefficients included
};

// The most pieces at once whose decoders (each holding coefficients bytes, as
// JpegCoefficientBytes counts them) and decoded pixels stay within budget.
JpegRegionPlan PlanJpegRegion(QSize full, const Rect& region, int reduction, int64_t coefficients,
                              int64_t budget);

// Feeds the region of the JPEG at path (full is its size, region lies inside it) to averager:
// the blocks wholly inside decoded reduced by reduction, the strips along the edges that lie
// inside the picture at full scale. Each part is decoded by libjpeg on its own, which turns
// into pixels only the rows and columns the part needs; plan.atOnce of them are decoded at the
// same time, each on its own thread and its own opening of the file, each taking no more than
// plan.decoderBytes. They are averaged in one order whatever order they finish in, so the
// result does not depend on the threads. A CMYK picture goes through Qt's reader on device (the
// same file), which seeks it as it needs, one piece after another on the calling thread. False
// when a part did not decode to the size asked. Does not check the file's completeness.
bool AverageJpegRegion(const std::string& path, QIODevice& device, QSize full, const Rect& region,
                       int reduction, const JpegRegionPlan& plan, AreaAverager& averager);

}  // namespace vantrel
