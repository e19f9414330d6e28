// The centred 2:1 part of a picture that becomes a stored 400 x 200 image. Pure arithmetic.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace vantrel {

// The largest centred region of a w x h picture with a width-to-height ratio of 2 : 1, in the
// picture's pixels: a wider picture loses equal strips left and right, a taller one equal
// strips at the top and bottom. Computed in floating point with halves rounded to even, so
// that an odd margin splits the same way for every picture. Never empty; needs w and h above
// 0.
Rect CentredRegion(int32_t width, int32_t height);

}  // namespace vantrel
