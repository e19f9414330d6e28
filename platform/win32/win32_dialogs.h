// The five boxes on the Win32 API: MessageBoxW, the input box and the modeless box of our own,
// and the common dialogs for a file, a colour and a font.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/catalog.h"
#include "platform/dialogs.h"

namespace vantrel {

class Win32Window;

// Each box but the modeless one runs its own nested loop on the thread, in which the main
// window's timers keep firing. Message and input boxes have no owner, so the main window stays
// enabled; the file, colour and font dialogs are owned by it and placed from its top-left corner.
// Every box comes up in the foreground, above a main window in the topmost band too. Remembers
// the open modeless boxes (for their keys and for EndAsking) and whether EndAsking was called.
class Win32Dialogs final : public Dialogs {
 public:
  // The buttons of the boxes of our own come from catalog; the system's boxes and dialogs
  // speak the system's language.
  explicit Win32Dialogs(Win32Window& window, const Catalog& catalog = ProgramEnglish())
      : window_(window), catalog_(catalog) {}
  ~Win32Dialogs() override;
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;

  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  void ShowMessageModeless(const MessageBoxRequest& request) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, Point position) override;
  std::string OpenFile(const OpenFileRequest& request) override;
  std::optional<Color> ChooseColor(Point offset, Color initial, CustomColorArray& custom) override;
  FontChoice ChooseFont(Point offset, const FontChoice& initial) override;
  void EndAsking() override;

  // The message loop's offer of a message to the open modeless boxes; true when one took it.
  bool TakeMessage(MSG& msg);

 private:
  bool MainTopmost() const;
  POINT FromMain(Point offset) const;
  void ForgetClosedBoxes();

  Win32Window& window_;
  const Catalog& catalog_;
  std::vector<HWND> modeless_;
  bool endedAsking_ = false;
};

}  // namespace vantrel
