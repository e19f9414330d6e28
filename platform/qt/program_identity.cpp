/*
 * Passes the identity's strings, read as UTF-8, to Qt's static setters, which need no application
 * object to exist yet.
 */
#include "platform/qt/program_identity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

namespace vantrel {

void AnnounceIdentity(const ProgramIdentity& identity) {
  QCoreApplication::setApplicationName(QString::fromUtf8(identity.name));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(identity.version));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(identity.desktopFileName));
}

}  // namespace vantrel
