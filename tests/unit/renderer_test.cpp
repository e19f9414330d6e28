/*
 * Runs drawing passes against a fake surface that logs each call, and compares the log with the
 * exact sequence expected. A pass sets colours and background for the display mode, clears, prints
 * the fitted main text, adds the overlays and ends with a redraw; a running slide show then names
 * the picture to prepare. Settings and state in the shared context choose the path, and the pass
 * writes the text it shows back into MainText. Because fitting the text makes extra calls, several
 * tests compare a repeated pass, when the fit is already known.
 */
#include "display/renderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "display/fonts_colors.h"
#include "model/app_context.h"
#include "settings/numbers.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

using fake::EventLog;

TEST(TimerText, MinutesColonTwoDigitSeconds) {
  // Minutes are neither padded nor wrapped into hours, so 3600 gives "60:00". The minus must
  // survive when the minutes are zero, as in "-0:01". INT32_MIN has no positive counterpart in 32
  // bits: its 2147483648 seconds are 35791394 minutes and 8 seconds.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"},
               {59, "0:59"},
               {61, "1:01"},
               {3600, "60:00"},
               {5999, "99:59"},
               {36000, "600:00"},
               {-1, "-0:01"},
               {-61, "-1:01"},
               {INT32_MAX, "35791394:07"},
               {INT32_MIN, "-35791394:08"}};
  for (const auto& c : cases)
    EXPECT_EQ(TimerText(c.seconds), c.text) << c.seconds;
}

TEST(TimerText, TimeOfDayHasTwoDigitsEach) {
  // Unlike the minutes of the timer, a one-digit hour gets a leading zero.
  EXPECT_EQ(TimeOfDayText({9, 5, 30, 0}), "09:05:30");
  EXPECT_EQ(TimeOfDayText({23, 59, 0, 0}), "23:59:00");
}

// A 200 x 100 surface whose text area is the whole surface; the fake clock shows 09:05:30.
class Renderer : public testing::AppFixture {
 protected:
  Renderer() {
    fp.surface.size = {200, 100};
    fp.clock.Set(9, 5, 30);
    ctx.state.CurrentRoi = {0, 0, 200, 100};
    // Red is the lowest byte of a colour, so this is yellow and the next one blue. The logs show
    // them in decimal, as 65535 and 16711680.
    ctx.state.MainFG = 0x00FFFF;
    ctx.state.MainBG = 0xFF0000;
    ctx.settings.CFN = "/pics/a.bmp";
    CreateFonts(ctx);
    // Creating the fonts may log calls of its own, which would otherwise head the log of a test
    // that looks at its first pass.
    fp.log.clear();
  }

  // A pass after an identical one: the fit is known, so the log holds only the drawing.
  EventLog SecondPass() {
    DrawRoiContent(ctx);
    fp.log.clear();
    DrawRoiContent(ctx);
    return fp.log;
  }
  // Reads the handle at the time of the call, so expected logs are built after the pass, which may
  // have chosen another font.
  std::string MainFontSelected() const {
    return "surface.SelectFont " + std::to_string(ctx.state.MainFont);
  }
  // Where the fake's default measure centres "1:00" in the 200 x 100 area.
  std::string CentredText() const {
    // Font handles count from 1, the fake's list from 0.
    const FontDesc& f = fp.surface.fonts.at(static_cast<size_t>(ctx.state.MainFont - 1));
    const Size s{4 * f.points * 6 / 10, f.points * 12 / 10};
    return "surface.SetPosition " + std::to_string(RoundHalfEven((200 - s.width) / 2.0)) + "," +
           std::to_string(RoundHalfEven((100 - s.height) / 2.0));
  }
};

TEST_F(Renderer, TextOnlyPaintsOpaqueSchemeColours) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  const EventLog log = SecondPass();
  // The background colour has to be set before Clear, which paints with it, and the text has to
  // follow Clear or it would be wiped.
  EXPECT_EQ(log, (EventLog{"surface.SetTextColor 65535", "surface.SetBackground 16711680",
                           "surface.Clear", MainFontSelected(), CentredText(), "surface.Print 1:00",
                           "surface.Redraw"}));
  // The pass also leaves the printed text in the settings.
  EXPECT_EQ(ctx.settings.MainText, "1:00");
}

TEST_F(Renderer, ImageDrawsTheFileOverTheWholeSurface) {
  ctx.settings.DisplayMode = display_mode::Image;
  const EventLog log = SecondPass();
  // The picture is asked for one pixel larger than the 200 x 100 surface each way, and the
  // background is transparent by the time Clear runs.
  EXPECT_EQ(log,
            (EventLog{"surface.SetTextColor default", "surface.SetBackground transparent",
                      "surface.DrawBackgroundPicture /pics/a.bmp 201x101", "surface.Clear",
                      MainFontSelected(), CentredText(), "surface.Print 1:00", "surface.Redraw"}));
}

