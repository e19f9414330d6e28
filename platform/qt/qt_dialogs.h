// The five modal boxes on Qt Widgets: message box, input box, open-file, colour and font dialog.
#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace vantrel {

// The caption of a message box that brings no title of its own.
inline constexpr const char* kDefaultCaption = "Vantrel";

// Each box but the modeless message box runs its own nested event loop, so timers keep firing while
// it is open. The boxes have no owner window; the file, colour and font dialogs are placed relative
// to the active top-level window. Remembers nothing between calls (the custom colours travel with
// each call) but whether EndAsking was called.
class QtDialogs final : public Dialogs {
 public:
  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  // Shows the box and returns at once; the box deletes itself when it is closed.
  void ShowMessageModeless(const MessageBoxRequest& request) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, Point position) override;
  std::string OpenFile(const OpenFileRequest& request) override;
  std::optional<Color> ChooseColor(Point offset, Color initial, CustomColorArray& custom) override;
  FontChoice ChooseFont(Point offset, const FontChoice& initial) override;
  void EndAsking() override;

 private:
  bool endedAsking_ = false;
};

}  // namespace vantrel
