// The two informational options of the command line.
#pragma once

#include <optional>
#include <string>

#include "platform/qt/program_identity.h"

namespace vantrel {

// Looks for "--help" or "--version" among the arguments (the first of the two wins) and returns
// the text to print before the process ends. Returns nothing when neither is there: the program
// then starts as usual, since it takes no arguments for its work and ignores any other. Prints
// nothing and reads no environment.
std::optional<std::string> AnswerCommandLine(int argc, const char* const* argv,
                                             const ProgramIdentity& identity);

// AnswerCommandLine, with the answer printed on standard output. Returns the exit code when the
// process is to end now.
std::optional<int> HandleCommandLine(int argc, const char* const* argv,
                                     const ProgramIdentity& identity);

}  // namespace vantrel
