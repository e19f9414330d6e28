// Reading the first bytes of a sound file for the sound layer's own checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::win32 {

struct FileHead {
  std::string bytes;  // at most the number asked for
  uint64_t size = 0;  // of the whole file
};

// The first maxBytes of a plain file; empty when it is missing, a folder or unreadable.
std::optional<FileHead> ReadFileHead(const std::string& path, size_t maxBytes);

}  // namespace vantrel::win32
