#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lifecycle.h"
#include "platform/qt/command_line.h"
#include "platform/qt/platform_plugin_choice.h"
#include "platform/qt/qt_platform.h"
#include "vantrel_identity.h"

int main(int argc, char** argv) {
  if (const auto exitCode = vantrel::HandleCommandLine(argc, argv, vantrel::kProgramIdentity)) {
    return *exitCode;
  }
  vantrel::AnnounceIdentity(vantrel::kProgramIdentity);
  const vantrel::EnvLookup env = [](const char* name) { return std::getenv(name); };
  // Qt reads "-platform <name>" from the command line as it reads QT_QPA_PLATFORM.
  const bool platformNamed =
      std::any_of(argv + (argc > 0 ? 1 : 0), argv + argc, [](const char* arg) {
        return std::string_view(arg) == "-platform" || std::string_view(arg) == "--platform";
      });
  if (const auto reason = platformNamed ? std::nullopt
                                        : vantrel::MissingPlatformReason(
                                              env, vantrel::WaylandPluginInstalled(env))) {
    std::fprintf(stderr, "vantrel: %s\n", reason->c_str());
    return 1;
  }
  // Asked for on the command line that Qt reads, not through the environment, so that a program
  // started at the alarm does not inherit the choice.
  const std::optional<std::string> plugin = vantrel::PreferredPlatformPlugin(env);
  std::string option = "-platform";
  std::string pluginName = plugin.value_or("");
  std::vector<char*> args(argv, argv + argc);
  if (plugin) args.insert(args.begin() + (argc > 0 ? 1 : 0), {option.data(), pluginName.data()});
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;

  QApplication app(count, args.data());
  vantrel::QtPlatform platform;
  return vantrel::AppMain(platform.platform());
}
