/*
 * Maps the progress state to a taskbar flag and sends it, then the done/total value, through a
 * taskbar object requested once.
 */
#include "platform/win32/win32_taskbar_progress.h"

namespace vantrel {

void Win32TaskbarProgress::Show(HWND window, const Progress& progress) {
  if (!asked_) {
    // Set before the attempt, so a failure is not retried.
    asked_ = true;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                taskbar_.OutVoid())) ||
        FAILED(taskbar_->HrInit())) {
      // Covers a failed HrInit too: a non-null pointer means an initialised taskbar.
      taskbar_.Reset();
    }
  }
  if (!taskbar_ || !window) return;
  TBPFLAG flag = TBPF_NOPROGRESS;
  switch (progress.state) {
    case ProgressState::None:
      break;
    case ProgressState::Running:
      flag = TBPF_NORMAL;
      break;
    case ProgressState::Paused:
      flag = TBPF_PAUSED;
      break;
    case ProgressState::Alarm:
      flag = TBPF_ERROR;
      break;
  }
  taskbar_->SetProgressState(window, flag);
  // A value sent after TBPF_NOPROGRESS would bring the bar back.
  if (flag != TBPF_NOPROGRESS && progress.total > 0) {
    taskbar_->SetProgressValue(window, static_cast<ULONGLONG>(progress.done),
                               static_cast<ULONGLONG>(progress.total));
  }
}

}  // namespace vantrel
