#include "platform/qt/qt_surface.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "platform/messages.h"
#include "platform/qt/qt_catalog.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_input_codes.h"

namespace vantrel {
namespace {

// 96 dots per inch in dots per metre: fonts are sized against the buffer at this resolution,
// whatever the screen reports, so the fitted font sizes do not change from screen to screen.
constexpr int kDotsPerMeter96 = 3780;

// Not zero: Qt runs a timer of no delay ahead of the paint a pass asks for, which would hold
// the new picture back by the time the next one takes to scale. A frame at 60 Hz later the
// paint is done even where the screen paces it, and the next step is a second away.
constexpr std::chrono::milliseconds kPrepareDelay{20};

// Lines whose pixels are kept for the next pass: the timer text and the time of day, and one
// more for a line that moved.
constexpr size_t kPrintedLines = 3;

const QColor kWindowColor = Qt::white;
const QColor kWindowTextColor = Qt::black;

QImage MakeBuffer(int32_t width, int32_t height) {
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter96);
  image.setDotsPerMeterY(kDotsPerMeter96);
  image.fill(kWindowColor);
  return image;
}

// A 1x1 image with the buffer's resolution: text is measured against it, so measuring works
// even while the buffer is empty (a minimised window).
const QImage& MetricsDevice() {
  static const QImage device = MakeBuffer(1, 1);
  return device;
}

// Every other pixel of the outline of rect (right and bottom exclusive), chosen by the parity of
// x + y so that overlapping outlines agree on which pixels they touch.
std::vector<QPoint> DottedOutline(const Rect& rect) {
  std::vector<QPoint> points;
  const int32_t right = rect.right - 1;
  const int32_t bottom = rect.bottom - 1;
  if (right < rect.left || bottom < rect.top) return points;
  auto add = [&points](int32_t x, int32_t y) {
    if (((x + y) & 1) == 0) points.emplace_back(x, y);
  };
  for (int32_t x = rect.left; x <= right; ++x) {
    add(x, rect.top);
    if (bottom != rect.top) add(x, bottom);
  }
  for (int32_t y = rect.top + 1; y < bottom; ++y) {
    add(rect.left, y);
    if (right != rect.left) add(right, y);
  }
  return points;
}

// The size of the target from (x1, y1) to (x2, y2), both included; none when it has no pixels
// or a side does not fit an int.
std::optional<QSize> TargetSize(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t width = int64_t{x2} - x1 + 1;
  const int64_t height = int64_t{y2} - y1 + 1;
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int32_t>::max() ||
      height > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Copies rect (in the coordinates of the buffer) from one image to another, each image placed
// with its top-left corner at its origin in the buffer.
void CopyPixels(const QImage& from, QPoint fromOrigin, QImage& to, QPoint toOrigin,
                const QRect& rect) {
  const QRect area = rect & QRect(fromOrigin, from.size()) & QRect(toOrigin, to.size());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memcpy(
        reinterpret_cast<QRgb*>(to.scanLine(y - toOrigin.y())) + (area.left() - toOrigin.x()),
        reinterpret_cast<const QRgb*>(from.constScanLine(y - fromOrigin.y())) +
            (area.left() - fromOrigin.x()),
        static_cast<size_t>(area.width()) * sizeof(QRgb));
  }
}

// The pixels of an RGB32 image: its rows are whole pixels long, with nothing between them.
const uint32_t* PixelsOf(const QImage& image) {
  return reinterpret_cast<const uint32_t*>(image.constBits());
}

Size SizeOf(const QImage& image) {
  return Size{image.width(), image.height()};
}

Rect RectOf(const QRect& rect) {
  return Rect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// The rows of an RGB32 image, to be written; Qt makes the image's data its own first if it is
// shared, as writing a row of it would.
PixelRows RowsOf(QImage& image) {
  return PixelRows{reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4,
                   image.width(), image.height()};
}

// A picture for a layer: its rows, read from a copy that shares (not copies) its pixels and
// that the layer holds for as long as it may read them.
BackgroundLayer::SharedPicture SharedPictureOf(const QImage& picture) {
  auto owner = std::make_shared<const QImage>(picture);
  const ConstPixelRows rows{reinterpret_cast<const uint32_t*>(owner->constBits()),
                            owner->bytesPerLine() / 4, owner->width(), owner->height()};
  return BackgroundLayer::SharedPicture{rows, static_cast<uint64_t>(owner->cacheKey()),
                                        std::move(owner)};
}

QRect QRectOf(const Rect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Draws those of a line's glyphs that may reach into clip. Glyphs are filled as outlines at the
// sizes this is for, and an outline that stays out of the clip leaves no pixel in it, so the
// pixels inside the clip are those of the whole line: the others need not be drawn at all.
void DrawGlyphsWithin(QPainter& painter, const std::vector<PlacedGlyph>& glyphs, QPoint baseline,
                      const QRect& clip) {
  size_t i = 0;
  while (i < glyphs.size()) {
    QList<quint32> indexes;
    QList<QPointF> positions;
    const QRawFont& font = glyphs[i].font;
    for (; i < glyphs.size() && glyphs[i].font == font; ++i) {
      if (!glyphs[i].reach.translated(baseline).intersects(clip)) continue;
      indexes.append(glyphs[i].index);
      positions.append(glyphs[i].origin);
    }
    if (indexes.isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(baseline, run);
  }
}

// Calls plot for each pixel of the stepped (Bresenham) line from (x1, y1) up to, but not
// including, (x2, y2), as the desktop's line leaves its end point out.
template <typename Plot>
void StepLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Plot plot) {
  int64_t x = x1;
  int64_t y = y1;
  const int64_t dx = std::llabs(int64_t{x2} - x1);
  const int64_t dy = -std::llabs(int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int64_t error = dx + dy;
  while (x != x2 || y != y2) {
    plot(x, y);
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// Where a line is drawn again: the box, and the glyphs of the whole line.
struct LineClip {
  QRect rect;
  const std::vector<PlacedGlyph>& glyphs;
};

// Where a line of text goes: exactly the box that TextSize reports as its cell, and every pixel
// it may touch. Glyphs may reach out of the cell (italics, accents); their boxes and a margin
// for the smoothed edges hold every pixel the text touches.
PlacedLine PlaceLine(QString text, const QFontMetrics& metrics, QPoint position,
                     const QRect& bounds) {
  const QRect cell(position, QSize(metrics.horizontalAdvance(text), metrics.height()));
  const QPoint baseline(position.x(), position.y() + metrics.ascent());
  const QRect box =
      (cell | metrics.boundingRect(text).translated(baseline).adjusted(-2, -2, 2, 2)) & bounds;
  return PlacedLine{std::move(text), cell, baseline, box};
}

// Draws a line on its cell, filled first when fill is given; with a clip, only the glyphs that
// reach into it, which inside the clip leaves every pixel as drawing the whole line would.
void DrawLine(QPainter& painter, const PlacedLine& placed, const QColor& color,
              const std::optional<QColor>& fill, const std::optional<LineClip>& clip = {}) {
  if (clip) painter.setClipRect(clip->rect);
  if (fill) painter.fillRect(placed.cell, *fill);
  painter.setPen(color);
  if (clip) {
    DrawGlyphsWithin(painter, clip->glyphs, placed.baseline, clip->rect);
  } else {
    painter.drawText(placed.baseline, placed.text);
  }
}

}  // namespace

SurfaceWidget::SurfaceWidget(QtSurface& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // The buffer covers every pixel, so Qt need not clear the widget before painting it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(QString::fromStdString(QtCatalog::Translate(T_("Vantrel timer"))));
  // The wheel reaches the surface because it holds the focus of the window.
  setFocusPolicy(Qt::StrongFocus);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  owner_.Paint(*this, event->region());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
  owner_.FitBuffer(event->size().width(), event->size().height());
}

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
  owner_.Wheel(*event);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  event->ignore();
}
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->ignore();
}
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  event->ignore();
}
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  event->ignore();
}
void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
}

