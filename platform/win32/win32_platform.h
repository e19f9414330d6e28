// The composition of the Windows layer: every service the core may ask for, on the Win32 API.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/win32/win32_catalog.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_image_codec.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_notifications.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win32_sound.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"

namespace vantrel {

// Owns the window, its surface, the menus, dialogs, files and services, and hands them to the
// core as one Platform. The end of the session reaches the core through the window as
// kMsgEndSession, a click on the alarm's notification as kMsgStopAlarm. Lives on the thread that
// runs the message loop.
class Win32Platform {
 public:
  Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Platform& platform() { return platform_; }
  Win32Window& window() { return *window_; }
  Win32Surface& surface() { return *surface_; }
  Win32Dialogs& dialogs() { return dialogs_; }

 private:
  // Declared in the order of construction; the surface goes before the window it lives in.
  // The catalog, and the files it reads with, before every text of the layer.
  Win32Files files_;
  Win32Catalog catalog_;
  std::unique_ptr<Win32Window> window_;
  std::unique_ptr<Win32Surface> surface_;
  Win32Menus menus_;
  Win32Dialogs dialogs_;
  Win32Sound sound_;
  Win32Shell shell_;
  Win32Clock clock_;
  Win32Random random_;
  Win32ImageCodec images_;
  Win32Notifications notifications_;
  Platform platform_;
};

}  // namespace vantrel
