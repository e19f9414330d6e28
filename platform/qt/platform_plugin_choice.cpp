#include "platform/qt/platform_plugin_choice.h"

#include <string_view>

namespace vantrel {

namespace {

bool IsSet(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value != nullptr && *value != '\0';
}

bool IsWaylandSession(const EnvLookup& env) {
  const char* type = env("XDG_SESSION_TYPE");
  return (type != nullptr && std::string_view(type) == "wayland") || IsSet(env, "WAYLAND_DISPLAY");
}

}  // namespace

std::optional<std::string> PreferredPlatformPlugin(const EnvLookup& env) {
  if (IsSet(env, "QT_QPA_PLATFORM")) return std::nullopt;
  // XWayland announces itself to X clients through DISPLAY like any X server.
  if (!IsWaylandSession(env) || !IsSet(env, "DISPLAY")) return std::nullopt;
  return "xcb;wayland";
}

}  // namespace vantrel
