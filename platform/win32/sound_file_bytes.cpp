/*
 * Opens a file without shutting out other readers or writers, takes its size from the open handle
 * and reads its start in pieces of at most 1 MiB. An empty file still gives a result, with no
 * bytes and size 0.
 */
#include "platform/win32/sound_file_bytes.h"

#include "platform/win32/windows_api.h"

#include <algorithm>

#include "platform/win32/long_path.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/utf16.h"

namespace vantrel::win32 {

std::optional<FileHead> ReadFileHead(const std::string& path, size_t maxBytes) {
  if (path.empty()) return std::nullopt;
  const FileHandle file(CreateFileW(FilePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  FileHead head;
  head.size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  // The smaller value is chosen in 64 bits, before the cast, so a huge size is not cut short where
  // size_t has 32.
  head.bytes.resize(static_cast<size_t>(std::min<uint64_t>(head.size, maxBytes)));
  size_t got = 0;
  while (got < head.bytes.size()) {
    DWORD read = 0;
    const auto want = static_cast<DWORD>(std::min<size_t>(head.bytes.size() - got, 1 << 20));
    if (!ReadFile(file.get(), head.bytes.data() + got, want, &read, nullptr)) return std::nullopt;
    // The file ended sooner than its size promised, as when another process shortens it; the bytes
    // read so far are kept.
    if (read == 0) break;
    got += read;
  }
  head.bytes.resize(got);
  return head;
}

}  // namespace vantrel::win32
