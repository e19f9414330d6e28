// Parts of a file read as one device, for a reader that must not see the rest.
#pragma once

#include <QIODevice>
#include <cstdint>
#include <vector>

#include "platform/common/picture_structure.h"

namespace vantrel {

// Reads the spans of source one after another, as if they were all the file held, seeking
// source as it needs; nothing of it is held in memory beyond the read asked for. A PNG's reader
// reads a large file without its text chunks so, where a copy without them would be the whole
// file again. Read only; source must stay open for as long as this device is used, and must not
// be read by anyone else meanwhile.
class SplicedDevice final : public QIODevice {
 public:
  SplicedDevice(QIODevice& source, std::vector<ByteSpan> spans);

  bool isSequential() const override { return false; }
  qint64 size() const override { return total_; }
  bool seek(qint64 pos) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& source_;
  std::vector<ByteSpan> spans_;
  std::vector<qint64> starts_;  // where each span begins in what this device reads
  qint64 total_ = 0;
  qint64 at_ = 0;
};

}  // namespace vantrel
