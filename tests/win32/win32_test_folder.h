// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include "platform/win32/windows_api.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/win32/utf16.h"

namespace vantrel::testing {

class TestFolder {
 public:
  TestFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    wchar_t unique[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // The system picks a name no other file has; the folder takes its place.
    GetTempFileNameW(temp, L"vtw", 0, unique);
    DeleteFileW(unique);
    path_ = unique;
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The UTF-8 path of name inside the folder, as the core hands paths over.
  std::string Path(std::wstring_view name) const { return win32::Narrow((path_ / name).wstring()); }

  std::string Write(std::wstring_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(std::filesystem::path(win32::Widen(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) {
    return GetFileAttributesW(win32::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vantrel::testing
