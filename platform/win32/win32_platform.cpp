#include "platform/win32/win32_platform.h"

namespace vantrel {

Win32Platform::Win32Platform()
    : catalog_(files_),
      window_(std::make_unique<Win32Window>()),
      surface_(std::make_unique<Win32Surface>(window_->hwnd())),
      menus_(*window_),
      dialogs_(*window_, catalog_),
      shell_(window_->hwnd()),
      notifications_(*window_, Win32Notifications::TaskbarCall, catalog_),
      platform_{*window_, *surface_, menus_,  dialogs_, files_,         sound_,
                shell_,   clock_,    random_, images_,  notifications_, catalog_} {
  // The modeless boxes get their keys (Enter, Escape, Tab) from the main loop.
  window_->SetMessageFilter([this](MSG& msg) { return dialogs_.TakeMessage(msg); });
}

}  // namespace vantrel
