// The platform plugin chosen from the session's environment, before Qt starts.
#include "platform/qt/platform_plugin_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace vantrel {
namespace {

TEST(PlatformPluginChoice, XWaylandInAWaylandSessionUnlessTheUserChose) {
  using Env = std::map<std::string, std::string>;
  const Env wayland{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}};
  // The base environment comes in by value, so each row changes its own copy; a name given again
  // replaces the value from the base.
  const auto with = [](Env env, const Env& more) {
    for (const auto& [name, value] : more)
      env[name] = value;
    return env;
  };
  // Either Wayland variable marks the session, and a non-empty DISPLAY must stand beside it. Qt
  // tries the names in "xcb;wayland" from left to right. A QT_QPA_PLATFORM with a value leaves the
  // choice to the user, while an empty one counts as unset; nullopt means no preference.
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
      // Like getenv, an absent variable gives nullptr and one set to nothing gives "", so the rows
      // can tell the two apart.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.env)
      shown += name + "=" + value + " ";
    EXPECT_EQ(PreferredPlatformPlugin(lookup), c.plugin) << shown;
  }
}

TEST(PlatformPluginChoice, NoPlatformToStartOnIsAReasonNamingWhatIsMissing) {
  using Env = std::map<std::string, std::string>;
  // A non-empty DISPLAY or the user's own QT_QPA_PLATFORM is enough to start, whatever the plugin
  // flag says. Without either, a Wayland session needs the plugin, and with no session at all the
  // plugin does not help.
  const struct {
    Env env;
    bool waylandPlugin;
    const char* reasonNames;  // nullptr: Qt can start
  } cases[] = {
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, "qt6-wayland"},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ""}}, false, "qt6-wayland"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true, nullptr},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, false, nullptr},  // XWayland
      {{{"DISPLAY", ":0"}}, false, nullptr},
      {{}, true, "DISPLAY"},
      {{{"XDG_SESSION_TYPE", "x11"}}, false, "DISPLAY"},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false, nullptr},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}}, false, nullptr},
  };
  for (const auto& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string shown = c.waylandPlugin ? "plugin " : "no plugin ";
    for (const auto& [name, value] : c.env)
      shown += name + "=" + value + " ";
    const auto reason = MissingPlatformReason(lookup, c.waylandPlugin);
    if (c.reasonNames == nullptr) {
      EXPECT_EQ(reason, std::nullopt) << shown;
    } else {
      ASSERT_TRUE(reason.has_value()) << shown;
      // Only the key word is looked for, so the rest of the message may be reworded.
      EXPECT_NE(reason->find(c.reasonNames), std::string::npos) << shown << ": " << *reason;
    }
  }
}

TEST(PlatformPluginChoice, FindsAWaylandPluginInAFolderOfQtPluginPath) {
  namespace fs = std::filesystem;
  // The folder name is fixed, so whatever an aborted run left there has to go first.
  const fs::path root = fs::path(testing::TempDir()) / "vantrel-wayland-plugin";
  fs::remove_all(root);
  fs::create_directories(root / "other" / "platforms");
  fs::create_directories(root / "plugins" / "platforms");
  std::ofstream(root / "other" / "platforms" / "libqxcb.so") << "";
  // The search must get past a folder that does not exist, the empty entry between the two colons,
  // and a folder holding only another platform's plugin.
  std::string path = (root / "missing").string() + "::" + (root / "other").string();
  const auto lookup = [&](const char* name) -> const char* {
    return std::string_view(name) == "QT_PLUGIN_PATH" ? path.c_str() : nullptr;
  };
  // The machine's own Qt may already have a Wayland plugin, so the answer without the variable is
  // the yardstick, not a plain false.
  const bool qtHasOne = WaylandPluginInstalled([](const char*) { return nullptr; });
  EXPECT_EQ(WaylandPluginInstalled(lookup), qtHasOne);
  std::ofstream(root / "plugins" / "platforms" / "libqwayland-generic.so") << "";
  // The lookup holds path by reference, so its next call sees the longer list.
  path += ":" + (root / "plugins").string();
  EXPECT_TRUE(WaylandPluginInstalled(lookup));
  fs::remove_all(root);
}

}  // namespace
}  // namespace vantrel
