/*
 * Picks a main window from the application's top-level widgets and ties a box to its native window
 * before showing it.
 */
#include "platform/qt/box_stacking.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace vantrel {

namespace {

bool IsMainCandidate(const QWidget* top) {
  // Popups and tool windows have other window types; the cast also drops a dialog given the plain
  // window type.
  return top->isVisible() && top->windowType() == Qt::Window &&
         qobject_cast<const QDialog*>(top) == nullptr;
}

}  // namespace

QWidget* MainTopLevel() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && IsMainCandidate(active)) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (IsMainCandidate(top)) return top;
  }
  return nullptr;
}

void ShowAboveMainWindow(QWidget& box) {
  QWidget* main = MainTopLevel();
  // The box may itself be the window found, and must not become its own parent.
  if (main != nullptr && main != &box) {
    // The native window must exist to carry the hint before it is mapped.
    box.winId();
    if (QWindow* handle = box.windowHandle()) handle->setTransientParent(main->windowHandle());
  }
  box.show();
  box.raise();
  box.activateWindow();
}

}  // namespace vantrel
