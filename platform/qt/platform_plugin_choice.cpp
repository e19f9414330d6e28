/*
 * Judges the desktop session from environment variables read through the caller's lookup: which
 * platform plugins to ask for, and why a start would fail. MissingPlatformReason takes the plugin
 * check as a plain bool, so the caller runs WaylandPluginInstalled, which scans the disk,
 * beforehand. An empty QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY counts as unset.
 */
#include "platform/qt/platform_plugin_choice.h"

#include <QLibraryInfo>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace vantrel {

namespace {

bool IsSet(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value != nullptr && *value != '\0';
}

bool IsWaylandSession(const EnvLookup& env) {
  const char* type = env("XDG_SESSION_TYPE");
  // Either sign is enough, so a session that sets only one of the two variables is still
  // recognised.
  return (type != nullptr && std::string_view(type) == "wayland") || IsSet(env, "WAYLAND_DISPLAY");
}

bool HasWaylandPlugin(const std::filesystem::path& pluginFolder) {
  std::error_code error;
  // A missing or unreadable folder sets error instead of throwing, and so counts as holding no
  // plugin.
  for (std::filesystem::directory_iterator it(pluginFolder / "platforms", error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("libqwayland") && name.ends_with(".so")) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> MissingPlatformReason(const EnvLookup& env,
                                                 bool waylandPluginInstalled) {
  if (IsSet(env, "QT_QPA_PLATFORM") || IsSet(env, "DISPLAY")) return std::nullopt;
  if (!IsWaylandSession(env)) {
    return "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  // DISPLAY is unset by here, so only a native Wayland plugin can show the window.
  if (waylandPluginInstalled) return std::nullopt;
  return "this Wayland session has no XWayland, and Qt's Wayland platform plugin is not "
         "installed: install the package qt6-wayland";
}

bool WaylandPluginInstalled(const EnvLookup& env) {
  std::vector<std::filesystem::path> folders;
  if (const char* extra = env("QT_PLUGIN_PATH")) {
    std::string_view rest(extra);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      // Skips empty entries, as in "/a::/b", which would otherwise search "platforms" under the
      // current directory.
      if (colon != 0) folders.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  folders.emplace_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString());
  for (const auto& folder : folders) {
    if (HasWaylandPlugin(folder)) return true;
  }
  return false;
}

std::optional<std::string> PreferredPlatformPlugin(const EnvLookup& env) {
  if (IsSet(env, "QT_QPA_PLATFORM")) return std::nullopt;
  // XWayland announces itself to X clients through DISPLAY like any X server.
  if (!IsWaylandSession(env) || !IsSet(env, "DISPLAY")) return std::nullopt;
  return "xcb;wayland";
}

}  // namespace vantrel
