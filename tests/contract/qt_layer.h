// The real layer as the contract cases drive it, on Qt's offscreen platform.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fake/fake_platform.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_window.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel::contract {

// The Qt window and menus and the files of the real layer. Time is a clock the layer moves
// itself, so that a timer's backlog comes without waiting; events are handled in a bounded
// number of rounds.
class QtLayer {
 public:
  static constexpr const char* kName = "Qt";

  Window& window() { return window_; }
  Menus& menus() { return menus_; }
  Files& files() { return files_; }
  const std::string& folder() const { return dir_.path(); }

  // The client area of a window of this outer size: inside the border the layer draws.
  static Size ClientOf(Size outer) {
    return {outer.width - 2 * QtWindow::kBorder, outer.height - 2 * QtWindow::kBorder};
  }

  void Deliver() {
    for (int round = 0; round < 50; ++round)
      QCoreApplication::processEvents();
  }

  // The thread was busy for `ticks` periods of the timer: the pump wakes up late and delivers
  // the backlog.
  void CatchUp(uint32_t /*id*/, int ticks, uint32_t periodMs) {
    now_ += int64_t{ticks} * periodMs * 1'000'000;
    window_.timers().Reschedule();
    Deliver();
  }

  // Clicks the item (of menu itself, not of a submenu) once the menu is open.
  void ChooseInNextTrack(MenuId menu, uint16_t id) {
    QTimer::singleShot(0, [this, menu, id] {
      QMenu& open = *menus_.menu(menu);
      const QPoint at = open.actionGeometry(menus_.FindItem(menu, id)).center();
      const QPoint global = open.mapToGlobal(at);
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&open, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&open, &release);
    });
  }

  std::optional<std::string> ItemText(MenuId menu, uint16_t id) {
    const QAction* item = menus_.FindItem(menu, id);
    return item ? std::optional<std::string>(item->text().toStdString()) : std::nullopt;
  }
  std::optional<bool> ItemChecked(MenuId menu, uint16_t id) {
    const QAction* item = menus_.FindItem(menu, id);
    return item ? std::optional<bool>(item->isChecked()) : std::nullopt;
  }

 private:
  QApplication& app_ = testing::TestApp();  // before any widget
  fake::TempFolder dir_;
  int64_t now_ = int64_t{500} * 1'000'000'000;
  QtWindow window_{[this] { return now_; }};
  QtMenus menus_{window_};
  PosixFiles files_;
};

}  // namespace vantrel::contract
