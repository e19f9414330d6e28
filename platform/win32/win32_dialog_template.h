// Dialog templates built in memory, for the boxes of our own (the input box, the modeless
// message box): no resource script, so the texts can be the caller's.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <string>
#include <vector>

namespace vantrel {

// Collects a DLGTEMPLATE and its items in the layout that DialogBoxIndirectParamW and
// CreateDialogIndirectParamW read. Positions are left to the dialog procedure, which lays the
// controls out in pixels at WM_INITDIALOG; the template only names them. Does not run the dialog.
class DialogTemplate {
 public:
  // Predefined control classes by their atoms.
  enum class Kind : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082 };

  DialogTemplate(DWORD style, const std::wstring& title);

  void AddItem(Kind kind, WORD id, DWORD style, const std::wstring& text);
  // The template, valid until the next AddItem.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Align();
  void AddText(const std::wstring& text);

  std::vector<WORD> words_;
  size_t countAt_ = 0;  // where the item count of the header lives
};

}  // namespace vantrel
