// The desktop's notifications on Windows: none yet. The alarm's own window, sound and box tell
// the user; a toast needs the Windows Runtime, which this layer does not use. Nothing is shown
// and nothing fails, as the interface asks of a desktop without a notification service.
#pragma once

#include <string>

#include "platform/notifications.h"

namespace vantrel {

class Win32Notifications final : public Notifications {
 public:
  void ShowAlarm(const std::string&) override {}
  void CloseAlarm() override {}
};

}  // namespace vantrel
