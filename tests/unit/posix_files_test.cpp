#include "platform/posix/posix_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/fake/fake_platform.h"

namespace vantrel {
namespace {

// Two programs started from one folder save the same file at the same moment: each replace
// must succeed, and the file must always be one whole version.
TEST(PosixFiles, TwoProcessesReplacingOneFileBothSucceed) {
  fake::TempFolder dir;
  const std::string path = dir / "vantrel.ini";
  const std::string versions[2] = {std::string(5000, 'a'), std::string(7000, 'b')};
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      PosixFiles files;
      int failures = 0;
      for (int i = 0; i < 300; ++i) {
        if (files.ReplaceFile(path, versions[c]) != FileError::None) ++failures;
      }
      ::_exit(failures > 255 ? 255 : failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "replaces that failed";
  }
  const std::string content = dir.Read("vantrel.ini");
  EXPECT_TRUE(content == versions[0] || content == versions[1]);
  // No temp file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace vantrel
