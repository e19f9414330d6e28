// A bitmap file as a GDI bitmap, read from any path the file calls take.
#pragma once

#include "platform/win32/windows_api.h"

#include <string>

namespace vantrel::win32 {

// The first picture of a BMP file as a top-down 32-bit DIB section, decoded by WIC from the
// file's bytes in memory, so that a path beyond MAX_PATH works as any other (LoadImageW takes
// none). nullptr for a missing, unreadable, oversized or broken file. The caller deletes it.
HBITMAP LoadBitmapFile(const std::string& path);

}  // namespace vantrel::win32
