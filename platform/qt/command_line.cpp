#include "platform/qt/command_line.h"

#include <cstdio>
#include <string_view>

namespace vantrel {

namespace {

std::string HelpText(const ProgramIdentity& identity) {
  return std::string("Usage: vantrel [--help | --version]\n\n") + identity.name +
         " is a countdown and count-up timer in a small window of its own. Everything is set\n"
         "through its right-click menu and its function keys; it takes no other arguments.\n\n"
         "  --help     print this text and exit\n"
         "  --version  print the version and exit\n";
}

}  // namespace

std::optional<std::string> AnswerCommandLine(int argc, const char* const* argv,
                                             const ProgramIdentity& identity) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return HelpText(identity);
    if (arg == "--version") return std::string(identity.name) + " " + identity.version + "\n";
  }
  return std::nullopt;
}

std::optional<int> HandleCommandLine(int argc, const char* const* argv,
                                     const ProgramIdentity& identity) {
  const std::optional<std::string> text = AnswerCommandLine(argc, argv, identity);
  if (!text) return std::nullopt;
  std::fputs(text->c_str(), stdout);
  // A closed or full standard output is the one way printing can fail; say so in the exit code.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vantrel
