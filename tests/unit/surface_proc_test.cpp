/*
 * Sends wheel messages through two stacked surface procedures and checks that the image changes
 * only in display mode 2, while the message still reaches the procedure behind. NewMainProc sits
 * in front and passes on through PrevSurfaceProc to a recorder, whose answer of 7 must come back
 * to the sender.
 */
#include "app/surface_proc.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "tests/unit/app_fixture.h"

namespace vantrel {
namespace {

struct WheelFixture : testing::AppFixture {
  std::vector<uint32_t> reachedSurface;
  void SetUp() override {
    StartRunning();
    for (const char* name : {"/a.bmp", "/b.bmp", "/c.bmp"})
      ctx.images.Append({name, {}});
    // The surface's own procedure records what reaches it; NewMainProc goes in front of it.
    fp.surface.ReplaceProcedure([this](uint32_t m, uintptr_t, intptr_t) {
      reachedSurface.push_back(m);
      return 7;
    });
    // ReplaceProcedure returns the procedure it displaces, so the recorder has to be installed
    // first.
    ctx.state.PrevSurfaceProc = fp.surface.ReplaceProcedure(
        [this](uint32_t m, uintptr_t w, intptr_t l) { return NewMainProc(ctx, m, w, l); });
  }
  int32_t Wheel(int16_t delta) {
    // The delta travels in the high word. Going through uint16_t first stops sign extension: -120
    // becomes 0xFF88 and is sent as 0xFF880000.
    return fp.surface.Send(kMsgMouseWheel, uintptr_t{static_cast<uint16_t>(delta)} << 16, 0);
  }
};

TEST_F(WheelFixture, OneImagePerMessageInTheImageModeOnly) {
  const struct {
    int32_t mode;
    int32_t from;
    int16_t delta;
    int32_t to;
  } cases[] = {
      {2, 0, 120, 1}, {2, 0, 1, 1},   {2, 2, 120, 0},  {2, 0, -120, 2}, {2, 1, -1, 0},
      {2, 1, 0, 1},   {1, 0, 120, 0}, {3, 0, -120, 0}, {4, 0, 120, 0},
  };
  for (const auto& c : cases) {
    ctx.settings.DisplayMode = c.mode;
    ctx.settings.CFNIndex = c.from;
    reachedSurface.clear();
    const int redraws = fp.surface.redraws;
    EXPECT_EQ(Wheel(c.delta), 7);
    EXPECT_EQ(ctx.settings.CFNIndex, c.to) << c.mode << " " << c.from << " " << c.delta;
    EXPECT_EQ(fp.surface.redraws - redraws, c.to != c.from ? 1 : 0);
    EXPECT_EQ(reachedSurface, std::vector<uint32_t>{kMsgMouseWheel});
  }
  // The last case that moves goes from 1 to 0; later cases set only the index, so the name stays.
  EXPECT_EQ(ctx.settings.CFN, "/a.bmp");
}

}  // namespace
}  // namespace vantrel
