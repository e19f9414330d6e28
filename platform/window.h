// The main window as the core sees it: geometry, show state, timers and the message queue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// The window procedure: message number, wParam, lParam; returns the message's result.
using WindowProc = std::function<int32_t(uint32_t msg, uintptr_t wparam, intptr_t lparam)>;

// An accelerator: a plain key (by its virtual-key code) that sends a command.
struct KeyCommand {
  uint16_t key;
  uint16_t command;
};

enum class ShowState { Normal, Minimized, Maximized };

// Show commands by their desktop numbers.
enum class ShowCommand : int32_t { Normal = 1, Minimize = 6, Restore = 9 };

struct WindowRequest {
  std::string caption;
  Point position;    // top-left corner of the outer rectangle
  Size clientSize;   // the outer size adds the sizing border
  std::string icon;  // icon resource name
};

// Implemented by the real (Qt) and the fake layer. Does not interpret messages: it only turns
// the toolkit's events into message numbers for the procedure set with SetProcedure.
class Window {
 public:
  virtual ~Window() = default;

  virtual void Create(const WindowRequest& request) = 0;
  virtual void SetProcedure(WindowProc proc) = 0;
  virtual void AcceptFiles(bool accept) = 0;
  // These keys, pressed with Shift, Ctrl and Alt up, send kMsgCommand with high word 1 before
  // any other handling of the key.
  virtual void SetAccelerators(const std::vector<KeyCommand>& table) = 0;

  virtual Rect OuterRect() const = 0;
  // The outer rectangle a maximised or full-screen window goes back to when it is restored;
  // OuterRect while it is neither.
  virtual Rect RestoredRect() const = 0;
  // Whether OuterRect's left and top are the window's place on the screen: some platforms never
  // tell a window where it is (its size they do tell).
  virtual bool PositionKnown() const = 0;
  // The available area (without panels and docks) of the screen the window is on.
  virtual Rect ScreenRect() const = 0;
  // The available areas of every screen of the desktop.
  virtual std::vector<Rect> ScreenRects() const = 0;
  virtual Size ClientSize() const = 0;
  // Moves the outer top-left corner, keeping the size.
  virtual void Move(int32_t left, int32_t top) = 0;
  // Sets the outer size, keeping the position.
  virtual void Resize(int32_t width, int32_t height) = 0;
  virtual ShowState State() const = 0;
  virtual void Show(ShowCommand command) = 0;
  // Moves the window into or out of the topmost band without moving or sizing it; activates it.
  virtual void SetTopmost(bool topmost) = 0;
  virtual void BringToForeground() = 0;
  // Starts moving the window with the pointer, as a caption drag would.
  virtual void BeginMoveDrag() = 0;

  // Arms (or re-arms, restarting its schedule) the window timer with this id.
  virtual void SetTimer(uint32_t id, uint32_t periodMs) = 0;
  virtual void KillTimer(uint32_t id) = 0;
  // Ticks of this timer that are already due after the one being handled (a catch-up run).
  virtual int32_t PendingTicks(uint32_t id) const = 0;

  // Queues a message for the procedure; it is handled after the current one.
  virtual void Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) = 0;

  // Paths of a file drop (wParam of the drop message); FinishDrop releases it.
  virtual std::vector<std::string> DroppedFiles(uintptr_t drop) = 0;
  virtual void FinishDrop(uintptr_t drop) = 0;

  // Inverts a dotted focus rectangle on the screen over the client area (not in any buffer).
  virtual void InvertFocusRect(const Rect& rect) = 0;

  // Destroys the window: the procedure gets the destroy message and the loop ends.
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;
  // Runs the message loop until the window no longer exists.
  virtual void RunLoop() = 0;
  // Ends the process at once with this exit code.
  [[noreturn]] virtual void ExitProcess(int code) = 0;
};

}  // namespace vantrel
