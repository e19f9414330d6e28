/*
 * Runs Win32Files on real files in a temporary folder and checks both the returned values and what
 * is left on the disk. The standard library and direct Windows calls prepare and inspect that
 * folder, so a result is not judged by the class under test alone. Paths and contents are byte
 * strings, widened where a Windows call or a filesystem path needs them. The tests without the
 * fixture cover rules about paths alone, such as the long form and what counts as absolute.
 */
#include "platform/win32/win32_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/win32/long_path.h"
#include "platform/win32/utf16.h"
#include "platform/win32/windows_api.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Widens the path explicitly, so that the result does not depend on how the library reads narrow
// strings.
fs::path Native(const std::string& path) {
  return fs::path(win32::Widen(path));
}

// Lists folders as well as files, in no particular order: callers compare a single name, a count
// or emptiness, not a sequence.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Native(folder)))
    names.push_back(win32::Narrow(e.path().filename().wstring()));
  return names;
}

// Each test gets a new fixture and so starts with an empty folder, which lets the tests expect
// exact names and counts.
class Win32FilesTest : public ::testing::Test {
 protected:
  fake::TempFolder dir;
  Win32Files files;
};

// A rename does not replace an existing file on Windows: the second save is the one that
// would fail. Names outside ASCII reach the W functions as they are.
TEST_F(Win32FilesTest, ReplacesAnExistingFileAgainAndAgainAndLeavesNoTemp) {
  const std::string folder = dir / "Zeit \xC3\xA4\xE2\x82\xAC";
  ASSERT_EQ(files.CreateFolder(folder), FileError::None);
  const std::string path = folder + "\\vantrel.ini";
  // The empty content follows the longest so far, so a save that left the tail of the old file in
  // place would show here.
  for (const std::string content : {"first", "second, longer", "", "third \xC3\xA4"}) {
    ASSERT_EQ(files.ReplaceFile(path, content), FileError::None) << content;
    const ReadResult read = files.ReadAll(path);
    EXPECT_EQ(read.error, FileError::None);
    EXPECT_EQ(read.content, content);
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"vantrel.ini"});
  EXPECT_TRUE(files.FileExists(folder + "\\VANTREL.INI", true));  // any case names it
}

TEST_F(Win32FilesTest, FailuresComeBackAsTheProgramsErrorNumbers) {
  dir.Write("file.txt", "x");
  dir.Write("vantrel.ini", "old");
  fs::create_directory(Native(dir / "folder"));
  const std::string missing = dir / "missing";
  // The calls run while the table is filled, row by row, so every failure has happened before the
  // first check. The count of names at the end then covers them all: file.txt, vantrel.ini and
  // folder, and nothing more.
  const struct {
    const char* what;
    FileError got;
    FileError expected;
  } cases[] = {
      {"read a missing file", files.ReadAll(dir / "none.txt").error, FileError::FileNotFound},
      {"read in a missing folder", files.ReadAll(missing + "\\a.txt").error,
       FileError::PathNotFound},
      {"replace in a missing folder", files.ReplaceFile(missing + "\\a.txt", "x"),
       FileError::PathNotFound},
      {"replace with a bad name", files.ReplaceFile(dir / "a|b.ini", "new"),
       FileError::BadFileName},
      {"replace a folder", files.ReplaceFile(dir / "folder", "x"), FileError::PathFileAccess},
      {"delete a missing file", files.DeleteFile(dir / "none.txt"), FileError::FileNotFound},
      {"delete a folder", files.DeleteFile(dir / "folder"), FileError::PathFileAccess},
      {"create a folder that exists", files.CreateFolder(dir / "folder"), FileError::FileExists},
      {"create a folder over a file", files.CreateFolder(dir / "file.txt"), FileError::FileExists},
      {"create in a missing folder", files.CreateFolder(missing + "\\sub"),
       FileError::PathNotFound},
      {"create with a bad name", files.CreateFolder(dir / "a<b"), FileError::BadFileName},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.expected) << c.what;
  // No failed call left anything behind.
  EXPECT_EQ(Names(dir.path()).size(), 3u);
}

