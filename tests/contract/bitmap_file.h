// A picture file whose every pixel a test knows, written without any toolkit so that the same
// bytes reach each layer's decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/types.h"

namespace vantrel::testing {

// A 24-bit bitmap file of one colour, bottom row first, as the program stores its pictures.
inline void WriteBmp(const std::filesystem::path& path, int width, int height, Color color) {
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + static_cast<uint32_t>(row * height);
  std::vector<uint8_t> bytes(size, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bytes[54 + static_cast<size_t>(y * row + x * 3)];
      p[0] = static_cast<uint8_t>(BlueOf(color));
      p[1] = static_cast<uint8_t>(GreenOf(color));
      p[2] = static_cast<uint8_t>(RedOf(color));
    }
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

}  // namespace vantrel::testing
