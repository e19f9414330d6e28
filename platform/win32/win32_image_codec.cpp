#include "platform/win32/win32_image_codec.h"

#include "platform/win32/windows_api.h"

#include <wincodec.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/common/picture_structure.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/region_scaler.h"
#include "platform/win32/sound_file_bytes.h"
#include "platform/win32/stored_bitmap.h"

namespace vantrel {

namespace {

using win32::ComPtr;

constexpr int64_t kMb = 1024 * 1024;
// 3840 x 2160 with transparency takes 66 MB decoded and converted; the program's own share
// keeps the peak under 100 MB for any file below the point where the ratio takes over.
constexpr int64_t kBudgetFloor = 72 * kMb;
constexpr int64_t kBytesPerFileByte = 64;
// What a decoder holds for each pixel of its frame, at most, and our converted copy of it.
constexpr int64_t kDecodedBytesPerPixel = 8;
// Pictures are read whole into memory; a file beyond this is no picture the program takes.
constexpr size_t kMaxFileBytes = size_t{1} << 30;
// The rows converted at once: a strip of about this many bytes.
constexpr int64_t kStripBytes = 4 * kMb;

const GUID& ContainerOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::Bmp:
      return GUID_ContainerFormatBmp;
    case ImageKind::Jpeg:
      return GUID_ContainerFormatJpeg;
    case ImageKind::Gif:
      return GUID_ContainerFormatGif;
    case ImageKind::Png:
      break;
  }
  return GUID_ContainerFormatPng;
}

// A picture file's bytes, checked and measured; decoded as far as its first frame only once
// Decode has run.
struct OpenPicture {
  ImageFailure failure = ImageFailure::None;
  ImageKind kind = ImageKind::Bmp;
  std::string bytes;      // what the decoder reads
  int64_t fileBytes = 0;  // the size of the file itself, which sets the budget
  Size size;              // of the picture as shown: a GIF's logical screen
  Rect frame;             // where the first frame lies on it
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> first;
};

// Reads, tells the kind and the size from the headers; no decoder sees the file yet, since
// some decode the whole picture as soon as they are opened.
void Open(const std::string& path, bool toDecode, OpenPicture& open) {
  std::optional<win32::FileHead> file = win32::ReadFileHead(path, kMaxFileBytes);
  if (!file) {
    open.failure = ImageFailure::CannotOpen;
    return;
  }
  if (file->bytes.size() < file->size) {
    open.failure = ImageFailure::TooMuchMemory;
    return;
  }
  open.bytes = std::move(file->bytes);
  open.fileBytes = static_cast<int64_t>(open.bytes.size());
  const std::optional<ImageKind> kind = SniffPictureKind(open.bytes);
  if (!kind) {
    open.failure = ImageFailure::NotAPicture;
    return;
  }
  open.kind = *kind;
  open.failure = ImageFailure::Undecodable;
  if (*kind == ImageKind::Png && !PngChunksSound(open.bytes)) return;
  // A PNG decoder may unpack and keep every text chunk, however many there are (Wine's keeps
  // up to 8 MB of each); nothing of the pixels lives in them.
  if (toDecode && *kind == ImageKind::Png && PngHasText(open.bytes))
    open.bytes = PngWithoutText(open.bytes);
  if (toDecode && *kind == ImageKind::Jpeg && !JpegIsComplete(open.bytes)) return;
  const std::optional<Size> size = HeaderSize(*kind, open.bytes);
  if (!size) return;
  open.size = *size;
  open.frame = {0, 0, size->width, size->height};
  if (*kind == ImageKind::Gif) {
    const std::optional<GifLayout> gif = ReadGifLayout(open.bytes);
    if (!gif || gif->firstFrame.Width() <= 0 || gif->firstFrame.Height() <= 0) return;
    open.frame = gif->firstFrame;
    // A frame beyond the screen's edge widens what is shown, as the decoder would.
    open.size = {std::max(open.size.width, open.frame.right),
                 std::max(open.size.height, open.frame.bottom)};
  }
  open.failure = ImageFailure::None;
}

