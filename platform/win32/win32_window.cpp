#include "platform/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/messages.h"
#include "platform/win32/layer_messages.h"
#include "platform/win32/owned_window.h"
#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

Rect ToRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// The outer size of a window of this style around a client area of the given size, with the
// frame of the window's monitor (the system's before the window exists).
SIZE OuterSizeFor(Size client, HWND hwnd) {
  RECT r{0, 0, std::max(client.width, 0), std::max(client.height, 0)};
  const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : GetDpiForSystem();
  AdjustWindowRectExForDpi(&r, Win32Window::kStyle, FALSE, 0, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

bool KeyDown(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

void RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &wc)) return;
  // Double-clicks come as messages of their own only to a class that asks for them.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = Win32Window::kClassName;
  RegisterClassExW(&wc);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<std::vector<Rect>*>(data)->push_back(ToRect(info.rcWork));
  }
  return TRUE;
}

}  // namespace

Win32Window::Win32Window(MonotonicClock clock)
    : timers_(std::move(clock), [this](uint32_t id) { Send(kMsgTimer, id, 0); }) {
  RegisterWindowClass(&Win32Window::Procedure);
  const SIZE outer = OuterSizeFor({200, 200}, nullptr);
  hwnd_ = CreateWindowExW(0, kClassName, L"", kStyle | WS_CLIPCHILDREN, 0, 0, outer.cx, outer.cy,
                          nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return;
  timers_.SetTarget(hwnd_);
}

Win32Window::~Win32Window() {
  timers_.DisarmAll();
  // The window may still send messages while it goes; none of them reach the procedure.
  exists_ = false;
  proc_ = nullptr;
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Win32Window::Create(const WindowRequest& request) {
  if (!hwnd_) return;
  SetWindowTextW(hwnd_, win32::Widen(request.caption).c_str());
  if (!request.icon.empty()) {
    const std::wstring name = win32::Widen(request.icon);
    HINSTANCE module = GetModuleHandleW(nullptr);
    // Shared icons belong to the system, which frees them with the module. Sized for the
    // window's monitor, they need no scaling there.
    const UINT dpi = GetDpiForWindow(hwnd_);
    auto load = [&](int metricX, int metricY) {
      return static_cast<HICON>(LoadImageW(module, name.c_str(), IMAGE_ICON,
                                           GetSystemMetricsForDpi(metricX, dpi),
                                           GetSystemMetricsForDpi(metricY, dpi), LR_SHARED));
    };
    if (HICON big = load(SM_CXICON, SM_CYICON)) {
      SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
    if (HICON small = load(SM_CXSMICON, SM_CYSMICON)) {
      SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
  }
  const SIZE outer = OuterSizeFor(request.clientSize, hwnd_);
  SetWindowPos(hwnd_, nullptr, request.position.x, request.position.y, outer.cx, outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  exists_ = true;
}

void Win32Window::SetLayerHandler(UINT msg, LayerHandler handler) {
  std::erase_if(layerHandlers_, [msg](const auto& entry) { return entry.first == msg; });
  if (handler) layerHandlers_.emplace_back(msg, std::move(handler));
}

bool Win32Window::HandToLayer(UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto found = std::find_if(layerHandlers_.begin(), layerHandlers_.end(),
                                  [msg](const auto& entry) { return entry.first == msg; });
  if (found == layerHandlers_.end()) return false;
  // Copied first: the handler may replace or remove itself while it runs.
  const LayerHandler handler = found->second;
  handler(wparam, lparam);
  return true;
}

void Win32Window::AcceptFiles(bool accept) {
  if (hwnd_) DragAcceptFiles(hwnd_, accept ? TRUE : FALSE);
}

Rect Win32Window::OuterRect() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return ToRect(r);
}

Rect Win32Window::RestoredRect() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!hwnd_ || !IsZoomed(hwnd_) || !GetWindowPlacement(hwnd_, &placement)) return OuterRect();
  // The normal position is in workspace coordinates, which leave out taskbars at the left and
  // top of the monitor; screen coordinates put them back in.
  RECT r = placement.rcNormalPosition;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
  if (monitor && GetMonitorInfoW(monitor, &info)) {
    OffsetRect(&r, info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
  }
  return ToRect(r);
}

Rect Win32Window::ScreenRect() const {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
  return ToRect(info.rcWork);
}

std::vector<Rect> Win32Window::ScreenRects() const {
  std::vector<Rect> rects;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

Size Win32Window::ClientSize() const {
  if (!hwnd_ || IsIconic(hwnd_)) return {0, 0};
  RECT r{};
  GetClientRect(hwnd_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void Win32Window::Move(int32_t left, int32_t top) {
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Resize(int32_t width, int32_t height) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, 0, 0, std::max(width, 0), std::max(height, 0),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ShowState Win32Window::State() const {
  if (hwnd_ && IsIconic(hwnd_)) return ShowState::Minimized;
  if (hwnd_ && IsZoomed(hwnd_)) return ShowState::Maximized;
  return ShowState::Normal;
}

void Win32Window::Show(ShowCommand command) {
  if (!hwnd_) return;
  if (!sizeMessages_) {
    // From the first showing on, size changes reach the procedure; the one before it was sent by
    // the start-up itself.
    sizeMessages_ = true;
    lastSize_ = ClientSize();
    lastSizeType_ = IsIconic(hwnd_) ? SIZE_MINIMIZED : SIZE_RESTORED;
  }
  switch (command) {
    case ShowCommand::Minimize:
      ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case ShowCommand::Normal:
      ShowWindow(hwnd_, SW_SHOWNORMAL);
      BringToForeground();
      break;
    case ShowCommand::Restore:
      ShowWindow(hwnd_, SW_RESTORE);
      BringToForeground();
      break;
  }
}

void Win32Window::SetTopmost(bool topmost) {
  if (!hwnd_) return;
  // Activating is part of the request, but a window that is not shown yet is not activated.
  const UINT activate = IsWindowVisible(hwnd_) ? 0 : SWP_NOACTIVATE;
  SetWindowPos(hwnd_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | activate);
}

void Win32Window::BringToForeground() {
  if (hwnd_) SetForegroundWindow(hwnd_);
}

void Win32Window::BeginMoveDrag() {
  if (!hwnd_ || !KeyDown(VK_LBUTTON)) return;
  // The move starts only once the pointer goes somewhere: a click that stays put remains a click,
  // so that the second one of a double-click is seen as such (a move loop entered at once would
  // swallow it where the window manager does the moving).
  DWORD at = GetMessagePos();
  POINT press{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(hwnd_, &press);
  movePress_ = press;
  moveWaiting_ = true;
  // The pointer may leave the window before it has gone far enough.
  SetCapture(hwnd_);
}

void Win32Window::OnPointerMove(LPARAM at) {
  if (!moveWaiting_) return;
  if (!KeyDown(VK_LBUTTON)) {
    moveWaiting_ = false;
    ReleaseCapture();
    return;
  }
  if (std::abs(GET_X_LPARAM(at) - movePress_.x) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(GET_Y_LPARAM(at) - movePress_.y) < GetSystemMetrics(SM_CYDRAG)) {
    return;
  }
  moveWaiting_ = false;
  // As if the press had been on a caption: the system's move loop follows the pointer until the
  // button goes up.
  POINT screen{};
  GetCursorPos(&screen);
  ReleaseCapture();
  SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

void Win32Window::Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (!hwnd_) return;
  // The core's numbers travel in a queue of our own, so that a posted timer or command message
  // is never taken for the system's own.
  posted_.push_back({msg, wparam, lparam});
  if (!PostMessageW(hwnd_, win32::kMsgPosted, 0, 0)) posted_.pop_back();
}

std::vector<std::string> Win32Window::DroppedFiles(uintptr_t drop) {
  std::vector<std::string> paths;
  HDROP handle = reinterpret_cast<HDROP>(drop);
  if (!handle) return paths;
  const UINT count = DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(handle, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(handle, i, path.data(), length + 1);
    path.resize(length);
    paths.push_back(win32::Narrow(path));
  }
  return paths;
}

void Win32Window::FinishDrop(uintptr_t drop) {
  if (drop != 0) DragFinish(reinterpret_cast<HDROP>(drop));
}

void Win32Window::InvertFocusRect(const Rect& rect) {
  // On the surface's screen pixels, not in its buffer: the surface keeps the outline there until
  // its next redraw removes it.
  if (HWND surface = hwnd_ ? GetDlgItem(hwnd_, kSurfaceId) : nullptr) {
    SendMessageW(surface, win32::kMsgInvertFocus, 0, reinterpret_cast<LPARAM>(&rect));
    return;
  }
  if (!hwnd_) return;
  HDC dc = GetDC(hwnd_);
  if (!dc) return;
  const RECT r = ToRECT(rect);
  DrawFocusRect(dc, &r);
  ReleaseDC(hwnd_, dc);
}

void Win32Window::Destroy() {
  if (!exists_ || !hwnd_) return;
  DestroyWindow(hwnd_);
}

void Win32Window::EndSession() {
  Send(kMsgEndSession, 0, 0);
}

void Win32Window::RunLoop() {
  if (!exists_ || looping_) return;
  looping_ = true;
  MSG msg{};
  while (exists_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (filter_ && filter_(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  looping_ = false;
}

void Win32Window::ExitProcess(int code) {
  ::ExitProcess(static_cast<UINT>(code));
}

int32_t Win32Window::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (!proc_ || (!exists_ && msg != kMsgDestroy)) return 0;
  // Copied first: the procedure may replace itself while it runs.
  const WindowProc proc = proc_;
  return proc(msg, wparam, lparam);
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return win32::OwnedWindowProcedure<Win32Window, &Win32Window::hwnd_, &Win32Window::Handle>(
      hwnd, msg, wparam, lparam);
}

LRESULT Win32Window::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_TIMER:
      if (wparam == Win32Timers::kWakeTimerId) timers_.Pump();
      return 0;
    case win32::kMsgPosted:
      if (!posted_.empty()) {
        const Posted next = posted_.front();
        posted_.pop_front();
        Send(next.msg, next.wparam, next.lparam);
      }
      return 0;
    case WM_SIZE:
      OnSize(wparam);
      return 0;
    case WM_SIZING:
      return OnSizing(wparam, *reinterpret_cast<RECT*>(lparam));
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the system's rectangle keeps the window where the
      // user put it, at the new scale. The size that follows reaches the core as any other, and
      // what is saved stays in the pixels the window has.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DROPFILES:
      if (exists_ && proc_) {
        Send(kMsgDropFiles, wparam, 0);
      } else {
        DragFinish(reinterpret_cast<HDROP>(wparam));
      }
      return 0;
    case WM_CONTEXTMENU:
      Send(kMsgContextMenu, wparam, lparam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      moveWaiting_ = false;  // a new press asks again
      // The numbers and the key-state bits are the core's own.
      Send(msg, wparam, lparam);
      return 0;
    case WM_MOUSEMOVE:
      Send(kMsgMouseMove, wparam, lparam);
      OnPointerMove(lparam);
      return 0;
    case WM_LBUTTONUP:
      if (std::exchange(moveWaiting_, false)) ReleaseCapture();
      return 0;
    case WM_RBUTTONUP:
      Send(kMsgRButtonUp, wparam, lparam);
      // The default handling turns the release into the context-menu message.
      return DefWindowProcW(hwnd_, msg, wparam, lparam);
    case WM_RBUTTONDBLCLK:
      // Nothing handles a right double-click: it is one more press.
      Send(kMsgRButtonDown, wparam, lparam);
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel belongs to the surface, which holds the focus; over it the pointer reaches
      // this window, because the surface lets every pointer message through.
      if (HWND surface = GetDlgItem(hwnd_, kSurfaceId)) {
        return SendMessageW(surface, msg, wparam, lparam);
      }
      return 0;
    case WM_KEYDOWN:
      OnKey(wparam, lparam);
      return 0;
    case WM_SETFOCUS:
      if (HWND surface = GetDlgItem(hwnd_, kSurfaceId)) SetFocus(surface);
      return 0;
    case WM_CLOSE:
      Destroy();
      return 0;
    case WM_QUERYENDSESSION:
      // The end comes with WM_ENDSESSION, once every program has agreed to it.
      return TRUE;
    case WM_ENDSESSION:
      // Nothing of the program may be left to do after the return: the system ends it then.
      if (wparam) EndSession();
      return 0;
    case WM_DESTROY:
      OnDestroyed();
      return 0;
    case WM_NCDESTROY: {
      HWND gone = std::exchange(hwnd_, nullptr);
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      return DefWindowProcW(gone, msg, wparam, lparam);
    }
    default:
      if (HandToLayer(msg, wparam, lparam)) return 0;
      return DefWindowProcW(hwnd_, msg, wparam, lparam);
  }
}

void Win32Window::OnSize(WPARAM type) {
  if (!sizeMessages_ || !exists_) return;
  const Size size = ClientSize();
  if (size == lastSize_ && type == lastSizeType_) return;
  lastSize_ = size;
  lastSizeType_ = type;
  Send(kMsgSize, type, MakeLParam(size.width, size.height));
}

LRESULT Win32Window::OnSizing(WPARAM edge, RECT& proposed) {
  // The system's edge codes are the seam's, and so is the layout of the rectangle.
  Rect r = ToRect(proposed);
  const int32_t adjusted = Send(kMsgSizing, edge, reinterpret_cast<intptr_t>(&r));
  if (adjusted == 0) return FALSE;
  proposed = ToRECT(r);
  return TRUE;
}

void Win32Window::OnKey(WPARAM key, LPARAM flags) {
  if (!KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
    for (const KeyCommand& accelerator : accelerators_) {
      if (accelerator.key != key) continue;
      // Looked at here rather than in the main loop, so that the keys work in every nested loop
      // as well; as with an accelerator table, the key becomes the command and nothing else.
      Send(kMsgCommand, MAKEWPARAM(accelerator.command, kCommandFromAccelerator), 0);
      return;
    }
  }
  Send(kMsgKeyDown, key, flags);
}

void Win32Window::OnDestroyed() {
  Send(kMsgDestroy, 0, 0);
  exists_ = false;
  timers_.DisarmAll();
  // Ends every running loop, nested modal ones included, as the end of the window does.
  if (looping_) PostQuitMessage(0);
}

}  // namespace vantrel
