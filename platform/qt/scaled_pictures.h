// The scaled pictures shown last, kept so that a slide show over a few pictures scales each once.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The identity of a scaled picture: which file in which state, at which size.
struct PictureKey {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t bytes = 0;
  int64_t modifiedNs = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

// A few scaled pictures, the most recently used first, within a number of entries and a number
// of pixel bytes; the newest is kept whatever its size. Pictures are shared with the caller, not
// copied. Does not read or scale files, and does not look at the disk: a changed file has
// another key, and its old entry ages out.
class ScaledPictures {
 public:
  ScaledPictures(size_t maxEntries, size_t maxBytes)
      : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // The picture stored under key, which becomes the most recently used; none when not held.
  std::optional<QImage> Find(const PictureKey& key);
  // The picture stored under key, leaving the order of use as it is; none when not held.
  std::optional<QImage> Peek(const PictureKey& key) const;
  // Stores picture as the most recently used, letting go of the oldest beyond the limits.
  void Add(PictureKey key, QImage picture);
  // Lets go of every picture but the one stored under key (of all of them without a key).
  void KeepOnly(const std::optional<PictureKey>& key);
  size_t size() const { return entries_.size(); }
  // The bytes of pixels held.
  size_t bytes() const;

 private:
  struct Entry {
    PictureKey key;
    QImage picture;
  };
  size_t maxEntries_;
  size_t maxBytes_;
  std::vector<Entry> entries_;  // most recently used first
};

}  // namespace vantrel
