// The alarm's notification on the real notification area: one icon whose balloon carries the
// text, a click on it posts the core's stop message, and the icon goes with the alarm. Every call
// to the notification area is recorded on its way through. Where the area does not take the icon
// (no taskbar), the tests check the other promise instead, and say so: nothing is shown, nothing
// fails, no event stops anything.
#include "platform/win32/win32_notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/win32/layer_messages.h"
#include "tests/win32/win32_box_driver.h"

namespace vantrel {
namespace {

// Posted behind everything else: once it arrives, every message posted before it has too.
constexpr uint32_t kMarker = kMsgApp + 0x100;

struct Call {
  DWORD message;
  UINT flags;
  UINT callbackMessage;
  bool hasIcon;
  std::wstring info;
  std::wstring title;
  bool answered;
};

class Win32NotificationsTest : public ::testing::Test {
 protected:
  Win32NotificationsTest() {
    window.Create({"Test Code", {300, 300}, {200, 200}, "ringer"});
    window.SetProcedure([this](uint32_t msg, uintptr_t, intptr_t) {
      if (msg == kMsgStopAlarm) ++stops;
      if (msg == kMarker) marked = true;
      return 0;
    });
    notifications.emplace(window, [this](DWORD message, NOTIFYICONDATAW& data) {
      const bool answered = !noTaskbar && Win32Notifications::TaskbarCall(message, data);
      calls.push_back({message, data.uFlags, data.uCallbackMessage, data.hIcon != nullptr,
                       data.szInfo, data.szInfoTitle, answered});
      return answered;
    });
  }

  // Asks the notification area itself whether it knows our icon.
  bool IconKnown() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window.hwnd();
    data.uID = Win32Notifications::kIconId;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  }

  // The stop messages that reached the procedure once everything posted so far has arrived.
  int StopsOnceHandled() {
    marked = false;
    window.Post(kMarker, 0, 0);
    EXPECT_TRUE(testing::PumpUntil([&] { return marked; }));
    return stops;
  }

  void Click(LPARAM event, WPARAM id = Win32Notifications::kIconId) {
    SendMessageW(window.hwnd(), win32::kMsgNotifyIcon, id, event);
  }

  std::vector<DWORD> Messages() const {
    std::vector<DWORD> out;
    for (const Call& call : calls)
      out.push_back(call.message);
    return out;
  }

  // Whether the notification area took the first icon; says which case the test checks.
  bool AreaAnswered() {
    const bool answered = !calls.empty() && calls.front().answered;
    RecordProperty("notification_area", answered ? "took the icon" : "absent");
    if (!answered) {
      std::printf(
          "[   NOTE   ] no notification area took the icon: checked that nothing is shown, "
          "nothing fails and no event stops the alarm\n");
    }
    return answered;
  }

  Win32Window window;
  std::vector<Call> calls;
  bool noTaskbar = false;
  int stops = 0;
  bool marked = false;
  std::optional<Win32Notifications> notifications;
};

TEST_F(Win32NotificationsTest, TheAlarmIsTheBalloonOfOneIconThatTheNextAlarmChanges) {
  notifications->ShowAlarm("Tea is ready");
  notifications->ShowAlarm("Second alarm");
  if (!AreaAnswered()) {
    // Each alarm asks again: a taskbar may have come in the meantime.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
    EXPECT_FALSE(notifications->shown());
    return;
  }
  ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));
  const Call& added = calls[0];
  EXPECT_EQ(added.flags & (NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO),
            UINT{NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO});
  EXPECT_EQ(added.callbackMessage, win32::kMsgNotifyIcon);
  EXPECT_TRUE(added.hasIcon);
  EXPECT_EQ(added.info, L"Tea is ready");
  EXPECT_EQ(added.title, L"Vantrel");
  const Call& changed = calls[1];
  EXPECT_TRUE(changed.answered);
  EXPECT_EQ(changed.flags & NIF_INFO, UINT{NIF_INFO});
  EXPECT_EQ(changed.info, L"Second alarm");
  EXPECT_EQ(changed.title, L"Vantrel");
  EXPECT_TRUE(notifications->shown());
  EXPECT_TRUE(IconKnown());
}

