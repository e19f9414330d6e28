// Picture files for the codec tests: made by WIC's own encoders or byte by byte, so that each
// test knows every pixel it hands over.
#pragma once

#include "platform/win32/windows_api.h"

#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"

namespace vantrel::testing {

// Pixels as 0xAARRGGBB, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  Picture(int w, int h, uint32_t fill) : width(w), height(h), argb(size_t(w) * size_t(h), fill) {}
  void Fill(int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        argb[size_t(y) * size_t(width) + size_t(x)] = colour;
  }
};

// Green with a red band at the top and a blue one at the bottom.
inline Picture Bands(int width, int height, int topRows, int bottomRows) {
  Picture p(width, height, 0xFF00FF00);
  p.Fill(0, 0, width, topRows, 0xFFFF0000);
  p.Fill(0, height - bottomRows, width, height, 0xFF0000FF);
  return p;
}

// Writes picture to path with WIC's encoder for container (PNG keeps the alpha channel).
inline bool Encode(const Picture& picture, const GUID& container, const std::string& path) {
  const win32::ComScope com;
  win32::ComPtr<IWICImagingFactory> factory;
  win32::ComPtr<IWICStream> stream;
  win32::ComPtr<IWICBitmapEncoder> encoder;
  win32::ComPtr<IWICBitmapFrameEncode> frame;
  win32::ComPtr<IPropertyBag2> options;
  const bool png = IsEqualGUID(container, GUID_ContainerFormatPng);
  WICPixelFormatGUID format = png ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
  const int bytesPerPixel = png ? 4 : 3;
  const UINT stride = UINT(picture.width * bytesPerPixel + 3) / 4 * 4;
  std::vector<BYTE> rows(size_t(stride) * size_t(picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.argb[size_t(y) * size_t(picture.width) + size_t(x)];
      BYTE* out = rows.data() + size_t(y) * stride + size_t(x) * size_t(bytesPerPixel);
      for (int k = 0; k < bytesPerPixel; ++k)
        out[k] = BYTE(p >> (8 * k));
    }
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, factory.OutVoid())) &&
         SUCCEEDED(factory->CreateStream(stream.Out())) &&
         SUCCEEDED(stream->InitializeFromFilename(win32::Widen(path).c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(container, nullptr, encoder.Out())) &&
         SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(frame.Out(), options.Out())) &&
         SUCCEEDED(frame->Initialize(options.get())) &&
         SUCCEEDED(frame->SetSize(UINT(picture.width), UINT(picture.height))) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) &&
         IsEqualGUID(format, png ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR) &&
         SUCCEEDED(
             frame->WritePixels(UINT(picture.height), stride, UINT(rows.size()), rows.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

inline void PutLe(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b.push_back(char((v >> (8 * i)) & 0xFF));
}

inline void PutBe(std::string& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    b.push_back(char((v >> shift) & 0xFF));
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
      PutLe(b, p.argb[size_t(y) * size_t(p.width) + size_t(x)], 3);
    b.append(rowBytes - uint32_t(p.width) * 3, '\0');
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
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  std::string zlib("\x78\x01\x01\x00\x10\xFF\xEF", 7);  // one final stored block of 4096
  zlib += std::string(4096, '\0');
  PutBe(zlib, 0x10000001);  // the Adler-32 of 4096 zeros
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", zlib) +
         PngChunk("IEND", {});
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
  std::string block("\x02", 1);
  block.push_back(char(packed.size()));
  block += packed;
  block.push_back('\0');
  return block;
}

// An endlessly looping 4 x 2 animation: a red frame, then a blue one.
inline std::string TwoFrameGif() {
  std::string gif("GIF89a\x04\x00\x02\x00\x91\x00\x00", 13);
  gif += std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00\x00", 12);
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

}  // namespace vantrel::testing
