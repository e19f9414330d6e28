/*
 * Turns a stored font choice into the font a dialog opens with, and the dialog's result back into
 * a choice that keeps each stored value the user left alone.
 */
#include "platform/qt/qt_font_choice.h"

#include <QFontInfo>

#include "platform/qt/qt_conversions.h"

namespace vantrel {

namespace {

constexpr double kDefaultPoints = 8.0;

int32_t StyleBits(const QFont& font) {
  return (font.weight() >= QFont::Bold ? 1 : 0) | (font.italic() ? 2 : 0) |
         (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
}

}  // namespace

QFont DialogStartFont(const FontChoice& stored) {
  QFont drawn(FromBytes(stored.face));
  drawn.setPointSizeF(stored.points > 0 ? stored.points : kDefaultPoints);
  SetFontStyle(drawn, stored.attr);
  QFont start(drawn);
  // Takes the family Qt really matched, which differs from the stored face when that is not
  // installed.
  start.setFamily(QFontInfo(drawn).family());
  return start;
}

FontChoice ChoiceOf(const QFont& font) {
  FontChoice choice;
  choice.face = ToBytes(font.family());
  // A font sized in pixels reports -1 points; 16 pixels become 12 points.
  choice.points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
  choice.attr = StyleBits(font);
  return choice;
}

FontChoice AcceptedChoice(const FontChoice& stored, const QFont& start, const QFont& selected) {
  FontChoice chosen = ChoiceOf(selected);
  const FontChoice opened = ChoiceOf(start);
  // Compares with the opened font: stored points of 0 open as 8 and, left unchanged, return as 0.
  if (chosen.face == opened.face) chosen.face = stored.face;
  if (chosen.points == opened.points) chosen.points = stored.points;
  if (chosen.attr == opened.attr) chosen.attr = stored.attr;
  return chosen;
}

}  // namespace vantrel
