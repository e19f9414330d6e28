/*
 * Supplies the process ids that tests need: one that has ended, this process's own, and one that
 * stays alive. On Windows the first and last come from a short-lived interpreter started here; on
 * POSIX they come from a forked child and the parent process.
 */
#include "tests/unit/test_processes.h"

#if defined(_WIN32)
#include <windows.h>

#include <string>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vantrel::testing {

#if defined(_WIN32)

namespace {

// Starts the system's command interpreter, suspended when asked; the process handle, or null.
HANDLE StartInterpreter(bool suspended, DWORD& id) {
  // CreateProcessW may write into the command line, so it needs a buffer of its own and not a
  // literal.
  std::wstring command = L"cmd.exe /c exit";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW | (suspended ? CREATE_SUSPENDED : 0), nullptr, nullptr,
                      &startup, &info))
    return nullptr;
  // The thread handle is not needed; the caller owns the process handle and must close it.
  CloseHandle(info.hThread);
  id = info.dwProcessId;
  return info.hProcess;
}

}  // namespace

uint32_t EndedProcessId() {
  DWORD id = 0;
  HANDLE process = StartInterpreter(false, id);
  if (!process) return 0;
  WaitForSingleObject(process, INFINITE);
  // With the last handle closed the system forgets the process and its id.
  CloseHandle(process);
  return id;
}

uint32_t OwnProcessId() {
  return GetCurrentProcessId();
}

RunningProcess::RunningProcess() {
  DWORD id = 0;
  handle_ = StartInterpreter(true, id);
  id_ = id;
}

RunningProcess::~RunningProcess() {
  if (!handle_) return;
  // The suspended child never reaches its own exit, so it has to be terminated. Termination is
  // asynchronous, hence the wait.
  TerminateProcess(handle_, 0);
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
}

#else

uint32_t EndedProcessId() {
  const pid_t child = ::fork();
  // Unlike exit, _exit runs no exit handlers and flushes no stdio buffers copied from the parent.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<uint32_t>(child);
}

uint32_t OwnProcessId() {
  return static_cast<uint32_t>(::getpid());
}

RunningProcess::RunningProcess() : id_(static_cast<uint32_t>(::getppid())) {}

RunningProcess::~RunningProcess() = default;

#endif

}  // namespace vantrel::testing