QtSurface::QtSurface(QWidget* parent) : QtSurface(parent, kPrepareDelay) {}

QtSurface::QtSurface(QWidget* parent, std::chrono::milliseconds prepareDelay)
    : widget_(new SurfaceWidget(*this, parent)),
      buffer_(MakeBuffer(0, 0)),
      textColor_(kWindowTextColor),
      proc_([](uint32_t, uintptr_t, intptr_t) { return 0; }),
      pictures_(prepareDelay) {
  FitBuffer(widget_->width(), widget_->height());
}

QtSurface::~QtSurface() {
  // The widget refers back to this object; when the parent has not deleted it yet, it goes now.
  delete widget_.data();
}

void QtSurface::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t w = std::max(width, 0);
  const int32_t h = std::max(height, 0);
  if (widget_) widget_->setGeometry(x, y, w, h);
  FitBuffer(w, h);
}

Size QtSurface::ClientSize() const {
  return Size{buffer_.width(), buffer_.height()};
}

WindowProc QtSurface::ReplaceProcedure(WindowProc proc) {
  return std::exchange(proc_, proc);
}

void QtSurface::SetTextColor(std::optional<Color> color) {
  textColor_ = color ? ToQColor(*color) : kWindowTextColor;
}

void QtSurface::SetBackground(std::optional<Color> color) {
  background_ = color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
}

