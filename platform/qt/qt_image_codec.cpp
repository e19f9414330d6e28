#include "platform/qt/qt_image_codec.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "platform/common/picture_structure.h"
#include "platform/little_endian.h"
#include "platform/qt/area_average.h"
#include "platform/qt/gif_rows.h"
#include "platform/qt/jpeg_region.h"
#include "platform/qt/png_rows.h"
#include "platform/qt/spliced_device.h"

#include "platform/qt/decode_budget.h"

namespace vantrel {

namespace {

constexpr int kOutW = ImageCodec::kStoredWidth;
constexpr int kOutH = ImageCodec::kStoredHeight;
// A file beyond this is no picture the program takes, and is not read into memory.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kRowBytes = kOutW * 3;  // a multiple of 4: the rows need no padding
constexpr int kBmpBytes = kFileHeaderBytes + kInfoHeaderBytes + kRowBytes * kOutH;
static_assert(kRowBytes % 4 == 0);
static_assert(kBmpBytes == 240054);

QByteArray FormatOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::Bmp:
      return "bmp";
    case ImageKind::Jpeg:
      return "jpeg";
    case ImageKind::Gif:
      return "gif";
    case ImageKind::Png:
      return "png";
  }
  return {};
}

// An open picture file with a reader that is tied to the one format its content shows.
struct OpenPicture {
  ImageFailure failure = ImageFailure::None;
  ImageKind kind = ImageKind::Bmp;
  std::unique_ptr<QFile> file;
  std::optional<Size> gifScreen;
  std::optional<int64_t> jpegCoefficients;
  std::unique_ptr<SplicedDevice> withoutText;  // what the reader reads instead of file, when set
  std::unique_ptr<QImageReader> reader;
};

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// The whole file, read from its start; the file is left at its start again.
ImageFailure ReadWhole(QFile& file, QByteArray& content) {
  if (file.size() > kMaxFileBytes) return ImageFailure::TooMuchMemory;
  if (!file.seek(0)) return ImageFailure::CannotOpen;
  content = file.readAll();
  return content.size() == file.size() && file.seek(0) ? ImageFailure::None
                                                       : ImageFailure::CannotOpen;
}

// Whether the JPEG is whole, and the coefficients its decoder holds. Its head (where the
// segments up to the first scan lie) and its tail (where its end marker lies) usually say both;
// they are read first, so that a large photograph is not held in memory whole for them. A zero
// byte between them keeps their seam from looking like an end marker. Only when they do not
// tell is the whole file read, and let go again before anything is decoded.
ImageFailure ReadJpegStructure(QFile& file, std::optional<int64_t>& coefficients) {
  constexpr qint64 kPart = 64 * 1024;
  if (file.size() > 2 * kPart && file.seek(0)) {
    QByteArray parts = file.read(kPart);
    // From the head alone: its walk must reach the first scan without leaving the head, and
    // the walk that looks for the end takes the same steps to the same scan.
    coefficients = JpegCoefficientBytes(View(parts));
    parts.append('\0');
    if (file.seek(file.size() - kPart)) parts.append(file.read(kPart));
    if (parts.size() == 2 * kPart + 1 && coefficients && JpegIsComplete(View(parts)))
      return file.seek(0) ? ImageFailure::None : ImageFailure::CannotOpen;
  }
  QByteArray content;
  const ImageFailure read = ReadWhole(file, content);
  if (read != ImageFailure::None) return read;
  if (!JpegIsComplete(View(content))) return ImageFailure::Undecodable;
  coefficients = JpegCoefficientBytes(View(content));
  return ImageFailure::None;
}

