#include "platform/win32/win32_surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/win32/bitmap_file.h"
#include "platform/win32/layer_messages.h"
#include "platform/win32/long_path.h"
#include "platform/win32/owned_window.h"
#include "platform/win32/straight_line.h"
#include "platform/win32/text_ink.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

constexpr int32_t kDefaultPoints = 8;
constexpr UINT kBaseDpi = 96;

// A font of desc at dpi dots per inch. A face that is missing falls back to a monospace one of
// the system's, as the timer's digits must not change width from second to second.
HFONT CreateFontAt(const FontDesc& desc, UINT dpi) {
  const int32_t points = desc.points > 0 ? desc.points : kDefaultPoints;
  return CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0,
                     (desc.attr & 1) != 0 ? FW_BOLD : FW_NORMAL, (desc.attr & 2) != 0,
                     (desc.attr & 4) != 0, (desc.attr & 8) != 0, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     FIXED_PITCH | FF_MODERN, win32::Widen(desc.face).c_str());
}

void RegisterSurfaceClass(WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), Win32Surface::kClassName, &wc)) return;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = Win32Surface::kClassName;
  RegisterClassExW(&wc);
}

// A top-down 32-bit bitmap that GDI draws into, and its pixels in bits when asked for; nullptr
// for an empty size or when memory runs out.
HBITMAP MakeBitmap(HDC compatible, int32_t width, int32_t height, uint32_t** bits = nullptr) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(compatible, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bits) *bits = bitmap ? static_cast<uint32_t*>(pixels) : nullptr;
  return bitmap;
}

// The colours as the bitmap's pixels; none when one of them cannot be held as it is.
std::optional<std::vector<uint32_t>> DibRow(std::span<const Color> colours) {
  std::vector<uint32_t> row(colours.size());
  for (size_t x = 0; x < colours.size(); ++x) {
    const std::optional<uint32_t> pixel = win32::DibPixel(colours[x]);
    if (!pixel) return std::nullopt;
    row[x] = *pixel;
  }
  return row;
}

RECT ToRECT(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// A GDI object selected into a device context for one operation, and put back after it.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

Win32Surface::Win32Surface(HWND parent)
    : dc_(CreateCompatibleDC(nullptr)), proc_([](uint32_t, uintptr_t, intptr_t) { return 0; }) {
  RegisterSurfaceClass(&Win32Surface::Procedure);
  if (dc_) {
    initialFont_ = GetCurrentObject(dc_, OBJ_FONT);
    initialBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
    SetBkMode(dc_, TRANSPARENT);
    ::SetTextColor(dc_, GetSysColor(COLOR_WINDOWTEXT));
  }
  if (!parent) return;
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0,
                          parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSurfaceId)),
                          GetModuleHandleW(nullptr), this);
}

