// vantrel_draw_icon <outdir>
//
// Draws the window icon "ringer", a golden hand bell, into <outdir>/ringer-256.png, -128, -64,
// -48, -32, -24 and -16. The pictures are committed under resources/ringer/; the four smallest
// are compiled in as Qt resources for the window, and all of them are installed as the desktop
// icon beside the scalable ringer.svg, which follows the same drawing. This tool is run by hand
// when the drawing changes, never as part of the build.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>
#include <cstdio>

namespace {

// The drawing is made in a 48 x 48 design square and scaled to the target size. Outline widths
// are given in device pixels so that the small sizes keep a crisp, readable edge.
QImage DrawBell(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double unit = size / 48.0;
  p.scale(unit, unit);
  const bool small = size <= 24;
  const double outline = (small ? 1.0 : 1.4) / unit;  // in design units
  const QColor ink(0x5A, 0x3A, 0x08);

  // Sound lines either side of the bell, only where there is room for them.
  if (!small) {
    QPen wave(QColor(0xE0, 0x6A, 0x1A), 2.2 / unit * (size >= 48 ? 1.0 : 0.8));
    wave.setCapStyle(Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(1, 12, 12, 18), 110 * 16, 140 * 16);
    p.drawArc(QRectF(35, 12, 12, 18), -70 * 16, 140 * 16);
  }

  // The hanging loop on top.
  p.setPen(QPen(ink, outline * 1.2));
  p.setBrush(QColor(0xC8, 0x8A, 0x1E));
  p.drawEllipse(QRectF(20.5, 3, 7, 7));

  // The clapper, peeking out below the rim.
  p.setBrush(QColor(0x8A, 0x5A, 0x14));
  p.drawEllipse(QRectF(19.5, 35.5, 9, 9));

  // The body: a dome that flares out to a wide lip.
  QPainterPath body;
  body.moveTo(24, 7.5);
  body.cubicTo(32.5, 7.5, 34.5, 14, 34.5, 21);
  body.cubicTo(34.5, 28, 36, 32, 41, 35);
  body.quadTo(42.5, 36.5, 40.5, 38.5);
  body.lineTo(7.5, 38.5);
  body.quadTo(5.5, 36.5, 7, 35);
  body.cubicTo(12, 32, 13.5, 28, 13.5, 21);
  body.cubicTo(13.5, 14, 15.5, 7.5, 24, 7.5);
  body.closeSubpath();
  QLinearGradient metal(8, 0, 40, 0);
  metal.setColorAt(0.0, QColor(0xC9, 0x86, 0x0E));
  metal.setColorAt(0.35, QColor(0xFF, 0xE0, 0x6A));
  metal.setColorAt(0.55, QColor(0xF7, 0xC2, 0x2E));
  metal.setColorAt(1.0, QColor(0xB0, 0x6C, 0x08));
  p.setPen(QPen(ink, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(metal);
  p.drawPath(body);

  // A band across the lip and a highlight on the dome give the metal its shape; at 16 pixels
  // they would only smear the outline.
  if (size > 16) {
    p.setPen(QPen(QColor(0x9A, 0x5E, 0x0A), outline));
    p.drawLine(QPointF(9, 35), QPointF(39, 35));
    QRadialGradient shine(QPointF(19.5, 16), 6);
    shine.setColorAt(0, QColor(255, 255, 240, 220));
    shine.setColorAt(1, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QRectF(15, 10, 9, 13));
  }
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <outdir>\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  int status = 0;
  for (int size : {256, 128, 64, 48, 32, 24, 16}) {
    const QString path = dir + QStringLiteral("/ringer-%1.png").arg(size);
    if (!DrawBell(size).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      status = 1;
    }
  }
  return status;
}
