// A PNG's rows from libpng, a strip at a time, for pictures that are reduced as they arrive.
#pragma once

#include <QImage>
#include <functional>
#include <string>

namespace vantrel {

// Decodes the non-interlaced PNG at path with libpng and hands its rows on in RGB32 strips of a
// few rows, top first, each with the number of its first row. Transparent parts are flattened onto
// black, as they would show in a fresh bitmap. The text chunks are skipped unread. Holds one strip
// and libpng's own row buffers, never the whole picture. False when the file cannot be opened or
// decoded, or is interlaced (whose rows only come whole after the last pass).
bool ReadPngRows(const std::string& path,
                 const std::function<void(const QImage& strip, int top)>& take);

}  // namespace vantrel