Win32Surface::~Win32Surface() {
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (dc_) {
    SelectObject(dc_, initialFont_);
    SelectObject(dc_, initialBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  if (scaledImage_) DeleteObject(scaledImage_);
  for (const MadeFont& made : fonts_)
    DeleteObject(made.font);
}

void Win32Surface::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t w = std::max(width, 0);
  const int32_t h = std::max(height, 0);
  if (hwnd_) MoveWindow(hwnd_, x, y, w, h, FALSE);
  FitBuffer(w, h);
}

WindowProc Win32Surface::ReplaceProcedure(WindowProc proc) {
  return std::exchange(proc_, std::move(proc));
}

void Win32Surface::FitBuffer(int32_t width, int32_t height) {
  if (!dc_ || (size_.width == width && size_.height == height)) return;
  uint32_t* pixels = nullptr;
  HBITMAP grown = MakeBitmap(dc_, width, height, &pixels);
  if (grown) {
    // The new pixels start white, the old ones are kept until the next pass draws over them.
    HDC scratch = CreateCompatibleDC(dc_);
    {
      Selected target(scratch, grown);
      PatBlt(scratch, 0, 0, width, height, WHITENESS);
      if (bitmap_) BitBlt(scratch, 0, 0, size_.width, size_.height, dc_, 0, 0, SRCCOPY);
    }
    DeleteDC(scratch);
  }
  SelectObject(dc_, grown ? static_cast<HGDIOBJ>(grown) : initialBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = grown;
  pixels_ = pixels;
  size_ = grown ? Size{width, height} : Size{};
  book_.Resized(size_);
}

void Win32Surface::SetTextColor(std::optional<Color> color) {
  if (dc_)
    ::SetTextColor(dc_, color ? static_cast<COLORREF>(*color) : GetSysColor(COLOR_WINDOWTEXT));
}

void Win32Surface::SetBackground(std::optional<Color> color) {
  background_ = color;
  if (!dc_) return;
  if (color) {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, static_cast<COLORREF>(*color));
  } else {
    SetBkMode(dc_, TRANSPARENT);
  }
}

void Win32Surface::Clear() {
  if (!background_ || !bitmap_) return;
  win32::GdiObject brush(CreateSolidBrush(static_cast<COLORREF>(*background_)));
  const RECT all{0, 0, size_.width, size_.height};
  FillRect(dc_, &all, static_cast<HBRUSH>(brush.get()));
  // A colour that GDI maps by rules of its own has no pixel the layer could name.
  if (const std::optional<uint32_t> pixel = win32::DibPixel(*background_)) {
    Covered(BackgroundLayer::Solid(size_, *pixel));
  } else {
    Touch({0, 0, size_.width, size_.height});
  }
}

HBITMAP Win32Surface::ScaledPicture(const std::string& path, int32_t width, int32_t height) {
  HBITMAP source = win32::LoadBitmapFile(path);
  if (!source) return nullptr;
  BITMAP info{};
  GetObjectW(source, sizeof(info), &info);
  HBITMAP scaled = MakeBitmap(dc_, width, height);
  if (scaled) {
    HDC from = CreateCompatibleDC(dc_);
    HDC to = CreateCompatibleDC(dc_);
    {
      Selected in(from, source);
      Selected out(to, scaled);
      // Halftone averages the source pixels that fall on each target pixel.
      SetStretchBltMode(to, HALFTONE);
      SetBrushOrgEx(to, 0, 0, nullptr);
      StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, std::abs(info.bmHeight),
                 SRCCOPY);
    }
    DeleteDC(to);
    DeleteDC(from);
  }
  DeleteObject(source);
  return scaled;
}

bool Win32Surface::DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2) {
  const int64_t width = int64_t{x2} - x1 + 1;
  const int64_t height = int64_t{y2} - y1 + 1;
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int32_t>::max() ||
      height > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  return DrawPicture(path, x1, y1, {static_cast<int32_t>(width), static_cast<int32_t>(height)});
}

bool Win32Surface::DrawBackgroundPicture(const std::string& path, Size scaled) {
  return scaled.width > 0 && scaled.height > 0 && DrawPicture(path, 0, 0, scaled);
}

bool Win32Surface::DrawPicture(const std::string& path, int32_t x, int32_t y, Size size) {
  if (!dc_ || !FindScaledPicture(path, size)) return false;
  if (!bitmap_) return true;  // a minimised window has no pixel the picture could leave uncovered
  HDC from = CreateCompatibleDC(dc_);
  {
    Selected in(from, scaledImage_);
    BitBlt(dc_, x, y, size.width, size.height, from, 0, 0, SRCCOPY);
  }
  DeleteDC(from);
  const int64_t right = int64_t{x} + size.width;
  const int64_t bottom = int64_t{y} + size.height;
  if (x <= 0 && y <= 0 && right >= size_.width && bottom >= size_.height) {
    // The layer only names which scaled picture at which place: the picture is copied whole on
    // every pass, so the layer is never written from, and holds no pixels.
    Covered(BackgroundLayer::Picture(size_, {ConstPixelRows{}, scaledCount_, nullptr}, {x, y}));
  } else {
    Touch({x, y, static_cast<int32_t>(std::min<int64_t>(right, size_.width)),
           static_cast<int32_t>(std::min<int64_t>(bottom, size_.height))});
  }
  return true;
}

