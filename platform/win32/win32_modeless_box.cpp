/*
 * Builds a message box as a dialog template in memory and lets it run on the caller's message
 * loop. OpenModelessBox adds the controls without positions, and creation sends WM_INITDIALOG,
 * where Procedure sets the icon and LayOut measures the text and moves everything into place. Only
 * then is the box shown. Afterwards Procedure only waits for a button or a close and destroys the
 * window.
 */
#include "platform/win32/win32_modeless_box.h"

#include <algorithm>

#include "platform/win32/win32_box_layout.h"
#include "platform/win32/win32_dialog_template.h"

namespace vantrel {

namespace {

constexpr int kIconSize = 32;

void LayOut(HWND dialog, const ModelessBoxRequest& layout) {
  const int margin = BoxPixels(dialog, kBoxMargin);
  const int textWidth = BoxPixels(dialog, kBoxTextWidth);
  const int iconSize = BoxPixels(dialog, kIconSize);
  const int buttonWidth = BoxPixels(dialog, kBoxButtonWidth);
  const int buttonHeight = BoxPixels(dialog, kBoxButtonHeight);
  const bool icon = layout.icon != BoxIcon::None;
  // With a margin of 10 and an icon of 32 pixels the text starts at 52; without an icon it starts
  // at 10.
  const int textX = margin + (icon ? iconSize + margin : 0);
  const int textHeight = WrappedTextHeight(dialog, layout.text, textWidth);
  const int width = textX + textWidth + margin;
  if (icon)
    MoveWindow(GetDlgItem(dialog, kModelessIconId), margin, margin, iconSize, iconSize, FALSE);
  MoveWindow(GetDlgItem(dialog, kModelessTextId), textX, margin, textWidth, textHeight, FALSE);
  // The taller of text and icon decides where the button row starts, so a one-line text cannot
  // pull the buttons up into the icon.
  int y = margin + std::max(textHeight, icon ? iconSize : 0) + margin;
  int x = width - margin - buttonWidth;
  if (layout.withCancel) {
    MoveWindow(GetDlgItem(dialog, IDCANCEL), x, y, buttonWidth, buttonHeight, FALSE);
    // Buttons are placed from the right edge inwards: Cancel takes the outer place and OK moves
    // left by a button and half a margin. Without Cancel, OK keeps the outer place.
    x -= margin / 2 + buttonWidth;
  }
  MoveWindow(GetDlgItem(dialog, IDOK), x, y, buttonWidth, buttonHeight, FALSE);
  y += buttonHeight + margin;
  // Where the system puts a new window: no place was asked for.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // This is the top-left corner, not the middle. A work area from 40 to 1920 and a width of 400
  // give 40 + 1480 / 2 = 780.
  const POINT centre{work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - y) / 2};
  PlaceBox(dialog, width, y, &centre, layout.topmost);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITDIALOG: {
      const auto& layout = *reinterpret_cast<const ModelessBoxRequest*>(lparam);
      if (layout.icon != BoxIcon::None) {
        HICON icon =
            LoadIconW(nullptr, layout.icon == BoxIcon::Information ? IDI_INFORMATION : IDI_WARNING);
        SendDlgItemMessageW(dialog, kModelessIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon),
                            0);
      }
      LayOut(dialog, layout);
      SetFocus(GetDlgItem(dialog, IDOK));
      // FALSE keeps the focus just set on OK; TRUE would let the dialog manager choose the
      // control.
      return FALSE;
    }
    case WM_COMMAND:
      // Escape arrives as IDCANCEL even when the box has no Cancel button.
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        // A modeless dialog ends with DestroyWindow; EndDialog is for modal ones.
        DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      DestroyWindow(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

HWND OpenModelessBox(const ModelessBoxRequest& layout) {
  DialogTemplate tmpl(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, layout.title);
  // SS_NOPREFIX shows an ampersand in the text as it is, instead of underlining the next letter.
  tmpl.AddItem(DialogTemplate::Kind::Static, kModelessTextId, SS_LEFT | SS_NOPREFIX, layout.text);
  if (layout.icon != BoxIcon::None) {
    tmpl.AddItem(DialogTemplate::Kind::Static, kModelessIconId, SS_ICON, L"");
  }
  tmpl.AddItem(DialogTemplate::Kind::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, layout.ok);
  if (layout.withCancel) {
    tmpl.AddItem(DialogTemplate::Kind::Button, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, layout.cancel);
  }
  // The request is read during creation only (WM_INITDIALOG); the box keeps no pointer to it.
  HWND box = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl.get(), nullptr, &Procedure,
                                        reinterpret_cast<LPARAM>(&layout));
  if (box) ShowWindow(box, SW_SHOW);
  return box;
}

}  // namespace vantrel
