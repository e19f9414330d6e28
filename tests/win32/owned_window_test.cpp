// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/owned_window.h"

namespace vantrel {
namespace {

constexpr wchar_t kClassName[] = L"VantrelOwnedWindowTest";

// A window owner that notes every message its Handle gets, and which window it knew then.
class Recorder {
 public:
  struct Seen {
    UINT msg;
    HWND window;
  };

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return win32::OwnedWindowProcedure<Recorder, &Recorder::hwnd_, &Recorder::Handle>(
        hwnd, msg, wparam, lparam);
  }

  HWND hwnd() const { return hwnd_; }
  const std::vector<Seen>& seen() const { return seen_; }
  bool Saw(UINT msg) const {
    for (const Seen& s : seen_)
      if (s.msg == msg) return true;
    return false;
  }
  void Forget() { hwnd_ = nullptr; }

 private:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    seen_.push_back({msg, hwnd_});
    return DefWindowProcW(hwnd_, msg, wparam, lparam);
  }

  HWND hwnd_ = nullptr;
  std::vector<Seen> seen_;
};

class OwnedWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Recorder::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  }

  OwnedWindowTest()
      : parent_(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~OwnedWindowTest() override {
    if (made_ && IsWindow(made_)) DestroyWindow(made_);
    if (parent_) DestroyWindow(parent_);
  }

  // Makes a shown child window of a hidden parent, owned by owner, as the surface is made: its
  // creation sends the size and move messages too.
  HWND Make(Recorder* owner) {
    made_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent_,
                            nullptr, GetModuleHandleW(nullptr), owner);
    return made_;
  }

  HWND parent_ = nullptr;
  Recorder recorder_;
  HWND made_ = nullptr;
};

TEST_F(OwnedWindowTest, MessagesSentWhileTheWindowIsMadeReachItsOwner) {
  HWND hwnd = Make(&recorder_);
  ASSERT_NE(hwnd, nullptr);
  // Only what CreateWindowExW sent: nothing has been asked of the window since.
  const std::vector<Recorder::Seen> during = recorder_.seen();
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front().msg, static_cast<UINT>(WM_NCCREATE));
  for (const UINT msg : {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW, WM_SIZE, WM_MOVE})
    EXPECT_TRUE(recorder_.Saw(msg)) << "message 0x" << std::hex << msg;
  // The owner knew its window from the first message on, so it could answer each of them.
  for (const Recorder::Seen& seen : during)
    EXPECT_EQ(seen.window, hwnd) << "message 0x" << std::hex << seen.msg;
  EXPECT_EQ(recorder_.hwnd(), hwnd);
}

TEST_F(OwnedWindowTest, AWindowWhoseOwnerLetGoGoesToTheDefaultProcedure) {
  HWND hwnd = Make(&recorder_);
  ASSERT_NE(hwnd, nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  recorder_.Forget();
  const size_t before = recorder_.seen().size();
  SetWindowPos(hwnd, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DestroyWindow(hwnd);
  EXPECT_EQ(recorder_.seen().size(), before);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(OwnedWindowTest, AWindowMadeWithoutAnOwnerIsMadeAndDestroyed) {
  HWND hwnd = Make(nullptr);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_TRUE(recorder_.seen().empty());
}

}  // namespace
}  // namespace vantrel
