// Drives what is on the screen from inside the nested loops that the layer runs (a message box,
// a menu, a dialog): a message-only window whose timer each of those loops dispatches.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

// The visible dialog-class windows of this thread (message boxes, common dialogs, our boxes),
// the newest first.
inline std::vector<HWND> OpenBoxes() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM out) -> BOOL {
        wchar_t name[16] = {};
        if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 16) &&
            std::wstring_view(name) == L"#32770") {
          reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

inline HWND OpenBox() {
  const std::vector<HWND> boxes = OpenBoxes();
  return boxes.empty() ? nullptr : boxes.front();
}

inline std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Calls step on every turn of whichever loop runs, until it returns true or the turns run out
// (then it gives up, so that a test fails instead of hanging). Steps come about every 10 ms.
class BoxDriver {
 public:
  explicit BoxDriver(std::function<bool()> step, int turns = 500)
      : step_(std::move(step)), turns_(turns) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &BoxDriver::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VantrelTestBoxDriver";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(hwnd_, 1, 10, nullptr);
  }
  ~BoxDriver() { DestroyWindow(hwnd_); }
  BoxDriver(const BoxDriver&) = delete;
  BoxDriver& operator=(const BoxDriver&) = delete;

  bool done() const { return done_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<BoxDriver*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg != WM_TIMER || !self) return DefWindowProcW(hwnd, msg, wparam, lparam);
    if (!self->done_ && self->turns_-- > 0 && !self->step_()) return 0;
    self->done_ = true;
    KillTimer(hwnd, 1);
    return 0;
  }

  HWND hwnd_ = nullptr;
  std::function<bool()> step_;
  int turns_;
  bool done_ = false;
};

// Runs the thread's messages until done() holds, for a bounded number of rounds.
inline bool PumpUntil(const std::function<bool()>& done, int rounds = 500) {
  for (int round = 0; round < rounds && !done(); ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return done();
}

}  // namespace vantrel::testing
