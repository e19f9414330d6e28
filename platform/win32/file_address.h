// The local path that a file address names, for the shell: it reads an address as ANSI text,
// so a folder outside the code page is handed over as a path of its own instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::win32 {

// "file:///C:/a%20b/x.html" as "C:\a b\x.html" and "file://server/share/x" as
// "\\server\share\x", in UTF-8. nullopt for any other address, and for one whose escapes are
// broken or stand for a NUL, which no path holds.
std::optional<std::string> FilePathOfAddress(std::string_view address);

}  // namespace vantrel::win32
