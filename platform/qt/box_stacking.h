// Puts a box or dialog on the screen above the program's main window, with the keyboard focus.
#pragma once

#include <QWidget>

namespace vantrel {

// The program's main window: the active plain top-level window, else the first visible one that
// is not a dialog; nullptr when there is none.
QWidget* MainTopLevel();

// Shows the box as the window manager's transient of the main window, so that it is stacked
// above it (in the main window's topmost band as well), then raises and activates it. The main
// window is not the box's Qt parent: it owns nothing, stays enabled and is not centred on.
// Does not position the box and does not change its modality.
void ShowAboveMainWindow(QWidget& box);

}  // namespace vantrel
