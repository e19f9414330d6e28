// The pieces of a reduced JPEG's region decoded at the same time: the same means as one piece
// after another, and no more of them at once than the memory budget holds.
#include "platform/qt/jpeg_region.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <string>

#include "platform/qt/area_average.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int64_t kMb = 1024 * 1024;

// Colour that changes at every pixel, so that any piece averaged twice, left out or summed in
// another order shows in the means.
QImage Grain(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      line[x] = qRgb((x * 255 / width + static_cast<int>(seed >> 28)) % 256,
                     (y * 255 / height) % 256, static_cast<int>(seed >> 24));
    }
  }
  return image;
}

class JpegRegionTest : public ::testing::Test {
 protected:
  JpegRegionTest() { testing::TestApp(); }

  std::string Jpeg(const QImage& image, bool progressive) {
    const QString path = dir_.filePath(progressive ? "progressive.jpg" : "baseline.jpg");
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return path.toStdString();
  }

  QTemporaryDir dir_;
};

TEST_F(JpegRegionTest, PiecesDecodedAtOnceGiveTheMeansOfOneAfterAnother) {
  // A region cut inside the picture on all four sides, at widths the output does not divide:
  // five pieces, averaged with weights that are no whole numbers.
  const QSize full(3310, 1913);
  const Rect region{53, 41, 3263, 1650};
  const int reduction = JpegReduction(region, 400, 200);
  ASSERT_EQ(reduction, 8);
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const std::string path = Jpeg(Grain(full.width(), full.height()), progressive);
    const JpegRegionPlan all = PlanJpegRegion(full, region, reduction, 0, 1024 * kMb);
    ASSERT_EQ(all.atOnce, 5);
    QImage results[2];
    for (const int atOnce : {1, 5}) {
      AreaAverager averager(region, 400, 200);
      QBuffer unused;
      JpegRegionPlan plan = all;
      plan.atOnce = atOnce;
      ASSERT_TRUE(AverageJpegRegion(path, unused, full, region, reduction, plan, averager));
      results[atOnce == 5] = averager.Result();
    }
    EXPECT_TRUE(results[0] == results[1]);
  }
}

TEST_F(JpegRegionTest, TheBudgetCountsEveryDecoderAtWorkAtOnce) {
  // A progressive decoder holds the whole picture's coefficients, whichever piece it decodes.
  const QSize full(6000, 4000);
  const Rect region{10, 500, 5990, 3500};
  const struct {
    int64_t coefficients, budget;
    int atOnce;
  } cases[] = {{0, 72 * kMb, 5},
               {20 * kMb, 72 * kMb, 3},
               {30 * kMb, 72 * kMb, 2},
               {60 * kMb, 72 * kMb, 1},
               {72 * kMb, 72 * kMb, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coefficients / kMb);
    const JpegRegionPlan plan = PlanJpegRegion(full, region, 8, c.coefficients, c.budget);
    EXPECT_EQ(plan.atOnce, c.atOnce);
    if (plan.atOnce == 0) continue;
    EXPECT_LE(plan.bytes, c.budget);
    EXPECT_GE(plan.bytes, c.coefficients * plan.atOnce);
    // Each decoder may take its coefficients and its share of what is left, no more.
    EXPECT_GT(plan.decoderBytes, c.coefficients);
    EXPECT_LE(plan.decoderBytes * plan.atOnce, c.budget);
  }
}

}  // namespace
}  // namespace vantrel
