// The five modal boxes. Each runs a nested loop in which timer messages keep being handled.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vantrel {

enum class MessageIcon { None, Information, Exclamation };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

struct MessageBoxRequest {
  std::string text;
  std::optional<std::string> title;  // nullopt: the default caption
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  bool programModal = false;  // modal for the whole program and brought to the foreground
};

struct FileFilter {
  std::string name;
  std::string pattern;  // "*.wav;*.mid"
};

struct OpenFileRequest {
  Point offset;  // from the main window's top-left corner
  std::string title;
  std::string filterName;
  std::string filterPattern;  // "*.wav;*.mid"
  std::string initialPath;    // initial folder and name; empty: the current directory
  std::vector<FileFilter> moreFilters = {};  // offered after the first one
};

struct FontChoice {
  std::string face;  // empty on Cancel
  double points = 0;
  int32_t attr = 0;
};

using CustomColorArray = std::array<Color, 16>;

// The boxes the program asks through. Each returns the user's answer (Cancel included) and
// leaves acting on it to the caller.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageResult ShowMessage(const MessageBoxRequest& request) = 0;
  // The same box without a nested loop: it returns at once and the box closes by itself
  // when its button is pressed. programModal is not honoured.
  virtual void ShowMessageModeless(const MessageBoxRequest& request) = 0;
  // At most 255 characters after OK; empty text after Cancel or closing.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& initial, Point position) = 0;
  // Full path of an existing file, or empty text on Cancel; leaves the current directory.
  virtual std::string OpenFile(const OpenFileRequest& request) = 0;
  // The chosen colour or nullopt on Cancel; custom holds the custom colours as edited.
  virtual std::optional<Color> ChooseColor(Point offset, Color initial,
                                           CustomColorArray& custom) = 0;
  virtual FontChoice ChooseFont(Point offset, const FontChoice& initial) = 0;

  // Nobody is left to answer: every open box closes, and every box from now on returns at
  // once without being shown. Each gives its default answer, OK for a message box and Cancel
  // for the others; the text of a message box goes to standard error instead.
  virtual void EndAsking() = 0;
};

}  // namespace vantrel
