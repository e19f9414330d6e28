#include "platform/qt/picture_supply.h"

#include <sys/stat.h>

#include <QImageReader>
#include <utility>

#include "platform/qt/qt_conversions.h"

namespace vantrel {
namespace {

// Scaled pictures kept: the one shown and the next one of a slide show. Two pictures of a
// 1920 x 960 window fit; a much larger window keeps fewer, at least the one it shows.
constexpr size_t kRecentPictures = 2;
constexpr size_t kRecentPictureBytes = size_t{48} << 20;

// What identifies file scaled to size, from what the file system says of it now; none when it
// cannot be looked at (it is missing, say).
std::optional<PictureKey> KeyOf(const std::string& file, QSize size) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return PictureKey{file,
                    info.st_dev,
                    info.st_ino,
                    info.st_size,
                    int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
                    size.width(),
                    size.height()};
}

}  // namespace

PictureSupply::PictureSupply(std::chrono::milliseconds prepareDelay)
    : recent_(kRecentPictures, kRecentPictureBytes) {
  timer_.setSingleShot(true);
  timer_.setInterval(prepareDelay);
  QObject::connect(&timer_, &QTimer::timeout, [this] { PreparePending(); });
}

const QImage& PictureSupply::Picture(const std::string& path, QSize size,
                                     const std::function<void()>& letGo) {
  // The list keeps its names in lower case, so the file on disk may differ in case.
  std::optional<PictureKey> key = KeyOf(files_.Resolve(path), size);
  if (!key) {
    if (shownKey_) letGo();
    shownKey_.reset();
    shown_ = QImage();
    return shown_;
  }
  if (!shownKey_ || !(*shownKey_ == *key)) {
    if (shownKey_) letGo();
    shownKey_ = std::move(key);
    if (std::optional<QImage> recent = recent_.Find(*shownKey_)) {
      shown_ = std::move(*recent);
    } else {
      // The old picture goes before the new one is decoded, not after.
      shown_ = QImage();
      shown_ = Scaled(*shownKey_);
      if (!shown_.isNull()) recent_.Add(*shownKey_, shown_);
    }
  }
  return shown_;
}

QImage PictureSupply::Scaled(const PictureKey& key) {
  QImageReader reader(PathFromBytes(key.path));
  reader.setAutoTransform(false);
  QImage picture = reader.read();
  ++decodes_;
  if (picture.isNull()) return picture;
  // Smooth scaling is most of the work at a large window; decoding a stored picture is a
  // twentieth of it.
  return picture.convertToFormat(QImage::Format_RGB32)
      .scaled(key.width, key.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PictureSupply::Prepare(const std::string& path, QSize size) {
  pending_ = Pending{path, size};
  // Started again by each hint, so that the work comes after the paint of the latest pass.
  timer_.start();
}

void PictureSupply::PreparePending() {
  if (!pending_) return;
  const Pending pending = *std::exchange(pending_, std::nullopt);
  std::optional<PictureKey> key = KeyOf(files_.Resolve(pending.path), pending.size);
  // Looked at again when the pass draws it: a file changed in between has another key.
  if (!key || (shownKey_ && *shownKey_ == *key) || (unpreparable_ && *unpreparable_ == *key)) {
    return;
  }
  if (recent_.Peek(*key)) return;
  QImage picture = Scaled(*key);
  if (picture.isNull()) {
    unpreparable_ = std::move(key);
    return;
  }
  recent_.Add(std::move(*key), std::move(picture));
}

void PictureSupply::Forget() {
  pending_.reset();
  timer_.stop();
  recent_.KeepOnly(shownKey_);
}

}  // namespace vantrel
