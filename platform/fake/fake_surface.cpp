/*
 * Stands in for a drawing surface by turning each call into a line of text and keeping a little
 * state: bounds, fonts, the selected font, printed texts and the procedure. Drawing calls go
 * through Log, which logDrawing can silence, while bounds, procedure and font creation write to
 * the event log directly and always show. Text measuring depends on the order of calls, since
 * TextSize uses the font that SelectFont chose last from those MakeFont stored.
 */
#include "platform/fake/fake_surface.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

namespace {

std::string ColorText(std::optional<Color> c, const char* none) {
  return c ? std::to_string(*c) : std::string(none);
}

}  // namespace

void FakeSurface::Log(const std::string& line) {
  if (logDrawing) log_.push_back("surface." + line);
}

void FakeSurface::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  bounds = {x, y};
  size = {width, height};
  log_.push_back("surface.SetBounds " + std::to_string(x) + "," + std::to_string(y) + "," +
                 std::to_string(width) + "," + std::to_string(height));
}

WindowProc FakeSurface::ReplaceProcedure(WindowProc proc) {
  // The old procedure is copied out before proc_ is overwritten. On the first call there is none,
  // so the caller gets one that answers 0 and can pass messages on without testing for an empty
  // function.
  WindowProc previous = proc_ ? proc_ : WindowProc([](uint32_t, uintptr_t, intptr_t) { return 0; });
  proc_ = std::move(proc);
  log_.push_back("surface.ReplaceProcedure");
  return previous;
}

int32_t FakeSurface::Send(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  return proc_ ? proc_(msg, wparam, lparam) : 0;
}

void FakeSurface::SetTextColor(std::optional<Color> color) {
  Log("SetTextColor " + ColorText(color, "default"));
}

void FakeSurface::SetBackground(std::optional<Color> color) {
  Log("SetBackground " + ColorText(color, "transparent"));
}

void FakeSurface::Clear() {
  Log("Clear");
}

bool FakeSurface::DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
  Log("DrawImageFile " + path + " " + RectText({x1, y1, x2, y2}));
  // The attempt is logged even when the picture counts as unreadable, so a test can see both the
  // call and how the caller deals with the failure.
  return !path.empty() && unreadablePictures.count(path) == 0;
}

bool FakeSurface::DrawBackgroundPicture(const std::string& path, Size scaled) {
  Log("DrawBackgroundPicture " + path + " " + SizeText(scaled));
  return !path.empty() && unreadablePictures.count(path) == 0;
}

void FakeSurface::PreparePicture(const std::string& path, Size scaled) {
  Log("PreparePicture " + path + " " + SizeText(scaled));
}

void FakeSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) {
  Log("Line " + RectText({x1, y1, x2, y2}) + " " + std::to_string(color));
}

void FakeSurface::FillColumns(std::span<const Color> colours) {
  // Log would drop the line anyway; leaving here saves building a long text for nothing.
  if (!logDrawing) return;
  std::string line = "FillColumns";
  for (size_t i = 0; i < colours.size(); ++i)
    line += (i == 0 ? " " : ",") + std::to_string(colours[i]);
  Log(line);
}

void FakeSurface::Ellipse(const Rect& box, Color outline, Color fill) {
  Log("Ellipse " + RectText(box) + " " + std::to_string(outline) + " " + std::to_string(fill));
}

void FakeSurface::BoxOutline(const Rect& rect, Color color) {
  Log("BoxOutline " + RectText(rect) + " " + std::to_string(color));
}

void FakeSurface::SetPosition(int32_t x, int32_t y) {
  Log("SetPosition " + std::to_string(x) + "," + std::to_string(y));
}

FontId FakeSurface::MakeFont(const FontDesc& desc) {
  fonts.push_back(desc);
  log_.push_back("surface.MakeFont " + desc.face + " " + std::to_string(desc.points) + " " +
                 std::to_string(desc.attr));
  // The id is the count after adding, so the first font gets 1 and 0 remains free to mean that
  // none is selected.
  return static_cast<FontId>(fonts.size());
}

void FakeSurface::SelectFont(FontId font) {
  selected = font;
  Log("SelectFont " + std::to_string(font));
}

Size FakeSurface::TextSize(const std::string& text) {
  FontDesc font;
  // An id of 0 or one beyond the list leaves the default FontDesc in place instead of reading
  // outside the vector.
  if (selected > 0 && static_cast<size_t>(selected) <= fonts.size()) {
    font = fonts[static_cast<size_t>(selected - 1)];
  }
  if (measure) return measure(text, font);
  const int32_t points = font.points == 0 ? 8 : font.points;
  // Whole-number arithmetic, multiplied before dividing: five bytes at 10 points give 30 x 12, at
  // 8 points 24 x 9. The length is in bytes, so a character of two bytes counts twice.
  return {static_cast<int32_t>(text.size() * points * 6 / 10), points * 12 / 10};
}

void FakeSurface::Print(const std::string& text) {
  // Kept even when logDrawing is off, so long runs can still check the texts.
  printed.push_back(text);
  Log("Print " + text);
}

void FakeSurface::Redraw() {
  ++redraws;
  Log("Redraw");
}

}  // namespace vantrel::fake
