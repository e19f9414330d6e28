/*
 * Shows a modal dialog built in memory and hands back the typed text. RunInputBox puts the four
 * controls into a template without positions and passes a pointer to an InputBoxRun on its own
 * stack to Procedure. On WM_INITDIALOG Procedure keeps that pointer in the dialog, fills the field
 * and has LayOut place everything; on OK it writes the answer through the pointer before ending
 * the dialog.
 */
#include "platform/win32/win32_input_box.h"

#include "platform/win32/win32_box_layout.h"
#include "platform/win32/win32_dialog_template.h"

namespace vantrel {

namespace {

constexpr int kEditHeight = 24;

// What the dialog procedure works on: the request, and the answer once OK was pressed.
struct InputBoxRun {
  // A reference, not a copy: the request must outlive the dialog, which it does because
  // RunInputBox blocks until the dialog has ended.
  const InputBoxRequest& layout;
  std::optional<std::wstring> answer;
};

void LayOut(HWND dialog, const InputBoxRequest& layout) {
  const int margin = BoxPixels(dialog, kBoxMargin);
  const int textWidth = BoxPixels(dialog, kBoxTextWidth);
  const int editHeight = BoxPixels(dialog, kEditHeight);
  const int buttonWidth = BoxPixels(dialog, kBoxButtonWidth);
  const int buttonHeight = BoxPixels(dialog, kBoxButtonHeight);
  // Measured before anything is placed, since the wrapped prompt's height pushes down all that
  // follows.
  const int promptHeight = WrappedTextHeight(dialog, layout.prompt, textWidth);
  const int width = textWidth + 2 * margin;
  int y = margin;
  MoveWindow(GetDlgItem(dialog, kInputBoxPromptId), margin, y, textWidth, promptHeight, FALSE);
  y += promptHeight + margin / 2;
  MoveWindow(GetDlgItem(dialog, kInputBoxEditId), margin, y, textWidth, editHeight, FALSE);
  y += editHeight + margin;
  // The buttons are set from the right edge inwards. With a width of 300, a margin of 12 and
  // buttons 80 wide, Cancel starts at 208 and OK at 122.
  const int cancelX = width - margin - buttonWidth;
  MoveWindow(GetDlgItem(dialog, IDCANCEL), cancelX, y, buttonWidth, buttonHeight, FALSE);
  MoveWindow(GetDlgItem(dialog, IDOK), cancelX - margin / 2 - buttonWidth, y, buttonWidth,
             buttonHeight, FALSE);
  y += buttonHeight + margin;
  PlaceBox(dialog, width, y, &layout.position, layout.topmost);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* run = reinterpret_cast<InputBoxRun*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      HWND edit = GetDlgItem(dialog, kInputBoxEditId);
      SendMessageW(edit, EM_LIMITTEXT, kInputBoxMaxLength, 0);
      SetWindowTextW(edit, run->layout.initial.c_str());
      LayOut(dialog, run->layout);
      SetFocus(edit);
      SendMessageW(edit, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wparam);
      // The field's own notifications arrive here too and are passed over. Closing by the title
      // bar or Esc comes as IDCANCEL, and leaves the answer unset.
      if (id != IDOK && id != IDCANCEL) return FALSE;
      if (id == IDOK) {
        auto* run = reinterpret_cast<InputBoxRun*>(GetWindowLongPtrW(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, kInputBoxEditId);
        // One more than the length, for the terminator GetWindowTextW writes: "abc" needs 4, and
        // the returned 3 trims it off again. An empty field gives an empty string, which differs
        // from nullopt.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(
            static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        // EM_LIMITTEXT restrains typing only, so a longer initial text could still be in the
        // field.
        if (text.size() > kInputBoxMaxLength) text.resize(kInputBoxMaxLength);
        if (run) run->answer = std::move(text);
      }
      EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::wstring> RunInputBox(const InputBoxRequest& layout) {
  DialogTemplate tmpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, layout.title);
  tmpl.AddItem(DialogTemplate::Kind::Static, kInputBoxPromptId, SS_LEFT | SS_NOPREFIX,
               layout.prompt);
  // Tab moves through the controls in the order they are added: field, OK, Cancel.
  tmpl.AddItem(DialogTemplate::Kind::Edit, kInputBoxEditId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
               L"");
  tmpl.AddItem(DialogTemplate::Kind::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, layout.ok);
  tmpl.AddItem(DialogTemplate::Kind::Button, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, layout.cancel);
  InputBoxRun run{layout, std::nullopt};
  // If the dialog cannot be created, the answer stays nullopt, just as after Cancel.
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), tmpl.get(), nullptr, &Procedure,
                          reinterpret_cast<LPARAM>(&run));
  return run.answer;
}

}  // namespace vantrel
