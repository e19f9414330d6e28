// Files on a POSIX file system, with the case-blind lookups that stored names rely on.
#pragma once

#include <string>

#include "platform/files.h"

namespace vantrel {

// Shared by the real and the fake layer: the file system is real in both. The executable's
// path is read from the system unless one is given (tests place the program in a temp folder).
class PosixFiles : public Files {
 public:
  PosixFiles() = default;
  explicit PosixFiles(std::string executablePath) : exe_(std::move(executablePath)) {}

  std::string ExecutablePath() const override;
  std::string Resolve(const std::string& path) const override;
  bool SameLocation(const std::string& a, const std::string& b) const override;
  bool FileExists(const std::string& path, bool includeHidden) const override;
  bool FolderExists(const std::string& path) const override;
  FileError CreateFolder(const std::string& path) override;
  FileError DeleteFile(const std::string& path) override;
  ReadResult ReadAll(const std::string& path) const override;
  FileError ReplaceFile(const std::string& path, const std::string& content) override;
  void RemoveAbandonedTemps(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder,
                                     const std::string& suffix) const override;
  char PathSeparator() const override { return '/'; }
  bool IsAbsolute(const std::string& path) const override { return path.starts_with('/'); }
  bool FolderWritable(const std::string& path) const override;
  std::string UserSettingsFolder() const override;
  std::string UserDataFolder() const override;
  std::string InstalledDataFolder(const std::string& programFolder) const override;

  // The executable's path from the text of its /proc link. The kernel adds " (deleted)" to it
  // once the file is unlinked (a replace during an upgrade, or a start through
  // /proc/self/fd); the folder is still the program's, so the mark goes, unless the name with
  // the mark is the running file's own.
  static std::string ExecutableFromLink(std::string link, bool linkNamesRunningFile);

  // The program's error number for an errno value.
  static FileError FromErrno(int err);

 private:
  // The file that a replace of path writes: the existing one whatever the case of its name,
  // at the end of its links. False, with errno set, when the links lead nowhere.
  bool ReplacedFile(const std::string& path, std::string& real) const;

  std::string exe_;
  unsigned serial_ = 0;  // numbers this process's temp files
};

}  // namespace vantrel
