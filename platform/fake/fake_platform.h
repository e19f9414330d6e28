// A scripted platform for unit tests: records what the core asks of it, answers from scripts
// and delivers messages only when the test says so. Each fake has a file of its own; this one
// puts them together.
#pragma once

#include <string>

#include "platform/fake/fake_catalog.h"
#include "platform/fake/fake_dialogs.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_image_codec.h"
#include "platform/fake/fake_log.h"
#include "platform/fake/fake_menus.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_surface.h"
#include "platform/fake/fake_window.h"
#include "platform/fake/temp_folder.h"
#include "platform/platform.h"

namespace vantrel::fake {

// Owns one of each fake; platform() hands them to the core.
class FakePlatform {
 public:
  // The program lives at exePath (its folder must exist).
  explicit FakePlatform(const std::string& exePath);

  Platform& platform() { return platform_; }

  EventLog log;
  FakeWindow window{log};
  FakeSurface surface{log};
  FakeMenus menus{log};
  FakeDialogs dialogs{log};
  FakeFiles files;
  FakeSound sound{log};
  FakeShell shell{log};
  FakeClock clock;
  FakeRandom random;
  FakeImageCodec images{log};
  FakeNotifications notifications{log};
  FakeCatalog catalog;

 private:
  Platform platform_;
};

}  // namespace vantrel::fake
