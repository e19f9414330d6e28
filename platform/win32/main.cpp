// The composition root of the Windows program: builds the Win32 layer and runs the core on it.
// The Windows API comes first, without the macros that would rename the program's own members.
#include "platform/win32/windows_api.h"

#include <commctrl.h>
#include <objbase.h>

#include "app/lifecycle.h"
#include "platform/win32/win32_platform.h"

namespace {

// COM for the thread, in the apartment that the common dialogs and the picture decoder need.
class ComApartment {
 public:
  ComApartment()
      : started_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The controls of version 6 (the manifest asks for them) are registered before any box opens.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const ComApartment com;
  vantrel::Win32Platform platform;
  return vantrel::AppMain(platform.platform());
}
