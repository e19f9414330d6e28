/*
 * Converts relative paths to the platform's separator and finds the last name in a path, working
 * on the text alone.
 */
#include "settings/path_names.h"

#include <algorithm>

#include "platform/files.h"

namespace vantrel {

std::string LocalPath(const Files& files, std::string_view relative) {
  std::string path(relative);
  std::replace(path.begin(), path.end(), '/', files.PathSeparator());
  return path;
}

size_t NameStart(const Files& files, std::string_view path) {
  // The closing '\0' ends the set, since find_last_of reads the array as a C string.
  const char separators[] = {files.PathSeparator(), '/', '\0'};
  const size_t last = path.find_last_of(separators);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace vantrel
