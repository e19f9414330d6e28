/*
 * Turns what fstat reports about an open descriptor into a value that can be compared.
 */
#include "platform/qt/file_identity.h"

#include <sys/stat.h>

namespace vantrel {

std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
  // Nanoseconds are kept beside the seconds, so changes within one second can still differ.
  return FileIdentity{static_cast<uint64_t>(st.st_dev),
                      static_cast<uint64_t>(st.st_ino),
                      static_cast<int64_t>(st.st_size),
                      st.st_mtim.tv_sec,
                      st.st_mtim.tv_nsec,
                      st.st_ctim.tv_sec,
                      st.st_ctim.tv_nsec};
}

}  // namespace vantrel
