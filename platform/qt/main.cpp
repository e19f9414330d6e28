#include <QApplication>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "platform/qt/command_line.h"
#include "platform/qt/large_buffers.h"
#include "platform/qt/platform_plugin_choice.h"
#include "platform/qt/qt_platform.h"
#include "vantrel_identity.h"

int main(int argc, char** argv) {
  if (const auto exitCode = vantrel::HandleCommandLine(argc, argv, vantrel::kProgramIdentity)) {
    return *exitCode;
  }
  vantrel::AnnounceIdentity(vantrel::kProgramIdentity);
  // Asked for on the command line that Qt reads, not through the environment, so that a program
  // started at the alarm does not inherit the choice.
  const std::optional<std::string> plugin =
      vantrel::PreferredPlatformPlugin([](const char* name) { return std::getenv(name); });
  std::string option = "-platform";
  std::string pluginName = plugin.value_or("");
  std::vector<char*> args(argv, argv + argc);
  if (plugin) args.insert(args.begin() + (argc > 0 ? 1 : 0), {option.data(), pluginName.data()});
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;

  vantrel::ReturnLargeBuffersWhenFreed();
  QApplication app(count, args.data());
  vantrel::QtPlatform platform;
  return vantrel::AppMain(platform.platform());
}
