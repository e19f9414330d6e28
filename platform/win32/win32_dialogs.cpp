#include "platform/win32/win32_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_input_box.h"
#include "platform/win32/win32_modeless_box.h"
#include "platform/win32/win32_window.h"

namespace vantrel {

namespace {

// The caption of a message box that brings no title of its own.
constexpr const char* kBoxCaption = "Vantrel";
// Room for a path of the longest form the system takes.
constexpr size_t kPathRoom = 32768;

// What a box says when nobody is left to read it: one entry on standard error, for the log of
// whoever ended the program. It counts as answered with OK, so the routine that asked goes on.
MessageResult ReportUnanswered(const MessageBoxRequest& request) {
  std::string text = request.title.value_or(kBoxCaption) + ": " + request.text;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.replace(at, 2, "\n");
  std::fprintf(stderr, "%s\n", text.c_str());
  return MessageResult::Ok;
}

BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
  wchar_t name[16] = {};
  // Message boxes, the common dialogs and our own dialogs all have the dialog class.
  if (GetClassNameW(hwnd, name, 16) && std::wstring_view(name) == L"#32770" &&
      IsWindowVisible(hwnd)) {
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

// The common dialogs place themselves; the hooks below move them to the asked-for point once
// they are laid out. The point travels in the dialog structure's custom data.
void MoveTo(HWND dialog, LPARAM point) {
  const auto* at = reinterpret_cast<const POINT*>(point);
  if (at) SetWindowPos(dialog, nullptr, at->x, at->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

UINT_PTR CALLBACK FileHook(HWND child, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lparam);
    SetWindowLongPtrW(child, GWLP_USERDATA, ofn->lCustData);
  } else if (msg == WM_NOTIFY &&
             reinterpret_cast<const NMHDR*>(lparam)->code == static_cast<UINT>(CDN_INITDONE)) {
    // The explorer-style hook is a child of the dialog it belongs to.
    MoveTo(GetParent(child), GetWindowLongPtrW(child, GWLP_USERDATA));
  }
  return 0;
}

UINT_PTR CALLBACK ColorHook(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG)
    MoveTo(dialog, reinterpret_cast<const CHOOSECOLORW*>(lparam)->lCustData);
  return 0;
}

UINT_PTR CALLBACK FontHook(HWND dialog, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_INITDIALOG) MoveTo(dialog, reinterpret_cast<const CHOOSEFONTW*>(lparam)->lCustData);
  return 0;
}

std::wstring CurrentDirectory() {
  std::wstring dir(kPathRoom, L'\0');
  dir.resize(GetCurrentDirectoryW(static_cast<DWORD>(dir.size()), dir.data()));
  return dir;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

Win32Dialogs::~Win32Dialogs() {
  for (HWND box : modeless_) {
    if (IsWindow(box)) DestroyWindow(box);
  }
}

bool Win32Dialogs::MainTopmost() const {
  HWND main = window_.hwnd();
  return main && (GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

POINT Win32Dialogs::FromMain(Point offset) const {
  RECT r{};
  if (HWND main = window_.hwnd()) GetWindowRect(main, &r);
  return {r.left + offset.x, r.top + offset.y};
}

void Win32Dialogs::ForgetClosedBoxes() {
  std::erase_if(modeless_, [](HWND box) { return !IsWindow(box); });
}

MessageResult Win32Dialogs::ShowMessage(const MessageBoxRequest& request) {
  if (endedAsking_) return ReportUnanswered(request);
  UINT style = request.buttons == MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK;
  if (request.icon == MessageIcon::Information) style |= MB_ICONINFORMATION;
  if (request.icon == MessageIcon::Exclamation) style |= MB_ICONEXCLAMATION;
  // Without an owner the box would open behind a main window in the topmost band.
  style |= MB_SETFOREGROUND | (MainTopmost() ? MB_TOPMOST : 0);
  if (request.programModal) style |= MB_TASKMODAL;
  const int answer = MessageBoxW(nullptr, win32::Widen(request.text).c_str(),
                                 win32::Widen(request.title.value_or(kBoxCaption)).c_str(), style);
  if (endedAsking_) return ReportUnanswered(request);
  return answer == IDCANCEL ? MessageResult::Cancel : MessageResult::Ok;
}

void Win32Dialogs::ShowMessageModeless(const MessageBoxRequest& request) {
  if (endedAsking_) {
    ReportUnanswered(request);
    return;
  }
  ForgetClosedBoxes();
  ModelessBoxRequest layout;
  layout.text = win32::Widen(request.text);
  layout.title = win32::Widen(request.title.value_or(kBoxCaption));
  layout.icon = request.icon == MessageIcon::Information   ? BoxIcon::Information
                : request.icon == MessageIcon::Exclamation ? BoxIcon::Exclamation
                                                           : BoxIcon::None;
  layout.withCancel = request.buttons == MessageButtons::OkCancel;
  layout.topmost = MainTopmost();
  layout.ok = win32::Widen(catalog_.Text(T_("OK")));
  layout.cancel = win32::Widen(catalog_.Text(T_("Cancel")));
  if (HWND box = OpenModelessBox(layout)) modeless_.push_back(box);
}

bool Win32Dialogs::TakeMessage(MSG& msg) {
  for (HWND box : modeless_) {
    if (IsWindow(box) && IsDialogMessageW(box, &msg)) return true;
  }
  return false;
}

std::string Win32Dialogs::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& initial, Point position) {
  if (endedAsking_) return std::string();
  InputBoxRequest layout{win32::Widen(prompt),
                         win32::Widen(title),
                         win32::Widen(initial),
                         {position.x, position.y},
                         MainTopmost(),
                         win32::Widen(catalog_.Text(T_("OK"))),
                         win32::Widen(catalog_.Text(T_("Cancel")))};
  const std::optional<std::wstring> answer = RunInputBox(layout);
  if (endedAsking_ || !answer) return std::string();
  return win32::Narrow(*answer);
}

std::string Win32Dialogs::OpenFile(const OpenFileRequest& request) {
  if (endedAsking_) return std::string();
  // The dialog may move the process's current directory; the callers rely on it staying put.
  const std::wstring savedDirectory = CurrentDirectory();

  std::wstring filter;
  const auto add = [&filter](const std::string& name, const std::string& pattern) {
    filter += win32::Widen(name);
    filter.push_back(L'\0');
    filter += win32::Widen(pattern);
    filter.push_back(L'\0');
  };
  add(request.filterName, request.filterPattern);
  for (const FileFilter& more : request.moreFilters)
    add(more.name, more.pattern);

  // The initial value names a folder, or a file in a folder (which need not exist).
  std::wstring folder;
  std::wstring file(kPathRoom, L'\0');
  const std::wstring initial = win32::Widen(request.initialPath);
  const DWORD attributes =
      initial.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(initial.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    folder = initial;
  } else if (!initial.empty()) {
    const size_t cut = initial.find_last_of(L"\\/");
    const std::wstring name = cut == std::wstring::npos ? initial : initial.substr(cut + 1);
    if (cut != std::wstring::npos) folder = initial.substr(0, cut);
    std::copy_n(name.begin(), std::min(name.size(), kPathRoom - 1), file.begin());
  }
  const std::wstring title = win32::Widen(request.title);
  POINT at = FromMain(request.offset);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = window_.hwnd();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
              OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLESIZING;
  ofn.lCustData = reinterpret_cast<LPARAM>(&at);
  ofn.lpfnHook = &FileHook;
  const bool chosen = GetOpenFileNameW(&ofn) != FALSE;
  SetCurrentDirectoryW(savedDirectory.c_str());
  if (!chosen || endedAsking_) return std::string();
  file.resize(wcsnlen(file.c_str(), file.size()));
  return win32::Narrow(file);
}

std::optional<Color> Win32Dialogs::ChooseColor(Point offset, Color initial,
                                               CustomColorArray& custom) {
  if (endedAsking_) return std::nullopt;
  // The program's colours are the system's COLORREF values.
  COLORREF colours[16];
  for (size_t i = 0; i < custom.size(); ++i)
    colours[i] = static_cast<COLORREF>(custom[i]);
  POINT at = FromMain(offset);
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = window_.hwnd();
  cc.rgbResult = static_cast<COLORREF>(initial);
  cc.lpCustColors = colours;
  cc.Flags = CC_RGBINIT | CC_ENABLEHOOK;  // the short form: no CC_FULLOPEN
  cc.lCustData = reinterpret_cast<LPARAM>(&at);
  cc.lpfnHook = &ColorHook;
  const bool accepted = ::ChooseColorW(&cc) != FALSE;
  // Custom colours edited in the dialog count even after Cancel, as the dialog keeps them.
  for (size_t i = 0; i < custom.size(); ++i)
    custom[i] = static_cast<Color>(colours[i] & 0x00FFFFFF);
  if (!accepted || endedAsking_) return std::nullopt;
  return static_cast<Color>(cc.rgbResult & 0x00FFFFFF);
}

FontChoice Win32Dialogs::ChooseFont(Point offset, const FontChoice& initial) {
  if (endedAsking_) return FontChoice{};
  const int dpi = ScreenDpi();
  const double points = initial.points > 0 ? initial.points : 8.0;
  LOGFONTW font{};
  font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
  font.lfWeight = (initial.attr & 1) != 0 ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (initial.attr & 2) != 0;
  font.lfUnderline = (initial.attr & 4) != 0;
  font.lfStrikeOut = (initial.attr & 8) != 0;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = win32::Widen(initial.face);
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);

  POINT at = FromMain(offset);
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = window_.hwnd();
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSIMULATIONS |
             CF_ENABLEHOOK;
  cf.lCustData = reinterpret_cast<LPARAM>(&at);
  cf.lpfnHook = &FontHook;
  if (!::ChooseFontW(&cf) || endedAsking_) return FontChoice{};

  FontChoice chosen;
  chosen.face = win32::Narrow(font.lfFaceName);
  chosen.points = cf.iPointSize / 10.0;
  // Without an effects group the underline and strike-out bits come back as they went in.
  chosen.attr = (font.lfWeight >= FW_BOLD ? 1 : 0) | (font.lfItalic ? 2 : 0) |
                (font.lfUnderline ? 4 : 0) | (font.lfStrikeOut ? 8 : 0);
  // A size the dialog only rounded to its tenths stays the one asked for.
  if (std::lround(chosen.points * 10) == std::lround(points * 10)) chosen.points = points;
  return chosen;
}

void Win32Dialogs::EndAsking() {
  endedAsking_ = true;
  // Closing a box answers it as its close button would, which ends its nested loop; the
  // modeless ones go at once.
  EnumThreadWindows(GetCurrentThreadId(), &CloseBox, 0);
  for (HWND box : modeless_) {
    if (IsWindow(box)) DestroyWindow(box);
  }
  modeless_.clear();
}

}  // namespace vantrel
