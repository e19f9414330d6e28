// The drawing surface on Qt Widgets: an off-screen QImage that a child widget shows on Redraw.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixels/background_layer.h"
#include "platform/pixels/rect_set.h"
#include "platform/pixels/redraw_book.h"
#include "platform/qt/picture_supply.h"
#include "platform/qt/text_reuse.h"
#include "platform/surface.h"

namespace vantrel {

class QtSurface;

// The child widget: blits the buffer, overlays the inverted focus outlines and turns wheel
// turns into the surface procedure's wheel message. Clicks, moves and context-menu requests
// are left to the parent window, which translates them itself.
class SurfaceWidget final : public QWidget {
  Q_OBJECT

 public:
  SurfaceWidget(QtSurface& owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QtSurface& owner_;
};

// Implements every drawing operation into the buffer; nothing reaches the screen before Redraw,
// except the focus outlines, which are painted over the buffer on the screen only. Redraw shows
// only the pixels that differ from what the screen was last given, and a step that covers the whole
// buffer with what it held before (the same fill, gradient or picture) only takes away what was
// drawn over it since; the redraw book (platform/pixels/) keeps where, this class only draws and
// paints. The layer is put back lazily, so that a line printed again over the same glyphs finds
// its pixels still in place. Pictures come from a PictureSupply, which also scales the one named by
// PreparePicture while idle; the pass that shows it copies it into the buffer.
// Does not decide what to draw and does not cache fonts by description (the core does).
class QtSurface final : public Surface {
 public:
  explicit QtSurface(QWidget* parent);
  // prepareDelay: how long after the latest PreparePicture the picture is got ready.
  QtSurface(QWidget* parent, std::chrono::milliseconds prepareDelay);
  ~QtSurface() override;
  QtSurface(const QtSurface&) = delete;
  QtSurface& operator=(const QtSurface&) = delete;

  QWidget* widget() { return widget_; }
  // The pixels drawn so far (the layer is put back first where it is due).
  // Not const: the layer due is written first.
  const QImage& buffer();

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
  Size ClientSize() const override;
  WindowProc ReplaceProcedure(WindowProc proc) override;

  void SetTextColor(std::optional<Color> color) override;
  void SetBackground(std::optional<Color> color) override;
  void Clear() override;
  bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) override;
  bool DrawBackgroundPicture(const std::string& path, Size scaled) override;
  // Only notes the picture: the work waits for the idle timer, after the pass is painted.
  void PreparePicture(const std::string& path, Size scaled) override;
  // Lets go of every scaled picture but the one shown.
  void ForgetPreparedPicture() override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) override;
  void FillColumns(std::span<const Color> colours) override;
  void Ellipse(const Rect& box, Color outline, Color fill) override;
  void BoxOutline(const Rect& rect, Color color) override;
  void SetPosition(int32_t x, int32_t y) override;
  FontId MakeFont(const FontDesc& desc) override;
  void SelectFont(FontId font) override;
  Size TextSize(const std::string& text) override;
  void Print(const std::string& text) override;
  void Redraw() override;
  // The description a screen reader reads beside the surface's name; set only when it changes.
  void SetAccessibleText(const std::string& text) override;

  // Toggles the dotted, inverted outline of rect on the screen (a second call removes it).
  void InvertFocusRect(const Rect& rect);
  // The outlines currently shown over the buffer, in the order they were inverted.
  const std::vector<Rect>& focusRects() const { return focusRects_; }

  // The number of times a picture file was actually decoded and scaled (the rest came from the
  // picture of the last pass or the recently scaled ones); lets a test or benchmark see that the
  // caches work.
  int imageDecodes() const { return pictures_.decodes(); }
  // The bytes of pixels held for coming passes: the scaled pictures kept.
  size_t preparedBytes() const { return pictures_.bytes(); }
  // Whether a picture named by PreparePicture still waits for the idle timer.
  bool picturePending() const { return pictures_.pending(); }
  // The number of lines printed by copying what the line before left where their glyphs are
  // the same; lets a test or benchmark see that lines are reused.
  int linesReused() const { return linesReused_; }

 private:
  friend class SurfaceWidget;

  // Draws the picture in path scaled to size with its top-left corner at origin; a picture in
  // the buffer's format that covers all of it becomes the background layer.
  bool DrawPicture(const std::string& path, QPoint origin, QSize size);
  // A vertical or horizontal Line (x1 == x2 or y1 == y2), filled straight into the buffer.
  void StraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QRgb rgb);
  // Makes the buffer hold layer everywhere: by taking away what was drawn over it when it is
  // the layer already there (later, where the book says it is due), else by draw, which must
  // cover the whole buffer with it.
  template <typename Draw>
  void Cover(BackgroundLayer layer, Draw draw);
  // Writes the layer where the book says it is due.
  void Settle();
  // Writes the layer into due, of which the lines kept have taken their pixels.
  void FillLayer(const RectSet& due);
  // Notes that rect of the buffer is about to be drawn on (and puts the layer back there first).
  void Touch(const QRect& rect);
  // Lets the lines kept take their pixels of area before the buffer is written there.
  void LinesChanging(const RectSet& area);
  // Settles the buffer and lets go of its layer.
  void DropLayer();
  // What a line printed again over one with the same inputs took from it: the box that must be
  // drawn again (empty when every glyph is the same) and the box of every pixel either line may
  // have changed.
  struct ReusedLine {
    QRect redrawn;
    QRect touched;
  };
  // Whether a text cell holds its background colour already: a fill of that colour that nothing
  // was drawn over.
  bool CellFilled(const QRect& cell) const;
  // Whether a line printed over box may be kept for the next pass to reuse.
  bool MayKeep(const QFont& font, const QRect& box) const;
  // The kept line printed with the same inputs as this one, or the end.
  std::vector<PrintedText>::iterator FindPrinted(const QFont& font, const PlacedLine& placed);
  // Puts in place the pixels a line printed with glyphs over box finds in previous; none when
  // it cannot take them, and then nothing changed.
  std::optional<ReusedLine> Reuse(PrintedText& previous, const std::vector<PlacedGlyph>& glyphs,
                                  const QRect& box);
  // Makes kept, which the line just printed took its pixels from, that line: drawn again over
  // redrawn with glyphs, and the first of the lines kept.
  void RenewLine(std::vector<PrintedText>::iterator kept, const QRect& redrawn,
                 std::vector<PlacedGlyph> glyphs);
  // Keeps the line just printed over touched as the first of the lines kept, in place of one
  // with the same inputs.
  void KeepLine(const QFont& font, const PlacedLine& placed, std::vector<PlacedGlyph> glyphs,
                const QRect& touched);
  void FitBuffer(int32_t width, int32_t height);
  void Paint(QWidget& target, const QRegion& region);
  void Wheel(QWheelEvent& event);
  const QFont& CurrentFont() const;

  QPointer<SurfaceWidget> widget_;
  // The layer is put back when the buffer is next used, which may be to look at it; the pixels
  // a caller sees are the same as if they had been written at once.
  QImage buffer_;
  RedrawBook book_;
  QColor textColor_;
  std::optional<QColor> background_;
  QPoint position_;
  std::vector<QFont> fonts_;  // id = index + 1; kept for the whole run
  FontId selected_ = 0;
  QFont defaultFont_;
  WindowProc proc_;
  std::vector<Rect> focusRects_;
  std::string accessibleText_;
  // The lines printed last, the most recent first.
  std::vector<PrintedText> printed_;
  int linesReused_ = 0;
  PictureSupply pictures_;
};

}  // namespace vantrel
