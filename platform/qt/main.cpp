#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_request.h"
#include "app/instance_key.h"
#include "app/lifecycle.h"
#include "platform/messages.h"
#include "platform/posix/posix_files.h"
#include "platform/qt/command_line.h"
#include "platform/qt/large_buffers.h"
#include "platform/qt/platform_plugin_choice.h"
#include "platform/qt/qt_catalog.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/single_instance.h"
#include "settings/program_paths.h"
#include "vantrel_identity.h"

namespace {

// The default timer's name matches the desktop entry's; a timer of its own gets a name of its
// settings file.
vantrel::SingleInstance::Names InstanceNames(const vantrel::ProgramPaths& paths) {
  const std::string key = vantrel::SettingsPathKey(paths.settingsFile);
  std::string busName = "io.github.vantrel.Vantrel";
  if (!paths.timerName.empty()) busName += ".T" + key;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime != nullptr && runtime[0] == '/' ? std::string(runtime) + "/" : "";
  if (folder.empty()) folder = paths.settingsFile.substr(0, paths.settingsFile.rfind('/') + 1);
  return {busName, folder + "vantrel-" + key + ".socket"};
}

void Deliver(vantrel::QtPlatform& platform, const std::string& bytes) {
  platform.window().Deliver(vantrel::kMsgRemoteRequest, bytes.size(),
                            reinterpret_cast<intptr_t>(bytes.data()));
}

// A second start hands its arguments to the timer that runs on the same settings file: the exit
// code when this start was one, nothing when it is the first (and then instance holds the claim).
std::optional<int> HandOnToRunningTimer(vantrel::SingleInstance& instance,
                                        const vantrel::ProgramPaths& paths,
                                        const vantrel::StartRequest& start,
                                        const vantrel::CommandLineCatalog& catalog) {
  if (!paths.Known() || instance.Claim() != vantrel::SingleInstance::Role::Second) {
    return std::nullopt;
  }
  if (instance.Forward(start.forwarded, vantrel::EncodeForwarded(start.forwarded))) return 0;
  const std::string silent = catalog.Text(vantrel::T_("the running timer did not answer"));
  std::fprintf(stderr, "vantrel: %s\n", silent.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vantrel::PosixFiles files;
  const vantrel::CommandLineCatalog catalog(files);
  const vantrel::ParsedStart parsed = vantrel::ParseCommandLine(args, catalog);
  if (const auto* error = std::get_if<vantrel::RequestError>(&parsed)) {
    vantrel::PrintAndExitCode(stderr, error->message + "\n");
    return 2;
  }
  const vantrel::StartRequest& start = std::get<vantrel::StartRequest>(parsed);
  if (start.help) return vantrel::PrintAndExitCode(stdout, vantrel::CommandLineHelp(catalog));
  if (start.version) {
    return vantrel::PrintAndExitCode(stdout, vantrel::VersionText(vantrel::kProgramIdentity));
  }
  vantrel::AnnounceIdentity(vantrel::kProgramIdentity);
  const vantrel::EnvLookup env = [](const char* name) { return std::getenv(name); };
  // A platform named in QT_QPA_PLATFORM is left to Qt; the command line names none (Qt's own
  // options are refused above).
  if (const auto reason =
          vantrel::MissingPlatformReason(env, vantrel::WaylandPluginInstalled(env))) {
    // No window can be shown here, but a second start needs none: from a terminal without a
    // display (over ssh, from a scheduled job) it still reaches the timer shown on one.
    std::vector<char*> coreArgs(argv, argv + (argc > 0 ? 1 : 0));
    coreArgs.push_back(nullptr);
    int coreCount = static_cast<int>(coreArgs.size()) - 1;
    const QCoreApplication core(coreCount, coreArgs.data());
    const vantrel::ProgramPaths paths = vantrel::DecideProgramPaths(files, start.settingsName);
    vantrel::SingleInstance instance(InstanceNames(paths), QDBusConnection::sessionBus());
    if (const auto handedOn = HandOnToRunningTimer(instance, paths, start, catalog)) {
      return *handedOn;
    }
    std::fprintf(stderr, "vantrel: %s\n", reason->c_str());
    return 1;
  }
  // Asked for on the command line that Qt reads, not through the environment, so that a program
  // started at the alarm does not inherit the choice. Qt sees none of the user's arguments.
  const std::optional<std::string> plugin = vantrel::PreferredPlatformPlugin(env);
  std::string option = "-platform";
  std::string pluginName = plugin.value_or("");
  std::vector<char*> qtArgs(argv, argv + (argc > 0 ? 1 : 0));
  if (plugin) qtArgs.insert(qtArgs.end(), {option.data(), pluginName.data()});
  qtArgs.push_back(nullptr);
  int count = static_cast<int>(qtArgs.size()) - 1;
  vantrel::ReturnLargeBuffersWhenFreed();
  QApplication app(count, qtArgs.data());

  const vantrel::ProgramPaths paths = vantrel::DecideProgramPaths(files, start.settingsName);
  vantrel::SingleInstance instance(InstanceNames(paths), QDBusConnection::sessionBus());
  if (const auto handedOn = HandOnToRunningTimer(instance, paths, start, catalog)) return *handedOn;
  vantrel::QtPlatform platform;
  instance.SetReceivers(
      [&platform](const std::vector<std::string>& received) {
        Deliver(platform, vantrel::EncodeForwarded(received));
      },
      [&platform](const std::string& bytes) { Deliver(platform, bytes); });
  return vantrel::AppMain(
      platform.platform(), start.settingsName,
      start.requests.empty() ? std::string() : vantrel::EncodeForwarded(start.forwarded));
}
