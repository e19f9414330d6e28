// Where the program keeps its files, decided once when the program starts.
#pragma once

#include <string>

namespace vantrel {

class Files;
struct AppContext;

// The program folder and the settings file as found at start-up. Later readings of the
// executable's path may differ (a rebuild or an upgrade replaces the file while the program
// runs), so every routine asks this record instead. It decides nothing by itself.
struct ProgramPaths {
  std::string folder;        // with its trailing "/"; empty when it could not be found
  std::string settingsFile;  // empty with the folder

  bool Known() const { return !folder.empty(); }
};

// Reads the executable's path once. A path that cannot be read (longer than the system
// allows) or is not absolute leaves the record unknown: folders made relative to it would
// land in whatever the current directory is.
ProgramPaths DecideProgramPaths(const Files& files);

// The program's folder with its trailing "/", as decided at start-up.
const std::string& ProgramFolder(const AppContext& ctx);

}  // namespace vantrel
