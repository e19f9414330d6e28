// Files on Windows through the W functions, with paths as UTF-8 text inside the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace vantrel {

// Every file operation of the program on the Win32 API. Windows compares names without
// regard to case itself, so lookups need no walk of their own. The executable's path comes
// from the system unless one is given (tests place the program in a temp folder). Symbolic
// links and junctions get no special care: a replace replaces the link.
class Win32Files : public Files {
 public:
  Win32Files() = default;
  explicit Win32Files(std::string executablePath) : exe_(std::move(executablePath)) {}

  std::string ExecutablePath() const override;
  std::string Resolve(const std::string& path) const override;
  // By the volume and file index that the system gives an open handle of either.
  bool SameLocation(const std::string& a, const std::string& b) const override;
  bool FileExists(const std::string& path, bool includeHidden) const override;
  bool FolderExists(const std::string& path) const override;
  FileError CreateFolder(const std::string& path) override;
  FileError DeleteFile(const std::string& path) override;
  // A file that is not valid UTF-8 was written in the ANSI code page (by hand, or by an older
  // program): it is converted from there, so that either kind of file reads the same.
  ReadResult ReadAll(const std::string& path) const override;
  FileError ReplaceFile(const std::string& path, const std::string& content) override;
  void RemoveAbandonedTemps(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     const std::string& suffix) const override;
  char PathSeparator() const override { return '\\'; }
  // A drive letter with a separator ("C:\", "c:/") or a UNC path ("\\server\share").
  bool IsAbsolute(const std::string& path) const override;

  // For a program folder that cannot be written: the user's folders and an installation's
  // data. No "override" yet, so that the layer builds whether Files declares them or not.
  //
  // Whether a file can be made in the folder, found by making one: the access lists of
  // Windows are not told by any attribute.
  bool FolderWritable(const std::string& path) const override;
  // The folder Vantrel in the user's roaming application data (settings follow the user) and in the
  // local one (pictures stay on the machine); empty when the system does not say.
  std::string UserSettingsFolder() const override;
  std::string UserDataFolder() const override;
  // An installation on Windows puts what it ships beside the executable.
  std::string InstalledDataFolder(const std::string& programFolder) const override {
    return programFolder;
  }

  // The program's error number for a system error code (GetLastError).
  static FileError FromSystemError(uint32_t error);

 private:
  // Opens a new temp file beside path for a replace; sets temp to its name, or error to why
  // none could be made (then INVALID_HANDLE_VALUE).
  void* CreateTemp(const std::string& path, std::wstring& temp, unsigned long& error);

  std::string exe_;
  unsigned serial_ = 0;  // numbers this process's temp files
};

}  // namespace vantrel
