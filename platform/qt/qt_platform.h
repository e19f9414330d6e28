// The composition of the real platform layer: every service the core may ask for, on Qt.
#pragma once

#include <QDBusConnection>
#include <memory>

#include "platform/platform.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/qt_catalog.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_image_codec.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_notifications.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_shutdown_signals.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_window.h"
#include "platform/sdl/sdl_sound.h"

namespace vantrel {

// Owns the window, its surface, the menus, dialogs, files and services, and hands them to
// the core as one Platform. Needs a QApplication that outlives it. The shutdown signals and
// the end of the session reach the core as kMsgEndSession: it ends the program without asking.
// The notification's Stop reaches it as kMsgStopAlarm.
class QtPlatform {
 public:
  // The notifications go to this bus; tests hand in a private one.
  explicit QtPlatform(QDBusConnection bus = QDBusConnection::sessionBus());
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  Platform& platform() { return platform_; }
  QtWindow& window() { return *window_; }
  QtSurface& surface() { return *surface_; }
  QtNotifications& notifications() { return notifications_; }

 private:
  // Declared in the order of construction; the surface goes before the window it lives in,
  // the catalog before every text of the layer.
  QtCatalog catalog_;
  std::unique_ptr<QtWindow> window_;
  std::unique_ptr<QtSurface> surface_;
  QtMenus menus_;
  QtDialogs dialogs_;
  PosixFiles files_;
  SdlSound sound_;
  QtShell shell_;
  QtClock clock_;
  QtRandom random_;
  QtImageCodec images_;
  QtNotifications notifications_;
  Platform platform_;
  ShutdownSignals signals_;
};

}  // namespace vantrel