// walked is what an earlier walk over a PNG's chunks found; it is used when it was made on this
// very file, unchanged, and holds this walk's findings afterwards.
OpenPicture Open(const std::string& path, bool toDecode,
                 std::optional<QtImageCodec::PngWalk>& walked) {
  OpenPicture open;
  const QString name = QString::fromStdString(path);
  if (!QFileInfo(name).isFile()) {
    open.failure = ImageFailure::CannotOpen;
    return open;
  }
  open.file = std::make_unique<QFile>(name);
  if (!open.file->open(QIODevice::ReadOnly)) {
    open.failure = ImageFailure::CannotOpen;
    return open;
  }
  const QByteArray head = open.file->peek(16);
  const std::optional<ImageKind> kind = SniffPictureKind(View(head));
  if (!kind) {
    open.failure = ImageFailure::NotAPicture;
    return open;
  }
  open.kind = *kind;
  if (*kind == ImageKind::Gif) open.gifScreen = HeaderSize(ImageKind::Gif, View(head));
  // A JPEG's structure is read before it is decoded (its size alone comes from the reader); a
  // PNG's from its chunk heads alone, however large it is.
  if (*kind == ImageKind::Jpeg && toDecode) {
    open.failure = ReadJpegStructure(*open.file, open.jpegCoefficients);
    if (open.failure != ImageFailure::None) return open;
  }
  if (*kind == ImageKind::Png) {
    // Each chunk head is read on its own, at its place, in one call: a buffered read would
    // fetch a buffer's worth at each, which for a photograph's chunks of a few KB is the whole
    // file read once more. They come through the file's own descriptor, so that they are of
    // the file its reader reads.
    const int fd = open.file->handle();
    const std::optional<FileIdentity> identity = IdentityOf(fd);
    PngLayout layout;
    if (identity && walked && walked->file == *identity) {
      layout = walked->layout;
    } else {
      std::array<char, 8> chunkHead{};
      layout = ReadPngLayout(static_cast<uint64_t>(open.file->size()), [&](uint64_t at) {
        ssize_t got = 0;
        do {
          got = ::pread(fd, chunkHead.data(), chunkHead.size(), static_cast<off_t>(at));
        } while (got < 0 && errno == EINTR);
        return std::string_view(chunkHead.data(), got > 0 ? static_cast<size_t>(got) : 0);
      });
    }
    walked.reset();
    if (identity) walked = QtImageCodec::PngWalk{*identity, layout};
    if (!open.file->seek(0) || !layout.sound) {
      open.failure = ImageFailure::Undecodable;
      return open;
    }
    // The reader reads the file past its text chunks, which it would keep whole and unpacked
    // however many there are; nothing of the pixels lives in them.
    if (layout.hasText)
      open.withoutText = std::make_unique<SplicedDevice>(*open.file, layout.withoutText);
  }
  QIODevice* device = open.withoutText ? static_cast<QIODevice*>(open.withoutText.get())
                                       : static_cast<QIODevice*>(open.file.get());
  open.reader = std::make_unique<QImageReader>(device, FormatOf(*kind));
  open.reader->setAutoDetectImageFormat(false);
  open.reader->setDecideFormatFromContent(false);
  // The stored picture shows the pixels as they lie in the file, as the header's size says.
  open.reader->setAutoTransform(false);
  if (open.reader->format() != FormatOf(*kind) || !open.reader->canRead())
    open.failure = ImageFailure::Undecodable;
  return open;
}

// The standard uncompressed 24-bit form, written byte by byte so that no writer's choice of
// header version or compression can change what the renderer and other programs read.
QByteArray BmpBytes(const QImage& image) {
  QByteArray bytes("BM");
  bytes.reserve(kBmpBytes);
  AppendLittleEndian(bytes, kBmpBytes, 4);
  AppendLittleEndian(bytes, 0, 4);                                    // reserved
  AppendLittleEndian(bytes, kFileHeaderBytes + kInfoHeaderBytes, 4);  // where the pixels start
  AppendLittleEndian(bytes, kInfoHeaderBytes, 4);
  AppendLittleEndian(bytes, kOutW, 4);
  AppendLittleEndian(bytes, kOutH, 4);  // positive: the bottom row comes first
  AppendLittleEndian(bytes, 1, 2);      // planes
  AppendLittleEndian(bytes, 24, 2);     // bits per pixel
  AppendLittleEndian(bytes, 0, 4);      // no compression
  AppendLittleEndian(bytes, kRowBytes * kOutH, 4);
  AppendLittleEndian(bytes, 2835, 4);  // 72 dots per inch, in dots per metre
  AppendLittleEndian(bytes, 2835, 4);
  AppendLittleEndian(bytes, 0, 4);  // colours used: all
  AppendLittleEndian(bytes, 0, 4);  // colours that matter: all
  bytes.resize(kBmpBytes);
  char* out = bytes.data() + kFileHeaderBytes + kInfoHeaderBytes;
  for (int y = kOutH - 1; y >= 0; --y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kOutW; ++x) {
      *out++ = static_cast<char>(qBlue(px[x]));
      *out++ = static_cast<char>(qGreen(px[x]));
      *out++ = static_cast<char>(qRed(px[x]));
    }
  }
  return bytes;
}

// The save file writes beside the target and renames over it only when all is written.
ImageFailure Store(const QImage& scaled, const std::string& target) {
  QSaveFile file(QString::fromStdString(target));
  if (!file.open(QIODevice::WriteOnly)) return ImageFailure::CannotWrite;
  const QByteArray bytes = BmpBytes(scaled);
  if (file.write(bytes) != bytes.size() || !file.commit()) return ImageFailure::CannotWrite;
  return ImageFailure::None;
}

// The size the decoder will give the picture. A GIF's first frame is painted onto its logical
// screen, which its reader does not report.
QSize PictureSize(OpenPicture& open) {
  QSize size = open.reader->size();
  if (open.kind == ImageKind::Gif && size.isValid()) {
    if (open.gifScreen)
      size = size.expandedTo(QSize(open.gifScreen->width, open.gifScreen->height));
  }
  return size;
}

