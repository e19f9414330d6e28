// The fake drawing surface: a log of the drawing calls and a text measure a test can follow.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/surface.h"

namespace vantrel::fake {

// Draws nothing: logs the drawing calls (unless logDrawing is off), counts redraws and
// measures text by a formula a test can follow or replace.
class FakeSurface : public Surface {
 public:
  explicit FakeSurface(EventLog& log) : log_(log) {}

  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) override;
  Size ClientSize() const override { return size; }
  WindowProc ReplaceProcedure(WindowProc proc) override;
  void SetTextColor(std::optional<Color> color) override;
  void SetBackground(std::optional<Color> color) override;
  void Clear() override;
  bool DrawImageFile(const std::string& path, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2) override;
  // Logged as "path WIDTHxHEIGHT", like PreparePicture.
  bool DrawBackgroundPicture(const std::string& path, Size scaled) override;
  // Logged like the drawing calls, so that a test sees which picture was named and when.
  void PreparePicture(const std::string& path, Size scaled) override;
  // Counted, not logged: it comes with every pass that names no next picture.
  void ForgetPreparedPicture() override { ++forgotPrepared; }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color) override;
  // Logged with the colours from the left, comma-separated (none for no column).
  void FillColumns(std::span<const Color> colours) override;
  void Ellipse(const Rect& box, Color outline, Color fill) override;
  void BoxOutline(const Rect& rect, Color color) override;
  void SetPosition(int32_t x, int32_t y) override;
  FontId MakeFont(const FontDesc& desc) override;
  void SelectFont(FontId font) override;
  Size TextSize(const std::string& text) override;
  void Print(const std::string& text) override;
  void Redraw() override;
  // Kept, not logged: it comes with every pass.
  void SetAccessibleText(const std::string& text) override { accessibleText = text; }

  // Sends a message to the surface's procedure chain (the wheel, for instance).
  int32_t Send(uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0);

  // The measured size of a text in a font; by default 0.6 x points per character wide and
  // 1.2 x points high, so that fitting is easy to follow in a test.
  std::function<Size(const std::string& text, const FontDesc& font)> measure;

  Size size{100, 100};
  Point bounds{};
  std::vector<FontDesc> fonts;  // index = id - 1
  FontId selected = 0;
  int redraws = 0;
  int forgotPrepared = 0;
  std::vector<std::string> printed;
  std::string accessibleText;
  bool logDrawing = true;  // off: drawing calls are not logged (for long runs)
  // Pictures that DrawImageFile and DrawBackgroundPicture fail to draw; so does an empty path,
  // as no file has it.
  std::set<std::string> unreadablePictures;

 private:
  void Log(const std::string& line);
  EventLog& log_;
  WindowProc proc_;
};

}  // namespace vantrel::fake