const QImage& QtSurface::buffer() {
  Settle();
  return buffer_;
}

void QtSurface::LinesChanging(const RectSet& area) {
  for (PrintedText& printed : printed_) {
    if (!printed.inBuffer || !area.Intersects(RectOf(printed.box))) continue;
    for (const Rect& rect : printed.fresh.Rects())
      CopyPixels(buffer_, QPoint(0, 0), printed.pixels, printed.box.topLeft(), QRectOf(rect));
    printed.fresh = RectSet();
    printed.inBuffer = false;
  }
}

void QtSurface::FillLayer(const RectSet& due) {
  if (due.Empty()) return;
  const PixelRows rows = RowsOf(buffer_);
  for (const Rect& rect : due.Rects())
    book_.Layer()->Fill(rows, rect);
}

void QtSurface::Settle() {
  const RectSet due = book_.Settle();
  LinesChanging(due);
  FillLayer(due);
}

void QtSurface::Touch(const QRect& rect) {
  const RectSet area(RectOf(rect & buffer_.rect()));
  if (area.Empty()) return;
  const RectSet due = book_.Drawing(area);
  LinesChanging(area);
  FillLayer(due);
}

void QtSurface::DropLayer() {
  Settle();
  book_.DropLayer();
}

template <typename Draw>
void QtSurface::Cover(BackgroundLayer layer, Draw draw) {
  // The same layer again: what was drawn over it is taken away when the buffer is next looked at
  // or drawn on there, unless a line finds its pixels.
  if (!book_.Cover(std::move(layer))) return;
  LinesChanging(RectSet(RectOf(buffer_.rect())));
  draw();
}

void QtSurface::Clear() {
  if (!background_ || buffer_.isNull()) return;
  // QImage::fill stores an RGB32 colour with its alpha byte set, which is what rgb() gives.
  const QRgb rgb = background_->rgb();
  Cover(BackgroundLayer::Solid(SizeOf(buffer_), rgb), [this, rgb] { buffer_.fill(rgb); });
}

bool QtSurface::DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2) {
  const std::optional<QSize> size = TargetSize(x1, y1, x2, y2);
  return size && DrawPicture(path, QPoint(x1, y1), *size);
}

bool QtSurface::DrawBackgroundPicture(const std::string& path, Size scaled) {
  if (scaled.width <= 0 || scaled.height <= 0) return false;
  return DrawPicture(path, QPoint(0, 0), QSize(scaled.width, scaled.height));
}

