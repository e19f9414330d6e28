#include "platform/qt/decode_budget.h"

#include <QImageReader>
#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

constexpr int64_t kMb = 1024 * 1024;
// 3840 x 2160 with transparency takes 66 MB decoded and flattened; with the program's own
// 18 MB the peak stays under 100 MB for any file below the point where the ratio takes over.
constexpr int64_t kBudgetFloor = 72 * kMb;
constexpr int64_t kBytesPerFileByte = 64;

}  // namespace

int64_t DecodeBudget(int64_t fileBytes) {
  constexpr int64_t kMaxFile = std::numeric_limits<int64_t>::max() / kBytesPerFileByte;
  return std::max(kBudgetFloor, std::min(fileBytes, kMaxFile) * kBytesPerFileByte);
}

int64_t DecodedBytes(QSize size, QImage::Format format) {
  const int64_t pixels = static_cast<int64_t>(std::max(size.width(), 0)) *
                         static_cast<int64_t>(std::max(size.height(), 0));
  if (format == QImage::Format_Invalid) return pixels * 8;
  const int64_t bits = QImage::toPixelFormat(format).bitsPerPixel();
  const int64_t own = (pixels * bits + 7) / 8;
  return format == QImage::Format_RGB32 ? own : own + pixels * 4;
}

ScopedAllocationLimit::ScopedAllocationLimit(int64_t bytes)
    : previousMb_(QImageReader::allocationLimit()) {
  const int64_t mb =
      std::clamp<int64_t>((bytes + kMb - 1) / kMb, 1, std::numeric_limits<int>::max());
  QImageReader::setAllocationLimit(static_cast<int>(mb));
}

ScopedAllocationLimit::~ScopedAllocationLimit() {
  QImageReader::setAllocationLimit(previousMb_);
}

}  // namespace vantrel
