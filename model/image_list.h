// The list of images with indexes -1 to N - 1; entry -1 is the built-in "TextOnly".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace vantrel {

// A text area: left, top, right, bottom in surface pixels or in the 400-wide stored frame.
using Roi = Rect;

constexpr int32_t kRoiReferenceWidth = 400;
constexpr int32_t kRoiReferenceHeight = 200;

struct ImageEntry {
  std::string FileName;
  Roi TextArea;
  friend bool operator==(const ImageEntry&, const ImageEntry&) = default;
};

// Holds the entries only; the list-file routines load and store it. Lookups outside the list
// give an entry with an empty name and the area (0, 0, 0, 0); stores there are dropped.
class ImageList {
 public:
  // False for a list that was never loaded: then not even entry -1 exists.
  bool Loaded() const { return hasBuiltIn_; }
  // N - 1; -1 for an empty or unloaded list.
  int32_t LastIndex() const { return static_cast<int32_t>(images_.size()) - 1; }
  int32_t Count() const { return static_cast<int32_t>(images_.size()); }

  // Clears the list and sets up entry -1 with the given content.
  void Reset(const ImageEntry& builtIn) {
    images_.clear();
    builtIn_ = builtIn;
    hasBuiltIn_ = true;
  }
  // Brings entry -1 into being without clearing (adding to a list that was never loaded).
  void EnsureBuiltIn(const ImageEntry& builtIn) {
    if (!hasBuiltIn_) {
      builtIn_ = builtIn;
      hasBuiltIn_ = true;
    }
  }
  void Append(ImageEntry entry) { images_.push_back(std::move(entry)); }
  void Remove(int32_t index) {
    if (index >= 0 && index < Count()) images_.erase(images_.begin() + index);
  }

  ImageEntry Get(int32_t index) const {
    if (index == -1 && hasBuiltIn_) return builtIn_;
    if (index >= 0 && index < Count()) return images_[static_cast<size_t>(index)];
    return ImageEntry{};
  }
  void SetTextArea(int32_t index, const Roi& area) {
    if (index == -1 && hasBuiltIn_) builtIn_.TextArea = area;
    if (index >= 0 && index < Count()) images_[static_cast<size_t>(index)].TextArea = area;
  }
  const std::vector<ImageEntry>& Images() const { return images_; }

 private:
  ImageEntry builtIn_;
  bool hasBuiltIn_ = false;
  std::vector<ImageEntry> images_;
};

}  // namespace vantrel
