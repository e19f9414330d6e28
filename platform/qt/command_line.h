// What the starting process prints before it ends: the version line and the printing itself.
#pragma once

#include <cstdio>
#include <string>

#include "platform/qt/program_identity.h"

namespace vantrel {

// "Vantrel 1.0" and a line break.
std::string VersionText(const ProgramIdentity& identity);

// Prints text on the stream and returns the exit code: 0, or 1 when the text could not be
// written (a closed or full standard output is the one way printing can fail).
int PrintAndExitCode(std::FILE* stream, const std::string& text);

}  // namespace vantrel
