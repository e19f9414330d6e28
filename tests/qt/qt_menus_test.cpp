/*
 * Sends synthetic clicks to an open popup menu and checks that only a left click picks an item,
 * observed through the command messages reaching the window procedure.
 */
#include "platform/qt/qt_menus.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <vector>

#include "platform/messages.h"
#include "platform/qt/qt_window.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// A press and a release of one button at the middle of an item of the open menu.
void Click(QMenu& menu, QAction* item, Qt::MouseButton button) {
  const QPoint at = menu.actionGeometry(item).center();
  const QPoint global = menu.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(&menu, &press);
  // The held-buttons argument is empty here, since by the time of a release the button is already
  // up.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&menu, &release);
}

TEST(QtMenusButtons, OnlyTheLeftButtonChoosesAnItem) {
  testing::TestApp();
  QtWindow window;
  window.Create({"Test Code", {300, 300}, {200, 200}, ""});
  std::vector<uintptr_t> commands;
  window.SetProcedure([&](uint32_t msg, uintptr_t w, intptr_t) {
    if (msg == kMsgCommand) commands.push_back(w);
    return 0;
  });
  QtMenus menus{window};
  const MenuId top = menus.CreatePopup();
  menus.AppendItem(top, "Start/Continue", 603);
  menus.AppendItem(top, "Exit", 652);

  bool openAfterOtherButtons = false;
  // Queued before Track, as the clicks need the menu laid out and open; the timer fires only once
  // events are handled.
  QTimer::singleShot(0, [&] {
    QMenu& menu = *menus.menu(top);
    Click(menu, menus.FindItem(top, 603), Qt::RightButton);
    Click(menu, menus.FindItem(top, 603), Qt::MiddleButton);
    // Read before the left click, which may close the menu.
    openAfterOtherButtons = menu.isVisible();
    Click(menu, menus.FindItem(top, 652), Qt::LeftButton);
  });
  menus.Track(top, 320, 330);
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents();
  EXPECT_TRUE(openAfterOtherButtons);
  // A right or middle click that chose its item would give {603, 652}.
  EXPECT_EQ(commands, std::vector<uintptr_t>{652});
}

}  // namespace
}  // namespace vantrel
