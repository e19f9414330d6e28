/*
 * Turns a BMP file into a GDI bitmap in three steps. The file's bytes are read into memory, WIC
 * decodes the first frame from them and converts it to 32-bit BGR, and the result is copied into a
 * new DIB section. A failure at any step gives nullptr.
 */
#include "platform/win32/bitmap_file.h"

#include <wincodec.h>

#include <cstdint>
#include <optional>

#include "platform/win32/com_ptr.h"
#include "platform/win32/sound_file_bytes.h"

namespace vantrel::win32 {

namespace {

// The surface shows the stored pictures, a few hundred kilobytes; these bounds only keep a
// stray huge file from taking the memory of the machine.
constexpr size_t kMaxFileBytes = size_t{256} << 20;
// At 4 bytes a pixel this is 256 MiB, so stride * height in LoadBitmapFile fits a UINT.
constexpr uint64_t kMaxPixels = uint64_t{64} << 20;

}  // namespace

HBITMAP LoadBitmapFile(const std::string& path) {
  std::optional<FileHead> file = ReadFileHead(path, kMaxFileBytes);
  if (!file || file->bytes.size() < file->size) return nullptr;
  // Declared before the COM pointers, so that it is destroyed after them: they must release their
  // objects before COM is uninitialised.
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  UINT width = 0, height = 0;
  // The stream reads file->bytes in place, not from a copy, so file has to outlive the decoding.
  // The size checks come before any pixel is converted.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, factory.OutVoid())) ||
      FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(file->bytes.data()),
                                          static_cast<DWORD>(file->bytes.size()))) ||
      FAILED(factory->CreateDecoder(GUID_ContainerFormatBmp, nullptr, decoder.Out())) ||
      FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&width, &height)) ||
      width == 0 || height == 0 || uint64_t{width} * height > kMaxPixels ||
      FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height puts the top row first, the order in which CopyPixels writes.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) return nullptr;
  const UINT stride = width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)))) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

}  // namespace vantrel::win32
