// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"
#include "tests/win32/win32_box_driver.h"

namespace vantrel {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

struct Message {
  uint32_t msg;
  uintptr_t wparam;
  intptr_t lparam;
  friend bool operator==(const Message&, const Message&) = default;
};

// A created window with its surface and a clock that moves only when the test moves it,
// recording every message; the procedure can be given a reaction.
class Win32WindowTest : public ::testing::Test {
 protected:
  Win32WindowTest() {
    window.Create({"Test Code", {300, 300}, {200, 200}, "ringer"});
    window.SetProcedure([this](uint32_t msg, uintptr_t w, intptr_t l) {
      messages.push_back({msg, w, l});
      if (msg == kMsgTimer) pending.push_back(window.PendingTicks(static_cast<uint32_t>(w)));
      return react ? react(msg, w, l) : 0;
    });
  }

  std::vector<Message> Of(uint32_t msg) const {
    std::vector<Message> out;
    for (const Message& m : messages)
      if (m.msg == msg) out.push_back(m);
    return out;
  }

  void Advance(int64_t ns) {
    now += ns;
    window.timers().Reschedule();
  }

  int64_t now = 500 * kSecond;
  Win32Window window{[this] { return now; }};
  Win32Surface surface{window.hwnd()};
  std::vector<Message> messages;
  std::vector<int32_t> pending;
  std::function<int32_t(uint32_t, uintptr_t, intptr_t)> react;
};

TEST_F(Win32WindowTest, IsCreatedHiddenAsABorderedPopupAtItsPlace) {
  HWND hwnd = window.hwnd();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(window.Exists());
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(testing::TextOf(hwnd), L"Test Code");
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_THICKFRAME | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_THICKFRAME);
  EXPECT_EQ(window.ClientSize(), (Size{200, 200}));
  const Rect outer = window.OuterRect();
  EXPECT_EQ(outer.left, 300);
  EXPECT_EQ(outer.top, 300);
  EXPECT_GT(outer.Width(), 200);  // the sizing border is outside the client area
  EXPECT_EQ(GetDlgItem(hwnd, kSurfaceId), surface.hwnd());
}

TEST_F(Win32WindowTest, SendsSizeMessagesOnlyFromTheFirstShowingOn) {
  window.Resize(420, 220);  // as the settings do during the initialisation
  EXPECT_TRUE(Of(kMsgSize).empty());

  window.Show(ShowCommand::Normal);
  EXPECT_TRUE(Of(kMsgSize).empty());  // the start-up sent the first one itself
  window.Resize(400, 200);
  const Rect outer = window.OuterRect();
  EXPECT_EQ(outer.Width(), 400);
  EXPECT_EQ(outer.Height(), 200);
  RECT client{};
  GetClientRect(window.hwnd(), &client);
  EXPECT_EQ(
      Of(kMsgSize),
      (std::vector<Message>{{kMsgSize, kSizeRestored, MakeLParam(client.right, client.bottom)}}));

  messages.clear();
  window.Show(ShowCommand::Minimize);
  EXPECT_EQ(window.State(), ShowState::Minimized);
  EXPECT_EQ(window.ClientSize(), (Size{0, 0}));
  window.Show(ShowCommand::Restore);
  EXPECT_EQ(window.State(), ShowState::Normal);
  EXPECT_EQ(Of(kMsgSize), (std::vector<Message>{
                              {kMsgSize, kSizeMinimized, MakeLParam(0, 0)},
                              {kMsgSize, kSizeRestored, MakeLParam(client.right, client.bottom)}}));
}

// Moved to a monitor of another scale, the window takes the rectangle the system suggests,
// and the core hears of the new size as of any other; the surface keeps its fonts usable.
TEST_F(Win32WindowTest, TakesTheSuggestedRectangleWhenTheDpiChanges) {
  window.Show(ShowCommand::Normal);
  surface.SelectFont(surface.MakeFont({"Arial", 20, 0}));
  const Size before = surface.TextSize("12:34");
  messages.clear();
  RECT suggested{450, 380, 1050, 680};
  SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window.OuterRect(), (Rect{450, 380, 1050, 680}));
  RECT client{};
  GetClientRect(window.hwnd(), &client);
  EXPECT_EQ(
      Of(kMsgSize),
      (std::vector<Message>{{kMsgSize, kSizeRestored, MakeLParam(client.right, client.bottom)}}));

  // The fonts are made again at the window's DPI, under the ids the core holds and still
  // selected; the window's DPI did not change here, so neither does the text's size.
  SendMessageW(surface.hwnd(), WM_DPICHANGED_BEFOREPARENT, 0, 0);
  EXPECT_EQ(surface.TextSize("12:34"), before);
}