// What the decode about to start will hold at its peak, from the headers only.
int64_t DecodeCost(OpenPicture& open, QSize full) {
  QImageReader& reader = *open.reader;
  if (open.kind == ImageKind::Gif) return DecodedBytes(full, QImage::Format_Invalid);
  if (open.kind != ImageKind::Jpeg) return DecodedBytes(full, reader.imageFormat());
  QSize out = reader.scaledSize().isValid() ? reader.scaledSize() : full;
  if (reader.clipRect().isValid() && !reader.scaledSize().isValid()) out = reader.clipRect().size();
  return DecodedBytes(out, reader.imageFormat()) + open.jpegCoefficients.value_or(0);
}

}  // namespace

ImageProbe QtImageCodec::Probe(const std::string& path) {
  ImageProbe probe;
  probedPng_.reset();
  OpenPicture open = Open(path, false, probedPng_);
  probe.failure = open.failure;
  probe.kind = open.kind;
  if (probe.failure != ImageFailure::None) return probe;
  const QSize size = PictureSize(open);
  if (!size.isValid() || size.isEmpty()) {
    probe.failure = ImageFailure::Undecodable;
    return probe;
  }
  probe.size = {size.width(), size.height()};
  return probe;
}

ImageFailure QtImageCodec::Convert(const std::string& path, const Rect& region,
                                   const std::string& target, int64_t maxPixels) {
  // Only the walk of the Probe just before is taken, and only once.
  std::optional<PngWalk> walked = std::exchange(probedPng_, std::nullopt);
  OpenPicture open = Open(path, true, walked);
  if (open.failure != ImageFailure::None) return open.failure;
  QImageReader& reader = *open.reader;
  const QSize full = PictureSize(open);
  if (!full.isValid() || full.isEmpty()) return ImageFailure::Undecodable;
  if (static_cast<int64_t>(full.width()) * full.height() > maxPixels) return ImageFailure::TooLarge;

  const Rect clipped{std::max(region.left, 0), std::max(region.top, 0),
                     std::min(region.right, full.width()), std::min(region.bottom, full.height())};
  if (clipped.Width() <= 0 || clipped.Height() <= 0) return ImageFailure::Undecodable;

  const int64_t budget = DecodeBudget(open.file->size());
  if (open.kind == ImageKind::Jpeg) {
    const int d = JpegReduction(clipped, kOutW, kOutH);
    if (d > 1) {
      // The coefficients of a progressive picture are held at full scale, whatever the scale
      // of the output, by each decoder at work at the time; the pieces themselves are small
      // beside them.
      const std::optional<int64_t>& coefficients = open.jpegCoefficients;
      if (!coefficients) return ImageFailure::Undecodable;
      const JpegRegionPlan plan = PlanJpegRegion(full, clipped, d, *coefficients, budget);
      if (plan.atOnce == 0) return ImageFailure::TooMuchMemory;
      open.reader.reset();
      AreaAverager averager(clipped, kOutW, kOutH);
      if (!AverageJpegRegion(path, *open.file, full, clipped, d, plan, averager))
        return ImageFailure::Undecodable;
      open.file.reset();
      return Store(averager.Result(), target);
    }
  }
  if (DecodeCost(open, full) > budget) return ImageFailure::TooMuchMemory;
  const bool reducing = clipped.Width() >= kOutW && clipped.Height() >= kOutH;
  if (reducing && (open.kind == ImageKind::Png || open.kind == ImageKind::Gif)) {
    // Strip by strip into the average: the picture is never held whole. A file the library
    // does not read this way (an interlaced PNG, whose rows come whole only after its last
    // pass) or refuses goes the general way, which decides as it always has.
    AreaAverager averager(clipped, kOutW, kOutH);
    const auto take = [&](const QImage& strip, int top) {
      if (top < clipped.bottom && top + strip.height() > clipped.top)
        averager.Add(strip, 0, top, 1);
    };
    if (open.kind == ImageKind::Png ? ReadPngRows(path, take) : ReadGifRows(path, full, take))
      return Store(averager.Result(), target);
  }
  QImage decoded;
  {
    const ScopedAllocationLimit limit(budget);
    decoded = reader.read();
  }
  open.reader.reset();
  open.withoutText.reset();
  open.file.reset();
  if (decoded.isNull()) return ImageFailure::Undecodable;
  if (decoded.hasAlphaChannel()) {
    // Transparent parts show what lies beneath them in a fresh bitmap: black.
    QImage flat(decoded.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, decoded);
    painter.end();
    decoded = flat;
  } else if (decoded.format() != QImage::Format_RGB32) {
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
  }
  if (reducing) {
    AreaAverager averager(clipped, kOutW, kOutH);
    averager.Add(decoded, 0, 0, 1);
    decoded = QImage();
    return Store(averager.Result(), target);
  }
  // Enlarging: interpolate between the pixels rather than repeat them in blocks.
  const QImage scaled = decoded.copy(clipped.left, clipped.top, clipped.Width(), clipped.Height())
                            .scaled(kOutW, kOutH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  decoded = QImage();
  return Store(scaled, target);
}

}  // namespace vantrel
