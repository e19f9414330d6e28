// The built vantrel.exe as Explorer and the loader see it: its version resource carries the
// project's version and names, its icon group has every size up to 256 pixels, its manifest
// asks for per-monitor DPI awareness and long paths, and what ships is stripped, with a link
// to the debug information beside it.
#include <gtest/gtest.h>
#include "platform/win32/windows_api.h"

#include <winver.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"

namespace vantrel {
namespace {

// The build puts the program folder beside the test programs.
std::filesystem::path BuiltProgram() {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return std::filesystem::path(self).parent_path() / L"program" / L"vantrel.exe";
}

// The exe's resources, loaded as data: none of its code runs.
class ExeResources {
 public:
  ExeResources()
      : module_(LoadLibraryExW(BuiltProgram().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ExeResources() {
    if (module_) FreeLibrary(module_);
  }
  ExeResources(const ExeResources&) = delete;
  ExeResources& operator=(const ExeResources&) = delete;

  HMODULE module() const { return module_; }
  std::string Bytes(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = module_ ? FindResourceW(module_, name, type) : nullptr;
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* data = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    return data ? std::string(data, SizeofResource(module_, found)) : std::string();
  }

 private:
  HMODULE module_;
};

std::string VersionString(const std::vector<char>& info, const wchar_t* name) {
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
  return win32::Narrow(static_cast<const wchar_t*>(value));
}

TEST(VantrelExe, VersionResourceCarriesTheProjectVersionAndNames) {
  const std::wstring exe = BuiltProgram().wstring();
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
  ASSERT_GT(size, 0u) << win32::Narrow(exe);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  // VANTREL_PROJECT_VERSION is the project's "major.minor" of CMake.
  const std::string project = VANTREL_PROJECT_VERSION;
  std::string expected = project;
  for (auto n = std::count(project.begin(), project.end(), '.'); n < 3; ++n)
    expected += ".0";
  void* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &fixedLength));
  const auto& numbers = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
  const std::string fileNumbers = std::to_string(HIWORD(numbers.dwFileVersionMS)) + "." +
                                  std::to_string(LOWORD(numbers.dwFileVersionMS)) + "." +
                                  std::to_string(HIWORD(numbers.dwFileVersionLS)) + "." +
                                  std::to_string(LOWORD(numbers.dwFileVersionLS));
  EXPECT_EQ(fileNumbers, expected);
  EXPECT_EQ(numbers.dwProductVersionMS, numbers.dwFileVersionMS);
  EXPECT_EQ(numbers.dwProductVersionLS, numbers.dwFileVersionLS);
  EXPECT_EQ(numbers.dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(VersionString(info, L"FileVersion"), expected);
  EXPECT_EQ(VersionString(info, L"ProductVersion"), expected);
  EXPECT_EQ(VersionString(info, L"ProductName"), "Vantrel");
  EXPECT_EQ(VersionString(info, L"CompanyName"), "The Vantrel authors");
  EXPECT_EQ(VersionString(info, L"OriginalFilename"), "vantrel.exe");
  EXPECT_NE(VersionString(info, L"FileDescription").find("timer"), std::string::npos);
  EXPECT_NE(VersionString(info, L"LegalCopyright").find("The Vantrel authors"), std::string::npos);
}

TEST(VantrelExe, IconGroupHoldsEverySizeUpTo256) {
  const ExeResources exe;
  ASSERT_TRUE(exe.module());
  // A group entry: width, height (0 for 256), colours, reserved, planes, bits, bytes, id.
  const std::string group = exe.Bytes(L"RINGER", MAKEINTRESOURCEW(14));
  ASSERT_GE(group.size(), 6u);
  const size_t count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5])
                                                                  << 8;
  ASSERT_EQ(group.size(), 6 + count * 14);
  std::set<int> sizes;
  for (size_t i = 0; i < count; ++i) {
    const auto* entry = reinterpret_cast<const unsigned char*>(group.data() + 6 + i * 14);
    const int width = entry[0] == 0 ? 256 : entry[0];
    const int height = entry[1] == 0 ? 256 : entry[1];
    EXPECT_EQ(width, height);
    sizes.insert(width);
    if (width == 256) {
      // The largest image stays a PNG, as it is kept in the icon file.
      const WORD id = static_cast<WORD>(entry[12] | entry[13] << 8);
      EXPECT_EQ(exe.Bytes(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)).substr(0, 8),
                std::string("\x89PNG\r\n\x1a\n", 8));
    }
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

  // The system picks the 256-pixel image when asked for that size.
  HICON icon = static_cast<HICON>(
      LoadImageW(exe.module(), L"ringer", IMAGE_ICON, 256, 256, LR_DEFAULTCOLOR));
  ASSERT_TRUE(icon);
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(icon, &parts));
  BITMAP colour{};
  GetObjectW(parts.hbmColor, sizeof(colour), &colour);
  EXPECT_EQ(colour.bmWidth, 256);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  DestroyIcon(icon);
}

TEST(VantrelExe, ManifestAsksForPerMonitorDpiAndLongPaths) {
  const ExeResources exe;
  ASSERT_TRUE(exe.module());
  std::string manifest = exe.Bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty());
  manifest.erase(std::remove_if(manifest.begin(), manifest.end(),
                                [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                 manifest.end());
  // The loader takes the first of the list it knows; Windows 10 before 1703 knows only the
  // second, and older systems read dpiAware.
  EXPECT_NE(manifest.find(">PerMonitorV2,PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

TEST(VantrelExe, IsStrippedWithALinkToItsDebugFile) {
  const std::filesystem::path exe = BuiltProgram();
  std::ifstream in(exe, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 0x40u);
  // The COFF header follows the "PE\0\0" that e_lfanew points at; a stripped image keeps no
  // symbol table.
  uint32_t pe = 0;
  std::memcpy(&pe, bytes.data() + 0x3C, sizeof(pe));
  ASSERT_LT(size_t{pe} + 24, bytes.size());
  IMAGE_FILE_HEADER header{};
  std::memcpy(&header, bytes.data() + pe + 4, sizeof(header));
  EXPECT_EQ(header.NumberOfSymbols, 0u);
  // The link names the file alone, so that the two can move together.
  EXPECT_NE(bytes.find(std::string("vantrel.exe.debug\0", 18)), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(exe.parent_path() / L"vantrel.exe.debug"));
}

}  // namespace
}  // namespace vantrel