// Maximised, the window covers the work area; what it returns to is its earlier rectangle, in
// screen coordinates.
TEST_F(Win32WindowTest, AMaximisedWindowTellsTheRectItReturnsTo) {
  window.Show(ShowCommand::Normal);
  window.Move(123, 45);
  window.Resize(440, 220);
  const Rect normal = window.OuterRect();
  EXPECT_EQ(window.RestoredRect(), normal);
  ShowWindow(window.hwnd(), SW_MAXIMIZE);
  ASSERT_EQ(window.State(), ShowState::Maximized);
  ASSERT_NE(window.OuterRect(), normal);
  EXPECT_EQ(window.RestoredRect(), normal);
  ShowWindow(window.hwnd(), SW_RESTORE);
  EXPECT_EQ(window.OuterRect(), normal);
}

TEST_F(Win32WindowTest, HandsTheSizingRectToTheProcedureAndTakesItBack) {
  react = [](uint32_t msg, uintptr_t edge, intptr_t l) {
    if (msg != kMsgSizing || edge != kEdgeRight) return 0;
    Rect& r = *reinterpret_cast<Rect*>(l);
    r.bottom = r.top + r.Width() / 2;
    return 1;
  };
  RECT proposed{100, 100, 601, 180};
  EXPECT_EQ(SendMessageW(window.hwnd(), WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&proposed)),
            TRUE);
  EXPECT_EQ(proposed.bottom, 350);
  EXPECT_EQ(proposed.right, 601);

  // A procedure that leaves the rect alone says so, and the system keeps its own.
  RECT untouched{100, 100, 601, 180};
  EXPECT_EQ(SendMessageW(window.hwnd(), WM_SIZING, WMSZ_TOP, reinterpret_cast<LPARAM>(&untouched)),
            FALSE);
  EXPECT_EQ(untouched.bottom, 180);
}

TEST_F(Win32WindowTest, PostedMessagesArriveInOrderUnderTheCoresNumbers) {
  window.Post(kMsgCommand, 652, 0);
  window.Post(kMsgTimer, kTickTimerId, 0);  // a posted tick is not a native timer message
  window.Post(kMsgDropFiles, 7, 9);
  EXPECT_TRUE(messages.empty()) << "posted messages wait for the loop";
  ASSERT_TRUE(testing::PumpUntil([&] { return messages.size() >= 3; }));
  EXPECT_EQ(messages,
            (std::vector<Message>{
                {kMsgCommand, 652, 0}, {kMsgTimer, kTickTimerId, 0}, {kMsgDropFiles, 7, 9}}));
}

TEST_F(Win32WindowTest, CatchesUpLateTicksAndCountsPendingByTimerId) {
  window.SetTimer(kTickTimerId, kTickPeriodMs);
  window.SetTimer(401, 500);
  Advance(3 * kSecond + kSecond / 2);
  ASSERT_TRUE(testing::PumpUntil([&] { return Of(kMsgTimer).size() >= 10; }));
  const std::vector<Message> ticks = Of(kMsgTimer);
  ASSERT_EQ(ticks.size(), 10u);  // 3 of the one-second timer, 7 of the half-second one
  std::vector<uintptr_t> ids;
  for (const Message& m : ticks)
    ids.push_back(m.wparam);
  EXPECT_EQ(ids, (std::vector<uintptr_t>{400, 400, 400, 401, 401, 401, 401, 401, 401, 401}));
  // While a tick is handled, only its own timer's later ticks count as pending.
  EXPECT_EQ(pending, (std::vector<int32_t>{2, 1, 0, 6, 5, 4, 3, 2, 1, 0}));

  window.KillTimer(401);
  messages.clear();
  Advance(kSecond);
  ASSERT_TRUE(testing::PumpUntil([&] { return !Of(kMsgTimer).empty(); }));
  testing::PumpUntil([] { return false; }, 5);
  EXPECT_EQ(Of(kMsgTimer), (std::vector<Message>{{kMsgTimer, kTickTimerId, 0}}));
}

