// The same cases against the scripted and the real layer: what the core relies on of a
// Window, Menus and Files must hold on both, or the unit tests prove nothing about the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/contract/fake_layer.h"
#include "tests/contract/layer_names.h"
#ifdef _WIN32
#include "tests/contract/win32_layer.h"
#else
#include "tests/contract/qt_layer.h"
#endif

namespace vantrel::contract {
namespace {

// One call of the window procedure, kept by value so that a case can compare a whole run of calls,
// order included, once they have been delivered. Equality takes all three fields, so a wrong
// parameter fails a case just as a missing message does.
struct Message {
  uint32_t msg;
  uintptr_t wparam;
  intptr_t lparam;
  friend bool operator==(const Message&, const Message&) = default;
};

// gtest finds this through the argument's namespace and prints the three numbers when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << "{" << m.msg << ", " << m.wparam << ", " << m.lparam << "}";
}

// A created, hidden window whose procedure records every message and runs the reaction, if any.
template <typename Layer>
class PlatformContract : public ::testing::Test {
 protected:
  // The procedure is set only after Create, so whatever is sent while the window is being made is
  // not recorded.
  PlatformContract() {
    layer.window().Create({"Test Code", {300, 300}, {200, 200}, ""});
    layer.window().SetProcedure([this](uint32_t msg, uintptr_t w, intptr_t l) {
      // Recorded before the reaction runs, so that a message the reaction causes at once is listed
      // after the one that caused it.
      messages.push_back({msg, w, l});
      if (react) react(msg, w, l);
      return 0;
    });
  }

  // Keeps the order of arrival and drops other kinds, so that a case does not depend on what else
  // a real window happens to be sent.
  std::vector<Message> Of(uint32_t msg) const {
    std::vector<Message> out;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(out),
                 [msg](const Message& m) { return m.msg == msg; });
    return out;
  }

  // Goes past the layer under test, so the name on disk has exactly the spelling given. The stream
  // is a temporary and closes at the end of the statement, so the content is written out before
  // the next call looks for it.
  void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  // Reads through the layer, so the path may be spelt in another case than on disk. Only the
  // content is returned, not the error.
  std::string ReadFile(const std::string& path) { return layer.files().ReadAll(path).content; }

  Layer layer;
  std::vector<Message> messages;
  std::function<void(uint32_t, uintptr_t, intptr_t)> react;
};

// What a file in a folder that is not there fails with: the system's own word for it, which
// POSIX does not tell apart from a missing file.
#ifdef _WIN32
constexpr FileError kNoSuchFolder = FileError::PathNotFound;
#else
constexpr FileError kNoSuchFolder = FileError::FileNotFound;
#endif

#ifdef _WIN32
using Layers = ::testing::Types<FakeLayer, Win32Layer>;
#else
using Layers = ::testing::Types<FakeLayer, QtLayer>;
#endif
// Each case runs once per listed layer, which it knows as TypeParam. The fixture is a dependent
// base there, so its members need this-> to be found.
TYPED_TEST_SUITE(PlatformContract, Layers, LayerNames);

TYPED_TEST(PlatformContract, ResizeAndShowSendTheSizeMessageFromTheFirstShowingOn) {
  Window& window = this->layer.window();
  window.Resize(408, 208);  // while the settings place the window
  this->layer.Deliver();
  window.Show(ShowCommand::Normal);
  this->layer.Deliver();
  EXPECT_TRUE(this->Of(kMsgSize).empty());  // the start-up sends the first one itself

  // Differs from the 408 x 208 set before the showing, so it is a real change and must send a
  // message.
  window.Resize(400, 200);
  this->layer.Deliver();
  // The message carries the client area, not the outer size passed to Resize, and how much the
  // frame takes is the layer's own matter.
  const Size client = TypeParam::ClientOf({400, 200});
  const intptr_t restored = MakeLParam(client.width, client.height);
  window.Resize(400, 200);  // no change, no message
  this->layer.Deliver();
  window.Show(ShowCommand::Minimize);
  this->layer.Deliver();
  window.Show(ShowCommand::Restore);
  this->layer.Deliver();
  // The repeated Resize would show here as a fourth entry. Restoring must report the same client
  // size as before minimising.
  EXPECT_EQ(this->Of(kMsgSize), (std::vector<Message>{{kMsgSize, kSizeRestored, restored},
                                                      {kMsgSize, kSizeMinimized, MakeLParam(0, 0)},
                                                      {kMsgSize, kSizeRestored, restored}}));
}

