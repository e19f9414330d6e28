// The drawing surface on GDI: a memory device context whose changed parts the child window
// (control id 500) shows on Redraw.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixels/background_layer.h"
#include "platform/pixels/redraw_book.h"
#include "platform/surface.h"
#include "platform/win32/focus_outlines.h"

namespace vantrel {

// Implements every drawing operation into an off-screen bitmap; nothing reaches the screen before
// Redraw, which hands the window only the pixels that differ from what it was last given, and a
// paint copies only what the window asks for. The dotted focus outlines are inverted on the
// window itself and kept there across paints until the next Redraw. The child window lets every
// pointer message through to the main window, holds the keyboard focus (its keys go to the main
// window too) and turns the wheel into the surface procedure's wheel message. Horizontal and
// vertical lines go into the bitmap's pixels rather than through GDI, a gradient's columns row by
// row, and the same gradient again only where it was drawn over. What was drawn and shown is kept
// by the redraw book (platform/pixels/); a background layer is put back at once, never lazily.
// Does not decide what to draw and does not cache fonts by description (the core does); it keeps
// the last scaled picture, since the renderer draws the same file on every pass. PreparePicture
// keeps the interface's default and does nothing: a slide-show step scales its picture in its
// pass.
class Win32Surface final : public Surface {
 public:
  static constexpr wchar_t kClassName[] = L"VantrelSurface";

  explicit Win32Surface(HWND parent);
  ~Win32Surface() override;
  Win32Surface(const Win32Surface&) = delete;
  Win32Surface& operator=(const Win32Surface&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The memory device context.
  HDC buffer() { return dc_; }

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
  Size ClientSize() const override { return size_; }
  WindowProc ReplaceProcedure(WindowProc proc) override;

  void SetTextColor(std::optional<Color> color) override;
  void SetBackground(std::optional<Color> color) override;
  void Clear() override;
  bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) override;
  bool DrawBackgroundPicture(const std::string& path, Size scaled) override;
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
  // The shown time as the surface's window text, which is what screen readers announce for a
  // control of its own class.
  void SetAccessibleText(const std::string& text) override;

 private:
  // Which file in which state, scaled to which size.
  struct ImageKey {
    std::wstring path;
    FILETIME written{};
    uint64_t bytes = 0;
    int32_t width = 0;
    int32_t height = 0;
  };

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam);
  void FitBuffer(int32_t width, int32_t height);
  // Notes that drawing may have changed rect of the buffer. Nothing is ever due there: every
  // layer is put back as soon as it is laid (see Covered).
  void Touch(const Rect& rect) { static_cast<void>(book_.Drawing(rect)); }
  // Notes that layer, drawn whole already, covered the whole buffer: the same layer as before
  // counts only as a change of what was drawn over it.
  void Covered(BackgroundLayer layer) {
    if (!book_.Cover(std::move(layer))) static_cast<void>(book_.Settle());
  }
  // Writes a horizontal or vertical line's pixels into the buffer itself; false when GDI must
  // draw it.
  bool StraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color);
  // Writes row, from column 0, into every row of rect of the bitmap's pixels.
  void FillRows(const std::vector<uint32_t>& row, const Rect& rect);
  void Paint();
  HBITMAP ScaledPicture(const std::string& path, int32_t width, int32_t height);
  // Makes scaledImage_ the picture in path at size, scaling it only when the file or the size
  // changed since the last time; false when there is no such picture.
  bool FindScaledPicture(const std::string& path, Size size);
  // Copies the picture in path, scaled to size, into the buffer at (x, y).
  bool DrawPicture(const std::string& path, int32_t x, int32_t y, Size size);
  // The DPI of the surface's monitor, by which points become pixels.
  UINT Dpi() const;
  void RemakeFonts();

  HWND hwnd_ = nullptr;
  std::string accessibleText_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;  // bitmap_'s own, rows top first
  HGDIOBJ initialBitmap_ = nullptr;
  HGDIOBJ initialFont_ = nullptr;
  Size size_;
  POINT position_{0, 0};
  std::optional<Color> background_;
  // A font made for the core, and what it asked for, to make it again at another DPI.
  struct MadeFont {
    HFONT font = nullptr;
    FontDesc desc;
  };
  std::vector<MadeFont> fonts_;  // id = index + 1; kept for the whole run
  FontId selectedFont_ = 0;
  WindowProc proc_;
  std::optional<ImageKey> imageKey_;
  HBITMAP scaledImage_ = nullptr;  // nullptr with a key: the file did not decode
  uint64_t scaledCount_ = 0;       // how many pictures were scaled: which one scaledImage_ is
  RedrawBook book_;
  win32::FocusOutlines outlines_;
};

}  // namespace vantrel
