/*
 * Runs a decoder on a second thread while the calling thread consumes its strips. The decoder
 * alternates Next and Filled; Filled queues a strip, then TakeAll pops it, passes it to the taker
 * and frees its buffer for Next. One mutex guards the queue and the flags, and one condition
 * variable wakes either side.
 */
#include "platform/qt/strip_hand_off.h"

#include <system_error>
#include <thread>

namespace vantrel {

bool StripHandOff::Run(const std::function<bool(StripHandOff&)>& decode, const Take& take) {
  StripHandOff handOff(take, false);
  // Declared after handOff so that it is destroyed, and thereby joined, before the object its
  // thread uses.
  std::jthread decoder;
  try {
    decoder = std::jthread([&] {
      const bool ok = decode(handOff);
      const std::lock_guard lock(handOff.mutex_);
      handOff.finished_ = true;
      handOff.result_ = ok;
      handOff.changed_.notify_all();
    });
  } catch (const std::system_error&) {
    StripHandOff direct(take, true);
    return decode(direct);
  }
  return handOff.TakeAll();
}

QImage* StripHandOff::Next(int width, int rows) {
  std::unique_lock lock(mutex_);
  if (!direct_) changed_.wait(lock, [&] { return !inUse_[0] || !inUse_[1]; });
  filling_ = direct_ || !inUse_[0] ? 0 : 1;
  QImage& strip = buffers_[static_cast<size_t>(filling_)];
  if (strip.width() != width || strip.height() != rows)
    strip = QImage(width, rows, QImage::Format_RGB32);
  if (strip.isNull()) return nullptr;
  inUse_[static_cast<size_t>(filling_)] = true;
  return &strip;
}

void StripHandOff::Filled(int top, int rows) {
  if (direct_) {
    TakeOne(buffers_[0], top, rows);
    inUse_[0] = false;
    return;
  }
  const std::lock_guard lock(mutex_);
  full_.push_back({filling_, top, rows});
  changed_.notify_all();
}

bool StripHandOff::TakeAll() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !full_.empty() || finished_; });
    // A failed decode drops the strips still queued; after a successful one the loop goes on until
    // the queue is empty.
    if (finished_ && (!result_ || full_.empty())) return result_;
    const Full full = full_.front();
    full_.pop_front();
    lock.unlock();
    // The decoder writes only into the other buffer meanwhile.
    TakeOne(buffers_[static_cast<size_t>(full.buffer)], full.top, full.rows);
    lock.lock();
    inUse_[static_cast<size_t>(full.buffer)] = false;
    changed_.notify_all();
  }
}

void StripHandOff::TakeOne(const QImage& strip, int top, int rows) const {
  take_(rows == strip.height() ? strip : strip.copy(0, 0, strip.width(), rows), top);
}

}  // namespace vantrel
