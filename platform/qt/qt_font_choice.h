// Between the stored description of a font (face, points, style bits) and the font dialog's.
#pragma once

#include <QFont>

#include "platform/dialogs.h"

namespace vantrel {

// The font the dialog opens on: the face that text in the stored font is drawn with (a face that
// is not installed is drawn in the one the font system puts in its place, and a dialog opened
// on the missing name would fall back to its first face), with the stored size and style.
QFont DialogStartFont(const FontChoice& stored);

// Face, size in points and style bits of a font the dialog returned.
FontChoice ChoiceOf(const QFont& font);

// What an OK hands back: the choice, with each of face, size and style that the user left as the
// dialog opened taken from the stored description, so that a face that is not installed or a
// size of 0 survives an OK that did not change it.
FontChoice AcceptedChoice(const FontChoice& stored, const QFont& start, const QFont& selected);

}  // namespace vantrel
