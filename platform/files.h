// Files and folders. Lookups ignore the case of names where the exact path does not exist.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The program's error numbers for file work (0 is success); ErrorDescription gives the text.
enum class FileError : int {
  None = 0,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  FileExists = 58,
  DiskFull = 61,
  BadFileName = 64,
  TooManyFiles = 67,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
};

// A whole file's content, or the error that stopped the read.
struct ReadResult {
  FileError error = FileError::None;
  std::string content;
};

// File work on paths as 8-bit text. Failures come back as FileError values, never as
// exceptions; nothing here reports them to the user.
class Files {
 public:
  virtual ~Files() = default;

  // Full path of the running executable.
  virtual std::string ExecutablePath() const = 0;
  // The path itself when it exists, else the existing path that matches it without regard to
  // case, component by component, else the path unchanged.
  virtual std::string Resolve(const std::string& path) const = 0;
  // Whether both paths lead to one existing file or folder, as this file system looks them
  // up: a name spelt in another case, a link or a second separator counts as the same place
  // where the system takes it so. False when either names nothing.
  virtual bool SameLocation(const std::string& a, const std::string& b) const = 0;
  // A plain file (not a folder; hidden files count only when includeHidden).
  virtual bool FileExists(const std::string& path, bool includeHidden = true) const = 0;
  virtual bool FolderExists(const std::string& path) const = 0;
  virtual FileError CreateFolder(const std::string& path) = 0;
  virtual FileError DeleteFile(const std::string& path) = 0;
  // The program's text files (settings, image list): the content as UTF-8 where the file
  // system's own text may be in another encoding.
  virtual ReadResult ReadAll(const std::string& path) const = 0;
  // Writes the whole content beside the file and renames it over the old one, so that the
  // file is always either the old or the new one.
  virtual FileError ReplaceFile(const std::string& path, const std::string& content) = 0;
  // Removes what ReplaceFile of path left beside the file when its process was killed during
  // the write. The temp files of a process that still runs, and every other file, stay.
  virtual void RemoveAbandonedTemps(const std::string& path) = 0;
  // Names (not paths) of the plain, non-hidden files in folder whose names end with suffix,
  // compared without regard to case, in directory order.
  virtual std::vector<std::string> ListFiles(const std::string& folder,
                                             const std::string& suffix) const = 0;

  // How this file system writes paths: the character between a folder and a name, and
  // whether a path is complete by itself rather than relative to the current folder.
  virtual char PathSeparator() const = 0;
  virtual bool IsAbsolute(const std::string& path) const = 0;
  // Whether this process may make and replace files in the folder.
  virtual bool FolderWritable(const std::string& path) const = 0;
  // This user's own folders for the program's settings and for its other files, with their
  // trailing separator, used when the program folder is not writable (the two may be one
  // folder); empty when the system does not say where they are.
  virtual std::string UserSettingsFolder() const = 0;
  virtual std::string UserDataFolder() const = 0;
  // The folder, with its trailing separator, where an installation puts what it ships for a
  // program installed in programFolder (the default sounds, the sample pictures, the help page).
  virtual std::string InstalledDataFolder(const std::string& programFolder) const = 0;
};

}  // namespace vantrel
