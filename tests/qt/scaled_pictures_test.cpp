#include "platform/qt/scaled_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vantrel {
namespace {

PictureKey Key(const std::string& path) {
  PictureKey key;
  key.path = path;
  key.width = 10;
  key.height = 10;
  return key;
}

QImage Picture(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

TEST(ScaledPicturesTest, KeepsTheMostRecentlyUsedWithinItsCountAndBytes) {
  // Room for two 10 x 10 pictures by count, and 1000 bytes.
  ScaledPictures recent(2, 1000);
  const QImage small = Picture(10);  // 400 bytes
  recent.Add(Key("a"), small);
  recent.Add(Key("b"), Picture(10));
  // The picture is shared, not copied.
  EXPECT_EQ(recent.Find(Key("a"))->cacheKey(), small.cacheKey());
  // "a" was used last, so "c" takes the place of "b".
  recent.Add(Key("c"), Picture(10));
  EXPECT_TRUE(recent.Find(Key("a")));
  EXPECT_FALSE(recent.Find(Key("b")));
  EXPECT_EQ(recent.size(), 2u);

  // Another state of the file is another key.
  PictureKey changed = Key("a");
  changed.modifiedNs = 1;
  EXPECT_FALSE(recent.Find(changed));

  // Beyond the bytes, older ones go; the newest stays whatever its size.
  recent.Add(Key("big"), Picture(20));  // 1600 bytes
  EXPECT_EQ(recent.size(), 1u);
  EXPECT_TRUE(recent.Find(Key("big")));
  EXPECT_EQ(recent.bytes(), 1600u);

  // Storing a key again replaces its picture.
  recent.Add(Key("big"), Picture(10));
  EXPECT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent.bytes(), 400u);
}

}  // namespace
}  // namespace vantrel
