// How much memory decoding a picture may take, and Qt's own allocation guard held to it.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

namespace vantrel {

// The bytes a decode may hold at its peak for a picture file of fileBytes. A picture that
// decodes to far more than its file holds is mostly empty, so the budget follows the file's
// size; the floor takes every ordinary picture up to a 4K screenshot with transparency.
int64_t DecodeBudget(int64_t fileBytes);

// The bytes of a decoded picture of size in format, together with its copy in 32-bit RGB when
// format is another one (an invalid format counts as 32 bits, copied).
int64_t DecodedBytes(QSize size, QImage::Format format);

// Holds QImageReader's process-wide allocation limit at a value for its lifetime and puts the
// previous one back afterwards. Qt checks it only for the images its decoders allocate, so it
// is a second guard behind the estimate, not the estimate itself. Main thread only, like
// every decode.
class ScopedAllocationLimit {
 public:
  explicit ScopedAllocationLimit(int64_t bytes);
  ~ScopedAllocationLimit();
  ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
  ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;

 private:
  int previousMb_;
};

}  // namespace vantrel
