// Conversions between the plain values of the platform interface and Qt's own: 8-bit text,
// paths, colours and font styles. Pure value work; nothing here touches a widget.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace vantrel {

inline QString FromBytes(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToBytes(const QString& text) {
  return text.toUtf8().toStdString();
}

// Paths go through the file-name encoding, which need not be UTF-8.
inline QString PathFromBytes(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string PathToBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

inline QColor ToQColor(Color c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

inline Color FromQColor(const QColor& c) {
  return MakeColor(c.red(), c.green(), c.blue());
}

// Bold, italic, underline and strike-out from the bits 1, 2, 4 and 8 of a font's attr.
inline void SetFontStyle(QFont& font, int32_t attr) {
  font.setWeight((attr & 1) != 0 ? QFont::Bold : QFont::Normal);
  font.setItalic((attr & 2) != 0);
  font.setUnderline((attr & 4) != 0);
  font.setStrikeOut((attr & 8) != 0);
}

}  // namespace vantrel
