// What a picture file's own structure says before any decoder trusts it: the chunk layout of a
// PNG, the logical screen of a GIF, the frame and scans of a JPEG.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <optional>

namespace vantrel {

// The chunks of a PNG file, walked by their stated lengths from the signature to IEND.
struct PngLayout {
  bool sound = false;    // every chunk up to IEND (or the file's end) lies wholly inside it
  bool hasText = false;  // a tEXt, zTXt or iTXt chunk is present
};

// Reads only the chunk headers (seeking over the data). A stated length beyond the file's end
// makes the layout unsound: the decoder would reserve that length before finding the data
// missing. Leaves the device's position where it was.
PngLayout ReadPngLayout(QIODevice& png);

// The same PNG without its text chunks, which the decoder keeps whole and uncompressed however
// many there are; nothing of the pixels lives in them. Call only on a sound layout.
QByteArray PngWithoutText(QIODevice& png);

// The logical screen of a GIF: the decoder paints the first frame onto an image of this size,
// whatever the size of the frame itself. Empty when the header is too short.
QSize GifScreen(QIODevice& gif);

// The bytes the JPEG decoder holds beside its output for the whole picture: a progressive or
// non-interleaved JPEG is decoded from a buffer of every block's coefficients, a baseline
// interleaved one a row of blocks at a time (counted as 0). Empty when the frame header cannot
// be found.
std::optional<int64_t> JpegCoefficientBytes(QIODevice& jpeg);

}  // namespace vantrel
