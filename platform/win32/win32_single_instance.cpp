#include "platform/win32/win32_single_instance.h"

#include <memory>
#include <vector>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_window.h"

namespace vantrel {

namespace {

// The property that names the settings file a main window runs on.
constexpr wchar_t kKeyProperty[] = L"VantrelSettingsKey";
constexpr UINT kSendTimeoutMs = 1000;

// The property's value: the key's 64 bits (a window property holds a pointer-sized value).
HANDLE KeyValue(const std::wstring& key) {
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::wcstoull(key.c_str(), nullptr, 16)));
}

struct HandleCloser {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The user of a process, as a copy of its SID; empty when it cannot be read.
std::vector<unsigned char> ProcessUser(DWORD pid) {
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  HANDLE token = nullptr;
  if (!process || !OpenProcessToken(process.get(), TOKEN_QUERY, &token)) return {};
  const UniqueHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> info(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, info.data(), size, &size)) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
  if (!IsValidSid(sid)) return {};
  const auto* bytes = static_cast<const unsigned char*>(sid);
  return {bytes, bytes + GetLengthSid(sid)};
}

// Whether the window that sent the data belongs to a process of our session and our user.
bool FromOurUser(HWND sender) {
  DWORD pid = 0;
  if (!sender || !GetWindowThreadProcessId(sender, &pid) || pid == 0) return false;
  DWORD theirs = 0;
  DWORD ours = 0;
  if (!ProcessIdToSessionId(pid, &theirs) || !ProcessIdToSessionId(GetCurrentProcessId(), &ours) ||
      theirs != ours) {
    return false;
  }
  const std::vector<unsigned char> user = ProcessUser(pid);
  return !user.empty() && user == ProcessUser(GetCurrentProcessId());
}

struct Search {
  HANDLE value;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t name[64] = {};
  if (GetClassNameW(hwnd, name, 64) == 0 || std::wstring_view(name) != Win32Window::kClassName) {
    return TRUE;
  }
  if (GetPropW(hwnd, kKeyProperty) != search->value) return TRUE;
  search->found = hwnd;
  return FALSE;
}

}  // namespace

Win32SingleInstance::Win32SingleInstance(const std::string& key) : key_(win32::Widen(key)) {
  // "Local\": one timer per settings file in each session; another session's timer is its own.
  mutex_ = CreateMutexW(nullptr, FALSE, (L"Local\\Vantrel-" + key_).c_str());
  if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) role_ = Role::Second;
}

// The window's property and handler go with the window, which may be gone by now.
Win32SingleInstance::~Win32SingleInstance() {
  if (mutex_) CloseHandle(mutex_);
}

void Win32SingleInstance::Serve(Win32Window& window,
                                std::function<void(const std::string&)> deliver) {
  SetPropW(window.hwnd(), kKeyProperty, KeyValue(key_));
  window.SetLayerHandler(WM_COPYDATA, [deliver = std::move(deliver)](WPARAM w, LPARAM l) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
    if (!data || data->dwData != kCopyDataTag || data->cbData > kCopyDataLimit ||
        (data->cbData != 0 && !data->lpData) || !FromOurUser(reinterpret_cast<HWND>(w))) {
      return;
    }
    deliver(std::string(static_cast<const char*>(data->lpData), data->cbData));
  });
}

bool Win32SingleInstance::Forward(const std::string& bytes) const {
  Search search{KeyValue(key_)};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  if (!search.found || bytes.size() > kCopyDataLimit) return false;
  // The receiver checks who sends; a window of no size that is never shown says it is us.
  HWND sender = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  DWORD pid = 0;
  // A restore asked for from here may bring the running timer to the front.
  if (GetWindowThreadProcessId(search.found, &pid)) AllowSetForegroundWindow(pid);
  COPYDATASTRUCT data{kCopyDataTag, static_cast<DWORD>(bytes.size()),
                      const_cast<char*>(bytes.data())};
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(
      search.found, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data),
      SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs, &result);
  if (sender) DestroyWindow(sender);
  return sent != 0;
}

}  // namespace vantrel
