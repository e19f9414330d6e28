// The one QApplication of the Qt test executable, made on first use by whichever test needs it,
// and a look-up of the box a test is driving.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace vantrel::testing {

// Returns the running application, making it when no test has made one yet. Closing the last
// test window must not end anything: the tests run their own nested loops.
//
// The application is never destroyed: Qt's own global objects, some of which are made after it
// (the input devices of the first event), are gone by the time a static would be destroyed at
// exit, and destroying it then crashes. The process ends right after the tests anyway.
inline QApplication& TestApp() {
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  static int argc = 1;
  static char name[] = "vantrel_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* const app = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return *app;
}

// The box on the screen: the modal one, or else any visible dialog (message boxes that block no
// other window are not modal).
inline QWidget* OpenBox() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) return top;
  }
  return nullptr;
}

}  // namespace vantrel::testing
