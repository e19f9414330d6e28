// The fake files: the host's real files below a test folder, with the changes logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/fake/host_files.h"
#include "platform/posix/user_folders.h"

namespace vantrel::fake {

// Files on the real file system below a test folder, with the mutating calls logged.
class FakeFiles : public HostFiles {
 public:
  FakeFiles(EventLog& log, std::string exePath) : executable(std::move(exePath)), log_(log) {}
  std::string ExecutablePath() const override { return executable; }
  FileError CreateFolder(const std::string& path) override;
  FileError DeleteFile(const std::string& path) override;
  FileError ReplaceFile(const std::string& path, const std::string& content) override;
  // Folders named here (as asked, with the trailing "/") are not writable; the tests run as
  // root, whom the file system lets write everywhere.
  bool FolderWritable(const std::string& path) const override;
  // The real rule for the user's folders, on the environment below instead of the test's.
  std::string UserSettingsFolder() const override;
  std::string UserDataFolder() const override;

  // When set, ReplaceFile fails with this error and writes nothing.
  std::optional<FileError> failReplace;
  std::set<std::string> readOnlyFolders;
  // The environment variables the user's folders are found from; none by default.
  std::map<std::string, std::string> environment;
  // What ExecutablePath answers; a test may change it while the program runs, or empty it
  // for a path the system could not give.
  std::string executable;

 private:
  EnvironmentLookup Lookup() const;

  EventLog& log_;
};

}  // namespace vantrel::fake
