// The program's stored picture file: a 400 x 200 uncompressed 24-bit bitmap, 240,054 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_codec.h"

namespace vantrel::win32 {

constexpr int kStoredBitmapBytes =
    14 + 40 + ImageCodec::kStoredWidth * 3 * ImageCodec::kStoredHeight;
static_assert(kStoredBitmapBytes == 240054);

// The whole file for pixels given top row first, blue, green, red: written byte by byte, so
// that no writer's choice of header version or compression can change what is read back.
std::string StoredBitmapBytes(const std::vector<uint8_t>& bgrTopDown);

// Writes content beside path and moves it over path only when all of it is written, so that
// path is either the old file or the whole new one. False when anything fails; what was
// written beside it is removed again.
bool ReplaceWholeFile(const std::string& path, const std::string& content);

}  // namespace vantrel::win32
