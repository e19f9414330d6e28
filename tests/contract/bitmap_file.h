// A picture file of one colour whose every pixel a test knows, written without any toolkit so
// that the same bytes reach each layer's decoder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/types.h"
#include "tests/contract/picture_files.h"

namespace vantrel::testing {

// A 24-bit bitmap file of one colour, bottom row first, as the program stores its pictures.
inline void WriteBmp(const std::filesystem::path& path, int width, int height, Color color) {
  const uint32_t argb = 0xFF000000u | uint32_t(RedOf(color)) << 16 | uint32_t(GreenOf(color)) << 8 |
                        uint32_t(BlueOf(color));
  const std::string bytes = contract::BmpFile(contract::Picture(width, height, argb));
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vantrel::testing
