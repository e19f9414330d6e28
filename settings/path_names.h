// Paths as the platform's files write them: the program builds and splits them here only.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

class Files;

// A relative path written with "/" between its names, with the platform's separator instead.
std::string LocalPath(const Files& files, std::string_view relative);

// Where the name at the end of path starts: after its last separator, which is the
// platform's own or "/" (the files of every platform take "/"); 0 when there is none.
size_t NameStart(const Files& files, std::string_view path);

}  // namespace vantrel