bool QtSurface::DrawPicture(const std::string& path, QPoint origin, QSize size) {
  // A layer of the old picture would keep its pixels alive beside the new one.
  const QImage& picture = pictures_.Picture(path, size, [this] { DropLayer(); });
  if (picture.isNull()) return false;
  // A buffer of no size (a minimised window) has no pixel the picture could leave uncovered.
  if (buffer_.isNull()) return true;
  const QRect target(origin, picture.size());
  if (target.contains(buffer_.rect()) && picture.format() == QImage::Format_RGB32) {
    // Opaque pixels of the buffer's own format: drawing them is copying them.
    const BackgroundLayer layer = BackgroundLayer::Picture(
        SizeOf(buffer_), SharedPictureOf(picture), Point{target.left(), target.top()});
    Cover(layer, [this, &layer] { layer.Fill(RowsOf(buffer_), RectOf(buffer_.rect())); });
    return true;
  }
  Touch(target);
  QPainter painter(&buffer_);
  painter.drawImage(origin, picture);
  return true;
}

void QtSurface::PreparePicture(const std::string& path, Size scaled) {
  if (scaled.width <= 0 || scaled.height <= 0) return;
  pictures_.Prepare(path, QSize(scaled.width, scaled.height));
}

void QtSurface::ForgetPreparedPicture() {
  pictures_.Forget();
}

void QtSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
  // Drawn pixel by pixel (Bresenham) so that the end point is left out exactly as the desktop's
  // line does. Straight lines take a shortcut that paints the same pixels.
  if (buffer_.isNull()) return;
  const QRgb rgb = ToQColor(color).rgb();
  if (x1 == x2 || y1 == y2) {
    StraightLine(x1, y1, x2, y2, rgb);
    return;
  }
  Touch(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
              QPoint(std::max(x1, x2), std::max(y1, y2))));
  const int32_t w = buffer_.width();
  const int32_t h = buffer_.height();
  StepLine(x1, y1, x2, y2, [&](int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      reinterpret_cast<QRgb*>(buffer_.scanLine(static_cast<int>(y)))[x] = rgb;
    }
  });
}

void QtSurface::StraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb rgb) {
  // The run covers the same pixels as the stepped line: from the start point up to,
  // but not including, the end point, clipped to the buffer.
  const bool vertical = x1 == x2;
  const int64_t along = vertical ? y1 : x1;
  const int64_t to = vertical ? y2 : x2;
  const int64_t across = vertical ? x1 : y1;
  const int64_t length = vertical ? buffer_.height() : buffer_.width();
  const int64_t breadth = vertical ? buffer_.width() : buffer_.height();
  if (along == to || across < 0 || across >= breadth) return;
  // The painted run is [along, to) going forwards or (to, along] going backwards.
  const int64_t first = std::max<int64_t>(along < to ? along : to + 1, 0);
  const int64_t last = std::min<int64_t>(along < to ? to - 1 : along, length - 1);
  if (first > last) return;
  if (vertical) {
    Touch(QRect(static_cast<int>(across), static_cast<int>(first), 1,
                static_cast<int>(last - first + 1)));
    for (int64_t y = first; y <= last; ++y)
      reinterpret_cast<QRgb*>(buffer_.scanLine(static_cast<int>(y)))[across] = rgb;
  } else {
    Touch(QRect(static_cast<int>(first), static_cast<int>(across),
                static_cast<int>(last - first + 1), 1));
    QRgb* row = reinterpret_cast<QRgb*>(buffer_.scanLine(static_cast<int>(across)));
    std::fill(row + first, row + last + 1, rgb);
  }
}