// Opens the decoder of the picture's kind on its bytes, up to the first frame.
bool Decode(OpenPicture& open) {
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, open.factory.OutVoid())) ||
      FAILED(open.factory->CreateStream(open.stream.Out())) ||
      FAILED(open.stream->InitializeFromMemory(reinterpret_cast<BYTE*>(open.bytes.data()),
                                               static_cast<DWORD>(open.bytes.size()))) ||
      FAILED(open.factory->CreateDecoder(ContainerOf(open.kind), nullptr, open.decoder.Out())) ||
      FAILED(open.decoder->Initialize(open.stream.get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(open.decoder->GetFrame(0, open.first.Out()))) {
    return false;
  }
  // The frame is what the decoder gives; the header said what to expect.
  UINT w = 0, h = 0;
  return SUCCEEDED(open.first->GetSize(&w, &h)) && int64_t{w} == open.frame.Width() &&
         int64_t{h} == open.frame.Height();
}

// Converts the frame's part under region to BGRA strip by strip and hands the rows on.
bool Scale(OpenPicture& open, const Rect& region, win32::RegionScaler& scaler) {
  const Rect& f = open.frame;
  const Rect part{std::max(region.left, f.left), std::max(region.top, f.top),
                  std::min(region.right, f.right), std::min(region.bottom, f.bottom)};
  if (part.Width() <= 0 || part.Height() <= 0) return true;  // all black
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(open.factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(open.first.get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return false;
  }
  const int64_t stride = int64_t{part.Width()} * 4;
  const int rows = static_cast<int>(std::clamp<int64_t>(kStripBytes / stride, 1, part.Height()));
  std::vector<uint8_t> strip(static_cast<size_t>(stride * rows));
  for (int y = part.top; y < part.bottom; y += rows) {
    const int n = std::min(rows, part.bottom - y);
    const WICRect rect{part.left - f.left, y - f.top, part.Width(), n};
    if (FAILED(converter->CopyPixels(&rect, static_cast<UINT>(stride),
                                     static_cast<UINT>(stride * n), strip.data()))) {
      return false;
    }
    for (int i = 0; i < n; ++i)
      scaler.AddRow(y + i, part.left, part.Width(), strip.data() + stride * i);
  }
  return true;
}

}  // namespace

int64_t Win32ImageCodec::DecodeBudget(int64_t fileBytes) {
  constexpr int64_t kMaxFile = std::numeric_limits<int64_t>::max() / kBytesPerFileByte;
  return std::max(kBudgetFloor, std::min(fileBytes, kMaxFile) * kBytesPerFileByte);
}

ImageProbe Win32ImageCodec::Probe(const std::string& path) {
  OpenPicture open;
  Open(path, false, open);
  ImageProbe probe;
  probe.failure = open.failure;
  probe.kind = open.kind;
  if (probe.failure == ImageFailure::None) probe.size = open.size;
  return probe;
}

ImageFailure Win32ImageCodec::Convert(const std::string& path, const Rect& region,
                                      const std::string& target, int64_t maxPixels) {
  const win32::ComScope com;
  std::vector<uint8_t> bgr;
  {
    OpenPicture open;
    Open(path, true, open);
    if (open.failure != ImageFailure::None) return open.failure;
    const Size full = open.size;
    if (int64_t{full.width} * full.height > maxPixels) return ImageFailure::TooLarge;
    const int64_t framePixels = int64_t{open.frame.Width()} * open.frame.Height();
    // A progressive JPEG's decoder also holds every block's coefficients at full scale.
    const int64_t coefficients =
        open.kind == ImageKind::Jpeg ? JpegCoefficientBytes(open.bytes).value_or(0) : 0;
    if (framePixels * kDecodedBytesPerPixel + coefficients > DecodeBudget(open.fileBytes))
      return ImageFailure::TooMuchMemory;
    if (!Decode(open)) return ImageFailure::Undecodable;

    const Rect clipped{std::max(region.left, 0), std::max(region.top, 0),
                       std::min(region.right, full.width), std::min(region.bottom, full.height)};
    if (clipped.Width() <= 0 || clipped.Height() <= 0) return ImageFailure::Undecodable;
    win32::RegionScaler scaler(clipped, kStoredWidth, kStoredHeight);
    if (!Scale(open, clipped, scaler)) return ImageFailure::Undecodable;
    bgr = scaler.Bgr();
  }
  return win32::ReplaceWholeFile(target, win32::StoredBitmapBytes(bgr)) ? ImageFailure::None
                                                                        : ImageFailure::CannotWrite;
}

}  // namespace vantrel
