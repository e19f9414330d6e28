// The small services on the real Win32 API: a started program gets its whole path and nothing
// else, the clock reads the local time, the generator repeats itself for a seed.
#include "platform/win32/win32_services.h"

#include <gtest/gtest.h>
#include "platform/win32/windows_api.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/file_address.h"
#include "platform/win32/utf16.h"
#include "tests/win32/win32_test_folder.h"

namespace vantrel {
namespace {

constexpr const wchar_t* kMarkVariable = L"VANTREL_SHELL_TEST_MARK";

// Started by the shell test, this program only writes down how it was started and ends,
// before any test runs.
[[maybe_unused]] const bool kLeftMark = [] {
  wchar_t mark[MAX_PATH + 1] = {};
  if (GetEnvironmentVariableW(kMarkVariable, mark, MAX_PATH + 1) == 0) return false;
  wchar_t self[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
  std::ofstream out(std::filesystem::path(mark), std::ios::binary);
  out << win32::Narrow(self) << '\n' << win32::Narrow(GetCommandLineW()) << '\n';
  out.close();
  ExitProcess(0);
}();

// The two lines the started copy of this program writes: its path and its command line. The
// start does not wait, so they are waited for here.
std::string WaitForMark(const std::filesystem::path& mark) {
  const ULONGLONG deadline = GetTickCount64() + 30000;
  std::string written;
  while (GetTickCount64() < deadline) {
    written = testing::TestFolder::Read(win32::Narrow(mark.wstring()));
    if (written.find('\n', written.find('\n') + 1) != std::string::npos) break;
    Sleep(20);
  }
  return written;
}

TEST(Win32Shell, StartsAProgramByItsWholePathWithoutArguments) {
  testing::TestFolder folder;
  const std::filesystem::path place = folder.path() / L"Alarm Tools; v2 & more";
  std::filesystem::create_directories(place);
  const std::filesystem::path program = place / L"my alarm.exe";
  wchar_t self[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
  ASSERT_TRUE(CopyFileW(self, program.c_str(), TRUE));
  const std::filesystem::path mark = folder.path() / L"mark.txt";
  SetEnvironmentVariableW(kMarkVariable, mark.c_str());

  Win32Shell shell;
  const bool started = shell.StartProgram(win32::Narrow(program.wstring()));
  SetEnvironmentVariableW(kMarkVariable, nullptr);
  ASSERT_TRUE(started);
  const std::string written = WaitForMark(mark);
  const std::string path = win32::Narrow(program.wstring());
  EXPECT_EQ(written, path + "\n\"" + path + "\"\n");
  // Let the child finish with its copy before the folder goes.
  for (int i = 0; i < 100 && !DeleteFileW(program.c_str()); ++i)
    Sleep(50);
}

TEST(Win32Shell, ReportsAProgramThatIsNotThere) {
  testing::TestFolder folder;
  Win32Shell shell;
  EXPECT_FALSE(shell.StartProgram(folder.Path(L"missing.exe")));
  EXPECT_FALSE(shell.StartProgram(folder.Path(L"")));  // the folder itself
  EXPECT_FALSE(shell.StartProgram(""));
}

TEST(Win32Shell, TellsThePathOfAFileAddress) {
  const struct {
    const char* address;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///C:/Zeitmesser%20%C3%84%20%E6%97%A5%E6%9C%AC/help/index.html",
       "C:\\Zeitmesser \xC3\x84 \xE6\x97\xA5\xE6\x9C\xAC\\help\\index.html"},
      {"file:///z:/a%231%3F%25/x.html", "z:\\a#1?%\\x.html"},
      {"file://server/share/help/index.html", "\\\\server\\share\\help\\index.html"},
      {"https://example.org/help", std::nullopt},
      {"file:///home/help.html", std::nullopt},  // no drive: no Windows path
      {"file:///C:/a%2", std::nullopt},
      {"file:///C:/a%zz", std::nullopt},
      {"file:///C:/a%00b", std::nullopt},
      {"file://", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(win32::FilePathOfAddress(c.address), c.path) << c.address;
}

// Registers this program as the handler of a file type of its own for the test's length.
class TestPageType {
 public:
  static constexpr const wchar_t* kExtension = L".vantreltestpage";
  static constexpr const wchar_t* kType = L"VantrelTestPage";

  TestPageType() {
    wchar_t self[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    Set(kExtension, L"VantrelTestPage");
    Set((std::wstring(kType) + L"\\shell\\open\\command").c_str(),
        L"\"" + std::wstring(self) + L"\" \"%1\"");
  }
  ~TestPageType() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kExtension);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kType);
  }
  TestPageType(const TestPageType&) = delete;
  TestPageType& operator=(const TestPageType&) = delete;

 private:
  static void Set(const wchar_t* key, const std::wstring& value) {
    HKEY k = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
  }
};

// Help in a folder named outside the ANSI code page: the program that opens the page gets the
// page's own path, not an address the shell would read as ANSI.
TEST(Win32Shell, OpensAFileAddressAsThePlainPathOfTheFile) {
  testing::TestFolder folder;
  const std::filesystem::path help = folder.path() / L"Zeitmesser \u00C4 \u65E5\u672C" / L"help";
  std::filesystem::create_directories(help);
  const std::filesystem::path page = help / L"index.vantreltestpage";
  std::ofstream(page) << "<html></html>";
  const std::filesystem::path mark = folder.path() / L"mark.txt";
  const TestPageType type;
  SetEnvironmentVariableW(kMarkVariable, mark.c_str());

  // As the core writes the address: "/" between the names and the UTF-8 bytes escaped.
  std::string address = "file:///";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : win32::Narrow(page.wstring())) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      address += '/';
    } else if (byte >= 0x80 || c == ' ') {
      address += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      address += c;
    }
  }
  Win32Shell(nullptr).OpenAddress(address);
  const std::string written = WaitForMark(mark);
  SetEnvironmentVariableW(kMarkVariable, nullptr);
  const std::string path = win32::Narrow(page.wstring());
  EXPECT_NE(written.find("\"" + path + "\""), std::string::npos) << written;
}

TEST(Win32Clock, ReadsTheLocalTimeOfDay) {
  SYSTEMTIME before{};
  GetLocalTime(&before);
  const TimeOfDay t = Win32Clock().Now();
  EXPECT_GE(t.hours, 0);
  EXPECT_LE(t.hours, 23);
  EXPECT_LE(t.minutes, 59);
  EXPECT_LE(t.seconds, 59);
  EXPECT_GE(t.sinceMidnight, t.hours * 3600.0 + t.minutes * 60 + t.seconds);
  EXPECT_LT(t.sinceMidnight, t.hours * 3600.0 + t.minutes * 60 + t.seconds + 1);
  // Read a moment apart, the two agree (unless midnight fell between them).
  const double then = before.wHour * 3600.0 + before.wMinute * 60 + before.wSecond;
  if (t.sinceMidnight >= then) {
    EXPECT_LT(t.sinceMidnight - then, 5);
  }
}

TEST(Win32Random, RepeatsItsNumbersForASeedAndStaysBelowOne) {
  Win32Random a, b;
  a.Seed(12345.678);
  b.Seed(12345.678);
  std::vector<double> first;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double x = a.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.Next());
    if (i < 5) first.push_back(x);
    sum += x;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  b.Seed(12345.679);
  int same = 0;
  for (const double x : first)
    same += x == b.Next();
  EXPECT_EQ(same, 0);
  a.Seed(12345.678);
  EXPECT_EQ(a.Next(), first[0]);
}

}  // namespace
}  // namespace vantrel
