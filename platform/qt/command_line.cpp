/*
 * Formats the version line and turns a stream's write result into an exit code.
 */
#include "platform/qt/command_line.h"

namespace vantrel {

std::string VersionText(const ProgramIdentity& identity) {
  return std::string(identity.name) + " " + identity.version + "\n";
}

int PrintAndExitCode(std::FILE* stream, const std::string& text) {
  const bool written = std::fputs(text.c_str(), stream) >= 0;
  // Buffered text may fail only at the flush, so both results count.
  return std::fflush(stream) == 0 && written ? 0 : 1;
}

}  // namespace vantrel