TEST_F(Renderer, ImageThatCannotBeDrawnLeavesTheSchemeBackgroundUnderTheText) {
  ctx.settings.DisplayMode = display_mode::Image;
  fp.surface.unreadablePictures = {"/pics/a.bmp"};
  // Deleted or undecodable, and no current picture at all (a first start).
  for (const std::string cfn : {"/pics/a.bmp", ""}) {
    // The empty name is not in the fake's unreadable list, yet it must lead to the same fallback.
    ctx.settings.CFN = cfn;
    const EventLog log = SecondPass();
    // After the failed draw the surface is cleared once in the scheme colour, then the transparent
    // background returns for the normal Clear and the text. The main text is still shown.
    EXPECT_EQ(log,
              (EventLog{"surface.SetTextColor default", "surface.SetBackground transparent",
                        "surface.DrawBackgroundPicture " + cfn + " 201x101",
                        "surface.SetBackground 16711680", "surface.Clear",
                        "surface.SetBackground transparent", "surface.Clear", MainFontSelected(),
                        CentredText(), "surface.Print 1:00", "surface.Redraw"}))
        << cfn;
  }
}

TEST_F(Renderer, TextAreaWithoutSizeGivesWayToTheWholeSurface) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.state.ShowTaRect = 1;
  // Taken while the area is still the full surface, this log is the pattern for the cases below:
  // the text must keep the same font and position.
  const EventLog whole = SecondPass();
  // No size at all, no width, and no height: one empty dimension is enough for the fallback.
  for (const Roi area : {Roi{0, 0, 0, 0}, Roi{50, 20, 50, 80}, Roi{10, 60, 190, 60}}) {
    ctx.state.CurrentRoi = area;
    EventLog expected = whole;
    // The outline still shows the stored area, which is all that changes.
    expected.at(expected.size() - 2) = "surface.BoxOutline " + std::to_string(area.left) + "," +
                                       std::to_string(area.top) + "," + std::to_string(area.right) +
                                       "," + std::to_string(area.bottom) + " 255";
    EXPECT_EQ(SecondPass(), expected) << area.left << "," << area.top;
  }
}

TEST_F(Renderer, ARunningSlideShowNamesTheNextPictureAfterThePass) {
  ctx.settings.DisplayMode = display_mode::Image;
  ctx.settings.MainMode = main_mode::CountDown;
  ctx.settings.SlideShowInterval = 10;
  ctx.settings.TimerOn = 1;
  // Reset leaves the built-in entry, which index -1 stands for, and the pictures appended after it
  // count from 0. An index past the end is allowed here on purpose.
  const auto list = [this](int32_t count, int32_t current) {
    ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
    for (int32_t i = 0; i < count; ++i)
      ctx.images.Append({"/pics/" + std::to_string(i) + ".bmp", {}});
    ctx.settings.CFNIndex = current;
  };
  const struct {
    int32_t count, current;
    const char* next;  // nullptr: no hint
  } cases[] = {
      {3, 0, "/pics/1.bmp"},   // the one after the current one
      {3, 2, "/pics/0.bmp"},   // round to the first
      {3, -1, "/pics/0.bmp"},  // from the built-in entry
      {3, 9, "/pics/0.bmp"},   // from an index kept from a longer list
      {1, 0, "/pics/0.bmp"},   // a list of one names its only picture again
      {0, -1, nullptr},        // nothing to step to
  };

  for (const auto& c : cases) {
    list(c.count, c.current);
    const EventLog log = SecondPass();
    // Guards the reads of the last two entries below.
    ASSERT_GE(log.size(), 2u);
    if (c.next == nullptr) {
      EXPECT_EQ(log.back(), "surface.Redraw") << c.count << " images";
    } else {
      // After the pass: nothing of what it drew changes.
      EXPECT_EQ(log.end()[-2], "surface.Redraw");
      // The size equals the one an image pass draws with, 201 x 101 for this surface.
      EXPECT_EQ(log.back(), std::string("surface.PreparePicture ") + c.next + " 201x101")
          << c.count << " images, current " << c.current;
    }
  }

  // No step to come, or none that draws a picture.
  list(3, 0);
  // A pass names the next picture or lets the surface forget it, never both.
  const auto hints = [this] {
    fp.log.clear();
    // The fake keeps a running total, so the passes made earlier have to be subtracted.
    const int forgot = fp.surface.forgotPrepared;
    DrawRoiContent(ctx);
    const int named = Count("surface.PreparePicture");
    // One hint and no forgetting, or the reverse: the two counts must add up to one.
    EXPECT_EQ(named + fp.surface.forgotPrepared - forgot, 1);
    return named;
  };
  // Confirms that the starting state does give a hint; without that, the zero counts below would
  // prove nothing.
  ASSERT_EQ(hints(), 1);
  // Each entry changes a single setting, named by a member pointer, and that alone must silence
  // the hint.
  const struct {
    int32_t AppSettings::*setting;
    int32_t value;
  } quiet[] = {{&AppSettings::SlideShowInterval, 0},
               {&AppSettings::TimerOn, 0},
               {&AppSettings::MainMode, main_mode::Clock},
               {&AppSettings::DisplayMode, display_mode::TextOnly},
               {&AppSettings::DisplayMode, display_mode::Gradient}};
  for (const auto& q : quiet) {
    // The old value is kept and put back after the check, so the cases don't build on each other.
    const int32_t kept = std::exchange(ctx.settings.*q.setting, q.value);
    EXPECT_EQ(hints(), 0) << q.value;
    ctx.settings.*q.setting = kept;
  }
  // The hint returns once the settings are restored, so the silence came from the changed values.
  EXPECT_EQ(hints(), 1);
}

