// The real files under the fake: the tests run on the file system of the machine they run on.
#pragma once

#if defined(_WIN32)
#include "platform/win32/win32_files.h"
#else
#include "platform/posix/posix_files.h"
#endif

namespace vantrel::fake {

#if defined(_WIN32)
using HostFiles = Win32Files;
// Windows names "Sea.JPG" and "sea.jpg" as one file, and takes either spelling for it.
constexpr bool kHostTellsCaseApart = false;
// Windows file names cannot hold a quote.
constexpr bool kHostNamesTakeQuotes = false;
// A replace replaces a symbolic link itself rather than the file it leads to.
constexpr bool kHostFollowsLinks = false;
// An installed copy keeps its files in %APPDATA%\Vantrel and ships them beside the executable,
// not in the XDG folders and share/vantrel/.
constexpr bool kHostHasXdgFolders = false;
#else
using HostFiles = PosixFiles;
constexpr bool kHostTellsCaseApart = true;
constexpr bool kHostNamesTakeQuotes = true;
constexpr bool kHostFollowsLinks = true;
constexpr bool kHostHasXdgFolders = true;
#endif

}  // namespace vantrel::fake
