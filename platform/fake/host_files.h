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
#else
using HostFiles = PosixFiles;
#endif

}  // namespace vantrel::fake
