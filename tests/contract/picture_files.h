// Pictures for the image-codec cases, known pixel by pixel: the pixels themselves, the files
// that are made byte by byte (bitmaps, GIFs, damaged or hostile headers) and the reading of a
// stored bitmap. Toolkit-free, so that both layers are handed the very same bytes; what takes
// a real encoder (PNG, JPEG) is left to each layer's adapter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::contract {

// Pixels as 0xAARRGGBB, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  Picture(int w, int h, uint32_t fill) : width(w), height(h), argb(size_t(w) * size_t(h), fill) {}
  uint32_t& at(int x, int y) { return argb[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        at(x, y) = colour;
  }
};

// Green with a red band at the top and a blue one at the bottom.
inline Picture Bands(int width, int height, int topRows, int bottomRows) {
  Picture p(width, height, 0xFF00FF00);
  p.Fill(0, 0, width, topRows, 0xFFFF0000);
  p.Fill(0, height - bottomRows, width, height, 0xFF0000FF);
  return p;
}

inline void PutLe(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b.push_back(char((v >> (8 * i)) & 0xFF));
}

inline void PutBe(std::string& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    b.push_back(char((v >> shift) & 0xFF));
}

inline uint32_t U32At(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

// The plain 24-bit bitmap file of picture, bottom row first, as any writer would store it.
inline std::string BmpFile(const Picture& p) {
  const uint32_t rowBytes = uint32_t(p.width * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = rowBytes * uint32_t(p.height);
  std::string b = "BM";
  PutLe(b, 54 + pixelBytes, 4);
  PutLe(b, 0, 4);
  PutLe(b, 54, 4);
  PutLe(b, 40, 4);
  PutLe(b, uint32_t(p.width), 4);
  PutLe(b, uint32_t(p.height), 4);
  PutLe(b, 1, 2);
  PutLe(b, 24, 2);
  PutLe(b, 0, 4);
  PutLe(b, pixelBytes, 4);
  PutLe(b, 2835, 4);
  PutLe(b, 2835, 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x)
      PutLe(b, p.at(x, y), 3);
    b.append(rowBytes - uint32_t(p.width) * 3, '\0');
  }
  return b;
}

// A binary PPM: a picture of a kind the program does not take.
inline std::string PpmFile(const Picture& p) {
  std::string b = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
  for (const uint32_t px : p.argb) {
    b.push_back(char((px >> 16) & 0xFF));
    b.push_back(char((px >> 8) & 0xFF));
    b.push_back(char(px & 0xFF));
  }
  return b;
}

inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= uint8_t(c);
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  PutBe(chunk, uint32_t(data.size()));
  chunk += type + data;
  PutBe(chunk, Crc32(type + data));
  return chunk;
}

// A PNG whose header declares width x height RGB pixels, followed by a token of image data
// (4096 zero bytes, stored without compression): cheap to store, enormous when decoded.
inline std::string PngDeclaring(uint32_t width, uint32_t height) {
  std::string ihdr;
  PutBe(ihdr, width);
  PutBe(ihdr, height);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter or interlace
  std::string zlib("\x78\x01\x01\x00\x10\xFF\xEF", 7);  // one final stored block of 4096
  zlib += std::string(4096, '\0');
  PutBe(zlib, 0x10000001);  // the Adler-32 of 4096 zeros
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", zlib) +
         PngChunk("IEND", {});
}

// png with a chunk after its header that states a length of 2 GB but holds a few bytes: a
// decoder would reserve the stated length before finding the data missing.
inline std::string WithALyingChunk(const std::string& png) {
  std::string lying = png.substr(0, 33);
  PutBe(lying, 0x7FFFFFF0);
  return lying + std::string("tEXtComment\0short", 17) + png.substr(33);
}

// A zlib stream of 1 + 258 * matches copies of byte: one literal, then matches of the longest
// length at distance 1, in a block of the fixed codes. Tiny, and large when unpacked.
inline std::string RepeatedByteZlib(char byte, int matches) {
  std::string out("\x78\x01", 2);  // deflate, 32 KB window, no preset dictionary
  uint32_t bits = 0;
  int used = 0;
  const auto put = [&](uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) {
      bits |= ((value >> i) & 1) << used;
      if (++used == 8) {
        out.push_back(char(bits));
        bits = 0;
        used = 0;
      }
    }
  };
  const auto code = [&](uint32_t value, int length) {  // Huffman codes: most significant first
    for (int i = length - 1; i >= 0; --i)
      put((value >> i) & 1, 1);
  };
  put(1, 1);  // the final block
  put(1, 2);  // of the fixed codes
  code(0x30 + uint8_t(byte), 8);
  for (int i = 0; i < matches; ++i) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  code(0, 7);  // end of the block
  if (used > 0) out.push_back(char(bits));
  uint32_t a = 1, b = 0;
  for (int64_t i = 0; i < 1 + int64_t{258} * matches; ++i) {
    a = (a + uint8_t(byte)) % 65521;
    b = (b + a) % 65521;
  }
  PutBe(out, b << 16 | a);
  return out;
}

