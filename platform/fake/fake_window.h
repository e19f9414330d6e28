// The fake window: fields instead of a screen, messages only when the test sends them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/window.h"

namespace vantrel::fake {

// A window that exists only as fields: it logs each call, holds timers without running them
// and delivers messages only through Send, FireTimer and DrainPosted. Like the real window it
// sends the size message itself when Resize or Show changes the client size or the
// minimised state, from the first Show on (the start-up sends the one before).
class FakeWindow : public Window {
 public:
  explicit FakeWindow(EventLog& log) : log_(log) {}

  static constexpr int32_t kBorder = 4;

  void Create(const WindowRequest& request) override;
  void SetProcedure(WindowProc proc) override { proc_ = std::move(proc); }
  void AcceptFiles(bool accept) override { acceptsFiles = accept; }
  void SetAccelerators(const std::vector<KeyCommand>& table) override {
    accelerators = table;
    log_.push_back("window.SetAccelerators");
  }
  Rect OuterRect() const override { return outer; }
  Rect RestoredRect() const override { return restored.value_or(outer); }
  bool PositionKnown() const override { return positionKnown; }
  Rect ScreenRect() const override { return screen; }
  std::vector<Rect> ScreenRects() const override {
    return screens.empty() ? std::vector<Rect>{screen} : screens;
  }
  Size ClientSize() const override;
  void Move(int32_t left, int32_t top) override;
  void Resize(int32_t width, int32_t height) override;
  ShowState State() const override { return state; }
  void Show(ShowCommand command) override;
  void SetTopmost(bool on) override;
  void BringToForeground() override { log_.push_back("window.BringToForeground"); }
  void BeginMoveDrag() override { log_.push_back("window.BeginMoveDrag"); }
  void SetTimer(uint32_t id, uint32_t periodMs) override;
  void KillTimer(uint32_t id) override;
  int32_t PendingTicks(uint32_t id) const override;
  void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  std::vector<std::string> DroppedFiles(uintptr_t drop) override;
  void FinishDrop(uintptr_t drop) override;
  void InvertFocusRect(const Rect& rect) override;
  void Destroy() override;
  bool Exists() const override { return exists; }
  void RunLoop() override;
  [[noreturn]] void ExitProcess(int code) override;

  // Test helpers.
  int32_t Send(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);
  // Delivers one timer message when the timer is armed; returns whether it was.
  bool FireTimer(uint32_t id);
  // Handles every posted message, including those posted meanwhile.
  void DrainPosted();
  bool TimerArmed(uint32_t id) const { return timers.count(id) != 0; }

  // What happens inside the message loop: the test's own steps, run after the posted messages.
  std::function<void()> loop;

  Rect outer{};
  std::optional<Rect> restored;  // set for a maximised or full-screen window
  bool positionKnown = true;
  Rect screen{0, 0, 1920, 1040};
  ShowState state = ShowState::Normal;
  bool visible = false;
  bool topmost = false;
  bool exists = false;
  bool acceptsFiles = false;
  std::map<uint32_t, int32_t> pendingTicks;  // timer id -> ticks already due after this one
  std::string caption;
  std::string icon;
  std::vector<KeyCommand> accelerators;
  std::vector<Rect> screens;            // empty: the one screen above
  std::map<uint32_t, uint32_t> timers;  // id -> period
  int timerArmCount = 0;
  struct Message {
    uint32_t msg;
    uintptr_t wparam;
    intptr_t lparam;
  };
  std::deque<Message> posted;
  std::map<uintptr_t, std::vector<std::string>> drops;
  std::vector<uintptr_t> finishedDrops;

 private:
  void SendSizeIfChanged();

  EventLog& log_;
  WindowProc proc_;
  bool sizeMessages_ = false;  // from the first Show on
  Size lastSize_{};
  bool lastMinimized_ = false;
};

}  // namespace vantrel::fake
