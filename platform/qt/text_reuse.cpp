/*
 * Shapes a line of text into glyphs placed relative to its baseline, and finds the area where two
 * such lines can differ. PlaceGlyphs gives each glyph a padded pixel box. DifferingReach skips the
 * leading glyphs both lines share and unites the boxes of the rest, moved to the stored baseline.
 */
#include "platform/qt/text_reuse.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace vantrel {
namespace {

// Beyond a glyph's outline the smoothed edge reaches into the next pixel; two more leave no
// doubt about rounding of the outline's box.
constexpr int kReachMargin = 3;

}  // namespace

std::vector<PlacedGlyph> PlaceGlyphs(const QFont& font, const QString& text, QPaintDevice& device) {
  std::vector<PlacedGlyph> glyphs;
  QTextLayout layout(text, font, &device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
  if (!line.isValid()) return glyphs;
  const qreal ascent = line.ascent();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      // Layout positions count from the line's top; less the ascent they count from the baseline,
      // so with an ascent of 12 a glyph at y 12 gets y 0.
      const QPointF origin = positions[i] - QPointF(0, ascent);
      const QRectF outline = raw.boundingRect(indexes[i]).translated(origin);
      glyphs.push_back(PlacedGlyph{raw, indexes[i], origin,
                                   outline.toAlignedRect().adjusted(-kReachMargin, -kReachMargin,
                                                                    kReachMargin, kReachMargin)});
    }
  }
  return glyphs;
}

std::optional<QRect> PrintedText::DifferingReach(const std::vector<PlacedGlyph>& other) const {
  size_t same = 0;
  while (same < glyphs.size() && same < other.size() && glyphs[same] == other[same])
    ++same;
  std::optional<QRect> reach;
  const auto add = [&reach, this](const std::vector<PlacedGlyph>& line, size_t from) {
    for (size_t i = from; i < line.size(); ++i) {
      const QRect glyph = line[i].reach.translated(baseline);
      reach = reach ? *reach | glyph : glyph;
    }
  };
  // Both tails count, since old glyphs must go and new ones appear: with one glyph per letter,
  // "abc" against "abd" gives same = 2 and a box around c and d.
  add(glyphs, same);
  add(other, same);
  return reach;
}

}  // namespace vantrel