// png with count compressed text chunks after its header that each unpack to almost 8 MB, the
// most a decoder takes of one by default.
inline std::string WithTextBombs(const std::string& png, int count) {
  const std::string packed = RepeatedByteZlib('a', 30'620);
  std::string chunks;
  for (int i = 0; i < count; ++i)
    chunks += PngChunk("zTXt", "Note" + std::to_string(i) + std::string(2, '\0') + packed);
  return png.substr(0, 33) + chunks + png.substr(33);
}

// The markers of a progressive JPEG in 4:2:0 of width x height, with one byte of scan data:
// enough for the structure to be read, far too little to decode. A decoder would reserve every
// block's coefficients for that size before it found the data missing.
inline std::string ProgressiveJpegHead(int width, int height) {
  std::string jpeg("\xFF\xD8\xFF\xC2\x00\x11\x08", 7);
  for (const int v : {height, width}) {
    jpeg += char(v >> 8);
    jpeg += char(v & 0xFF);
  }
  jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  jpeg += std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 14);
  return jpeg + std::string("\x55\xFF\xD9", 3);
}

// jpeg with a segment before the picture data that holds the end marker's bytes, as an embedded
// thumbnail does.
inline std::string WithMarkerBytesInASegment(const std::string& jpeg) {
  return jpeg.substr(0, 2) + std::string("\xFF\xE1\x00\x08\xFF\xD9\xFF\xD9xy", 10) + jpeg.substr(2);
}

// LZW data for pixels of one colour index at a minimum code size of 2: a clear code before
// every second pixel keeps every code 3 bits wide.
inline std::string GifPixels(int count, int index) {
  std::vector<int> codes;
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) codes.push_back(4);
    codes.push_back(index);
  }
  codes.push_back(5);
  std::string packed;
  uint32_t bits = 0;
  int used = 0;
  for (const int code : codes) {
    bits |= uint32_t(code) << used;
    used += 3;
    while (used >= 8) {
      packed.push_back(char(bits & 0xFF));
      bits >>= 8;
      used -= 8;
    }
  }
  if (used > 0) packed.push_back(char(bits & 0xFF));
  std::string block("\x02", 1);  // minimum code size
  block.push_back(char(packed.size()));
  block += packed;
  block.push_back('\0');
  return block;
}

// An endlessly looping 4 x 2 animation: a red frame, then a blue one.
inline std::string TwoFrameGif() {
  std::string gif("GIF89a\x04\x00\x02\x00\x91\x00\x00", 13);
  gif += std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00\x00", 12);  // red, blue, black
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (const int index : {0, 1}) {
    gif += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
    gif += std::string("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00", 10);
    gif += GifPixels(8, index);
  }
  gif.push_back('\x3B');
  return gif;
}

// A GIF of one 1 x 1 red frame at (left, top) on a logical screen of width x height.
inline std::string GifOnScreen(int width, int height, int left = 0, int top = 0) {
  std::string gif("GIF89a", 6);
  PutLe(gif, uint32_t(width), 2);
  PutLe(gif, uint32_t(height), 2);
  gif += std::string("\x80\x01\x00\xFF\x00\x00\x00\x00\xFF", 9);  // red and blue, on blue
  gif.push_back('\x2C');
  PutLe(gif, uint32_t(left), 2);
  PutLe(gif, uint32_t(top), 2);
  gif += std::string("\x01\x00\x01\x00\x00", 5);
  gif += GifPixels(1, 0);
  gif.push_back('\x3B');
  return gif;
}

// The stored bitmap's pixel (x, y) from the top-left, as 0xRRGGBB.
inline uint32_t StoredPixel(const std::string& bmp, int x, int y) {
  const size_t at = 54 + size_t(199 - y) * 1200 + size_t(x) * 3;
  return uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
         uint8_t(bmp[at]);
}

inline int Red(uint32_t rgb) {
  return int(rgb >> 16) & 0xFF;
}
inline int Green(uint32_t rgb) {
  return int(rgb >> 8) & 0xFF;
}
inline int Blue(uint32_t rgb) {
  return int(rgb) & 0xFF;
}

}  // namespace vantrel::contract
