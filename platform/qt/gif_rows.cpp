#include "platform/qt/gif_rows.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/qt/buffered_file.h"

namespace vantrel {

namespace {

constexpr int kStripRows = 32;

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// The frame's colours by number; a number beyond the table, and the transparent one, black.
std::array<QRgb, 256> Palette(const ColorMapObject& map, int transparent) {
  std::array<QRgb, 256> colours;
  colours.fill(qRgb(0, 0, 0));
  for (int i = 0; i < std::min(map.ColorCount, 256); ++i) {
    const GifColorType& c = map.Colors[i];
    colours[static_cast<size_t>(i)] = qRgb(c.Red, c.Green, c.Blue);
  }
  if (transparent >= 0 && transparent < 256)
    colours[static_cast<size_t>(transparent)] = qRgb(0, 0, 0);
  return colours;
}

// The place in the frame of each row as it is stored: an interlaced frame stores every eighth
// row from the first, then every eighth from the fifth, every fourth from the third and every
// second from the second.
std::vector<int> StoredOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y)
      order.push_back(y);
    return order;
  }
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int y = start; y < height; y += step)
      order.push_back(y);
  }
  return order;
}

// Reads up to the first frame's descriptor; the transparent colour number of the graphic
// control block before it, or -1.
bool ToFirstFrame(GifFileType* gif, int& transparent) {
  transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (type != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    while (block) {
      if (code == GRAPHICS_EXT_FUNC_CODE) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
          transparent = control.TransparentColor;
      }
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

// giflib's input, from the buffered file: its own opening of a file would read through a small
// buffer.
int Read(GifFileType* gif, GifByteType* bytes, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(
      std::fread(bytes, 1, static_cast<size_t>(count), static_cast<std::FILE*>(gif->UserData)));
}

// Black where the row at y of the screen shows no part of the frame: all of it beyond the
// frame's rows, else what lies left and right of it.
void BlackOutside(QRgb* row, int width, int y, int top, int height, int left, int shown) {
  if (y < top || y >= top + height) {
    std::fill_n(row, width, qRgb(0, 0, 0));
    return;
  }
  const int from = std::clamp(left, 0, width);
  const int to = std::clamp(left + shown, from, width);
  std::fill(row, row + from, qRgb(0, 0, 0));
  std::fill(row + to, row + width, qRgb(0, 0, 0));
}

}  // namespace

bool ReadGifRows(const std::string& path, QSize screen,
                 const std::function<void(const QImage& strip, int top)>& take) {
  const BufferedFile file(path);
  if (!file.get()) return false;
  int error = 0;
  const Gif gif(DGifOpen(file.get(), &Read, &error));
  if (!gif) return false;
  int transparent = -1;
  if (!ToFirstFrame(gif.get(), transparent)) return false;
  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || frame.Width <= 0 || frame.Height <= 0) return false;
  const std::array<QRgb, 256> colours = Palette(*map, transparent);

  // Only the part of the frame that lies on the screen is kept: a frame may claim to be far
  // larger than the screen, whose size is all the memory budget was checked against.
  const int shownWidth = std::clamp(screen.width() - frame.Left, 0, frame.Width);
  const int shownHeight = std::clamp(screen.height() - frame.Top, 0, frame.Height);
  const auto shown = static_cast<size_t>(shownWidth);
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));

  // An interlaced frame's rows come out of order, so its shown rows are gathered first.
  const bool interlaced = frame.Interlace;
  std::vector<GifPixelType> numbers(interlaced ? shown * static_cast<size_t>(shownHeight) : 0);
  if (interlaced) {
    int gathered = 0;
    for (const int y : StoredOrder(frame.Height, true)) {
      if (gathered == shownHeight) break;
      if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) return false;
      if (y >= shownHeight) continue;
      std::copy_n(line.begin(), shown, numbers.begin() + static_cast<std::ptrdiff_t>(shown) * y);
      ++gathered;
    }
  }
  QImage strip(screen.width(), kStripRows, QImage::Format_RGB32);
  if (strip.isNull()) return false;
  const int left = frame.Left;
  for (int top = 0; top < screen.height(); top += kStripRows) {
    const int n = std::min(kStripRows, screen.height() - top);
    for (int i = 0; i < n; ++i) {
      auto* out = reinterpret_cast<QRgb*>(strip.scanLine(i));
      BlackOutside(out, screen.width(), top + i, frame.Top, shownHeight, left, shownWidth);
      const int y = top + i - frame.Top;
      if (y < 0 || y >= shownHeight) continue;
      const GifPixelType* row = line.data();
      if (interlaced) {
        row = numbers.data() + shown * static_cast<size_t>(y);
      } else if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
        return false;
      }
      for (int x = 0; x < shownWidth; ++x)
        out[left + x] = colours[row[x]];
    }
    take(n == kStripRows ? strip : strip.copy(0, 0, screen.width(), n), top);
  }
  return true;
}

}  // namespace vantrel
