// Process ids for the tests of abandoned temp files, on the host's own processes.
#pragma once

#include <cstdint>

namespace vantrel::testing {

// The id of a process that has ended and is gone: a child that exits at once and is reaped.
uint32_t EndedProcessId();

// The id of this test process.
uint32_t OwnProcessId();

// A process other than this one that runs for the object's lifetime (it is not ours to end on
// POSIX, where it is the parent; on Windows a suspended child, ended on destruction).
class RunningProcess {
 public:
  RunningProcess();
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;
  uint32_t id() const { return id_; }

 private:
  uint32_t id_ = 0;
#if defined(_WIN32)
  void* handle_ = nullptr;  // the child's process handle
#endif
};

}  // namespace vantrel::testing
