// Where the Windows program says what its command line asks for or refuses: a program of the
// windows subsystem has no console of its own.
#pragma once

#include <string>

namespace vantrel {

enum class ConsoleStream { Output, Error };

// Writes text (UTF-8) to the redirected standard stream, or else to the console of the parent
// when it was started from one; shows it in a box only when neither is there.
void SayOnWindows(const std::string& text, ConsoleStream stream);

}  // namespace vantrel
