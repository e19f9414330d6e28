// The platform plugin chosen from the session's environment, before Qt starts.
#include "platform/qt/platform_plugin_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace vantrel {
namespace {

TEST(PlatformPluginChoice, XWaylandInAWaylandSessionUnlessTheUserChose) {
  using Env = std::map<std::string, std::string>;
  const Env wayland{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}};
  const auto with = [](Env env, const Env& more) {
    for (const auto& [name, value] : more)
      env[name] = value;
    return env;
  };
  const struct {
    Env env;
    std::optional<std::string> plugin;
  } cases[] = {
      {with(wayland, {{"DISPLAY", ":0"}}), "xcb;wayland"},
      {{{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":1"}}, "xcb;wayland"},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}}, "xcb;wayland"},
      {wayland, std::nullopt},                           // no XWayland
      {with(wayland, {{"DISPLAY", ""}}), std::nullopt},  // no XWayland either
      {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, std::nullopt},
      {with(wayland, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}), std::nullopt},
      {with(wayland, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}), "xcb;wayland"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.env)
      shown += name + "=" + value + " ";
    EXPECT_EQ(PreferredPlatformPlugin(lookup), c.plugin) << shown;
  }
}

}  // namespace
}  // namespace vantrel
