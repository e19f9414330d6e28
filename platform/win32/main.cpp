// The composition root of the Windows program: reads the command line, hands it to a timer that
// runs already on the same settings file, or builds the Win32 layer and runs the core on it.
// The Windows API comes first, without the macros that would rename the program's own members.
#include "platform/win32/windows_api.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <variant>
#include <vector>

#include "app/command_request.h"
#include "app/instance_key.h"
#include "app/lifecycle.h"
#include "platform/messages.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_catalog.h"
#include "platform/win32/win32_console_text.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_jump_list.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_single_instance.h"
#include "settings/program_paths.h"
#include "settings/text.h"

namespace {

// COM for the thread, in the apartment that the common dialogs and the picture decoder need.
class ComApartment {
 public:
  ComApartment()
      : started_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_;
};

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; words && i < count; ++i)
    args.push_back(vantrel::win32::Narrow(words[i]));
  if (words) LocalFree(words);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const vantrel::Win32Files files;
  const vantrel::Win32Catalog catalog(files);
  const vantrel::ParsedStart parsed = vantrel::ParseCommandLine(Arguments(), catalog);
  if (const auto* error = std::get_if<vantrel::RequestError>(&parsed)) {
    vantrel::SayOnWindows(error->message + "\n", vantrel::ConsoleStream::Error);
    return 2;
  }
  const vantrel::StartRequest& start = std::get<vantrel::StartRequest>(parsed);
  if (start.help) {
    vantrel::SayOnWindows(vantrel::CommandLineHelp(catalog), vantrel::ConsoleStream::Output);
    return 0;
  }
  if (start.version) {
    vantrel::SayOnWindows(std::string("Vantrel ") + VANTREL_VERSION + "\n",
                          vantrel::ConsoleStream::Output);
    return 0;
  }
  const vantrel::ProgramPaths paths = vantrel::DecideProgramPaths(files, start.settingsName);
  const std::string request = vantrel::EncodeForwarded(start.forwarded);
  // Paths on Windows are the same file whatever their case.
  vantrel::Win32SingleInstance instance(
      vantrel::SettingsPathKey(vantrel::LowerCase(paths.settingsFile)));
  if (paths.Known() && instance.role() == vantrel::Win32SingleInstance::Role::Second) {
    if (instance.Forward(request)) return 0;
    vantrel::SayOnWindows(
        "vantrel: " + catalog.Text(vantrel::T_("the running timer did not answer")) + "\n",
        vantrel::ConsoleStream::Error);
    return 1;
  }

  // The controls of version 6 (the manifest asks for them) are registered before any box opens.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const ComApartment com;
  vantrel::PublishJumpList(vantrel::win32::Widen(files.ExecutablePath()), catalog);
  vantrel::Win32Platform platform;
  instance.Serve(platform.window(), [&platform](const std::string& bytes) {
    platform.window().Deliver(vantrel::kMsgRemoteRequest, bytes.size(),
                              reinterpret_cast<intptr_t>(bytes.data()));
  });
  return vantrel::AppMain(platform.platform(), start.settingsName,
                          start.requests.empty() ? std::string() : request);
}