bool Win32Surface::FindScaledPicture(const std::string& path, Size size) {
  // The file is looked at on every pass so that a replaced or deleted picture shows at once; only
  // decoding and scaling are skipped while nothing about the file or the size changed.
  const std::wstring file = win32::FilePath(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    imageKey_.reset();
    if (scaledImage_) DeleteObject(std::exchange(scaledImage_, nullptr));
    return false;
  }
  const ImageKey key{file, data.ftLastWriteTime,
                     (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow, size.width,
                     size.height};
  const bool same = imageKey_ && imageKey_->path == key.path && imageKey_->bytes == key.bytes &&
                    CompareFileTime(&imageKey_->written, &key.written) == 0 &&
                    imageKey_->width == key.width && imageKey_->height == key.height;
  if (!same) {
    // A file that does not decode is remembered as well, with no picture: the pass runs every
    // second, and the file is only tried again once it, or the size, has changed.
    if (scaledImage_) DeleteObject(std::exchange(scaledImage_, nullptr));
    imageKey_ = key;
    scaledImage_ = ScaledPicture(path, key.width, key.height);
    ++scaledCount_;
  }
  return scaledImage_ != nullptr;
}

void Win32Surface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
  if (!bitmap_ || StraightLine(x1, y1, x2, y2, color)) return;
  win32::GdiObject pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(color)));
  Selected with(dc_, pen.get());
  // The line leaves out its end point, so that neighbouring lines of the gradient do not overlap.
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
  Touch({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
}

bool Win32Surface::StraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
  const std::optional<uint32_t> pixel = win32::DibPixel(color);
  const std::optional<Rect> covered = win32::StraightLinePixels(x1, y1, x2, y2, size_);
  if (!pixel || !covered || !pixels_) return false;
  if (covered->Width() <= 0 || covered->Height() <= 0) return true;
  // What GDI drew before must be in the pixels first: Windows may hold drawing calls back in a
  // batch. Wine draws into a DIB section before each call returns, so no test under Wine fails
  // without the flush.
  GdiFlush();
  // One row, or one column over several rows.
  for (int32_t y = covered->top; y < covered->bottom; ++y) {
    uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * size_.width;
    std::fill(row + covered->left, row + covered->right, *pixel);
  }
  Touch(*covered);
  return true;
}

void Win32Surface::FillColumns(std::span<const Color> colours) {
  if (!bitmap_) return;
  const std::span<const Color> shown =
      colours.first(std::min(colours.size(), static_cast<size_t>(size_.width)));
  if (shown.empty()) return;
  const std::optional<std::vector<uint32_t>> row = pixels_ ? DibRow(shown) : std::nullopt;
  if (!row) {
    // A colour the bitmap's pixels cannot hold as they are: GDI draws the columns.
    for (size_t column = 0; column < shown.size(); ++column) {
      const auto at = static_cast<int32_t>(column);
      Line(at, 0, at, size_.height, shown[column]);
    }
    return;
  }
  GdiFlush();  // what GDI drew before must be in the pixels first
  const Rect all{0, 0, size_.width, size_.height};
  const Rect run{0, 0, static_cast<int32_t>(shown.size()), size_.height};
  if (run != all) {
    FillRows(*row, run);
    Touch(run);
    return;
  }
  // A gradient covers the whole buffer: drawn again as before it only has to take away what was
  // drawn over it.
  if (book_.Cover(BackgroundLayer::Columns(size_, *row))) {
    FillRows(*row, all);
    return;
  }
  for (const Rect& rect : book_.Settle().Rects())
    FillRows(*row, rect);
}

void Win32Surface::FillRows(const std::vector<uint32_t>& row, const Rect& rect) {
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    std::copy(row.begin() + rect.left, row.begin() + rect.right,
              pixels_ + static_cast<ptrdiff_t>(y) * size_.width + rect.left);
  }
}

void Win32Surface::Ellipse(const Rect& box, Color outline, Color fill) {
  if (!bitmap_ || box.Width() <= 0 || box.Height() <= 0) return;
  win32::GdiObject pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(outline)));
  win32::GdiObject brush(CreateSolidBrush(static_cast<COLORREF>(fill)));
  Selected withPen(dc_, pen.get());
  Selected withBrush(dc_, brush.get());
  ::Ellipse(dc_, box.left, box.top, box.right, box.bottom);
  // The pen is centred on the edge of the box.
  Touch({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1});
}

void Win32Surface::BoxOutline(const Rect& rect, Color color) {
  if (!bitmap_ || rect.Width() <= 0 || rect.Height() <= 0) return;
  win32::GdiObject brush(CreateSolidBrush(static_cast<COLORREF>(color)));
  const RECT r = ToRECT(rect);
  FrameRect(dc_, &r, static_cast<HBRUSH>(brush.get()));
  Touch({rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1});
}

void Win32Surface::SetPosition(int32_t x, int32_t y) {
  position_ = {x, y};
}

UINT Win32Surface::Dpi() const {
  const UINT dpi = hwnd_ ? GetDpiForWindow(hwnd_) : 0;
  return dpi > 0 ? dpi : kBaseDpi;
}

FontId Win32Surface::MakeFont(const FontDesc& desc) {
  HFONT font = CreateFontAt(desc, Dpi());
  if (!font) return 0;
  fonts_.push_back({font, desc});
  return static_cast<FontId>(fonts_.size());
}