TYPED_TEST(PlatformContract, PendingTicksCountsOnlyTheTimerAskedAbout) {
  Window& window = this->layer.window();
  window.SetTimer(kTickTimerId, kTickPeriodMs);
  window.SetTimer(7, 60'000);              // armed, but not due for a long while
  std::vector<std::vector<int32_t>> seen;  // id, then pending of 400, 7 and an unarmed 9
  // Set before CatchUp, as the ticks are delivered inside that call. The counts are taken while a
  // tick is being handled, so they show what is still to come after it.
  this->react = [&](uint32_t msg, uintptr_t w, intptr_t) {
    if (msg != kMsgTimer) return;
    seen.push_back({static_cast<int32_t>(w), window.PendingTicks(kTickTimerId),
                    window.PendingTicks(7), window.PendingTicks(9)});
  };
  this->layer.CatchUp(kTickTimerId, 3, kTickPeriodMs);
  // Three periods are owed: the first tick leaves 2 behind it, the next 1, the last 0. The backlog
  // must not show under timer 7 or the unarmed 9.
  const std::vector<std::vector<int32_t>> expected = {
      {400, 2, 0, 0}, {400, 1, 0, 0}, {400, 0, 0, 0}};
  EXPECT_EQ(seen, expected);
}

TYPED_TEST(PlatformContract, PostedMessagesComeInOrderAfterTheCurrentOneAndNotAfterTheEnd) {
  Window& window = this->layer.window();
  // Command 3 is posted while 1 is handled and 2 already waits, so it has to come after 2 and not
  // from within the handling of 1.
  this->react = [&](uint32_t msg, uintptr_t w, intptr_t) {
    if (msg == kMsgCommand && w == 1) window.Post(kMsgCommand, 3, 0);
  };
  window.Post(kMsgCommand, 1, 10);
  window.Post(kMsgCommand, 2, 20);
  EXPECT_TRUE(this->messages.empty());  // posting handles nothing yet
  this->layer.Deliver();
  EXPECT_EQ(this->messages, (std::vector<Message>{
                                {kMsgCommand, 1, 10}, {kMsgCommand, 2, 20}, {kMsgCommand, 3, 0}}));

  this->messages.clear();
  window.Post(kMsgCommand, 4, 0);
  window.Destroy();
  this->layer.Deliver();
  // Command 4 was queued before the window was destroyed and must still be dropped. The whole list
  // is compared, so nothing else may arrive either.
  EXPECT_EQ(this->messages, (std::vector<Message>{{kMsgDestroy, 0, 0}}));
  EXPECT_FALSE(window.Exists());
}

TYPED_TEST(PlatformContract, MenuItemsAreReachedByIdThroughSubmenus) {
  Menus& menus = this->layer.menus();
  const MenuId top = menus.CreatePopup();
  const MenuId warnings = menus.CreatePopup();
  menus.AppendItem(warnings, "Five Minute Warning", 620);
  menus.AppendItem(top, "Start/Continue", 603);
  menus.AppendSeparator(top);
  menus.AppendSubmenu(top, "Warnings", warnings);
  menus.AppendSubmenu(top, "Itself", top);  // refused: a menu inside itself never ends
  menus.AppendItem(top, "Exit", 652);

  menus.SetItemText(top, 620, "Five Minutes");
  menus.SetItemChecked(top, 620, true);
  menus.SetItemText(top, 652, "Quit");
  menus.SetItemText(top, 999, "Nothing");  // no such item: nothing happens
  EXPECT_EQ(this->layer.ItemText(top, 620), "Five Minutes");
  // Read through the submenu itself: the change made through top must have reached the one item
  // both share, not a copy.
  EXPECT_EQ(this->layer.ItemText(warnings, 620), "Five Minutes");
  EXPECT_EQ(this->layer.ItemChecked(top, 620), true);
  EXPECT_EQ(this->layer.ItemChecked(top, 603), false);
  EXPECT_EQ(this->layer.ItemText(top, 652), "Quit");
  EXPECT_EQ(this->layer.ItemText(top, 999), std::nullopt);
  menus.SetItemChecked(warnings, 620, false);
  EXPECT_EQ(this->layer.ItemChecked(top, 620), false);
}

TYPED_TEST(PlatformContract, AChosenItemIsPostedAsACommandAndKeepsItsMark) {
  Menus& menus = this->layer.menus();
  const MenuId top = menus.CreatePopup();
  menus.AppendItem(top, "Start/Continue", 603);
  menus.AppendItem(top, "Always on Top", 652);
  menus.SetItemChecked(top, 652, true);

  // Arranged beforehand, since the click has to come while Track holds the menu open.
  this->layer.ChooseInNextTrack(top, 652);
  menus.Track(top, 320, 330);
  EXPECT_TRUE(this->Of(kMsgCommand).empty());  // only once the menu has closed
  this->layer.Deliver();
  EXPECT_EQ(this->Of(kMsgCommand), (std::vector<Message>{{kMsgCommand, 652, 0}}));
  // A toolkit may toggle a checkable item when it is clicked, which would leave this marked item
  // unmarked.
  EXPECT_EQ(this->layer.ItemChecked(top, 652), true);  // the program sets the marks
}

TYPED_TEST(PlatformContract, FilesAreFoundWithoutRegardToCase) {
  Files& files = this->layer.files();
  const std::string dir = this->layer.folder();
  std::filesystem::create_directory(dir + "/Support");
  this->WriteFile(dir + "/Support/CfnList.TXT", "list");

  EXPECT_TRUE(files.FileExists(dir + "/SUPPORT/cfnlist.txt"));
  EXPECT_FALSE(files.FileExists(dir + "/support/none.txt"));
  EXPECT_EQ(this->ReadFile(dir + "/support/CFNLIST.txt"), "list");
  // With no file to match, the path comes back as given, and not even the folder takes its
  // spelling on disk, Support.
  EXPECT_EQ(files.Resolve(dir + "/support/none.txt"), dir + "/support/none.txt");
}

TYPED_TEST(PlatformContract, ResolveGivesTheSpellingOnDisk) {
  if (!fake::kHostTellsCaseApart)
    GTEST_SKIP() << "Windows opens a file by any spelling, so both layers hand a path on as given";
  Files& files = this->layer.files();
  const std::string dir = this->layer.folder();
  std::filesystem::create_directory(dir + "/Support");
  this->WriteFile(dir + "/Support/CfnList.TXT", "list");

  EXPECT_EQ(files.Resolve(dir + "/Support/CfnList.TXT"), dir + "/Support/CfnList.TXT");
  EXPECT_EQ(files.Resolve(dir + "/support/cfnlist.txt"), dir + "/Support/CfnList.TXT");
}

TYPED_TEST(PlatformContract, ReplaceFileReplacesTheFileAsItIsSpeltAndLeavesNoTemp) {
  Files& files = this->layer.files();
  const std::string dir = this->layer.folder();
  std::filesystem::create_directory(dir + "/Support");
  this->WriteFile(dir + "/Support/Vantrel.ini", "old");

  // Must overwrite Vantrel.ini and not put a vantrel.ini beside it, which a file system that tells
  // case apart would allow.
  EXPECT_EQ(files.ReplaceFile(dir + "/support/vantrel.ini", "new"), FileError::None);
  // No such file yet: it is created under the name given, in the folder found without regard to
  // case.
  EXPECT_EQ(files.ReplaceFile(dir + "/support/Other.ini", "other"), FileError::None);
  EXPECT_EQ(files.ReplaceFile(dir + "/missing/x.ini", "x"), kNoSuchFolder);
  // A folder holds the target's name, so the replacement fails, and it must clean up after itself
  // all the same.
  std::filesystem::create_directory(dir + "/Support/folder.ini");
  EXPECT_EQ(files.ReplaceFile(dir + "/Support/folder.ini", "x"), FileError::PathFileAccess);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/Support"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Capitals sort before small letters, so folder.ini comes last. A second spelling or a leftover
  // temporary file would add a name.
  EXPECT_EQ(names, (std::vector<std::string>{"Other.ini", "Vantrel.ini", "folder.ini"}));
  EXPECT_EQ(this->ReadFile(dir + "/Support/Vantrel.ini"), "new");
  EXPECT_EQ(this->ReadFile(dir + "/Support/Other.ini"), "other");
}

TYPED_TEST(PlatformContract, ListFilesTakesPlainVisibleFilesBySuffixWithoutRegardToCase) {
  Files& files = this->layer.files();
  const std::string dir = this->layer.folder();
  std::filesystem::create_directory(dir + "/Main_Images");
  // Only the first two qualify: the third is hidden, the fourth has another suffix, and cbmp lacks
  // the dot.
  for (const char* name : {"a.bmp", "B.BMP", ".hidden.bmp", "c.jpg", "cbmp"})
    this->WriteFile(dir + "/Main_Images/" + name, "x");
  std::filesystem::create_directory(dir + "/Main_Images/folder.bmp");

  std::vector<std::string> names = files.ListFiles(dir + "/main_images", ".bmp");
  // The case asks for no particular order from ListFiles, so it sorts before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"B.BMP", "a.bmp"}));
  EXPECT_TRUE(files.ListFiles(dir + "/nowhere", ".bmp").empty());
}

}  // namespace
}  // namespace vantrel::contract