TEST_F(Win32NotificationsTest, AClickOnTheBalloonOrTheIconStopsOnceTheBalloonsEndsDoNothing) {
  notifications->ShowAlarm("Tea is ready");
  const bool shown = AreaAnswered();
  struct Case {
    const char* name;
    LPARAM event;
    WPARAM id;
    int stops;
  };
  const Case cases[] = {
      {"a click on the balloon", NIN_BALLOONUSERCLICK, Win32Notifications::kIconId, 1},
      {"a click on the icon", WM_LBUTTONUP, Win32Notifications::kIconId, 1},
      {"the press of that click", WM_LBUTTONDOWN, Win32Notifications::kIconId, 0},
      {"the pointer over the icon", WM_MOUSEMOVE, Win32Notifications::kIconId, 0},
      {"the balloon coming up", NIN_BALLOONSHOW, Win32Notifications::kIconId, 0},
      {"its time out or its close box", NIN_BALLOONTIMEOUT, Win32Notifications::kIconId, 0},
      {"the balloon hidden", NIN_BALLOONHIDE, Win32Notifications::kIconId, 0},
      {"a click on another icon", NIN_BALLOONUSERCLICK, Win32Notifications::kIconId + 1, 0},
  };
  for (const Case& c : cases) {
    stops = 0;
    Click(c.event, c.id);
    EXPECT_EQ(StopsOnceHandled(), shown ? c.stops : 0) << c.name;
  }

  notifications->CloseAlarm();
  stops = 0;
  Click(NIN_BALLOONUSERCLICK);
  EXPECT_EQ(StopsOnceHandled(), 0) << "a click that comes after the alarm was withdrawn";
}

TEST_F(Win32NotificationsTest, TheIconGoesWithCloseAlarmOnceAndWithTheObject) {
  notifications->CloseAlarm();
  EXPECT_TRUE(calls.empty()) << "nothing to withdraw";

  notifications->ShowAlarm("Tea is ready");
  notifications->CloseAlarm();
  notifications->CloseAlarm();
  if (!AreaAnswered()) {
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD}));
    return;
  }
  EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
  EXPECT_TRUE(calls.back().answered);
  EXPECT_FALSE(notifications->shown());
  EXPECT_FALSE(IconKnown());

  // Shown again, the icon is new; the end of the object takes it away and stops listening.
  notifications->ShowAlarm("Once more");
  EXPECT_TRUE(IconKnown());
  notifications.reset();
  EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD, NIM_DELETE}));
  EXPECT_FALSE(IconKnown());
  Click(NIN_BALLOONUSERCLICK);
  EXPECT_EQ(StopsOnceHandled(), 0);
}

TEST_F(Win32NotificationsTest, WithoutATaskbarNothingIsShownNothingFailsAndNothingStops) {
  noTaskbar = true;
  notifications->ShowAlarm("Tea is ready");
  notifications->ShowAlarm("Second alarm");
  EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
  EXPECT_FALSE(notifications->shown());
  Click(NIN_BALLOONUSERCLICK);
  Click(WM_LBUTTONUP);
  EXPECT_EQ(StopsOnceHandled(), 0);
  notifications->CloseAlarm();
  notifications.reset();
  EXPECT_EQ(calls.size(), 2u) << "nothing to withdraw";
}

TEST_F(Win32NotificationsTest, ATextLongerThanTheBalloonTakesIsCutBeforeASurrogatePair) {
  const std::string text = std::string(254, 'a') + "\xF0\x9F\x94\x94 rings";  // U+1F514
  notifications->ShowAlarm(text);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].info, std::wstring(254, L'a'));
}

}  // namespace
}  // namespace vantrel
