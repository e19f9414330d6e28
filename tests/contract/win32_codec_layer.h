// The WIC picture codec as the image-codec cases drive it, with WIC's own encoders for the
// kinds that take one.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <psapi.h>
#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fake/temp_folder.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_image_codec.h"
#include "tests/contract/picture_files.h"

namespace vantrel::contract {

// Makes the codec and a fresh folder and writes a PNG (alpha kept) or a JPEG of a picture with
// WIC's encoders; says where its way of decoding changes an answer, and nothing else of what the
// cases expect.
class Win32CodecLayer {
 public:
  static constexpr const char* kName = "Win32";
  // How this layer decodes, where that changes an answer of the contract.
  // Whether a JPEG is reduced while it is decoded, needing less memory than at full size: WIC
  // decodes a JPEG at full scale; the codec reduces it afterwards.
  static constexpr bool kReducesJpegWhileDecoding = false;
  // The size of a JPEG comes from its frame header; the scan is first looked for by Convert.
  static constexpr bool kProbeReadsAJpegToItsScan = false;
  // A GIF's first frame is decoded alone and placed on the logical screen strip by strip.
  static constexpr bool kHoldsAGifsWholeScreen = false;

  ImageCodec& codec() { return codec_; }
  const fake::TempFolder& folder() const { return dir_; }

  std::string SavePng(const Picture& picture, const std::string& name) const {
    const std::string path = dir_ / name;
    (void)Encode(picture, GUID_ContainerFormatPng, -1, path);  // no file: the case reports it
    return path;
  }
  // quality from 0 to 100.
  std::string SaveJpeg(const Picture& picture, const std::string& name, int quality) const {
    const std::string path = dir_ / name;
    (void)Encode(picture, GUID_ContainerFormatJpeg, quality, path);
    return path;
  }

  // The most memory this process has held so far, in bytes.
  static int64_t PeakMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<int64_t>(counters.PeakWorkingSetSize);
  }

 private:
  static bool SetQuality(IPropertyBag2* options, int quality) {
    if (quality < 0) return true;
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    value.fltVal = static_cast<float>(quality) / 100.0f;
    return SUCCEEDED(options->Write(1, &option, &value));
  }

  static bool Encode(const Picture& picture, const GUID& container, int quality,
                     const std::string& path) {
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
        const uint32_t p = picture.at(x, y);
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
           SetQuality(options.get(), quality) && SUCCEEDED(frame->Initialize(options.get())) &&
           SUCCEEDED(frame->SetSize(UINT(picture.width), UINT(picture.height))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) &&
           IsEqualGUID(format, png ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(
               frame->WritePixels(UINT(picture.height), stride, UINT(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  }

  fake::TempFolder dir_;
  Win32ImageCodec codec_;
};

}  // namespace vantrel::contract
