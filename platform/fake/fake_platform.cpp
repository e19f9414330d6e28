#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

FakePlatform::FakePlatform(const std::string& exePath)
    : files(log, exePath), platform_{window, surface, menus,  dialogs, files,         sound,
                                     shell,  clock,   random, images,  notifications, catalog} {
  // A chosen item reaches the procedure once the menu has closed, as the command message.
  menus.choose = [this](uint16_t id) { window.Post(kMsgCommand, id, 0); };
}

}  // namespace vantrel::fake
