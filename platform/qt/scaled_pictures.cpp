/*
 * Searches a small vector by key, the entry used last at the front. Find and Add put their entry
 * there; Peek leaves the order alone. Add drops from the back, so the order alone decides what
 * goes.
 */
#include "platform/qt/scaled_pictures.h"

#include <algorithm>
#include <utility>

namespace vantrel {

std::optional<QImage> ScaledPictures::Find(const PictureKey& key) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&key](const Entry& entry) { return entry.key == key; });
  if (found == entries_.end()) return std::nullopt;
  // Entries A B C with C found become C A B: the others keep their order.
  std::rotate(entries_.begin(), found, found + 1);
  return entries_.front().picture;
}

std::optional<QImage> ScaledPictures::Peek(const PictureKey& key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&key](const Entry& entry) { return entry.key == key; });
  if (found == entries_.end()) return std::nullopt;
  return found->picture;
}

void ScaledPictures::Add(PictureKey key, QImage picture) {
  // Removing an equal key first keeps each key in the vector at most once.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&key](const Entry& entry) { return entry.key == key; }),
                 entries_.end());
  entries_.insert(entries_.begin(), Entry{std::move(key), std::move(picture)});
  // The new entry stays even when it alone exceeds maxBytes_.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes() > maxBytes_))
    entries_.pop_back();
}

void ScaledPictures::KeepOnly(const std::optional<PictureKey>& key) {
  // Without a key the first test is true, so *key is not read.
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [&key](const Entry& entry) { return !key || !(entry.key == *key); }),
      entries_.end());
}

size_t ScaledPictures::bytes() const {
  size_t total = 0;
  for (const Entry& entry : entries_)
    total += static_cast<size_t>(entry.picture.sizeInBytes());
  return total;
}

}  // namespace vantrel
