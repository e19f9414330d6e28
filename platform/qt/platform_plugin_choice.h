// Which of Qt's platform plugins the program asks for, from the desktop session it starts in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantrel {

// Reads one environment variable; nullptr when it is not set.
using EnvLookup = std::function<const char*(const char* name)>;

// In a Wayland session with XWayland there, the X11 plugin, with native Wayland as the fallback
// should the X connection fail: natively on Wayland the window cannot learn or set its place
// and popup menus low on the screen are cut off. Nothing (Qt's own choice) when the user chose
// a plugin with QT_QPA_PLATFORM, or outside Wayland, or without XWayland.
std::optional<std::string> PreferredPlatformPlugin(const EnvLookup& env);

}  // namespace vantrel
