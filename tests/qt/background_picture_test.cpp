// The background picture on the Qt surface: scaled to the size the core asks for and cut off
// at the right and bottom edges.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "platform/qt/qt_surface.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 50;

// Red, with a blue last column and row: at one pixel more each way than the surface and drawn
// 1:1, none of the blue may show.
std::string RedWithBlueEdges(const QTemporaryDir& folder) {
  QImage image(kWidth + 1, kHeight + 1, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 0));
  for (int y = 0; y <= kHeight; ++y)
    image.setPixel(kWidth, y, qRgb(0, 0, 255));
  for (int x = 0; x <= kWidth; ++x)
    image.setPixel(x, kHeight, qRgb(0, 0, 255));
  const QString path = folder.filePath("edges.bmp");
  image.save(path, "BMP");
  return path.toStdString();
}

TEST(QtBackgroundPicture, CoversTheSurfaceAsThePictureFromTheCornerDoes) {
  testing::TestApp();
  QTemporaryDir folder;
  const std::string path = RedWithBlueEdges(folder);
  QWidget parent;
  QtSurface background(&parent);
  QtSurface placed(&parent);
  for (QtSurface* surface : {&background, &placed})
    surface->SetBounds(0, 0, kWidth, kHeight);

  ASSERT_TRUE(background.DrawBackgroundPicture(path, {kWidth + 1, kHeight + 1}));
  ASSERT_TRUE(placed.DrawImageFile(path, 0, 0, kWidth, kHeight));
  EXPECT_EQ(background.buffer(), placed.buffer());
  EXPECT_EQ(background.buffer().pixel(kWidth - 1, kHeight - 1) & 0xFFFFFF, 0xFF0000u);

  EXPECT_FALSE(background.DrawBackgroundPicture(path, {0, kHeight})) << "no width";
  EXPECT_FALSE(background.DrawBackgroundPicture(folder.filePath("missing.bmp").toStdString(),
                                                {kWidth + 1, kHeight + 1}));
}

}  // namespace
}  // namespace vantrel
