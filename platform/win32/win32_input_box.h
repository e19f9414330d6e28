// The input box: a prompt, one edit field and OK and Cancel, in a dialog of our own.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <optional>
#include <string>

namespace vantrel {

// What the box is opened with: the texts, and where its top-left corner goes on the screen.
struct InputBoxRequest {
  std::wstring prompt;
  std::wstring title;
  std::wstring initial;  // shown selected, so that typing replaces it
  POINT position{0, 0};
  bool topmost = false;     // above a main window that is in the topmost band
  std::wstring ok = L"OK";  // the buttons, in the user's language
  std::wstring cancel = L"Cancel";
};

// The longest text the field takes.
inline constexpr int kInputBoxMaxLength = 255;
// The control ids of the box (OK and Cancel are the system's).
inline constexpr WORD kInputBoxPromptId = 100;
inline constexpr WORD kInputBoxEditId = 101;

// Runs the box in a nested loop until it is answered; the text after OK, nullopt after Cancel or
// closing. Has no owner, so no other window is disabled meanwhile.
std::optional<std::wstring> RunInputBox(const InputBoxRequest& layout);

}  // namespace vantrel
