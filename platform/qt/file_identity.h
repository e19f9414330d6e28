// Whether an open file is still the one a finding about it was made on.
#pragma once

#include <cstdint>
#include <optional>

namespace vantrel {

// A file as the system tells it apart: its device and inode, and its size and the times of its
// last change of content and of state. The kernel moves the change time on every write, so equal
// identities mean the same file unchanged. Holds no descriptor and reads nothing of the file.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  int64_t changedSeconds = 0, changedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the open file fd; empty when the system cannot say.
std::optional<FileIdentity> IdentityOf(int fd);

}  // namespace vantrel
