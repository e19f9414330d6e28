// <windows.h> for the Windows layer, without the macros that would rename the program's own
// members. Include this in place of <windows.h> (and before it, if both are needed).
#pragma once

#include <commdlg.h>
#include <windows.h>

// The platform interface has members of these names (Files, Dialogs). Left defined, the
// macros turn them into ...W in every file that sees them and not in the others, so that
// overrides and calls stop matching. The layer calls the functions by their W names.
#undef ChooseColor
#undef ChooseFont
#undef DeleteFile
#undef ReplaceFile
