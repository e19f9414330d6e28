// Lines printed one after another at the same place, each checked against the same line drawn
// on a fresh surface: taking over the pixels of the line before must leave every pixel as
// drawing the whole line does.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/qt_surface.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 320;

enum class Layer { kFill, kPicture, kGradient };

// One way of covering the surface and printing a line on it.
struct Pass {
  Layer layer;
  FontDesc font;
  std::optional<Color> background;  // the opaque text cell, or none
  Color text;
  std::string picture;
};

void Draw(QtSurface& surface, const Pass& pass, const std::string& line, FontId font) {
  switch (pass.layer) {
    case Layer::kFill:
      surface.SetBackground(0x204060);
      surface.Clear();
      break;
    case Layer::kPicture:
      surface.DrawBackgroundPicture(pass.picture, {kWidth + 1, kHeight + 1});
      break;
    case Layer::kGradient: {
      std::vector<Color> columns;
      for (int x = 0; x < kWidth; ++x)
        columns.push_back(static_cast<Color>((x * 255 / kWidth) << 8 | 0x30));
      surface.FillColumns(columns);
      break;
    }
  }
  surface.SetBackground(pass.background);
  surface.SetTextColor(pass.text);
  surface.SelectFont(font);
  const Size size = surface.TextSize(line);
  surface.SetPosition((kWidth - size.width) / 2, (kHeight - size.height) / 2);
  surface.Print(line);
}

class TextReuse : public ::testing::TestWithParam<Layer> {
 protected:
  TextReuse() { testing::TestApp(); }

  std::string Picture() {
    QImage image(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    }
    const QString path = folder_.filePath("picture.bmp");
    EXPECT_TRUE(image.save(path, "BMP"));
    return path.toStdString();
  }

  // Prints the lines one after another on one surface; each must match a fresh surface.
  void Lines(const Pass& pass, const std::vector<std::string>& lines) {
    QWidget parent;
    QtSurface surface(&parent);
    surface.SetBounds(0, 0, kWidth, kHeight);
    const FontId font = surface.MakeFont(pass.font);
    for (const std::string& line : lines) {
      Draw(surface, pass, line, font);
      surface.Redraw();
      QWidget freshParent;
      QtSurface fresh(&freshParent);
      fresh.SetBounds(0, 0, kWidth, kHeight);
      Draw(fresh, pass, line, fresh.MakeFont(pass.font));
      ASSERT_EQ(surface.buffer(), fresh.buffer()) << line;
    }
    reused_ += surface.linesReused();
  }

  QTemporaryDir folder_;
  int reused_ = 0;
};

TEST_P(TextReuse, EachLineIsWhatDrawingItWholeGives) {
  const std::string picture = Picture();
  // Digits that count, lines that grow and shrink or begin differently, the same line again,
  // and glyphs that reach out of their cell.
  const std::vector<std::string> counting = {"10:01", "10:00", "9:59", "9:58",  "9:50", "9:49",
                                             "9:49",  "-0:01", "0:00", "59:59", "59:58"};
  const std::vector<std::string> reaching = {"fjf:Äy", "fjf:Äg", "fjf:", "fjf:ÄÅ", "Wj:ÄÅ"};
  const std::vector<Pass> passes = {
      {GetParam(), {"DejaVu Sans", 120, 0}, 0x000000, 0xFFFFFF, picture},
      {GetParam(), {"DejaVu Sans", 120, 0}, std::nullopt, 0x00FFFF, picture},
      {GetParam(), {"DejaVu Serif", 90, 2}, std::nullopt, 0xFFFF00, picture},  // italic
      {GetParam(), {"Liberation Mono", 60, 1}, 0x102030, 0x80FF80, picture},   // bold
      {GetParam(), {"DejaVu Sans", 100, 4}, std::nullopt, 0xFFFFFF, picture},  // underlined
      // Small sizes, whose glyphs are drawn from Qt's glyph cache rather than as outlines.
      {GetParam(), {"DejaVu Sans", 9, 0}, std::nullopt, 0xFFFFFF, picture},
      {GetParam(), {"DejaVu Serif", 20, 2}, 0x000000, 0xFFFF00, picture},
  };
  for (const Pass& pass : passes) {
    Lines(pass, counting);
    Lines(pass, reaching);
  }
  EXPECT_GT(reused_, 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, TextReuse,
                         ::testing::Values(Layer::kFill, Layer::kPicture, Layer::kGradient),
                         [](const ::testing::TestParamInfo<Layer>& param) {
                           switch (param.param) {
                             case Layer::kFill:
                               return std::string("Fill");
                             case Layer::kPicture:
                               return std::string("Picture");
                             case Layer::kGradient:
                               return std::string("Gradient");
                           }
                           return std::string("Other");
                         });

}  // namespace
}  // namespace vantrel
