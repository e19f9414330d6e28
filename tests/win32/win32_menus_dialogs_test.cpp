// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_input_box.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_window.h"
#include "tests/win32/win32_box_driver.h"

namespace vantrel {
namespace {

// Drives real menus and dialog boxes and checks what the program gets back from them. While a menu
// or modal box is open, the call that opened it does not return, so a BoxDriver is set up first;
// its callback finds the window, notes what the test needs and posts the answer. The callback
// returns false as long as the window is not up and true once it has answered. Menu results are
// read back through Win32 by command id, a search that also goes into submenus.
std::wstring MenuText(HMENU menu, UINT id) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, id, text, 64, MF_BYCOMMAND);
  return text;
}

// The id must exist in the menu or its submenus: for an unknown one GetMenuState returns -1, which
// has the checked bit set too.
bool Checked(HMENU menu, UINT id) {
  return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Builds a two-level menu: top holds Start, a separator and Display, and Display opens sub with On
// Top and Exit. The window procedure keeps the command ids that reach it, in order of arrival.
class Win32MenusTest : public ::testing::Test {
 protected:
  Win32MenusTest() {
    window.Create({"Test Code", {300, 300}, {200, 200}, ""});
    window.SetProcedure([this](uint32_t msg, uintptr_t w, intptr_t) {
      if (msg == kMsgCommand) commands.push_back(w);
      return 0;
    });
    top = menus.CreatePopup();
    sub = menus.CreatePopup();
    menus.AppendItem(top, "Start", 603);
    menus.AppendSeparator(top);
    menus.AppendItem(sub, "On Top", 602);
    menus.AppendItem(sub, "Exit", 652);
    menus.AppendSubmenu(top, "Display", sub);
  }

  Win32Window window;
  // Bound to window, so it is declared after it: built later and destroyed earlier.
  Win32Menus menus{window};
  MenuId top = 0;
  MenuId sub = 0;
  std::vector<uintptr_t> commands;
};

TEST_F(Win32MenusTest, ReachesItemsInSubmenusByCommandId) {
  HMENU h = menus.handle(top);
  ASSERT_NE(h, nullptr);
  // Start, the separator and Display; the two items of sub are not counted here.
  EXPECT_EQ(GetMenuItemCount(h), 3);
  EXPECT_EQ(GetSubMenu(h, 2), menus.handle(sub));

  // Item 602 sits in sub but is addressed through top, so the change has to reach down a level.
  menus.SetItemChecked(top, 602, true);
  menus.SetItemText(top, 603, "Pause");
  menus.SetItemText(top, 652, "Quit");
  EXPECT_TRUE(Checked(h, 602));
  EXPECT_FALSE(Checked(h, 603));
  EXPECT_EQ(MenuText(h, 603), L"Pause");
  EXPECT_EQ(MenuText(h, 652), L"Quit");
  // The same item addressed through its own menu; the mark is then looked up from top, since both
  // handles lead to one item.
  menus.SetItemChecked(sub, 602, false);
  EXPECT_FALSE(Checked(h, 602));

  // Unknown menus and ids change nothing and break nothing.
  menus.SetItemChecked(99, 602, true);
  menus.AppendSubmenu(top, "Again", sub);  // a menu has one parent
  menus.AppendSubmenu(top, "Self", top);
  // Had either attachment gone through, the count would be 4 or 5. A menu inside itself would also
  // give the search through submenus no end.
  EXPECT_EQ(GetMenuItemCount(h), 3);
}

TEST_F(Win32MenusTest, AChosenItemIsPostedAsACommandAfterTheMenuCloses) {
  window.Show(ShowCommand::Normal);
  // The keyboard walks the open menu: down to the first item, then Enter.
  testing::BoxDriver keys([] {
    // #32768 is the window class Windows uses for popup menus.
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return false;
    // Both keys are posted, so they wait in the queue for the menu's own message loop to take
    // them.
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  });
  // Returns only after the menu has closed, which is why the driver has to exist before this call.
  menus.Track(top, 320, 320);
  EXPECT_TRUE(keys.done());
  EXPECT_TRUE(commands.empty()) << "the command comes once the menu has gone";
  // The command is still in the queue when Track returns; pumping messages brings it to the window
  // procedure.
  ASSERT_TRUE(testing::PumpUntil([&] { return !commands.empty(); }));
  EXPECT_EQ(commands, (std::vector<uintptr_t>{603}));
  EXPECT_FALSE(Checked(menus.handle(top), 603)) << "choosing sets no mark by itself";
}

class Win32DialogsTest : public ::testing::Test {
 protected:
  Win32DialogsTest() { window.Create({"Test Code", {300, 300}, {200, 200}, ""}); }

  Win32Window window;
  Win32Dialogs dialogs{window};
};

TEST_F(Win32DialogsTest, AMessageBoxTellsWhichButtonAnsweredIt) {
  struct Case {
    MessageButtons buttons;
    int pressed;
    MessageResult expected;
  };
  for (const Case& c : {Case{MessageButtons::OkCancel, IDCANCEL, MessageResult::Cancel},
                        Case{MessageButtons::OkCancel, IDOK, MessageResult::Ok},
                        Case{MessageButtons::Ok, IDOK, MessageResult::Ok}}) {
    // Copied while the box is open, because its window is gone by the time ShowMessage returns.
    std::wstring caption;
    testing::BoxDriver answer([&] {
      HWND box = testing::OpenBox();
      if (!box) return false;
      caption = testing::TextOf(box);
      // The same message a real button press sends to the box. It is posted, so the callback can
      // finish before the box acts on it and closes.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.pressed, BN_CLICKED), 0);
      return true;
    });
    EXPECT_EQ(dialogs.ShowMessage({"Untrapped", std::nullopt, MessageIcon::Exclamation, c.buttons}),
              c.expected);
    EXPECT_TRUE(answer.done());
    EXPECT_EQ(caption, L"Vantrel") << "the default caption";
  }
}

TEST_F(Win32DialogsTest, TheInputBoxOpensAtItsPointWithTheTextSelected) {
  POINT corner{};
  // Starting values that differ from the expected 0 and 5, so a selection that was never read
  // cannot pass.
  DWORD selStart = 1;
  DWORD selEnd = 0;
  testing::BoxDriver answer([&] {
    HWND box = testing::OpenBox();
    if (!box) return false;
    RECT r{};
    GetWindowRect(box, &r);
    corner = {r.left, r.top};
    HWND edit = GetDlgItem(box, kInputBoxEditId);
    // Sent rather than posted: the control writes through the two pointers, and the values must be
    // there when the call returns. This comes before the text is replaced, which would change the
    // selection.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                 reinterpret_cast<LPARAM>(&selEnd));
    SetWindowTextW(edit, L"12:30");
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
  });
  EXPECT_EQ(dialogs.InputBox("Time of day (hh:mm)", "Set Time", "17:00", {150, 120}), "12:30");
  // The point is an absolute screen position. The window was created at (300, 300), so an offset
  // from its corner would put the box elsewhere.
  EXPECT_EQ(corner.x, 150);
  EXPECT_EQ(corner.y, 120);
  EXPECT_EQ(selStart, 0u);
  EXPECT_EQ(selEnd, 5u);

  testing::BoxDriver cancel([&] {
    HWND box = testing::OpenBox();
    if (!box) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  });
  // Cancel gives an empty string, not the text the box was opened with.
  EXPECT_EQ(dialogs.InputBox("Prompt", "Title", "text", {150, 120}), "");
}

TEST_F(Win32DialogsTest, TheInputBoxTakesAtMost255Characters) {
  testing::BoxDriver type([&] {
    HWND box = testing::OpenBox();
    if (!box) return false;
    HWND edit = GetDlgItem(box, kInputBoxEditId);
    // Selects the whole content, so the text that follows replaces it rather than adding to it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Typed (or pasted) text stops at the limit.
    const std::wstring long_text(300, L'7');
    // Replacing the selection is held to the edit control's limit as typing is, while
    // SetWindowTextW is not and would let all 300 characters in.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(long_text.c_str()));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
  });
  EXPECT_EQ(dialogs.InputBox("Alarm text", "Alarm", "", {10, 10}), std::string(255, '7'));
}

// The common dialogs: placed from the main window's corner, Cancel gives the sign of Cancel.
TEST_F(Win32DialogsTest, TheCommonDialogsOpenAtTheirOffsetAndCancelGivesNothing) {
  // The offsets below are added to this corner, unlike the input box's point, which is absolute.
  const Rect main = window.OuterRect();
  struct Seen {
    // A corner that no expectation matches; found tells a box that never appeared from one in the
    // wrong place.
    POINT corner{-1, -1};
    bool found = false;
  };
  // Cancels the newest box once it is up, noting where it stands.
  auto cancel = [](Seen& seen) {
    // The callback keeps a reference to the caller's Seen, which therefore has to outlive the
    // driver. The inner blocks below end the driver first.
    return [&seen] {
      HWND box = testing::OpenBox();
      if (!box) return false;
      RECT r{};
      GetWindowRect(box, &r);
      seen = {{r.left, r.top}, true};
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return true;
    };
  };

  // A file dialog can change the current directory of the whole process, which would shift later
  // relative paths. The dialog is therefore pointed at another folder and the directory compared
  // afterwards.
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  Seen file;
  {
    testing::BoxDriver driver(cancel(file));
    EXPECT_EQ(dialogs.OpenFile({{100, 100},
                                "Select Alarm Sound",
                                "Sound Files",
                                "*.wav;*.mid",
                                "C:\\windows\\system32\\nothing.wav"}),
              "");
  }
  wchar_t after[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before) << "the current directory stays";
  ASSERT_TRUE(file.found);
  EXPECT_EQ(file.corner.x, main.left + 100);
  EXPECT_EQ(file.corner.y, main.top + 100);

  Seen colour;
  CustomColorArray custom{};
  // A colour other than zero, so that an array cleared on Cancel would be noticed.
  custom[3] = MakeColor(1, 2, 3);
  {
    testing::BoxDriver driver(cancel(colour));
    // Cancel needs a value outside the colours, since black is itself the number 0.
    EXPECT_EQ(dialogs.ChooseColor({200, 200}, MakeColor(255, 0, 0), custom), std::nullopt);
  }
  EXPECT_EQ(custom[3], MakeColor(1, 2, 3)) << "the custom colours come back";
  ASSERT_TRUE(colour.found);
  EXPECT_EQ(colour.corner.x, main.left + 200);
  EXPECT_EQ(colour.corner.y, main.top + 200);

  Seen font;
  {
    testing::BoxDriver driver(cancel(font));
    EXPECT_EQ(dialogs.ChooseFont({100, 100}, {"Arial", 12, 1}).face, "");
  }
  ASSERT_TRUE(font.found);
  EXPECT_EQ(font.corner.x, main.left + 100);
  EXPECT_EQ(font.corner.y, main.top + 100);
}

TEST_F(Win32DialogsTest, EndAskingClosesTheOpenBoxesAndAnswersEveryLaterOne) {
  dialogs.ShowMessageModeless({"Time is up!", "Alarm"});
  // The modeless call has returned with its box still open, so no driver is needed to look at it.
  HWND modeless = testing::OpenBox();
  ASSERT_NE(modeless, nullptr);
  EXPECT_EQ(testing::TextOf(modeless), L"Alarm");

  testing::BoxDriver end([&] {
    // Once the input box is up beside the modeless one.
    if (testing::OpenBoxes().size() < 2) return false;
    // Called while InputBox is still waiting in its own message loop, so it has to end that wait
    // as well as close the modeless box.
    dialogs.EndAsking();
    return true;
  });
  EXPECT_EQ(dialogs.InputBox("Prompt", "Title", "text", {10, 10}), "");
  EXPECT_TRUE(end.done());
  EXPECT_FALSE(IsWindow(modeless));
  // From now on nothing is shown: each box gives its default answer at once.
  EXPECT_EQ(
      dialogs.ShowMessage({"Quit?", std::nullopt, MessageIcon::None, MessageButtons::OkCancel}),
      MessageResult::Ok);
  // These calls have no driver to answer them, so a box that did open would keep the test waiting.
  // The results match those of Cancel, whereas the message box above answers Ok although it offers
  // Cancel.
  EXPECT_EQ(dialogs.InputBox("Prompt", "Title", "text", {10, 10}), "");
  CustomColorArray custom{};
  EXPECT_EQ(dialogs.ChooseColor({200, 200}, 255, custom), std::nullopt);
  EXPECT_EQ(dialogs.ChooseFont({100, 100}, {"Arial", 12, 0}).face, "");
  EXPECT_EQ(dialogs.OpenFile({}), "");
}

}  // namespace
}  // namespace vantrel
