/*
 * Feeds raw mouse messages through the fake window and checks what they leave in the shared
 * context, the image list, the menus and the event log. A right-button drag marks a text area in
 * client pixels, which is stored in pixels of the image's frame. The left button moves the window
 * or, on a double click, starts and pauses the timer. A drag and the context-menu request after it
 * are linked through a suppression flag, so the order in which messages are sent matters.
 */
#include "display/mouse_actions.h"

#include <gtest/gtest.h>

#include "model/command_ids.h"
#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

// The 800 x 400 client shows a 400 x 200 frame, so client coordinates are twice the stored ones.
struct MouseFixture : testing::AppFixture {
  void SetUp() override {
    StartRunning({800, 400});
    ctx.images.Append({"/a.bmp", {0, 0, 400, 200}});
    ctx.settings.CFNIndex = 0;
    ctx.settings.AllowSelectTA = 1;
  }
  void Send(uint32_t msg, uintptr_t keys, int x, int y) {
    fp.window.Send(msg, keys, MakeLParam(x, y));
  }
  // The stop at the midpoint gives two moves, so a drag has both a first outline and one that
  // replaces it. The release carries no button bits.
  void Drag(int x1, int y1, int x2, int y2) {
    Send(kMsgRButtonDown, kKeyRButton, x1, y1);
    Send(kMsgMouseMove, kKeyRButton, (x1 + x2) / 2, (y1 + y2) / 2);
    Send(kMsgMouseMove, kKeyRButton, x2, y2);
    Send(kMsgRButtonUp, 0, x2, y2);
  }
};

TEST_F(MouseFixture, ADragStoresTheAreaInEitherDirection) {
  const struct {
    int x1, y1, x2, y2;
    Roi stored;  // in the 400-wide frame; the client is 800 wide
  } cases[] = {
      {100, 50, 700, 350, {50, 25, 350, 175}},
      {700, 350, 100, 50, {50, 25, 350, 175}},  // reversed
      {100, 350, 700, 50, {50, 25, 350, 175}},
      {0, 0, 21, 5, {0, 0, 10, 2}},  // wider than 20: stored (10.5 -> 10, 2.5 -> 2)
  };
  for (const auto& c : cases) {
    // The first three cases expect the same area, so without this reset a drag that stored nothing
    // would still pass on the previous result.
    ctx.images.SetTextArea(0, {0, 0, 400, 200});
    Drag(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(ctx.images.Get(0).TextArea, c.stored);
    EXPECT_FALSE(ctx.state.TaDragging);
  }
}

TEST_F(MouseFixture, ASmallDragIsDroppedAndTheMenuAfterItSwallowed) {
  ctx.images.SetTextArea(0, {20, 20, 380, 180});
  fp.log.clear();
  Drag(10, 10, 30, 30);  // 20 x 20: not more than 20 either way
  EXPECT_EQ(ctx.images.Get(0).TextArea, (Roi{20, 20, 380, 180}));
  // The dropped drag leaves the area on screen at the stored one scaled by two: 20,20,380,180
  // becomes 40,40,760,360.
  EXPECT_EQ(ctx.state.CurrentRoi, (Roi{40, 40, 760, 360}));
  // Two outlines drawn, the first erased, the last erased at the end: four inversions.
  EXPECT_EQ(Count("window.InvertFocusRect"), 4);
  // The suppression works once: this request is swallowed, the identical next one opens the menu.
  fp.window.Send(kMsgContextMenu, 0, MakeLParam(1, 1));
  EXPECT_TRUE(fp.menus.tracked.empty());
  fp.window.Send(kMsgContextMenu, 0, MakeLParam(1, 1));
  EXPECT_EQ(fp.menus.tracked.size(), 1u);
}

TEST_F(MouseFixture, NoDragWhenNotAllowed) {
  const struct {
    const char* name;
    void (*set)(AppSettings&);
  } cases[] = {
      {"timer running", [](AppSettings& s) { s.TimerOn = 1; }},
      {"text only", [](AppSettings& s) { s.DisplayMode = 1; }},
      {"selection off", [](AppSettings& s) { s.AllowSelectTA = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh settings leave one blocker per case; otherwise "timer running" would still be blocking
    // the cases after it.
    ctx.settings = AppSettings{};
    ctx.settings.AllowSelectTA = 1;
    ctx.settings.CFNIndex = 0;
    c.set(ctx.settings);
    Drag(0, 0, 300, 300);
    EXPECT_FALSE(ctx.state.SuppressContextMenu);
    EXPECT_EQ(ctx.images.Get(0).TextArea, (Roi{0, 0, 400, 200}));
  }
  // A move with Shift held but no button changes nothing either.
  ctx.settings = AppSettings{};
  ctx.settings.AllowSelectTA = 1;
  Send(kMsgRButtonDown, kKeyRButton, 0, 0);
  Send(kMsgMouseMove, kKeyShift, 300, 300);
  EXPECT_FALSE(ctx.state.TaDragging);
}

TEST_F(MouseFixture, LeftButtonMovesOnlyAlone) {
  Send(kMsgLButtonDown, kKeyLButton, 5, 5);
  Send(kMsgLButtonDown, kKeyLButton | kKeyShift, 5, 5);
  Send(kMsgLButtonDown, kKeyLButton | kKeyControl, 5, 5);
  Send(kMsgLButtonDown, kKeyLButton | kKeyRButton, 5, 5);
  Send(kMsgLButtonDown, kKeyLButton | kKeyXButton1, 5, 5);
  Send(kMsgLButtonDown, kKeyLButton | kKeyXButton2, 5, 5);
  // Six presses were sent; just the first had no other key or button down.
  EXPECT_EQ(Count("window.BeginMoveDrag"), 1);
}

TEST_F(MouseFixture, DoubleClickStartsAndPauses) {
  Send(kMsgLButtonDblClk, kKeyLButton, 5, 5);
  EXPECT_EQ(ctx.settings.TimerOn, 1);
  EXPECT_TRUE(fp.window.TimerArmed(kTickTimerId));
  EXPECT_EQ(ItemText(command::StartPause), "Pause\tSpace");
  Send(kMsgLButtonDblClk, kKeyLButton, 5, 5);
  EXPECT_EQ(ctx.settings.TimerOn, 0);
  EXPECT_FALSE(fp.window.TimerArmed(kTickTimerId));
  EXPECT_EQ(ItemText(command::StartPause), "Start/Continue\tSpace");
}

TEST_F(MouseFixture, TextAreaValues) {
  ctx.state.CurrentRoi = {12, 6, 388, 194};
  ctx.images.SetTextArea(0, {-1, 0, 400, 200});
  ShowTaValues(ctx);
  ASSERT_EQ(fp.dialogs.messages.size(), 2u);
  EXPECT_EQ(fp.dialogs.messages[0].text, " 12 6 388 194");
  // A non-negative number brings its own leading blank and a negative one its minus, so index 0
  // and left edge -1 join as " 0-1".
  EXPECT_EQ(fp.dialogs.messages[1].text, " 0-1 0 400 200");
  EXPECT_TRUE(fp.dialogs.messages[0].programModal);
}

}  // namespace
}  // namespace vantrel
