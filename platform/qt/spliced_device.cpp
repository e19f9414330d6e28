#include "platform/qt/spliced_device.h"

#include <algorithm>
#include <utility>

namespace vantrel {

SplicedDevice::SplicedDevice(QIODevice& source, std::vector<ByteSpan> spans)
    : source_(source), spans_(std::move(spans)) {
  starts_.reserve(spans_.size());
  for (const ByteSpan& span : spans_) {
    starts_.push_back(total_);
    total_ += static_cast<qint64>(span.length);
  }
  // Unbuffered: the reader's position is this device's own, and nothing is read ahead twice.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SplicedDevice::seek(qint64 pos) {
  if (pos < 0 || pos > total_ || !QIODevice::seek(pos)) return false;
  at_ = pos;
  return true;
}

qint64 SplicedDevice::readData(char* data, qint64 maxSize) {
  qint64 done = 0;
  while (done < maxSize && at_ < total_) {
    // The last span that starts at or before the position holds it.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at_);
    const auto i = static_cast<size_t>(next - starts_.begin()) - 1;
    const qint64 within = at_ - starts_[i];
    const qint64 want = std::min(maxSize - done, static_cast<qint64>(spans_[i].length) - within);
    if (!source_.seek(static_cast<qint64>(spans_[i].offset) + within)) return done ? done : -1;
    const qint64 got = source_.read(data + done, want);
    if (got <= 0) return done ? done : -1;
    done += got;
    at_ += got;
  }
  return done;
}

}  // namespace vantrel
