// The end the system asks for on the real layer: a shutdown signal reaches the procedure while
// a box is open, and once nobody is asked any more no box waits for an answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// Closes any box that is still open after two seconds, so that a box that waits for an answer
// fails the test instead of hanging it.
class Watchdog {
 public:
  Watchdog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* box = testing::OpenBox()) {
        ++closed_;
        box->close();
      }
    });
    timer_.start(2000);
  }
  int closed() const { return closed_; }

 private:
  QTimer timer_;
  int closed_ = 0;
};

MessageBoxRequest ErrorBox() {
  return {"Untrapped Error # 70 (Permission denied)\r\nhas occurred", std::nullopt,
          MessageIcon::Exclamation, MessageButtons::OkCancel};
}

TEST(QtEndSession, OpenBoxesCloseWithOkAndLaterOnesAreOnlyReported) {
  testing::TestApp();
  QtDialogs dialogs;
  Watchdog watchdog;
  dialogs.ShowMessageModeless({"Time is up", std::nullopt, MessageIcon::Information});
  QTimer::singleShot(50, [&] { dialogs.EndAsking(); });

  ::testing::internal::CaptureStderr();
  QElapsedTimer clock;
  clock.start();
  // Closing the box would answer Cancel, which ends the program from an error report.
  EXPECT_EQ(dialogs.ShowMessage(ErrorBox()), MessageResult::Ok);
  EXPECT_EQ(dialogs.ShowMessage({"Error: No messages found!", "Load Iamge Data"}),
            MessageResult::Ok);
  dialogs.ShowMessageModeless({"Time is up again", std::nullopt, MessageIcon::Information});
  EXPECT_EQ(dialogs.InputBox("Enter", "Custom", "2:00", {0, 0}), "");
  EXPECT_EQ(dialogs.OpenFile({{0, 0}, "Select Alarm Sound", "WAV", "*.wav", ""}), "");
  CustomColorArray custom{};
  EXPECT_EQ(dialogs.ChooseColor({0, 0}, 0, custom), std::nullopt);
  EXPECT_EQ(dialogs.ChooseFont({0, 0}, {"Sans", 12, 0}).face, "");
  const std::string reported = ::testing::internal::GetCapturedStderr();

  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(watchdog.closed(), 0);
  EXPECT_EQ(testing::OpenBox(), nullptr);
  EXPECT_NE(reported.find("Vantrel: Untrapped Error # 70 (Permission denied)\nhas occurred\n"),
            std::string::npos);
  EXPECT_NE(reported.find("Load Iamge Data: Error: No messages found!\n"), std::string::npos);
  EXPECT_NE(reported.find("Vantrel: Time is up again\n"), std::string::npos);
}

TEST(QtEndSession, ASignalReachesTheProcedureWhileABoxIsOpen) {
  testing::TestApp();
  QtPlatform p;
  Platform& platform = p.platform();
  platform.window.Create({"Test Code", {300, 300}, {200, 200}, "ringer"});
  std::vector<uint32_t> messages;
  platform.window.SetProcedure([&](uint32_t msg, uintptr_t, intptr_t) {
    messages.push_back(msg);
    if (msg == kMsgEndSession) platform.dialogs.EndAsking();
    return 0;
  });
  Watchdog watchdog;
  QTimer::singleShot(50, [] { raise(SIGTERM); });

  ::testing::internal::CaptureStderr();
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(platform.dialogs.ShowMessage(ErrorBox()), MessageResult::Ok);
  ::testing::internal::GetCapturedStderr();

  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(watchdog.closed(), 0);
  EXPECT_EQ(messages, std::vector<uint32_t>{kMsgEndSession});
  EXPECT_TRUE(platform.window.Exists());  // the procedure decides what the end does
}

}  // namespace
}  // namespace vantrel
