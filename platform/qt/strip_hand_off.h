// Strips of a picture's rows handed from the thread that decodes them to the one that takes
// them, so that decoding the next strip and averaging the last one overlap.
#pragma once

#include <QImage>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vantrel {

// Two strip buffers used in turn: the decoder fills one while the taker reads the other, and
// waits when both are full. The strips reach the taker in the order they were filled, so what
// it sums is summed in the same order as without the second thread. Neither decodes nor keeps a
// strip beyond its turn; memory is the two buffers.
class StripHandOff {
 public:
  using Take = std::function<void(const QImage& strip, int top)>;

  // Runs decode on a thread of its own and hands each strip it fills to take on the calling
  // thread, top first; returns decode's result once it has finished and all it filled was
  // taken (nothing more is taken after a failure). Where the system starts no thread, decode
  // runs on the calling thread and each strip is taken as soon as it is filled.
  static bool Run(const std::function<bool(StripHandOff&)>& decode, const Take& take);

  // For decode: a strip of width x rows (RGB32) to fill; null when none can be made.
  QImage* Next(int width, int rows);
  // For decode: the strip Next gave is filled from the picture's row top on, with rows rows
  // (fewer than its height only at the picture's bottom).
  void Filled(int top, int rows);

  StripHandOff(const StripHandOff&) = delete;
  StripHandOff& operator=(const StripHandOff&) = delete;

 private:
  explicit StripHandOff(const Take& take, bool direct) : take_(take), direct_(direct) {}
  // On the calling thread: takes the strips as they come until decode has finished.
  bool TakeAll();
  void TakeOne(const QImage& strip, int top, int rows) const;

  struct Full {
    int buffer, top, rows;
  };
  const Take& take_;
  const bool direct_;  // no second thread: Filled takes the strip itself
  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<QImage, 2> buffers_;
  std::array<bool, 2> inUse_{};  // filled or being filled
  int filling_ = -1;
  std::deque<Full> full_;
  bool finished_ = false;
  bool result_ = false;
};

}  // namespace vantrel
