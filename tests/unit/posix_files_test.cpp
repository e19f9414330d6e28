#include "platform/posix/posix_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace vantrel {
namespace {

// Two programs started from one folder save the same file at the same moment: each replace
// must succeed, and the file must always be one whole version.
// The kernel marks the link of an executable that was unlinked after (or before, through
// /proc/self/fd) it started; the settings file is named after the executable without it.
TEST(PosixFiles, TheExecutablesPathLosesTheMarkOfAnUnlinkedFile) {
  const struct {
    const char* link;
    bool namesRunningFile;
    const char* path;
  } cases[] = {
      {"/opt/timer/vantrel (deleted)", false, "/opt/timer/vantrel"},
      {"/opt/timer/vantrel (deleted) (deleted)", false, "/opt/timer/vantrel (deleted)"},
      {"/opt/timer/vantrel (deleted)", true, "/opt/timer/vantrel (deleted)"},  // its real name
      {"/opt/timer/vantrel", false, "/opt/timer/vantrel"},
      {"/opt/timer/vantrel(deleted)", false, "/opt/timer/vantrel(deleted)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PosixFiles::ExecutableFromLink(c.link, c.namesRunningFile), c.path) << c.link;
  // This test program is not unlinked: its path is its link, unchanged.
  EXPECT_EQ(PosixFiles().ExecutablePath(), std::filesystem::read_symlink("/proc/self/exe"));
}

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

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A settings file kept elsewhere and linked into the program folder: the link stays, what it
// leads to gets the new content, and the temp file is made beside that target.
TEST(PosixFilesReplace, ALinkStaysAndItsTargetIsReplaced) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link -> target as written
    std::string target;                                      // the file that is written
  } cases[] = {
      {"relative link", {{"prog/vantrel.ini", "../keep/vantrel.ini"}}, "keep/vantrel.ini"},
      {"chain of two links, the second absolute",
       {{"prog/vantrel.ini", "../keep/link.ini"}, {"keep/link.ini", "@/keep/vantrel.ini"}},
       "keep/vantrel.ini"},
      {"dangling link", {{"prog/vantrel.ini", "../keep/new.ini"}}, "keep/new.ini"},
  };
  for (const auto& c : cases) {
    fake::TempFolder dir;
    fs::create_directories(dir / "prog");
    fs::create_directories(dir / "keep");
    if (c.target != "keep/new.ini") dir.Write(c.target, "old");
    for (const auto& [link, to] : c.links) {
      const std::string written = to[0] == '@' ? dir.path() + to.substr(1) : to;
      fs::create_symlink(written, dir / link);
    }
    PosixFiles files;
    EXPECT_EQ(files.ReplaceFile(dir / "prog/vantrel.ini", "new"), FileError::None) << c.what;
    EXPECT_EQ(dir.Read(c.target), "new") << c.what;
    for (const auto& [link, to] : c.links)
      EXPECT_TRUE(fs::is_symlink(dir / link)) << c.what << ": " << link;
    EXPECT_EQ(Names(dir / "prog"), std::vector<std::string>{"vantrel.ini"}) << c.what;
    EXPECT_EQ(Names(dir / "keep").size(), c.links.size()) << c.what << ": a temp file is left";
  }
}

TEST(PosixFilesReplace, ALinkThatLeadsToItselfFailsAndChangesNothing) {
  namespace fs = std::filesystem;
  fake::TempFolder dir;
  fs::create_symlink("b.ini", dir / "a.ini");
  fs::create_symlink("a.ini", dir / "b.ini");
  PosixFiles files;
  EXPECT_NE(files.ReplaceFile(dir / "a.ini", "new"), FileError::None);
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.ini", "b.ini"}));
  EXPECT_TRUE(fs::is_symlink(dir / "a.ini"));
}

TEST(PosixFilesReplace, TheFileKeepsItsMode) {
  namespace fs = std::filesystem;
  for (const fs::perms mode : {fs::perms(0444), fs::perms(0600), fs::perms(0664)}) {
    fake::TempFolder dir;
    dir.Write("vantrel.ini", "old");
    fs::permissions(dir / "vantrel.ini", mode);
    PosixFiles files;
    EXPECT_EQ(files.ReplaceFile(dir / "vantrel.ini", "new"), FileError::None);
    EXPECT_EQ(dir.Read("vantrel.ini"), "new");
    EXPECT_EQ(fs::status(dir / "vantrel.ini").permissions(), mode)
        << std::oct << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace vantrel
