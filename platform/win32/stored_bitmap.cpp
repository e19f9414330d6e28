#include "platform/win32/stored_bitmap.h"

#include "platform/win32/windows_api.h"

#include "platform/win32/long_path.h"

namespace vantrel::win32 {

namespace {

constexpr int kW = ImageCodec::kStoredWidth;
constexpr int kH = ImageCodec::kStoredHeight;
constexpr int kHeaders = 14 + 40;
constexpr int kRowBytes = kW * 3;  // a multiple of 4: the rows need no padding
static_assert(kRowBytes % 4 == 0);

// The temp files beside a replaced file carry the same mark as the settings file's do, so the
// clean-up after a killed process knows them.
constexpr const char* kTempMark = ".new~";

void Put(std::string& b, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string StoredBitmapBytes(const std::vector<uint8_t>& bgr) {
  std::string b(kStoredBitmapBytes, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, kStoredBitmapBytes, 4);
  Put(b, 10, kHeaders, 4);  // where the pixels start
  Put(b, 14, 40, 4);
  Put(b, 18, kW, 4);
  Put(b, 22, kH, 4);  // positive: the bottom row comes first
  Put(b, 26, 1, 2);   // planes
  Put(b, 28, 24, 2);  // bits per pixel
  Put(b, 30, 0, 4);   // no compression
  Put(b, 34, kRowBytes * kH, 4);
  Put(b, 38, 2835, 4);  // 72 dots per inch, in dots per metre
  Put(b, 42, 2835, 4);
  for (int y = 0; y < kH && bgr.size() >= size_t{kRowBytes} * kH; ++y) {
    const size_t from = static_cast<size_t>(kH - 1 - y) * kRowBytes;
    b.replace(kHeaders + static_cast<size_t>(y) * kRowBytes, kRowBytes,
              reinterpret_cast<const char*>(bgr.data() + from), kRowBytes);
  }
  return b;
}

bool ReplaceWholeFile(const std::string& path, const std::string& content) {
  const std::wstring target = FilePath(path);
  const std::string prefix = path + kTempMark + std::to_string(GetCurrentProcessId()) + "-";
  // The first free name: one left by an earlier call of this process that failed to remove it
  // is never opened again.
  std::wstring temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int serial = 1; serial <= 100 && file == INVALID_HANDLE_VALUE; ++serial) {
    temp = FilePath(prefix + std::to_string(serial));
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (whole && MoveFileExW(temp.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temp.c_str());
  return false;
}

}  // namespace vantrel::win32
