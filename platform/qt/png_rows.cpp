#include "platform/qt/png_rows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/qt/buffered_file.h"

namespace vantrel {

namespace {

constexpr int kStripRows = 32;

// Owns libpng's read and information structures.
class PngRead {
 public:
  PngRead() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Error, &Warning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngRead() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  [[noreturn]] static void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void Warning(png_structp, png_const_charp) {}

  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Puts a row of blue, green, red and alpha bytes over black, with the rounding of a painter
// that draws the picture onto a black bitmap.
void OverBlack(uchar* row, int width) {
  for (int x = 0; x < width; ++x, row += 4) {
    const unsigned a = row[3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) {
      const unsigned t = row[k] * a + 128;
      row[k] = static_cast<uchar>((t + (t >> 8)) >> 8);
    }
    row[3] = 255;
  }
}

// The decoding itself, apart from every object with a destructor: libpng leaves its errors by
// a long jump back to here, which must not pass over any such object.
bool Decode(png_structp png, png_infop info, std::FILE* file, QImage& strip,
            const std::function<void(const QImage&, int)>& take) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // Text is nothing the picture shows, and a file may hold any amount of it.
  static constexpr png_byte kText[] = "tEXt\0zTXt\0iTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kText, 3);
  png_read_info(png, info);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
  // A picture without alpha or a transparent colour is opaque throughout: its rows need no
  // flattening, which is the one pass over the pixels besides libpng's own.
  const bool transparent = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                           png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);  // palettes, small grey depths and a transparent colour: to 8-bit channels
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
  strip = QImage(width, kStripRows, QImage::Format_RGB32);
  if (strip.isNull()) return false;
  // The end chunks are not read: a file that holds all its pixels is taken, as elsewhere.
  for (int top = 0; top < height; top += kStripRows) {
    const int n = std::min(kStripRows, height - top);
    for (int i = 0; i < n; ++i) {
      png_read_row(png, strip.scanLine(i), nullptr);
      if (transparent) OverBlack(strip.scanLine(i), width);
    }
    take(n == kStripRows ? strip : strip.copy(0, 0, width, n), top);
  }
  return true;
}

}  // namespace

bool ReadPngRows(const std::string& path,
                 const std::function<void(const QImage& strip, int top)>& take) {
  const BufferedFile file(path);
  if (!file.get()) return false;
  PngRead read;
  if (!read.png() || !read.info()) return false;
  QImage strip;
  return Decode(read.png(), read.info(), file.get(), strip, take);
}

}  // namespace vantrel