TEST_F(Win32FilesTest, AFileThatIsNotUtf8IsReadInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page here is " << GetACP() << ", not 1252";
  // The expected bytes are those of code page 1252, where E4 becomes C3 A4 and 80 becomes E2 82
  // AC. In the last row the lone E4 is not valid UTF-8, so the valid pair C3 A4 before it is
  // converted byte by byte too, into C3 83 and C2 A4.
  const struct {
    const char* what;
    std::string bytes;
    std::string read;
  } cases[] = {
      {"UTF-8 stays", "Alarm=C:\\Zeit\\\xC3\xA4.wav\r\n", "Alarm=C:\\Zeit\\\xC3\xA4.wav\r\n"},
      {"a byte-order mark stays", "\xEF\xBB\xBF[All]\r\n", "\xEF\xBB\xBF[All]\r\n"},
      {"ANSI becomes UTF-8", "Alarm=C:\\Zeit\\\xE4.wav \x80\r\n",
       "Alarm=C:\\Zeit\\\xC3\xA4.wav \xE2\x82\xAC\r\n"},
      {"one bad byte makes the whole file ANSI", "\xC3\xA4 \xE4", "\xC3\x83\xC2\xA4 \xC3\xA4"},
  };
  for (const auto& c : cases) {
    dir.Write("file.ini", c.bytes);
    const ReadResult read = files.ReadAll(dir / "file.ini");
    EXPECT_EQ(read.error, FileError::None) << c.what;
    EXPECT_EQ(read.content, c.read) << c.what;
  }
}

TEST_F(Win32FilesTest, HiddenFilesAndFoldersAreNoListedFiles) {
  dir.Write("a.bmp", "BM");
  dir.Write("B.BMP", "BM");
  dir.Write("hidden.bmp", "BM");
  dir.Write("c.bmp.txt", "x");
  ASSERT_TRUE(SetFileAttributesW(Native(dir / "hidden.bmp").c_str(), FILE_ATTRIBUTE_HIDDEN));
  // The folder's name matches the extension, so only its being a folder can keep it off the list.
  fs::create_directory(Native(dir / "folder.bmp"));

  std::vector<std::string> listed = files.ListFiles(dir.path(), ".bmp");
  // Sorted because the listing order is not part of the check; upper case sorts before lower,
  // hence B.BMP first.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"B.BMP", "a.bmp"}));
  // The second argument says whether a hidden file counts as existing; a folder does not count
  // even when it is true.
  EXPECT_TRUE(files.FileExists(dir / "hidden.bmp", true));
  EXPECT_FALSE(files.FileExists(dir / "hidden.bmp", false));
  EXPECT_FALSE(files.FileExists(dir / "folder.bmp", true));
  EXPECT_TRUE(files.FolderExists(dir / "FOLDER.bmp"));
  // A wildcard is not expanded, although a.bmp would match it.
  EXPECT_FALSE(files.FileExists(dir / "*.bmp", true));
  EXPECT_TRUE(files.ListFiles(dir / "none", ".bmp").empty());
}

// A program folder deeper than MAX_PATH: every call the core makes on its files works there,
// whether or not the system has long paths enabled.
TEST_F(Win32FilesTest, EveryFileCallTakesPathsBeyondMaxPath) {
  // Each level adds a name of 100 characters, so three levels pass MAX_PATH (260) wherever the
  // temporary folder is. They are created from the top down, since CreateFolder fails with
  // PathNotFound when the parent is missing.
  std::vector<std::string> levels{dir / std::string(100, 'a')};
  for (const char c : {'b', 'c'})
    levels.push_back(levels.back() + '\\' + std::string(100, c));
  for (const std::string& level : levels)
    ASSERT_EQ(files.CreateFolder(level), FileError::None) << level.size();
  const std::string deep = levels.back();
  ASSERT_GT(deep.size(), 300u);
  EXPECT_TRUE(files.FolderExists(deep));
  EXPECT_TRUE(files.FolderWritable(deep));

  const std::string path = deep + "\\vantrel.ini";
  for (const std::string content : {"first", "second"}) {
    ASSERT_EQ(files.ReplaceFile(path, content), FileError::None);
    EXPECT_EQ(files.ReadAll(path).content, content);
  }
  EXPECT_TRUE(files.FileExists(path, false));
  EXPECT_EQ(files.ListFiles(deep, ".ini"), std::vector<std::string>{"vantrel.ini"});
  // ".." and "/" mean there what they mean in a short path.
  EXPECT_EQ(files.ReadAll(deep + "\\..\\" + std::string(100, 'c') + "/vantrel.ini").content,
            "second");
  EXPECT_EQ(files.DeleteFile(path), FileError::None);
  EXPECT_FALSE(files.FileExists(path, true));
  EXPECT_EQ(files.ReadAll(path).error, FileError::FileNotFound);
  // Deepest first, because RemoveDirectoryW removes only empty folders; called directly, it needs
  // the long form from FilePath.
  for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    EXPECT_TRUE(RemoveDirectoryW(win32::FilePath(*level).c_str()));
}

