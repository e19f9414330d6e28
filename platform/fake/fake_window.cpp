/*
 * Keeps a window's geometry, show state, timers and message queue in fields and passes messages to
 * the one procedure that was set. Send calls that procedure at once, whereas Post only queues
 * until DrainPosted or RunLoop delivers. Resize and Show report size changes through
 * SendSizeIfChanged, which stays silent until the first Show has taken a starting size. Destroying
 * the window ends delivery from the queue and clears the timers.
 */
#include "platform/fake/fake_window.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

void FakeWindow::Create(const WindowRequest& request) {
  caption = request.caption;
  icon = request.icon;
  // The request gives the client size, so a border is added on both sides: 400 x 200 at 10,20
  // becomes the outer rectangle 10,20 to 418,228. ClientSize takes the same border off again.
  outer = {request.position.x, request.position.y,
           request.position.x + request.clientSize.width + 2 * kBorder,
           request.position.y + request.clientSize.height + 2 * kBorder};
  exists = true;
  log_.push_back("window.Create " + RectText(outer));
}

Size FakeWindow::ClientSize() const {
  if (state == ShowState::Minimized) return {0, 0};
  // An outer size smaller than the two borders gives 0, never a negative size.
  return {std::max(0, outer.Width() - 2 * kBorder), std::max(0, outer.Height() - 2 * kBorder)};
}

void FakeWindow::Move(int32_t left, int32_t top) {
  outer = {left, top, left + outer.Width(), top + outer.Height()};
  log_.push_back("window.Move " + std::to_string(left) + "," + std::to_string(top));
}

void FakeWindow::Resize(int32_t width, int32_t height) {
  outer.right = outer.left + width;
  outer.bottom = outer.top + height;
  log_.push_back("window.Resize " + std::to_string(width) + "," + std::to_string(height));
  SendSizeIfChanged();
}

void FakeWindow::SendSizeIfChanged() {
  if (!sizeMessages_ || !exists) return;
  const bool minimized = state == ShowState::Minimized;
  const Size size = ClientSize();
  if (size == lastSize_ && minimized == lastMinimized_) return;
  // Stored before sending, because the procedure may call Resize or Show itself; the nested call
  // then compares with the size being reported and does not send it twice.
  lastSize_ = size;
  lastMinimized_ = minimized;
  // kMsgSize with its size type (restored 0, minimised 1, maximised 2) and the client size.
  const uintptr_t type = minimized ? 1 : state == ShowState::Maximized ? 2 : 0;
  // Width in the low 16 bits, height in the next 16: 400 x 200 is packed as 200 * 65536 + 400 =
  // 13107600.
  Send(kMsgSize, type,
       static_cast<intptr_t>((static_cast<uint32_t>(size.width) & 0xFFFF) |
                             ((static_cast<uint32_t>(size.height) & 0xFFFF) << 16)));
}

void FakeWindow::Show(ShowCommand command) {
  log_.push_back("window.Show " + std::to_string(static_cast<int>(command)));
  // The first call takes its starting values before the state changes. Showing a normal window at
  // its existing size therefore sends nothing, while minimising it sends the size message with
  // type 1.
  if (!sizeMessages_) {
    sizeMessages_ = true;
    lastSize_ = ClientSize();
    lastMinimized_ = state == ShowState::Minimized;
  }
  switch (command) {
    case ShowCommand::Minimize:
      state = ShowState::Minimized;
      break;
    case ShowCommand::Normal:
    case ShowCommand::Restore:
      state = ShowState::Normal;
      visible = true;
      break;
  }
  SendSizeIfChanged();
}

void FakeWindow::SetTopmost(bool on) {
  topmost = on;
  log_.push_back(std::string("window.SetTopmost ") + (on ? "1" : "0"));
}

void FakeWindow::SetTimer(uint32_t id, uint32_t periodMs) {
  // Setting an armed timer again replaces its period, but timerArmCount still goes up.
  timers[id] = periodMs;
  ++timerArmCount;
  log_.push_back("window.SetTimer " + std::to_string(id) + " " + std::to_string(periodMs));
}

void FakeWindow::KillTimer(uint32_t id) {
  timers.erase(id);
  log_.push_back("window.KillTimer " + std::to_string(id));
}

int32_t FakeWindow::PendingTicks(uint32_t id) const {
  const auto it = pendingTicks.find(id);
  return it == pendingTicks.end() ? 0 : it->second;
}

void FakeWindow::Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  posted.push_back({msg, wparam, lparam});
  log_.push_back("window.Post " + std::to_string(msg) + " " + std::to_string(wparam) + " " +
                 std::to_string(lparam));
}

std::vector<std::string> FakeWindow::DroppedFiles(uintptr_t drop) {
  auto it = drops.find(drop);
  return it == drops.end() ? std::vector<std::string>{} : it->second;
}

void FakeWindow::FinishDrop(uintptr_t drop) {
  finishedDrops.push_back(drop);
  log_.push_back("window.FinishDrop " + std::to_string(drop));
}

void FakeWindow::InvertFocusRect(const Rect& rect) {
  log_.push_back("window.InvertFocusRect " + RectText(rect));
}

void FakeWindow::Destroy() {
  if (!exists) return;
  log_.push_back("window.Destroy");
  // Sent while exists is still true, so the procedure can still work with the window; timers it
  // arms during this message are cleared below.
  Send(kMsgDestroy);
  exists = false;
  timers.clear();
}

void FakeWindow::RunLoop() {
  // The first pass delivers what start-up posted, the second what the test's steps posted. If a
  // message destroys the window, the steps are skipped.
  DrainPosted();
  if (loop && exists) loop();
  DrainPosted();
}

void FakeWindow::ExitProcess(int code) {
  log_.push_back("window.ExitProcess " + std::to_string(code));
  // The function must not return, so an exception carries the exit code out to the test.
  throw ProcessExit{code};
}

int32_t FakeWindow::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  return proc_ ? proc_(msg, wparam, lparam) : 0;
}

bool FakeWindow::FireTimer(uint32_t id) {
  // Firing leaves the timer armed and ignores its period; only KillTimer or Destroy disarms it.
  if (!TimerArmed(id)) return false;
  Send(kMsgTimer, id, 0);
  return true;
}

void FakeWindow::DrainPosted() {
  while (!posted.empty() && exists) {
    // Copied and removed before delivery, since the procedure may post more while it runs.
    // Messages still queued when the window is destroyed stay in posted.
    const Message m = posted.front();
    posted.pop_front();
    Send(m.msg, m.wparam, m.lparam);
  }
}

}  // namespace vantrel::fake
