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

// Why Qt would find no platform to start on, as a sentence for standard error; nothing when it
// has one. Qt itself would abort with a core dump there. A plugin the user chose with
// QT_QPA_PLATFORM is left to Qt, which names it when it fails.
std::optional<std::string> MissingPlatformReason(const EnvLookup& env, bool waylandPluginInstalled);

// Whether one of Qt's Wayland platform plugins (package qt6-wayland) is where Qt looks for
// plugins: its own plugin folder or a folder of QT_PLUGIN_PATH.
bool WaylandPluginInstalled(const EnvLookup& env);

}  // namespace vantrel