TEST(Win32FilesPaths, OnlyLongPathsTakeTheLongForm) {
  const std::string many(250, 'x');
  // The second path has 3 + 250 + 2 = 255 characters and already takes the prefix, though MAX_PATH
  // is 260: CreateDirectoryW accepts less than that, 248. Windows does not normalize a path after
  // the prefix, so slashes and ".." are resolved before it is added. A path that comes with the
  // prefix is left alone, ".." included.
  const struct {
    std::string path;
    std::wstring form;
  } cases[] = {
      {"C:\\Tools\\vantrel.ini", L"C:\\Tools\\vantrel.ini"},
      {"C:\\" + many + "\\a", L"\\\\?\\C:\\" + win32::Widen(many) + L"\\a"},
      {"C:/" + many + "/b/../a", L"\\\\?\\C:\\" + win32::Widen(many) + L"\\a"},
      {"\\\\host\\share\\" + many, L"\\\\?\\UNC\\host\\share\\" + win32::Widen(many)},
      {"\\\\?\\C:\\" + many + "\\..", L"\\\\?\\C:\\" + win32::Widen(many) + L"\\.."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(win32::FilePath(c.path), c.form) << c.path;
}

TEST(Win32FilesPaths, AbsolutePathsHaveADriveOrAServer) {
  const Win32Files files;
  EXPECT_EQ(files.PathSeparator(), '\\');
  for (const char* path : {"C:\\", "c:\\Tools\\vantrel.exe", "D:/x", "\\\\host\\share\\x"})
    EXPECT_TRUE(files.IsAbsolute(path)) << path;
  // "C:" and "C:vantrel.exe" depend on the current folder of that drive, and "\Tools\x" on the
  // current drive, so none of them is absolute; a drive must also be a letter.
  for (const char* path : {"", "C:", "C:vantrel.exe", "\\Tools\\x", "/x", "tools\\x", "1:\\x"})
    EXPECT_FALSE(files.IsAbsolute(path)) << path;
}

TEST_F(Win32FilesTest, AWritableFolderIsToldByWritingAndKeepsNothing) {
  EXPECT_TRUE(files.FolderWritable(dir.path()));
  EXPECT_TRUE(files.FolderWritable(dir / ""));
  // Nothing may remain of the attempts to write made just above.
  EXPECT_TRUE(Names(dir.path()).empty());
  EXPECT_FALSE(files.FolderWritable(dir / "missing"));
  // An empty path is refused, not taken as the current folder.
  EXPECT_FALSE(files.FolderWritable(""));
}

TEST(Win32FilesPaths, TheUserFoldersAreTheProgramsOwnInTheApplicationData) {
  const Win32Files files;
  // Both folders end in a separator, so a file name can be appended directly.
  for (const std::string& folder : {files.UserSettingsFolder(), files.UserDataFolder()}) {
    EXPECT_TRUE(files.IsAbsolute(folder)) << folder;
    EXPECT_TRUE(folder.ends_with("\\Vantrel\\")) << folder;
  }
  EXPECT_NE(files.UserSettingsFolder(), files.UserDataFolder());
  // The installed data folder is the given program folder, unchanged.
  EXPECT_EQ(files.InstalledDataFolder("C:\\Program Files\\Vantrel\\"),
            "C:\\Program Files\\Vantrel\\");
}

TEST(Win32FilesPaths, TheExecutablePathIsThisProgramsFullPath) {
  const Win32Files files;
  const std::string exe = files.ExecutablePath();
  EXPECT_TRUE(files.IsAbsolute(exe)) << exe;
  // This is the file name of the test program itself, so renaming that program means changing it
  // here.
  EXPECT_TRUE(exe.ends_with("\\vantrel_win32_tests.exe")) << exe;
  EXPECT_TRUE(files.FileExists(exe, true)) << exe;
  // A path given to the constructor is returned as it is, in place of the running program's.
  EXPECT_EQ(Win32Files("C:\\given\\vantrel.exe").ExecutablePath(), "C:\\given\\vantrel.exe");
}

}  // namespace
}  // namespace vantrel
