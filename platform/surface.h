// The drawing surface: an off-screen buffer that fills the client area, made visible by Redraw.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/types.h"
#include "platform/window.h"

namespace vantrel {

// Drawing operations go to the buffer; nothing shows before Redraw. Does not decide what to
// draw: that is the renderer's job.
class Surface {
 public:
  virtual ~Surface() = default;

  // Places the surface child inside the client area (the procedure's size handling).
  virtual void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual Size ClientSize() const = 0;
  // Puts proc in front of the surface's own procedure and returns the one it replaces.
  virtual WindowProc ReplaceProcedure(WindowProc proc) = 0;

  // Text colour; nullopt is the system's window-text colour.
  virtual void SetTextColor(std::optional<Color> color) = 0;
  // Background colour of text cells and Clear; nullopt is transparent.
  virtual void SetBackground(std::optional<Color> color) = 0;
  virtual void Clear() = 0;
  // Reads a bitmap file and scales it to (x2 - x1 + 1) x (y2 - y1 + 1) at (x1, y1). False when
  // it drew nothing: the file is missing or cannot be decoded, or the target has no size.
  virtual bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2) = 0;
  // Covers the whole surface with the picture in path as its background: scaled to scaled,
  // which is at least the surface's size, with its top-left corner at the surface's; what lies
  // past the right and bottom edges is not drawn. False as for DrawImageFile.
  virtual bool DrawBackgroundPicture(const std::string& path, Size scaled) = 0;
  // A hint that a later pass will draw the picture in path scaled to scaled: a surface may get
  // it ready while it is idle, so that the pass finds it decoded and scaled. Draws nothing, and
  // a missing or undecodable file is no error here. The default ignores it.
  virtual void PreparePicture(const std::string& /*path*/, Size /*scaled*/) {}
  // Says that no coming pass is known to draw another picture (the slide show stopped, or
  // none runs): what a surface got ready for PreparePicture may go. Comes with every such pass,
  // so it must be cheap when nothing is held. The default ignores it.
  virtual void ForgetPreparedPicture() {}
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) = 0;
  // Fills every row with colours, colours[x] in column x from the left (the gradient): a
  // surface writes the rows directly and may keep them as the background the pass covers.
  // Columns past the colours keep their pixels; colours past the width are not drawn.
  virtual void FillColumns(std::span<const Color> colours) = 0;
  virtual void Ellipse(const Rect& box, Color outline, Color fill) = 0;
  virtual void BoxOutline(const Rect& rect, Color color) = 0;
  virtual void SetPosition(int32_t x, int32_t y) = 0;
  // Makes a font object; each call makes a new one (the core caches them).
  virtual FontId MakeFont(const FontDesc& desc) = 0;
  virtual void SelectFont(FontId font) = 0;
  virtual Size TextSize(const std::string& text) = 0;
  virtual void Print(const std::string& text) = 0;
  virtual void Redraw() = 0;
  // What a screen reader reads for the surface: the time it shows. Called on every pass, so it
  // must be cheap when the text has not changed.
  virtual void SetAccessibleText(const std::string& text) = 0;
};

}  // namespace vantrel
