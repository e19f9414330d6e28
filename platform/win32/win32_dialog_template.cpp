#include "platform/win32/win32_dialog_template.h"

namespace vantrel {

namespace {

void PutDword(std::vector<WORD>& words, DWORD value) {
  words.push_back(LOWORD(value));
  words.push_back(HIWORD(value));
}

// Place and size in dialog units; the procedure lays the controls out in pixels instead.
void PutBox(std::vector<WORD>& words, WORD width, WORD height) {
  for (const WORD value : {WORD{0}, WORD{0}, width, height})
    words.push_back(value);
}

}  // namespace

DialogTemplate::DialogTemplate(DWORD style, const std::wstring& title) {
  // The system's dialog font, in its size; the controls are placed by the procedure anyway.
  PutDword(words_, style | DS_SETFONT);
  PutDword(words_, 0);  // extended style
  countAt_ = words_.size();
  words_.push_back(0);  // items
  PutBox(words_, 0, 0);
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the predefined dialog class
  AddText(title);
  words_.push_back(8);
  AddText(L"MS Shell Dlg");
}

void DialogTemplate::Align() {
  // Every item starts on a DWORD boundary.
  if (words_.size() % 2 != 0) words_.push_back(0);
}

void DialogTemplate::AddText(const std::wstring& text) {
  for (const wchar_t c : text)
    words_.push_back(static_cast<WORD>(c));
  words_.push_back(0);
}

void DialogTemplate::AddItem(Kind kind, WORD id, DWORD style, const std::wstring& text) {
  Align();
  PutDword(words_, style | WS_CHILD | WS_VISIBLE);
  PutDword(words_, 0);
  PutBox(words_, 1, 1);
  words_.push_back(id);
  words_.push_back(0xFFFF);  // a class by its atom
  words_.push_back(static_cast<WORD>(kind));
  AddText(text);
  words_.push_back(0);  // no creation data
  ++words_[countAt_];
}

}  // namespace vantrel