TEST_F(Renderer, GradientDrawsItsLinesBeneathTheText) {
  ctx.settings.DisplayMode = display_mode::Gradient;
  // With two columns the second lies halfway from 0 to 255: 127.5, rounded to 128. At 1 point the
  // fake's measure gives 2 x 1, so the text goes to x = 0 and y = 99 / 2 = 49.5, rounded to 50.
  fp.surface.size = {2, 100};
  ctx.settings.GradientColorLeft = 0x000000;
  ctx.settings.GradientColorRight = 0x0000FF;
  ctx.state.CurrentRoi = {0, 0, 2, 100};
  const EventLog log = SecondPass();
  // "1:00" fits nowhere in two pixels: 1 point, centred and overflowing to the left.
  EXPECT_EQ(log, (EventLog{"surface.SetTextColor 65535", "surface.SetBackground transparent",
                           "surface.FillColumns 0,128", "surface.Clear", MainFontSelected(),
                           "surface.SetPosition 0,50", "surface.Print 1:00", "surface.Redraw"}));
  EXPECT_EQ(fp.surface.fonts.at(static_cast<size_t>(ctx.state.MainFont - 1)).points, 1);
}

TEST_F(Renderer, AnimationAndUnknownModesDrawNoText) {
  ctx.settings.DisplayMode = display_mode::Animation;
  DrawRoiContent(ctx);
  // Clear and Redraw still take place, but no font is selected and nothing is printed.
  EXPECT_EQ(fp.log, (EventLog{"surface.SetTextColor default", "surface.SetBackground transparent",
                              "surface.Clear", "surface.Redraw"}));

  fp.log.clear();
  // A marker no pass would produce, so that any write to MainText shows.
  ctx.settings.MainText = "untouched";
  // Modes outside the known ones don't set colours or background either; a pass shrinks to Clear
  // and Redraw.
  for (const int32_t mode : {0, 5, -1}) {
    ctx.settings.DisplayMode = mode;
    DrawRoiContent(ctx);
  }
  EXPECT_EQ(fp.log, (EventLog{"surface.Clear", "surface.Redraw", "surface.Clear", "surface.Redraw",
                              "surface.Clear", "surface.Redraw"}));
  EXPECT_EQ(ctx.settings.MainText, "untouched");
}

TEST_F(Renderer, OverlaysFollowInTheirOrderWhileStopped) {
  // Mode 0 draws no content of its own, which leaves the overlays alone in the log.
  ctx.settings.DisplayMode = 0;
  ctx.settings.TimerOn = 0;
  ctx.settings.DisplayTime = 1;
  ctx.state.ShowStatusDot = 1;
  ctx.state.ShowTaRect = 1;
  ctx.state.CurrentRoi = {10, 20, 190, 80};
  DrawRoiContent(ctx);
  // Dot, outline and clock come in this order. The clock starts at x = 30, to the right of the
  // dot, which ends at 20.
  EXPECT_EQ(fp.log, (EventLog{"surface.Clear", "surface.Ellipse 5,5,20,20 255 255",
                              "surface.BoxOutline 10,20,190,80 255", "surface.SetPosition 30,5",
                              "surface.SelectFont " + std::to_string(ctx.state.MainClockFont),
                              "surface.Print 09:05:30", "surface.Redraw"}));
}

