// A program on the fake layer for tests: a temp program folder, the fakes and a context whose
// window procedure is DlgProc, as in the running program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/lifecycle.h"
#include "app/popup_menu.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/fake/fake_platform.h"
#include "settings/program_paths.h"

namespace vantrel::testing {

struct AppFixture : ::testing::Test {
  fake::TempFolder dir;
  fake::FakePlatform fp{dir / "vantrel"};
  AppContext ctx{fp.platform(), DecideProgramPaths(fp.platform().files)};

  // The menu, the window and the procedure, past start-up; the settings keep their defaults.
  void StartRunning(Size client = {392, 192}) {
    CreateContextMenu(ctx);
    ctx.state.Phase = Lifecycle::Running;
    fp.window.SetProcedure(
        [this](uint32_t m, uintptr_t w, intptr_t l) { return DlgProc(ctx, m, w, l); });
    fp.window.Create({"Test Code", {300, 300}, client, ""});
    ctx.images.Reset({"TextOnly", {0, 0, 400, 200}});
  }

  // A window whose client area is width x height, placed at the screen's corner.
  void SetClient(int32_t width, int32_t height) {
    fp.window.outer = {0, 0, width + 2 * fake::FakeWindow::kBorder,
                       height + 2 * fake::FakeWindow::kBorder};
  }

  // Log lines that start with prefix, and the index of the first one (size() when none).
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(fp.log.begin(), fp.log.end(),
                                          [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
  }
  size_t At(const std::string& prefix) const {
    auto it = std::find_if(fp.log.begin(), fp.log.end(),
                           [&](const auto& l) { return l.rfind(prefix, 0) == 0; });
    return static_cast<size_t>(it - fp.log.begin());
  }
  std::string ItemText(CommandId id) { return fp.menus.Find(ctx.state.PopupMenu, id)->text; }

  // Exactly one message box was shown, with this text, title (nullopt: the default caption),
  // icon and buttons.
  void ExpectOnlyMessage(const std::string& text, const std::optional<std::string>& title,
                         MessageIcon icon, MessageButtons buttons) const {
    ASSERT_EQ(fp.dialogs.messages.size(), 1u);
    const MessageBoxRequest& box = fp.dialogs.messages[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.icon, icon);
    EXPECT_EQ(box.buttons, buttons);
  }
};

}  // namespace vantrel::testing
