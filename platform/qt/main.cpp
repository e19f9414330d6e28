#include <QApplication>

#include "app/lifecycle.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vantrel::QtPlatform platform;
  return vantrel::AppMain(platform.platform());
}