TEST_F(Renderer, RunningTimerHidesTheDotAndMovesTheClock) {
  ctx.settings.DisplayMode = 0;
  ctx.settings.TimerOn = 1;
  ctx.settings.DisplayTime = 1;
  ctx.state.ShowStatusDot = 1;
  DrawRoiContent(ctx);
  // The dot is requested but the timer runs, so it is missing and the clock moves left from 30 to
  // 10.
  EXPECT_EQ(fp.log, (EventLog{"surface.Clear", "surface.SetPosition 10,5",
                              "surface.SelectFont " + std::to_string(ctx.state.MainClockFont),
                              "surface.Print 09:05:30", "surface.Redraw"}));
}

TEST_F(Renderer, CentresWithHalvesToEven) {
  // The sum of edge and half gap is rounded, not the gap alone: 1 + 12.5 = 13.5 gives 14, whereas
  // rounding 12.5 first would give 13. In the last case 10 + (4 - 20) / 2 = 2 and 10 + (4 - 10) /
  // 2 = 7, so the text sticks out by the same amount on both sides.
  const struct {
    Roi area;
    Size text;
    Point at;
  } cases[] = {
      {{0, 0, 100, 50}, {75, 25}, {12, 12}},  // 12.5 -> 12
      {{1, 1, 101, 51}, {75, 25}, {14, 14}},  // 13.5 -> 14
      {{0, 0, 100, 50}, {74, 24}, {13, 13}},
      {{10, 10, 14, 14}, {20, 10}, {2, 7}},  // too large even at 1 point: overflows evenly
  };
  ctx.settings.DisplayMode = display_mode::TextOnly;
  for (const auto& c : cases) {
    // The size is the same for any font, so shrinking never helps and the last case runs down to
    // the smallest one.
    fp.surface.measure = [&c](const std::string&, const FontDesc&) { return c.text; };
    ctx.state.CurrentRoi = c.area;
    fp.log.clear();
    DrawRoiContent(ctx);
    const std::string expected =
        "surface.SetPosition " + std::to_string(c.at.x) + "," + std::to_string(c.at.y);
    // A text pass ends with SetPosition, Print and Redraw, so the position is third from the end.
    EXPECT_EQ(fp.log.at(fp.log.size() - 3), expected);
  }
}

TEST_F(Renderer, ClockModeShowsTheTimeOfDayAsMainText) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.MainMode = main_mode::Clock;
  DrawRoiContent(ctx);
  // The time of day replaces the countdown text in the settings too, not just on the surface.
  EXPECT_EQ(ctx.settings.MainText, "09:05:30");
  EXPECT_EQ(fp.surface.printed, (std::vector<std::string>{"09:05:30"}));
  EXPECT_EQ(fp.surface.accessibleText, "09:05:30");  // what a screen reader reads
}

TEST_F(Renderer, PassesWithChangingTimeMakeNoNewFonts) {
  ctx.settings.DisplayMode = display_mode::TextOnly;
  ctx.settings.TimerValue = 599;  // "9:59" and on: texts of one length
  DrawRoiContent(ctx);
  // Counted after the first pass, which may still make fonts for the fit.
  const size_t made = fp.surface.fonts.size();
  for (int i = 0; i < 5; ++i) {
    // Five steps take 599 down to 594, from "9:59" to "9:54". The text stays four characters long,
    // so the font found first must serve throughout; a new one per tick would pile up while the
    // timer runs.
    --ctx.settings.TimerValue;
    DrawRoiContent(ctx);
  }
  EXPECT_EQ(fp.surface.fonts.size(), made);
  EXPECT_EQ(fp.surface.printed.back(), "9:54");
  EXPECT_EQ(fp.surface.accessibleText, "9:54");  // each pass tells the screen reader
}

TEST_F(Renderer, GradientTurnsLeftIntoRightWithHalvesToEven) {
  // The width sets the number of columns and the size of a step; column i holds the left colour
  // plus i quarters of the difference.
  fp.surface.size = {4, 10};
  ctx.settings.GradientColorLeft = 255;        // red
  ctx.settings.GradientColorRight = 16711680;  // blue
  Gradient(ctx);
  // Channels 255 -> 0 and 0 -> 255 in quarters: 191.25, 127.5 (-> 128), 63.75; the right colour
  // itself would be the column just past the edge.
  EXPECT_EQ(fp.log, (EventLog{"surface.FillColumns " + std::to_string(MakeColor(255, 0, 0)) + "," +
                              std::to_string(MakeColor(191, 0, 64)) + "," +
                              std::to_string(MakeColor(128, 0, 128)) + "," +
                              std::to_string(MakeColor(64, 0, 191))}));
}

TEST_F(Renderer, GradientOfNoWidthFillsNoColumn) {
  fp.surface.size = {0, 30};
  ctx.settings.GradientColorLeft = 0x102030;
  Gradient(ctx);
  // The call is still made, with an empty list: without a column not even the left colour appears.
  EXPECT_EQ(fp.log, EventLog{"surface.FillColumns"});
}

}  // namespace
}  // namespace vantrel
