// The scaled pictures the Qt surface draws, and the next one got ready while the program is idle.
#pragma once

#include <QImage>
#include <QSize>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/posix/posix_files.h"
#include "platform/qt/scaled_pictures.h"

namespace vantrel {

// Reads and smooth-scales picture files for the surface and keeps what a slide show comes back
// to: the picture of the last pass, the one scaled before it, and the next one named by Prepare,
// which is scaled once the event loop has been idle for a while. Writes no frame ahead with it:
// the pass that shows it copies it into the surface's buffer, about a millisecond at
// 1920 x 960, where a frame written ahead would hold 7 MB more for as long as the slide show
// runs. Looks at the file on every call, so that a replaced or deleted picture shows at once;
// does not draw.
class PictureSupply {
 public:
  explicit PictureSupply(std::chrono::milliseconds prepareDelay);

  // The picture of path scaled to size as the file is now; a null image when it is missing or
  // does not decode. letGo runs first whenever the picture of the last call is let go for
  // another, so that what holds it can let go of it as well.
  const QImage& Picture(const std::string& path, QSize size, const std::function<void()>& letGo);
  // Names the picture a coming call asks for; the work waits for the idle timer.
  void Prepare(const std::string& path, QSize size);
  // Lets go of the picture named and of every picture but the last one asked for.
  void Forget();

  // The number of files decoded and scaled so far.
  int decodes() const { return decodes_; }
  // Whether a picture named by Prepare still waits for the idle timer.
  bool pending() const { return pending_.has_value(); }
  // The bytes of pixels kept: the scaled pictures.
  size_t bytes() const { return recent_.bytes(); }

 private:
  struct Pending {
    std::string path;
    QSize size;
  };

  // Reads the file of key and scales it to the key's size, counting the decode; a null image
  // when the file does not decode.
  QImage Scaled(const PictureKey& key);
  // Decodes and scales the picture named last unless it is the one shown or is kept already.
  void PreparePending();

  PosixFiles files_;  // finds picture files whose stored names differ in case
  // A file that does not decode is remembered as well, with no picture: the pass runs every
  // second, and the file is only tried again once it, or the size, has changed.
  std::optional<PictureKey> shownKey_;
  QImage shown_;
  ScaledPictures recent_;
  int decodes_ = 0;
  std::optional<Pending> pending_;
  // A prepared picture that did not decode is not tried again until it, or the size, changes.
  std::optional<PictureKey> unpreparable_;
  // Last: it calls into the members above, so it is destroyed before them.
  QTimer timer_;
};

}  // namespace vantrel
