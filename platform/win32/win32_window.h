// The main window on the Win32 API: a popup with a sizing border and nothing else, whose messages
// become the message numbers of the core's window procedure.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/tick_schedule.h"
#include "platform/win32/win32_timers.h"
#include "platform/window.h"

namespace vantrel {

// Implements Window on Win32. Does not interpret messages: it hands the input, size, sizing, drop
// and end-of-session messages on under the core's numbers and the layer's own messages to the
// part of the layer that takes them, delivers the timers' ticks, and carries out the geometry
// requests. The native window exists from construction on (hidden), so that the surface and the
// menus can be built on it; Create gives it caption, icon and place.
class Win32Window final : public Window {
 public:
  static constexpr DWORD kStyle = WS_POPUP | WS_THICKFRAME;
  static constexpr wchar_t kClassName[] = L"VantrelMainWindow";

  // The clock drives the timers' schedule; tests inject one that they move themselves.
  explicit Win32Window(MonotonicClock clock = InterruptTimeNs);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Messages of the thread's loop that a modeless box takes for its keyboard handling; true when
  // it took the message.
  void SetMessageFilter(std::function<bool(MSG&)> filter) { filter_ = std::move(filter); }
  // Another part of the layer that lives on this window takes one of the layer's own messages
  // (platform/win32/layer_messages.h), which never reaches the procedure. An empty handler
  // ends the delivery; its owner must end it before it goes.
  using LayerHandler = std::function<void(WPARAM, LPARAM)>;
  void SetLayerHandler(UINT msg, LayerHandler handler);

  void Create(const WindowRequest& request) override;
  void SetProcedure(WindowProc proc) override { proc_ = std::move(proc); }
  void AcceptFiles(bool accept) override;
  void SetAccelerators(const std::vector<KeyCommand>& table) override { accelerators_ = table; }
  Rect OuterRect() const override;
  Rect RestoredRect() const override;
  bool PositionKnown() const override { return true; }
  Rect ScreenRect() const override;
  std::vector<Rect> ScreenRects() const override;
  Size ClientSize() const override;
  void Move(int32_t left, int32_t top) override;
  void Resize(int32_t width, int32_t height) override;
  ShowState State() const override;
  void Show(ShowCommand command) override;
  void SetTopmost(bool topmost) override;
  void BringToForeground() override;
  void BeginMoveDrag() override;
  void SetTimer(uint32_t id, uint32_t periodMs) override { timers_.Arm(id, periodMs); }
  void KillTimer(uint32_t id) override { timers_.Disarm(id); }
  int32_t PendingTicks(uint32_t id) const override { return timers_.Pending(id); }
  void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  std::vector<std::string> DroppedFiles(uintptr_t drop) override;
  void FinishDrop(uintptr_t drop) override;
  void InvertFocusRect(const Rect& rect) override;
  void Destroy() override;
  // The system ends the session: hands kMsgEndSession to the procedure, which decides how.
  void EndSession();
  bool Exists() const override { return exists_; }
  // Hands a message to the procedure now, for the senders outside the window (a second start).
  int32_t Deliver(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    return Send(msg, wparam, lparam);
  }
  void RunLoop() override;
  [[noreturn]] void ExitProcess(int code) override;

  // For tests: the timer pump, to let it see a moved clock.
  Win32Timers& timers() { return timers_; }

 private:
  struct Posted {
    uint32_t msg;
    uintptr_t wparam;
    intptr_t lparam;
  };

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam);
  int32_t Send(uint32_t msg, uintptr_t wparam, intptr_t lparam);
  bool HandToLayer(UINT msg, WPARAM wparam, LPARAM lparam);
  void OnSize(WPARAM type);
  LRESULT OnSizing(WPARAM edge, RECT& proposed);
  void OnKey(WPARAM key, LPARAM flags);
  // Starts the move that BeginMoveDrag asked for once the pointer has left the press.
  void OnPointerMove(LPARAM at);
  void OnDestroyed();

  HWND hwnd_ = nullptr;
  WindowProc proc_;
  Win32Timers timers_;
  std::vector<KeyCommand> accelerators_;
  std::function<bool(MSG&)> filter_;
  std::vector<std::pair<UINT, LayerHandler>> layerHandlers_;
  std::deque<Posted> posted_;
  bool exists_ = false;
  bool looping_ = false;  // RunLoop's loop is running
  // Size messages wait until the window was first shown: the start-up sends its own.
  bool sizeMessages_ = false;
  Size lastSize_{-1, -1};
  WPARAM lastSizeType_ = SIZE_RESTORED;
  // A move asked for at a press, waiting for the pointer to go somewhere (client coordinates).
  bool moveWaiting_ = false;
  POINT movePress_{0, 0};
};

}  // namespace vantrel