void Win32Surface::SelectFont(FontId font) {
  if (!dc_) return;
  if (font >= 1 && static_cast<size_t>(font) <= fonts_.size()) {
    SelectObject(dc_, fonts_[static_cast<size_t>(font) - 1].font);
  } else {
    SelectObject(dc_, initialFont_);
  }
  selectedFont_ = font;
}

void Win32Surface::RemakeFonts() {
  // The ids the core holds stay valid: each font is made again in its place, at the new DPI.
  const UINT dpi = Dpi();
  if (dc_) SelectObject(dc_, initialFont_);
  for (MadeFont& made : fonts_) {
    if (HFONT font = CreateFontAt(made.desc, dpi)) DeleteObject(std::exchange(made.font, font));
  }
  SelectFont(selectedFont_);
}

Size Win32Surface::TextSize(const std::string& text) {
  if (!dc_) return {};
  const std::wstring line = win32::Widen(text);
  SIZE extent{};
  if (line.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return {0, metrics.tmHeight};
  }
  GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &extent);
  return {extent.cx, extent.cy};
}

void Win32Surface::Print(const std::string& text) {
  if (!bitmap_) return;
  const std::wstring line = win32::Widen(text);
  // With a background the cell behind the text is filled with it: exactly TextSize's box.
  TextOutW(dc_, position_.x, position_.y, line.c_str(), static_cast<int>(line.size()));
  Touch(win32::TextInkBox(dc_, position_.x, position_.y, line));
}

void Win32Surface::Redraw() {
  if (!hwnd_) return;
  if (pixels_) GdiFlush();  // the pixels are read past GDI, which may not have drawn them yet
  std::vector<Rect> changed = book_.Redraw(pixels_);
  // A repaint shows the buffer alone, which removes the outlines.
  const std::vector<Rect> outlines = outlines_.Take();
  changed.insert(changed.end(), outlines.begin(), outlines.end());
  for (const Rect& rect : changed) {
    const RECT r = ToRECT(rect);
    InvalidateRect(hwnd_, &r, FALSE);
  }
  // Now rather than when the queue is idle.
  UpdateWindow(hwnd_);
}

void Win32Surface::Paint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(hwnd_, &ps);
  if (screen) {
    // The device context is clipped to what needs painting, of which rcPaint is the box.
    const RECT& r = ps.rcPaint;
    if (bitmap_) {
      BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, dc_, r.left, r.top,
             SRCCOPY);
      // Not compared: the pixels would have to be read past GDI in the middle of a pass.
      book_.Painted({r.left, r.top, r.right, r.bottom});
    } else {
      FillRect(screen, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    outlines_.Restore(screen);
  }
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK Win32Surface::Procedure(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return win32::OwnedWindowProcedure<Win32Surface, &Win32Surface::hwnd_, &Win32Surface::Handle>(
      hwnd, msg, wparam, lparam);
}

LRESULT Win32Surface::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCHITTEST:
      // Clicks and moves over the surface belong to the main window, in the same coordinates.
      return HTTRANSPARENT;
    case WM_ERASEBKGND:
      return 1;  // the buffer covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case win32::kMsgInvertFocus: {
      const auto* rect = reinterpret_cast<const Rect*>(lparam);
      if (!rect) return 0;
      HDC screen = GetDC(hwnd_);
      outlines_.Invert(screen, *rect);
      if (screen) ReleaseDC(hwnd_, screen);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Copied first: the procedure may replace itself while it runs.
      const WindowProc proc = proc_;
      if (proc) proc(kMsgMouseWheel, wparam, lparam);
      return 0;
    }
    case WM_KEYDOWN:
      // The surface holds the focus for the wheel; its keys are the main window's.
      if (HWND parent = GetParent(hwnd_)) return SendMessageW(parent, msg, wparam, lparam);
      return 0;
    case WM_DPICHANGED_BEFOREPARENT:
      // Before the main window takes its size at the new DPI: the fit of the timer's font that
      // the new size starts is measured with the fonts of that DPI.
      RemakeFonts();
      return 0;
    case WM_NCDESTROY: {
      HWND gone = std::exchange(hwnd_, nullptr);
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      return DefWindowProcW(gone, msg, wparam, lparam);
    }
    default:
      return DefWindowProcW(hwnd_, msg, wparam, lparam);
  }
}

void Win32Surface::SetAccessibleText(const std::string& text) {
  if (text == accessibleText_) return;
  accessibleText_ = text;
  SetWindowTextW(hwnd_, win32::Widen(text).c_str());
}

}  // namespace vantrel
