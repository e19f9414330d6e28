// What a picture file's own bytes say before any decoder is trusted with them: its kind, a
// PNG's chunk layout, a JPEG's end and the memory its decoder holds, a GIF's logical screen and
// first frame. Shared by the Qt and the Windows codecs, so hostile files meet one parser, fuzzed
// on its own (fuzz/picture_structure_fuzz.cpp). Reads only the bytes given; never decodes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_codec.h"
#include "platform/types.h"

namespace vantrel {

// The kind by the file's signature, whatever its name says; empty for any other content.
std::optional<ImageKind> SniffPictureKind(std::string_view bytes);

// The picture's size as its header states it, read before any decoder runs (some decoders
// decode the whole picture as soon as they open it): a PNG's IHDR, a BMP's information
// header, a JPEG's frame header, a GIF's logical screen. Empty when the header is cut off or
// cannot be found, or states no pixels.
std::optional<Size> HeaderSize(ImageKind kind, std::string_view bytes);

// Whether every chunk of a PNG up to IEND (or the file's end) lies wholly inside the file. A
// stated length beyond the end would have the decoder reserve it before finding it missing; a
// file cut off inside a chunk is truncated.
bool PngChunksSound(std::string_view png);

// The same walk over a file too large to read whole for it: head(offset) gives the 8 bytes of
// the chunk head at offset (fewer at the file's end), fileBytes is the file's size.
struct ByteSpan {
  uint64_t offset = 0, length = 0;
};
struct PngLayout {
  bool sound = false;    // as PngChunksSound
  bool hasText = false;  // a tEXt, zTXt or iTXt chunk is present
  // Where the bytes PngWithoutText keeps lie in the file, in their order, neighbours joined
  // (one span when there is no text); meaningful when sound.
  std::vector<ByteSpan> withoutText;
};
PngLayout ReadPngLayout(uint64_t fileBytes,
                        const std::function<std::string_view(uint64_t offset)>& head);

// Whether a sound PNG holds a tEXt, zTXt or iTXt chunk.
bool PngHasText(std::string_view png);

// The same sound PNG without its text chunks, which a decoder may keep whole and uncompressed
// however many there are; nothing of the pixels lives in them.
std::string PngWithoutText(std::string_view png);

// Whether a JPEG's main image ends with its end marker. A decoder fills what a cut-off file
// lacks with grey and calls that success; a half-copied photograph must not be stored so.
bool JpegIsComplete(std::string_view jpeg);

// The bytes a JPEG decoder holds beside its output for the whole picture, at full scale whatever
// the scale it decodes to: a progressive or non-interleaved JPEG is decoded from a buffer of
// every block's coefficients (two bytes each), a baseline interleaved one a row of blocks at a
// time (counted as 0). Empty when the frame header or the first scan cannot be found.
std::optional<int64_t> JpegCoefficientBytes(std::string_view jpeg);

// A GIF's logical screen and the place of its first frame on it. The first frame is shown on
// that screen, which the decoder's frame size does not report.
struct GifLayout {
  Size screen;
  Rect firstFrame;
};
// Empty when the header or the first frame's descriptor cannot be found.
std::optional<GifLayout> ReadGifLayout(std::string_view gif);

}  // namespace vantrel
