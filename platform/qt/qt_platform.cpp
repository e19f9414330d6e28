#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <utility>

#include "platform/messages.h"

namespace vantrel {

QtPlatform::QtPlatform(QDBusConnection bus)
    : window_(std::make_unique<QtWindow>()),
      surface_(std::make_unique<QtSurface>(window_->clientArea())),
      menus_(*window_),
      // Without a sound device the desktop's own bell is the last way left to be heard.
      sound_([] { QApplication::beep(); }),
      notifications_(std::move(bus), [this] { window_->Post(kMsgStopAlarm, 0, 0); }),
      platform_{*window_, *surface_, menus_,  dialogs_, files_,         sound_,
                shell_,   clock_,    random_, images_,  notifications_, catalog_},
      signals_([this] { window_->EndSession(); }) {
  // The program ends when its window is destroyed, not when the last window closes (a box
  // closing while the main window is hidden or minimised).
  QGuiApplication::setQuitOnLastWindowClosed(false);
  window_->AttachSurface(*surface_);
}

}  // namespace vantrel
