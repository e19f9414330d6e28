// The tasks of the program's Jump List on the taskbar: the same five command lines as the
// desktop entry's actions on Linux.
#pragma once

#include <string>
#include <vector>

#include "platform/catalog.h"

namespace vantrel {

// The taskbar groups the program's windows and its Jump List under this id.
constexpr wchar_t kAppUserModelId[] = L"Vantrel.Timer";

struct JumpTask {
  std::wstring title;
  std::wstring arguments;
};

// Start 1, 5 and 10 minutes, Pause and Reset, titled in catalog's language.
std::vector<JumpTask> JumpTasks(const Catalog& catalog = ProgramEnglish());

// Gives the process its AppUserModelID and puts the tasks into the Jump List, each starting
// exePath with its arguments. Where the shell keeps no Jump Lists (older systems, Wine) every
// step fails quietly and the program runs as before.
void PublishJumpList(const std::wstring& exePath, const Catalog& catalog = ProgramEnglish());

}  // namespace vantrel