void QtSurface::FillColumns(std::span<const Color> colours) {
  const int32_t width = buffer_.width();
  const auto count = static_cast<int32_t>(std::min(colours.size(), static_cast<size_t>(width)));
  if (buffer_.isNull() || count == 0) return;
  std::vector<uint32_t> row(static_cast<size_t>(count));
  std::transform(colours.begin(), colours.begin() + count, row.begin(),
                 [](Color colour) { return ToQColor(colour).rgb(); });
  const QRect run(0, 0, count, buffer_.height());
  // The rows of an RGB32 image are contiguous; its columns are a whole row apart.
  const auto write = [this, &row] {
    for (int y = 0; y < buffer_.height(); ++y)
      std::memcpy(buffer_.scanLine(y), row.data(), row.size() * sizeof(QRgb));
  };
  if (run == buffer_.rect()) {
    Cover(BackgroundLayer::Columns(SizeOf(buffer_), row), write);
  } else {
    Touch(run);
    write();
  }
}

void QtSurface::Ellipse(const Rect& box, Color outline, Color fill) {
  if (buffer_.isNull() || box.Width() <= 0 || box.Height() <= 0) return;
  // The outline of a box one pixel smaller stays inside it; one more pixel leaves no doubt.
  Touch(QRect(box.left, box.top, box.Width(), box.Height()).adjusted(-1, -1, 1, 1));
  QPainter painter(&buffer_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(ToQColor(outline));
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(ToQColor(fill));
  // A 1-px outline of a w x h rect covers w + 1 pixels, so this stays inside right and bottom.
  painter.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}

void QtSurface::BoxOutline(const Rect& rect, Color color) {
  const int32_t width = rect.Width();
  const int32_t height = rect.Height();
  if (buffer_.isNull() || width <= 0 || height <= 0) return;
  Touch(QRect(rect.left, rect.top, width, height));
  QPainter painter(&buffer_);
  const QColor c = ToQColor(color);
  painter.fillRect(QRect(rect.left, rect.top, width, 1), c);
  painter.fillRect(QRect(rect.left, rect.bottom - 1, width, 1), c);
  painter.fillRect(QRect(rect.left, rect.top, 1, height), c);
  painter.fillRect(QRect(rect.right - 1, rect.top, 1, height), c);
}

void QtSurface::SetPosition(int32_t x, int32_t y) {
  position_ = QPoint(x, y);
}

FontId QtSurface::MakeFont(const FontDesc& desc) {
  QFont font(FromBytes(desc.face));
  font.setPointSize(desc.points > 0 ? desc.points : 8);
  SetFontStyle(font, desc.attr);
  fonts_.push_back(font);
  return static_cast<FontId>(fonts_.size());
}

void QtSurface::SelectFont(FontId font) {
  selected_ = font;
}

const QFont& QtSurface::CurrentFont() const {
  if (selected_ >= 1 && static_cast<size_t>(selected_) <= fonts_.size()) {
    return fonts_[static_cast<size_t>(selected_) - 1];
  }
  return defaultFont_;
}

Size QtSurface::TextSize(const std::string& text) {
  const QFontMetrics metrics(CurrentFont(), &MetricsDevice());
  return Size{metrics.horizontalAdvance(FromBytes(text)), metrics.height()};
}

void QtSurface::Print(const std::string& text) {
  if (buffer_.isNull()) return;
  const QFont& font = CurrentFont();
  QPainter painter(&buffer_);
  painter.setFont(font);
  const PlacedLine placed =
      PlaceLine(FromBytes(text), painter.fontMetrics(), position_, buffer_.rect());
  const std::optional<QColor> fill = CellFilled(placed.cell) ? std::nullopt : background_;
  if (!MayKeep(font, placed.box)) {
    Touch(placed.box);
    DrawLine(painter, placed, textColor_, fill);
    return;
  }
  std::vector<PlacedGlyph> glyphs = PlaceGlyphs(font, placed.text, buffer_);
  const auto previous = FindPrinted(font, placed);
  const std::optional<ReusedLine> reused =
      previous != printed_.end() ? Reuse(*previous, glyphs, placed.box) : std::nullopt;
  Touch(reused ? reused->redrawn : placed.box);
  if (!reused) {
    DrawLine(painter, placed, textColor_, fill);
  } else if (!reused->redrawn.isEmpty()) {
    DrawLine(painter, placed, textColor_, fill, LineClip{reused->redrawn, glyphs});
  }
  painter.end();
  if (reused && previous->box == reused->touched) {
    RenewLine(previous, reused->redrawn, std::move(glyphs));
  } else {
    KeepLine(font, placed, std::move(glyphs), reused ? reused->touched : placed.box);
  }
}

bool QtSurface::CellFilled(const QRect& cell) const {
  return background_ && book_.Layer() && book_.Layer()->IsSolid(background_->rgb()) &&
         book_.OnLayer(RectOf(cell));
}

bool QtSurface::MayKeep(const QFont& font, const QRect& box) const {
  // Lines under or through the text run its whole width, so they are left out.
  return !box.isEmpty() && book_.OnLayer(RectOf(box)) && !font.underline() && !font.strikeOut() &&
         !font.overline();
}

std::vector<PrintedText>::iterator QtSurface::FindPrinted(const QFont& font,
                                                          const PlacedLine& placed) {
  return std::find_if(printed_.begin(), printed_.end(), [&](const PrintedText& printed) {
    return printed.SameInputs(font, textColor_, background_, placed.cell, placed.baseline,
                              *book_.Layer());
  });
}

std::optional<QtSurface::ReusedLine> QtSurface::Reuse(PrintedText& previous,
                                                      const std::vector<PlacedGlyph>& glyphs,
                                                      const QRect& box) {
  const QRect both = previous.box | box;
  const std::optional<QRect> differing = previous.DifferingReach(glyphs);
  const QRect redrawn = differing ? *differing & both : QRect();
  // Outside the glyphs that differ both lines change the same pixels in the same way, and only
  // where they reach: the box of the new line may be taller than the old one's.
  const RectSet redrawnSet(RectOf(redrawn));
  const RectSet kept = RectSet(RectOf(previous.box)) - redrawnSet;
  const RectSet needed = RectSet(RectOf(box)) - redrawnSet;
  if (!(needed - kept).Empty() || !book_.OnLayer(RectOf(both))) return std::nullopt;
  // Kept pixels are the line's, not the layer's: they need no putting back.
  book_.Keep(kept,
             previous.inBuffer ? RedrawBook::Kept::kInPlace : RedrawBook::Kept::kWrittenAgain);
  if (!previous.inBuffer) {
    LinesChanging(kept);
    for (const Rect& rect : kept.Rects())
      CopyPixels(previous.pixels, previous.box.topLeft(), buffer_, QPoint(0, 0), QRectOf(rect));
  }
  ++linesReused_;
  // The line is drawn again where it differs, or let go: none of its pixels need taking before
  // the buffer is written there.
  previous.fresh -= redrawnSet;
  previous.inBuffer = false;
  // The rest of both lies outside either line and holds the layer.
  return ReusedLine{redrawn, both};
}

void QtSurface::RenewLine(std::vector<PrintedText>::iterator kept, const QRect& redrawn,
                          std::vector<PlacedGlyph> glyphs) {
  // Outside what was drawn again, the kept pixels are the line's already.
  kept->fresh |= RectOf(redrawn);
  kept->glyphs = std::move(glyphs);
  kept->inBuffer = true;
  std::rotate(printed_.begin(), kept, kept + 1);
}

void QtSurface::KeepLine(const QFont& font, const PlacedLine& placed,
                         std::vector<PlacedGlyph> glyphs, const QRect& touched) {
  // Lines printed on another layer can never be reused and would keep its picture alive.
  printed_.erase(std::remove_if(printed_.begin(), printed_.end(),
                                [this](const PrintedText& printed) {
                                  return !(printed.layer == *book_.Layer());
                                }),
                 printed_.end());
  const auto same = FindPrinted(font, placed);
  if (same != printed_.end()) printed_.erase(same);
  // The pixels are taken only when the buffer is about to be written there.
  printed_.insert(printed_.begin(), PrintedText{font, textColor_, background_, placed.cell,
                                                placed.baseline, *book_.Layer(), std::move(glyphs),
                                                touched, QImage(touched.size(), buffer_.format()),
                                                true, RectSet(RectOf(touched))});
  if (printed_.size() > kPrintedLines) printed_.pop_back();
}

void QtSurface::SetAccessibleText(const std::string& text) {
  if (!widget_ || text == accessibleText_) return;
  accessibleText_ = text;
  widget_->setAccessibleDescription(QString::fromStdString(text));
}

void QtSurface::Redraw() {
  Settle();
  // Of what the pass drew on, only the pixels that differ from the screen's need sending.
  QRegion changed;
  for (const Rect& rect : book_.Redraw(PixelsOf(buffer_)))
    changed += QRectOf(rect);
  // A redraw shows the buffer alone, which removes any focus outline.
  for (const Rect& rect : focusRects_)
    changed += QRectOf(rect);
  focusRects_.clear();
  if (widget_ && !changed.isEmpty()) widget_->update(changed);
}

void QtSurface::InvertFocusRect(const Rect& rect) {
  const auto found = std::find(focusRects_.begin(), focusRects_.end(), rect);
  if (found != focusRects_.end()) {
    focusRects_.erase(found);
  } else {
    focusRects_.push_back(rect);
  }
  if (widget_) widget_->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void QtSurface::FitBuffer(int32_t width, int32_t height) {
  if (buffer_.width() == width && buffer_.height() == height) return;
  // The widget repaints the whole of itself at its new size.
  DropLayer();
  LinesChanging(RectSet(RectOf(buffer_.rect())));
  QImage grown = MakeBuffer(width, height);
  if (!grown.isNull() && !buffer_.isNull()) {
    QPainter painter(&grown);
    painter.drawImage(QPoint(0, 0), buffer_);
  }
  buffer_ = std::move(grown);
  book_.Resized(SizeOf(buffer_));
}

void QtSurface::Paint(QWidget& target, const QRegion& region) {
  Settle();
  QPainter painter(&target);
  // Only the part asked for: after a Redraw that is what the pass changed.
  for (const QRect& rect : region) {
    painter.drawImage(rect.topLeft(), buffer_, rect);
    // The screen may now show these pixels, or not (a grab); the book compares only where the
    // pass drew, as it would read both frames whole after a pass that changed the background.
    book_.Painted(RectOf(rect), PixelsOf(buffer_));
  }
  if (focusRects_.empty()) return;
  // XOR with white inverts each pixel, so the pattern of overlapping outlines matches what
  // inverting them one after another on the screen gives.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1));
  for (const Rect& rect : focusRects_) {
    const std::vector<QPoint> points = DottedOutline(rect);
    if (!points.empty()) painter.drawPoints(points.data(), static_cast<int>(points.size()));
  }
}

void QtSurface::Wheel(QWheelEvent& event) {
  const int vertical = event.angleDelta().y();
  // A sideways turn is not the vertical wheel message; it goes to the parent untouched.
  if (vertical == 0) {
    event.ignore();
    return;
  }
  event.accept();
  const auto delta = static_cast<int16_t>(std::clamp(vertical, -32768, 32767));
  const uintptr_t keys = KeyStateOf(event.buttons(), event.modifiers());
  const uintptr_t wparam = (uintptr_t{static_cast<uint16_t>(delta)} << 16) | keys;
  const QPoint global = event.globalPosition().toPoint();
  // Copied first: the procedure may replace itself while it runs.
  const WindowProc proc = proc_;
  if (proc) proc(kMsgMouseWheel, wparam, MakeLParam(global.x(), global.y()));
}

}  // namespace vantrel
