// The message box without a nested loop: a dialog of our own that closes itself when a button is
// pressed.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <string>

namespace vantrel {

enum class BoxIcon { None, Information, Exclamation };

struct ModelessBoxRequest {
  std::wstring text;
  std::wstring title;
  BoxIcon icon = BoxIcon::None;
  bool withCancel = false;
  bool topmost = false;     // above a main window that is in the topmost band
  std::wstring ok = L"OK";  // the buttons, in the user's language
  std::wstring cancel = L"Cancel";
};

inline constexpr WORD kModelessTextId = 100;
inline constexpr WORD kModelessIconId = 101;

// Shows the box and returns at once; nullptr when it could not be made. The box destroys itself
// on OK, Cancel or closing; nobody learns the answer. The thread's loop should offer its messages
// to IsDialogMessageW for the box's keys (Enter, Escape, Tab).
HWND OpenModelessBox(const ModelessBoxRequest& layout);

}  // namespace vantrel