TEST_F(Win32WindowTest, TicksKeepComingInsideAModalMessageBox) {
  Win32Dialogs dialogs(window);
  window.SetTimer(kTickTimerId, kTickPeriodMs);
  // The tick closes the box: it can only do so from inside the box's own loop.
  react = [&](uint32_t msg, uintptr_t, intptr_t) {
    if (msg == kMsgTimer) dialogs.EndAsking();
    return 0;
  };
  testing::BoxDriver clock([&] {
    if (!testing::OpenBox()) return false;
    Advance(kSecond);
    return true;
  });
  EXPECT_EQ(
      dialogs.ShowMessage({"Waiting", std::nullopt, MessageIcon::None, MessageButtons::OkCancel}),
      MessageResult::Ok);  // the default answer once nobody is asked any more
  EXPECT_EQ(Of(kMsgTimer).size(), 1u);
}

TEST_F(Win32WindowTest, FunctionKeysOfTheTableBecomeCommandsOtherKeysKeyMessages) {
  window.SetAccelerators({{VK_F2, 653}, {VK_F3, 655}});
  // The keys reach the surface, which holds the focus; they are the main window's.
  SendMessageW(surface.hwnd(), WM_KEYDOWN, VK_F3, 1);
  SendMessageW(surface.hwnd(), WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(messages,
            (std::vector<Message>{{kMsgCommand, (1u << 16) | 655, 0}, {kMsgKeyDown, 'A', 1}}));
}

TEST_F(Win32WindowTest, TheWheelGoesThroughTheSurfaceProcedureChain) {
  std::vector<Message> seen;
  const WindowProc own = surface.ReplaceProcedure([&](uint32_t msg, uintptr_t w, intptr_t l) {
    seen.push_back({msg, w, l});
    return 0;
  });
  EXPECT_TRUE(own);
  // Over the surface the pointer reaches the main window, which hands the wheel on.
  SendMessageW(window.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(310, 320));
  EXPECT_EQ(seen, (std::vector<Message>{{kMsgMouseWheel, 120u << 16, MakeLParam(310, 320)}}));
  EXPECT_TRUE(Of(kMsgMouseWheel).empty());
}

TEST_F(Win32WindowTest, TakesDroppedFilesAndHandsTheirPathsOver) {
  window.AcceptFiles(true);
  EXPECT_NE(GetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  // A drop as the shell makes it: the header, then the wide paths, each ended, and one more end.
  const std::wstring names = L"C:\\pictures\\sea.bmp" + std::wstring(1, L'\0') +
                             L"C:\\pictures\\m\u00f6we.png" + std::wstring(2, L'\0');
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(header + 1));
  GlobalUnlock(memory);

  std::vector<std::string> paths;
  react = [&](uint32_t msg, uintptr_t w, intptr_t) {
    if (msg != kMsgDropFiles) return 0;
    paths = window.DroppedFiles(w);
    window.FinishDrop(w);
    return 0;
  };
  SendMessageW(window.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"C:\\pictures\\sea.bmp", "C:\\pictures\\m\xc3\xb6we.png"}));
}

TEST_F(Win32WindowTest, MovesIntoAndOutOfTheTopmostBandInPlace) {
  window.Show(ShowCommand::Normal);
  const Rect before = window.OuterRect();
  window.SetTopmost(true);
  EXPECT_NE(GetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  window.SetTopmost(false);
  EXPECT_EQ(GetWindowLongPtrW(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(window.OuterRect(), before);
}

TEST_F(Win32WindowTest, DestroyRunsTheProcedureOnceAndEndsTheLoop) {
  window.Show(ShowCommand::Normal);
  window.Post(kMsgCommand, 652, 0);
  react = [&](uint32_t msg, uintptr_t, intptr_t) {
    if (msg == kMsgCommand) window.Destroy();
    return 0;
  };
  window.RunLoop();  // returns because the command destroyed the window
  EXPECT_FALSE(window.Exists());
  EXPECT_EQ(Of(kMsgDestroy).size(), 1u);
  window.Destroy();
  EXPECT_EQ(Of(kMsgDestroy).size(), 1u);
}

TEST_F(Win32WindowTest, TheEndOfTheSessionReachesTheProcedure) {
  EXPECT_EQ(SendMessageW(window.hwnd(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(Of(kMsgEndSession).empty()) << "another program may still refuse the end";
  SendMessageW(window.hwnd(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(Of(kMsgEndSession).size(), 1u);
}

}  // namespace
}  // namespace vantrel
