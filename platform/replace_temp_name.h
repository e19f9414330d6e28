// The name of the temp file a replacing save writes beside the file it replaces.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// What a save puts between the file's name and the process id: <name>.new~<pid>-<serial>. The
// process id tells, after a kill, whose temp file was left behind.
inline constexpr std::string_view kReplaceTempMark = ".new~";

inline std::string ReplaceTempName(std::string_view file, uint64_t pid, uint64_t serial) {
  return std::string(file) + std::string(kReplaceTempMark) + std::to_string(pid) + "-" +
         std::to_string(serial);
}

// The process id of what follows the mark in a temp file's name, "<pid>-<serial>" exactly so
// (digits only, a process id above 0); nullopt for anything else. Comparing the part before
// the mark is left to the caller, since file systems differ in case.
inline std::optional<uint64_t> ReplaceTempOwner(std::string_view rest) {
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view serial = rest.substr(dash + 1);
  if (serial.empty() ||
      !std::all_of(serial.begin(), serial.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  uint64_t pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (error != std::errc() || end != rest.data() + dash || pid == 0) return std::nullopt;
  return pid;
}

}  // namespace vantrel
