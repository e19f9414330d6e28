/*
 * Feeds hand-made toolkit events to the Qt platform layer and compares the messages that come out
 * with the expected list. The window's procedure records each message in one shared vector and
 * then lets the test's own reaction answer it, so a test sees both the order of messages and the
 * effect of an answer. Events sent directly are handled before the call returns, while posted
 * messages, menu choices and signals need rounds of the event loop first. The menu tests build on
 * the same window fixture; the tests of random numbers, clock, program starts, shutdown signals
 * and the composed platform stand apart from it.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_shutdown_signals.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_window.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// Memberwise equality lets a test compare a whole recorded sequence at once, so a missing, extra
// or misplaced message fails as well as a wrong parameter.
struct Message {
  uint32_t msg;
  uintptr_t wparam;
  intptr_t lparam;
  friend bool operator==(const Message&, const Message&) = default;
};

// Several rounds, because handling one event may post another that a single pass need not reach.
// It never waits for time to pass, so it suits work that is already pending, not work due later.
void Process(int rounds = 20) {
  for (int i = 0; i < rounds; ++i)
    QCoreApplication::processEvents();
}

// A created window with a surface, recording every message; the procedure can be given a
// reaction per message.
class QtWindowTest : public ::testing::Test {
 protected:
  QtWindowTest() {
    // The place and client size that the numbers in the tests below start from: with a border of 4
    // on each side the outer rectangle is 300, 300 to 508, 508.
    window.Create({"Test Code", {300, 300}, {200, 200}, "ringer"});
    window.AttachSurface(surface);
    window.SetProcedure([this](uint32_t msg, uintptr_t w, intptr_t l) {
      // Recorded before the reaction runs, so whatever the reaction itself sends or appends stands
      // after the message that caused it.
      messages.push_back({msg, w, l});
      return react ? react(msg, w, l) : 0;
    });
  }

  // Keeps the order of arrival, so the result can be compared as a sequence, free of unrelated
  // messages in between.
  std::vector<Message> Of(uint32_t msg) const {
    std::vector<Message> out;
    for (const Message& m : messages)
      if (m.msg == msg) out.push_back(m);
    return out;
  }

  // Call this before sending events: it gives the surface the client size and drops the messages
  // of the showing itself, so that a test's expected list starts empty. A reaction set earlier
  // would already see those messages.
  void ShowFitted() {
    window.Show(ShowCommand::Normal);
    surface.SetBounds(0, 0, window.ClientSize().width, window.ClientSize().height);
    Process();
    messages.clear();
  }

  // A mouse event at a point of the surface (client coordinates), as the toolkit delivers it.
  void Mouse(QEvent::Type type, QPoint client, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The screen position is derived from where the window is now. With the window at 300, 300 the
    // client point 10, 20 becomes 314, 324. Drags depend on this value, so it must be worked out
    // afresh for each event.
    const QPoint global = window.widget()->geometry().topLeft() +
                          QPoint(QtWindow::kBorder, QtWindow::kBorder) + client;
    QMouseEvent event(type, QPointF(client), QPointF(global), button, buttons, mods);
    QApplication::sendEvent(surface.widget(), &event);
  }

  // A mouse event at a point of the top-level widget (the border included).
  void OuterMouse(QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                  Qt::MouseButtons buttons) {
    // Local and global points are given separately because a drag moves the window under the
    // pointer, after which the two no longer differ by the starting offset.
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(window.widget(), &event);
  }

  // Sends a press without a release and without text, so the key code and the modifiers are all
  // there is to act on.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(surface.widget(), &event);
  }

  QApplication& app = testing::TestApp();  // before any widget
  QtWindow window;
  // Must stay below the window: it is built on the window's client area, and reverse order of
  // destruction takes it down while the window still exists.
  QtSurface surface{window.clientArea()};
  std::vector<Message> messages;
  // Left empty, each message is answered with 0.
  std::function<int32_t(uint32_t, uintptr_t, intptr_t)> react;
};

TEST_F(QtWindowTest, IsCreatedHiddenFramelessAtItsPlace) {
  EXPECT_TRUE(window.Exists());
  EXPECT_FALSE(window.widget()->isVisible());
  EXPECT_TRUE(window.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(window.widget()->windowTitle(), "Test Code");
  // Outer size is client size plus both borders: 200 + 2 * 4 = 208, hence 508.
  EXPECT_EQ(window.OuterRect(), (Rect{300, 300, 508, 508}));
  EXPECT_EQ(window.ClientSize(), (Size{200, 200}));
  EXPECT_EQ(surface.widget()->parentWidget(), window.clientArea());
  EXPECT_EQ(window.clientArea()->geometry(), QRect(4, 4, 200, 200));

  window.Move(10, 20);
  EXPECT_EQ(window.OuterRect(), (Rect{10, 20, 218, 228}));
  window.Resize(400, 200);
  EXPECT_EQ(window.OuterRect(), (Rect{10, 20, 410, 220}));
  // Resize takes the outer size, so the client loses the borders: 400 - 8 = 392 and 200 - 8 = 192.
  EXPECT_EQ(window.ClientSize(), (Size{392, 192}));
}

TEST_F(QtWindowTest, SendsSizeMessagesOnlyFromTheFirstShowingOn) {
  window.Resize(408, 208);  // as the settings do during the initialisation
  Process();
  EXPECT_TRUE(Of(kMsgSize).empty());

  window.Show(ShowCommand::Normal);
  Process();
  EXPECT_TRUE(Of(kMsgSize).empty());  // the start-up sent the first one itself
  window.Resize(400, 200);
  Process();
  // Exactly one message, carrying the client size and not the outer 400 by 200 that was asked for.
  EXPECT_EQ(Of(kMsgSize), (std::vector<Message>{{kMsgSize, kSizeRestored, MakeLParam(392, 192)}}));

  messages.clear();
  window.Show(ShowCommand::Minimize);
  Process();
  EXPECT_EQ(window.State(), ShowState::Minimized);
  EXPECT_EQ(window.ClientSize(), (Size{0, 0}));
  window.Show(ShowCommand::Restore);
  Process();
  EXPECT_EQ(window.State(), ShowState::Normal);
  // Minimizing reports a size of zero, and restoring reports the earlier client size again, each
  // once.
  EXPECT_EQ(Of(kMsgSize), (std::vector<Message>{{kMsgSize, kSizeMinimized, MakeLParam(0, 0)},
                                                {kMsgSize, kSizeRestored, MakeLParam(392, 192)}}));
}

TEST_F(QtWindowTest, TurnsMouseEventsIntoClientMessages) {
  ShowFitted();
  Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {35, 45}, Qt::RightButton, Qt::NoButton);
  Mouse(QEvent::MouseMove, {1, 2}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
  Mouse(QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  // The context menu message carries screen coordinates, unlike the mouse messages around it: for
  // a window at 300, 300 the release at 35, 45 gives 339, 349. The flags of a release show the
  // buttons still down, so the released one is not among them.
  const QPoint global = window.widget()->geometry().topLeft() + QPoint(4 + 35, 4 + 45);
  const std::vector<Message> expected = {
      {kMsgRButtonDown, kKeyRButton | kKeyShift, MakeLParam(10, 20)},
      {kMsgMouseMove, kKeyRButton, MakeLParam(30, 40)},
      {kMsgRButtonUp, 0, MakeLParam(35, 45)},
      {kMsgContextMenu, 0, MakeLParam(global.x(), global.y())},
      {kMsgMouseMove, kKeyControl, MakeLParam(1, 2)},
      {kMsgLButtonDblClk, kKeyLButton, MakeLParam(5, 6)},
  };
  EXPECT_EQ(messages, expected);
}

TEST_F(QtWindowTest, ARightReleaseOutsideTheWindowSendsNothing) {
  ShowFitted();
  Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {-50, 20}, Qt::RightButton, Qt::NoButton);
  // The one message is the press. Neither a button-up nor a context menu follows a release at x =
  // -50.
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(QtWindowTest, ABorderDragProposesTheRectAndTakesTheAdjustedOne) {
  ShowFitted();
  // The procedure keeps the height at half the width, as a fixed ratio would.
  react = [](uint32_t msg, uintptr_t, intptr_t l) {
    // Other messages pass through here too, and their lparam is not the address of a rectangle, so
    // this test must come before the cast.
    if (msg != kMsgSizing) return 0;
    Rect& r = *reinterpret_cast<Rect*>(l);
    // The rectangle is changed in place, through the address in lparam. A proposed width of 300
    // gives a height of 150.
    r.bottom = r.top + r.Width() / 2;
    return 1;
  };
  const QRect g = window.widget()->geometry();
  // With a width of 208 this is x = 206, inside the right border strip of 204 to 207, and half way
  // down, well away from the corners.
  const QPoint press(g.width() - 2, g.height() / 2);  // on the right edge
  OuterMouse(QEvent::MouseButtonPress, press, g.topLeft() + press, Qt::LeftButton, Qt::LeftButton);
  OuterMouse(QEvent::MouseMove, press + QPoint(92, 0), g.topLeft() + press + QPoint(92, 0),
             Qt::NoButton, Qt::LeftButton);
  OuterMouse(QEvent::MouseButtonRelease, press + QPoint(92, 0), g.topLeft() + press + QPoint(92, 0),
             Qt::LeftButton, Qt::NoButton);
  Process();

  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0].msg, kMsgSizing);
  EXPECT_EQ(messages[0].wparam, 2u);  // the right edge
  // The drag of 92 takes the right edge from 508 to 600. The bottom comes from the procedure: 300
  // + 300 / 2 = 450.
  EXPECT_EQ(window.OuterRect(), (Rect{300, 300, 600, 450}));
  // One size message for the whole drag, with the borders taken off: 300 - 8 = 292 and 150 - 8 =
  // 142.
  EXPECT_EQ(Of(kMsgSize), (std::vector<Message>{{kMsgSize, kSizeRestored, MakeLParam(292, 142)}}));
  EXPECT_TRUE(Of(kMsgMouseMove).empty());  // the border drag is not a client move

  // The proposal: the right edge followed the pointer, the others stayed.
  messages.clear();
  Rect proposed{};
  react = [&](uint32_t msg, uintptr_t, intptr_t l) {
    if (msg == kMsgSizing) proposed = *reinterpret_cast<Rect*>(l);
    return 0;
  };
  const QRect g2 = window.widget()->geometry();
  const QPoint corner(1, 1);  // the top-left corner
  OuterMouse(QEvent::MouseButtonPress, corner, g2.topLeft() + corner, Qt::LeftButton,
             Qt::LeftButton);
  OuterMouse(QEvent::MouseMove, corner - QPoint(10, 5), g2.topLeft() + corner - QPoint(10, 5),
             Qt::NoButton, Qt::LeftButton);
  OuterMouse(QEvent::MouseButtonRelease, corner, g2.topLeft(), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(messages.at(0).wparam, 4u);
  // Left and top follow the pointer by 10 and 5, from 300 to 290 and 295, and the opposite edges
  // stay. The release lies at another point on purpose: a proposal made from it would have left
  // 299, 299 here.
  EXPECT_EQ(proposed, (Rect{290, 295, 600, 450}));
}

TEST_F(QtWindowTest, AMoveDragFollowsThePointerOnlyOnceItMoves) {
  ShowFitted();
  react = [&](uint32_t msg, uintptr_t, intptr_t) {
    // The drag is begun from inside the handling of the press, so the window is asked to move
    // while it is still delivering that event.
    if (msg == kMsgLButtonDown) window.BeginMoveDrag();
    return 0;
  };
  // A click that stays put moves nothing, and the double-click after it is seen.
  Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window.OuterRect().left, 300);
  ASSERT_EQ(Of(kMsgLButtonDblClk).size(), 1u);

  // Without a window manager the window follows the pointer itself.
  Mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {80, 40}, Qt::NoButton, Qt::LeftButton);
  // The pointer went from 50, 50 to 80, 40, so the window shifts by +30, -10 from 300, 300.
  EXPECT_EQ(window.OuterRect(), (Rect{330, 290, 538, 498}));
  // The window has already moved by +30, -10, so that shift is taken back out to find the
  // pointer's unchanged screen position: 330 + 54 = 384, the same as 300 + 4 + 80 before the move.
  // The events after it go to the outer widget with an empty local point, so the drag has to work
  // from the global one.
  const QPoint global = window.widget()->geometry().topLeft() + QPoint(4 + 80 - 30, 4 + 40 + 10);
  OuterMouse(QEvent::MouseMove, {}, global + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
  OuterMouse(QEvent::MouseButtonRelease, {}, global + QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window.OuterRect(), (Rect{335, 295, 543, 503}));
  OuterMouse(QEvent::MouseMove, {}, global + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.OuterRect().left, 335);  // the drag ended with the button
  EXPECT_TRUE(Of(kMsgMouseMove).empty());
}

TEST_F(QtWindowTest, AcceleratorsAndTheMenuKeyBecomeMessages) {
  // The first number of each pair is a key code, in which F3 is 0x72 and F6 is 0x75; the second is
  // the command it sends.
  window.SetAccelerators({{0x71, 732}, {0x72, 655}, {0x73, 734}, {0x74, 735}, {0x75, 757}});
  ShowFitted();
  Key(Qt::Key_F3);
  Key(Qt::Key_F6);
  Key(Qt::Key_F3, Qt::ShiftModifier);  // not a plain key: no command
  Key(Qt::Key_F4, Qt::ControlModifier);
  Key(Qt::Key_Menu);
  Key(Qt::Key_F10, Qt::ShiftModifier);
  Key(Qt::Key_A);  // any other key is a key press, given once
  Key(Qt::Key_Shift, Qt::ShiftModifier);
  // A command from a key has 1 in the high word, which sets it apart from a menu's command, where
  // the high word is 0. With a modifier the same key arrives as a plain key press. The menu key
  // and Shift+F10 give a key press first and then a context menu at -1, -1, as there is no pointer
  // position.
  const std::vector<Message> expected = {
      {kMsgCommand, (1u << 16) | 655, 0},
      {kMsgCommand, (1u << 16) | 757, 0},
      {kMsgKeyDown, 0x72, 0},
      {kMsgKeyDown, 0x73, 0},
      {kMsgKeyDown, 0x5D, 0},
      {kMsgContextMenu, 0, MakeLParam(-1, -1)},
      {kMsgKeyDown, 0x79, 0},
      {kMsgContextMenu, 0, MakeLParam(-1, -1)},
      {kMsgKeyDown, 0x41, 0},
      {kMsgKeyDown, 0x10, 0},
  };
  EXPECT_EQ(messages, expected);
}

TEST_F(QtWindowTest, PostedMessagesWaitForTheCurrentOne) {
  react = [&](uint32_t msg, uintptr_t, intptr_t) {
    if (msg == kMsgCommand) {
      window.Post(kMsgTimer, kTickTimerId, 0);
      window.Post(kMsgCommand + 1, 7, 8);
      // If Post delivered straight away, the timer message would be recorded before this marker.
      messages.push_back({0, 0, 0});  // the end of the current message
    }
    return 0;
  };
  window.Post(kMsgCommand, 612, 0);
  Process();
  const std::vector<Message> expected = {
      {kMsgCommand, 612, 0}, {0, 0, 0}, {kMsgTimer, kTickTimerId, 0}, {kMsgCommand + 1, 7, 8}};
  EXPECT_EQ(messages, expected);
}

TEST_F(QtWindowTest, AFileDropIsPostedWithItsPaths) {
  window.AcceptFiles(true);
  ShowFitted();
  QMimeData data;
  // The web address in the middle must be left out without ending the list, and the blank in the
  // first name must survive the way through the URL.
  data.setUrls({QUrl::fromLocalFile("/tmp/a b.png"), QUrl("https://example.org/x.png"),
                QUrl::fromLocalFile("/tmp/c.jpg")});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window.widget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window.widget(), &drop);
  EXPECT_TRUE(messages.empty());  // posted: the drop ends first
  Process();
  ASSERT_EQ(Of(kMsgDropFiles).size(), 1u);
  const uintptr_t handle = Of(kMsgDropFiles)[0].wparam;
  EXPECT_EQ(window.DroppedFiles(handle), (std::vector<std::string>{"/tmp/a b.png", "/tmp/c.jpg"}));
  // The paths are kept under the handle until this call; afterwards the handle yields an empty
  // list.
  window.FinishDrop(handle);
  EXPECT_TRUE(window.DroppedFiles(handle).empty());
}

TEST_F(QtWindowTest, TheDesktopsCloseDestroysTheWindowOnce) {
  ShowFitted();
  window.SetTimer(kTickTimerId, 1000);
  window.widget()->close();
  window.Destroy();
  Process();
  // Closing and then destroying again gives a single destroy message, so cleanup hung on it runs
  // once.
  EXPECT_EQ(messages, (std::vector<Message>{{kMsgDestroy, 0, 0}}));
  EXPECT_FALSE(window.Exists());
  EXPECT_FALSE(window.widget()->isVisible());
  EXPECT_FALSE(window.timers().Armed(kTickTimerId));
  window.RunLoop();  // returns at once: there is no window to run
}

TEST_F(QtWindowTest, TopmostKeepsThePlaceAndTheWindowShown) {
  ShowFitted();
  window.Move(123, 45);
  const Rect before = window.OuterRect();
  // Changing window flags in Qt hides the widget, and it may come back elsewhere. The window
  // therefore has to be shown again at its old place, and without a size message, since the size
  // is the same.
  window.SetTopmost(true);
  Process();
  EXPECT_TRUE(window.widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.widget()->isVisible());
  EXPECT_EQ(window.OuterRect(), before);
  window.SetTopmost(false);
  Process();
  EXPECT_FALSE(window.widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.widget()->isVisible());
  EXPECT_EQ(window.OuterRect(), before);
  EXPECT_TRUE(Of(kMsgSize).empty());
}

// Maximised or full screen, the window covers the screen; what it returns to is its earlier
// place and size.
TEST_F(QtWindowTest, AMaximisedOrFullScreenWindowTellsTheRectItReturnsTo) {
  ShowFitted();
  window.Move(123, 45);
  window.Resize(440, 220);
  Process();
  const Rect normal = window.OuterRect();
  EXPECT_EQ(window.RestoredRect(), normal);
  for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    window.widget()->setWindowState(state);
    Process();
    // Guards the next check: had the state change left the rectangle alone, a restored rectangle
    // equal to the normal one would prove nothing.
    ASSERT_NE(window.OuterRect(), normal) << state;
    EXPECT_EQ(window.RestoredRect(), normal) << state;
    window.widget()->setWindowState(Qt::WindowNoState);
    Process();
    EXPECT_EQ(window.OuterRect(), normal) << state;
  }
}

// --- menus ---

class QtMenusTest : public QtWindowTest {
 protected:
  QtMenusTest() {
    top = menus.CreatePopup();
    sub = menus.CreatePopup();
    menus.AppendItem(top, "Start/Continue", 603);
    menus.AppendSeparator(top);
    // The submenu is attached while still empty; items added to it afterwards must be reachable
    // through the top menu as well.
    menus.AppendSubmenu(top, "Display", sub);
    menus.AppendItem(sub, "Text Only", 750);
    menus.AppendItem(sub, "Show Text Area Rectangle", 736);
    menus.AppendItem(top, "Exit", 652);
  }

  // Presses keys in the popup once it is up (the menu runs its own loop).
  void ChooseLater(std::vector<int> keys) {
    // Call this before Track, which does not return until the menu closes. The timer fires inside
    // the menu's own loop, when the popup exists. The keys are captured by value, as the parameter
    // is gone by then.
    QTimer::singleShot(0, [keys] {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr);
      for (const int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &press);
      }
    });
  }

  QtMenus menus{window};
  MenuId top = 0;
  MenuId sub = 0;
};

TEST_F(QtMenusTest, ReachesItemsInSubmenusByTheirId) {
  menus.SetItemChecked(top, 750, true);
  menus.SetItemText(top, 603, "Pause");
  EXPECT_TRUE(menus.FindItem(sub, 750)->isChecked());
  EXPECT_EQ(menus.FindItem(top, 603)->text(), "Pause");
  menus.SetItemChecked(top, 750, false);
  EXPECT_FALSE(menus.FindItem(top, 750)->isChecked());
  EXPECT_EQ(menus.FindItem(top, 999), nullptr);
  EXPECT_EQ(menus.FindItem(sub, 603), nullptr);  // not below the submenu
  // Counts the top level alone: two items, the separator and the submenu entry.
  EXPECT_EQ(menus.menu(top)->actions().size(), 4);
  EXPECT_TRUE(menus.menu(top)->actions()[1]->isSeparator());
}

TEST_F(QtMenusTest, AChosenItemIsPostedAndKeepsItsMarkWhileTicksGoOn) {
  ShowFitted();
  int64_t now = 0;
  // The surface procedure is not involved: ticks come from a pump whose clock is overdue.
  QtTimers ticker([&] { return now; }, [&](uint32_t) { messages.push_back({kMsgTimer, 1, 0}); });
  ticker.Arm(1, 1000);
  // Exactly one period of 1000 ms, so one tick is due. No events are processed before Track, so
  // the tick can arrive nowhere but in the menu's loop, and the standing clock allows no second
  // one.
  now = 1'000'000'000;
  ticker.Reschedule();

  menus.SetItemChecked(top, 603, true);
  ChooseLater({Qt::Key_Down, Qt::Key_Return});  // the first item
  menus.Track(top, 320, 330);
  // Qt toggles a checkable action when it is chosen, so the mark has to be put back for this to
  // hold.
  EXPECT_TRUE(menus.FindItem(top, 603)->isChecked());
  // The command is absent as yet: it is posted, and comes only with the rounds below.
  EXPECT_EQ(messages, (std::vector<Message>{{kMsgTimer, 1, 0}}));  // ticked while open
  Process();
  EXPECT_EQ(Of(kMsgCommand), (std::vector<Message>{{kMsgCommand, 603, 0}}));

  messages.clear();
  ChooseLater({Qt::Key_Escape});
  menus.Track(top, -1, -1);
  Process();
  // Escape closes the menu without a command, and no tick is due, as the clock has not moved.
  EXPECT_TRUE(messages.empty());
}

// --- services and the composition ---

TEST(QtServices, TheRandomSequenceFollowsTheSeed) {
  QtRandom a;
  QtRandom b;
  a.Seed(43200.25);
  b.Seed(43200.25);
  for (int i = 0; i < 100; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  b.Seed(43200.5);
  EXPECT_NE(a.Next(), b.Next());
}

TEST(QtServices, TheTimeOfDayIsConsistent) {
  const TimeOfDay t = QtClock().Now();
  EXPECT_GE(t.hours, 0);
  EXPECT_LT(t.hours, 24);
  EXPECT_LT(t.minutes, 60);
  EXPECT_LT(t.seconds, 60);
  const double whole = t.hours * 3600.0 + t.minutes * 60.0 + t.seconds;
  // The fraction of a second is all that may separate the two: at 12:00:00 the value lies from
  // 43200 up to but not including 43201. Fields and total taken from different readings could
  // break this.
  EXPECT_GE(t.sinceMidnight, whole);
  EXPECT_LT(t.sinceMidnight, whole + 1);
}

TEST(QtServices, StartsProgramsWithoutAShellAndReapsThem) {
  testing::TestApp();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantrel_shell_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path marker = dir / "ran";
  // Blanks and a semicolon: a shell would split the path and run a second command.
  const std::filesystem::path script = dir / "prog with space; touch injected";
  // A marker left by an earlier run would pass for the output of this one.
  std::filesystem::remove(marker);
  {
    // Writes the number of its arguments and whether descriptor 100 came with it.
    std::ofstream out(script);
    out << "#!/bin/sh\nfd=closed; [ -e /proc/$$/fd/100 ] && fd=inherited\n"
        << "echo \"$# $fd\" > '" << marker.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // A descriptor of ours without close-on-exec must not reach the program either.
  const int ours = dup2(STDIN_FILENO, 100);
  ASSERT_EQ(ours, 100);

  QtShell shell;
  EXPECT_FALSE(shell.StartProgram((dir / "missing").string()));
  ASSERT_TRUE(shell.StartProgram(script.string()));
  close(ours);
  // The failed start of the missing program is not counted.
  ASSERT_EQ(shell.running(), 1u);
  // Waits for the child to end without collecting it, so that Reap has something to do.
  siginfo_t info{};
  // Also ensures that the script has finished writing before its marker is read below.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(shell.children()[0]), &info, WEXITED | WNOWAIT), 0);
  shell.Reap();
  EXPECT_EQ(shell.running(), 0u);
  std::ifstream in(marker);
  std::string args;
  std::string descriptor;
  in >> args >> descriptor;
  EXPECT_EQ(args, "0");  // no arguments
  EXPECT_EQ(descriptor, "closed");
  // The name is relative because a shell running the second half of the path would create the file
  // in the current directory.
  EXPECT_FALSE(std::filesystem::exists("injected"));
  std::filesystem::remove_all(dir);
}

TEST(QtShutdown, ASignalRunsTheShutdownOnTheLoop) {
  testing::TestApp();
  int shutdowns = 0;
  ShutdownSignals watcher([&] { ++shutdowns; });
  raise(SIGTERM);
  // raise returns after the handler has run in this thread, so a count of 0 shows that the handler
  // left the work to the event loop.
  EXPECT_EQ(shutdowns, 0);  // not inside the handler
  for (int i = 0; i < 50 && shutdowns == 0; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(shutdowns, 1);
  EXPECT_EQ(watcher.lastSignal(), SIGTERM);
}

TEST(QtPlatformTest, ComposesTheLayerAroundOneWindow) {
  testing::TestApp();
  QtPlatform p;
  Platform& platform = p.platform();
  // Comparing addresses shows that the platform refers to the very objects owned by p and not to
  // copies.
  EXPECT_EQ(&platform.window, &p.window());
  EXPECT_EQ(&platform.surface, &p.surface());
  EXPECT_EQ(p.surface().widget()->parentWidget(), p.window().clientArea());
  // Composing the layer does not create the window; that takes a separate call to Create.
  EXPECT_FALSE(platform.window.Exists());
}

}  // namespace
}  // namespace vantrel
