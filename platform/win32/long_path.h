// Paths for the file calls: a path of MAX_PATH characters or more reaches them in the form
// that lifts the limit, on every Windows, whether or not long paths are enabled for the system.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::win32 {

// The UTF-16 form of a UTF-8 path for CreateFileW, FindFirstFileW, MoveFileExW and the like.
// A short path stays as it is; a longer one is made full ("/" as "\", "." and ".." resolved,
// which the long form no longer does) and gets the "\\?\" or "\\?\UNC\" prefix. A path that has
// a prefix of its kind already is kept.
std::wstring FilePath(std::string_view path);

}  // namespace vantrel::win32
