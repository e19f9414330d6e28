// The fake boxes and dialogs: scripted answers and a record of every request.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/fake/fake_log.h"

namespace vantrel::fake {

// Records each request and answers it from its queue; an empty queue means Cancel (OK for
// message boxes). No box is shown, but whileOpen runs as the nested loop would. After
// EndAsking every box gives its default answer, and later message boxes go to `reported`.
class FakeDialogs : public Dialogs {
 public:
  explicit FakeDialogs(EventLog& log) : log_(log) {}

  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  void ShowMessageModeless(const MessageBoxRequest& request) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, Point position) override;
  std::string OpenFile(const OpenFileRequest& request) override;
  std::optional<Color> ChooseColor(Point offset, Color initial, CustomColorArray& custom) override;
  FontChoice ChooseFont(Point offset, const FontChoice& initial) override;
  void EndAsking() override;

  // Runs inside every box, as the nested loop would: a test can deliver ticks from here.
  std::function<void()> whileOpen;

  std::vector<MessageBoxRequest> messages;
  std::vector<MessageBoxRequest> modelessMessages;
  std::deque<MessageResult> messageAnswers;  // empty: OK

  struct InputRequest {
    std::string prompt, title, initial;
    Point position;
  };
  std::vector<InputRequest> inputs;
  std::deque<std::string> inputAnswers;  // empty: Cancel

  std::vector<OpenFileRequest> openFiles;
  std::deque<std::string> openFileAnswers;  // empty: Cancel

  struct ColorRequest {
    Point offset;
    Color initial;
  };
  std::vector<ColorRequest> colors;
  std::deque<std::optional<Color>> colorAnswers;  // empty: Cancel
  std::function<void(CustomColorArray&)> editCustom;

  std::vector<FontChoice> fonts;
  std::vector<Point> fontOffsets;
  std::deque<FontChoice> fontAnswers;  // empty: Cancel

  bool endedAsking = false;
  std::vector<MessageBoxRequest> reported;  // message boxes after EndAsking, never shown

 private:
  // Runs whileOpen; false when nobody is asked any more (before or while the box was open).
  bool Open();
  EventLog& log_;
};

}  // namespace vantrel::fake
