// Where the program keeps its files, as decided once when the program starts.
#pragma once

#include <string>

namespace vantrel {

// The folders and the settings file as found at start-up. Later readings of the executable's
// path may differ (a rebuild or an upgrade replaces the file while the program runs), so every
// routine asks this record instead. It decides nothing by itself.
struct ProgramPaths {
  // The home of support/, main_images/ and panel_images/, with its trailing separator; empty when
  // it could not be found.
  std::string folder;
  std::string settingsFile;  // empty with the folder
  // What came with the program: the help page, and the default sounds and sample pictures.
  // In the portable layout that is the program folder itself.
  std::string shippedFolder;
  // The executable's own folder. One that cannot be written may still carry its own support/
  // and main_images/ (a portable folder on a locked share): those fill the user's folders.
  std::string executableFolder;
  // The name of a timer of its own (--settings NAME): NAME.ini beside the default settings
  // file, with its own image list. Empty for the default timer.
  std::string timerName;

  bool Known() const { return !folder.empty(); }
  // False for an installed copy, whose files live in the user's folders instead; those
  // start out with copies of what was shipped.
  bool Portable() const { return folder == shippedFolder; }
};

}  // namespace vantrel
