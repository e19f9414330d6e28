// Where the program keeps its files, as decided once when the program starts.
#pragma once

#include <string>

namespace vantrel {

// The program folder and the settings file as found at start-up. Later readings of the
// executable's path may differ (a rebuild or an upgrade replaces the file while the program
// runs), so every routine asks this record instead. It decides nothing by itself.
struct ProgramPaths {
  std::string folder;        // with its trailing separator; empty when it could not be found
  std::string settingsFile;  // empty with the folder

  bool Known() const { return !folder.empty(); }
};

}  // namespace vantrel
