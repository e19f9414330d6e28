// The names and version the program announces to the desktop and on its command line.
#pragma once

namespace vantrel {

// Names and version of the program. Holds no state and sets nothing by itself.
struct ProgramIdentity {
  const char* name;             // shown to the user and to the window manager
  const char* version;          // the build's version, e.g. "1.0"
  const char* desktopFileName;  // the desktop entry's name without ".desktop"
};

// Tells Qt the application name, version and desktop entry, so that the window manager and the
// desktop portals match the window with its entry. Called before the QApplication is made; it
// changes nothing else of the program.
void AnnounceIdentity(const ProgramIdentity& identity);

}  // namespace vantrel
