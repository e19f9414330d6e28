// The Jump List's tasks: command lines the program itself accepts, published without harm where
// the shell keeps no Jump Lists (Wine).
#include "platform/win32/win32_jump_list.h"

#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>
#include <shobjidl.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/command_request.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"

namespace vantrel {
namespace {

TEST(Win32JumpList, EveryTaskIsACommandLineTheProgramAccepts) {
  const std::vector<JumpTask> tasks = JumpTasks();
  ASSERT_EQ(tasks.size(), 5u);
  for (const JumpTask& task : tasks) {
    std::istringstream words(win32::Narrow(task.arguments));
    std::vector<std::string> args;
    for (std::string word; words >> word;)
      args.push_back(word);
    const ParsedStart parsed = ParseCommandLine(args);
    ASSERT_TRUE(std::holds_alternative<StartRequest>(parsed)) << win32::Narrow(task.title);
    EXPECT_FALSE(std::get<StartRequest>(parsed).requests.empty()) << win32::Narrow(task.title);
  }
}

TEST(Win32JumpList, PublishingIsHarmlessWhereTheShellHasNoJumpLists) {
  const win32::ComScope com;
  PublishJumpList(L"C:\\Programs\\Vantrel\\vantrel.exe");
  wchar_t* id = nullptr;
  const HRESULT read = GetCurrentProcessExplicitAppUserModelID(&id);
  // Published and still running is all that Wine can show: it keeps no ids.
  if (read == E_NOTIMPL) GTEST_SKIP() << "the shell keeps no AppUserModelID (Wine)";
  ASSERT_HRESULT_SUCCEEDED(read);
  EXPECT_STREQ(id, kAppUserModelId);
  CoTaskMemFree(id);
}

}  // namespace
}  // namespace vantrel
