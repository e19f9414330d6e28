// The countdown's progress on the program's taskbar button, through ITaskbarList3.
#pragma once

#include "platform/win32/windows_api.h"

#include <shobjidl.h>

#include "platform/notifications.h"
#include "platform/win32/com_ptr.h"

namespace vantrel {

// Green while running, yellow while paused, red at the alarm, nothing otherwise. The taskbar
// is asked for on first use; where there is none (or no COM on the thread) nothing is shown and
// nothing fails.
class Win32TaskbarProgress final {
 public:
  void Show(HWND window, const Progress& progress);

 private:
  win32::ComPtr<ITaskbarList3> taskbar_;
  bool asked_ = false;
};

}  // namespace vantrel
