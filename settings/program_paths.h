// Where the program keeps its files, decided once when the program starts.
#pragma once

#include <string>

#include "model/program_paths.h"

namespace vantrel {

class Files;
struct AppContext;

// Reads the executable's path once. A path that cannot be read (longer than the system
// allows) or is not absolute leaves the record unknown: folders made relative to it would
// land in whatever the current directory is. A writable program folder holds everything (the
// portable layout); one that is not (an installed copy) gives way to the user's folders, with
// the shipped files in the installation's data folder. A timer name (a plain name, checked by
// the caller) puts its settings file NAME.ini where the default one would be.
ProgramPaths DecideProgramPaths(const Files& files, const std::string& timerName = "");

// The folder that holds support/, main_images/ and panel_images/, with its trailing separator, as
// decided at start-up.
const std::string& ProgramFolder(const AppContext& ctx);

}  // namespace vantrel
