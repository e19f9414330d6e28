/*
 * Logs the calls that change files and passes them on to the host's file functions, with switches
 * that force a failed replacement or an unwritable folder. Both user folders are worked out from
 * the scripted environment through Lookup.
 */
#include "platform/fake/fake_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

FileError FakeFiles::CreateFolder(const std::string& path) {
  log_.push_back("files.CreateFolder " + path);
  return HostFiles::CreateFolder(path);
}

FileError FakeFiles::DeleteFile(const std::string& path) {
  log_.push_back("files.DeleteFile " + path);
  return HostFiles::DeleteFile(path);
}

FileError FakeFiles::ReplaceFile(const std::string& path, const std::string& content) {
  log_.push_back("files.ReplaceFile " + path);
  // The call is already logged here, so a forced failure still shows in the log.
  if (failReplace) return *failReplace;
  return HostFiles::ReplaceFile(path, content);
}

bool FakeFiles::FolderWritable(const std::string& path) const {
  // Names are compared exactly: listing "/tmp/a/" does not cover "/tmp/a".
  return readOnlyFolders.count(path) == 0 && HostFiles::FolderWritable(path);
}

std::string FakeFiles::UserSettingsFolder() const {
  return XdgProgramFolder(Lookup(), "XDG_CONFIG_HOME", ".config");
}

std::string FakeFiles::UserDataFolder() const {
  return XdgProgramFolder(Lookup(), "XDG_DATA_HOME", ".local/share");
}

EnvironmentLookup FakeFiles::Lookup() const {
  // Captures this, so the returned function sees later changes to environment but must not outlive
  // the object.
  return [this](const std::string& name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace vantrel::fake
