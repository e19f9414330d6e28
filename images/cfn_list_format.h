// The text form of the image list file: one line per image, a quoted name and four numbers.
// Pure text work; it neither touches files nor reports anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/image_list.h"

namespace vantrel {

// One entry as read from the file. pastEnd counts the fields of this entry that lay beyond the
// end of the text; they read as empty text or 0.
struct ListRecord {
  std::string name;
  Roi area;
  int32_t pastEnd = 0;
  friend bool operator==(const ListRecord&, const ListRecord&) = default;
};

// The text up to its first end-of-file mark (character 26), without a UTF-8 byte-order mark
// that an editor may have put at its start.
std::string_view ListText(std::string_view content);

// The number of line ends (CR LF, a lone CR or a lone LF) plus one if text follows the last.
int32_t CountListLines(std::string_view text);

// Reads fields as one stream: blanks before a field are skipped, a quoted field runs to its
// closing quote (one left open, to its line end) and may hold commas, an unquoted one runs to the
// next comma or line end, and a line end ends a field just as a comma does. The list file's
// reading hands it one line at a time.
class ListFieldReader {
 public:
  explicit ListFieldReader(std::string_view text) : text_(text) {}
  bool AtEnd();
  // The next field; false (and empty text) once the text is used up.
  bool Next(std::string& field);

 private:
  bool AtLineEnd() const;
  void SkipDelimiter();
  std::string_view text_;
  size_t pos_ = 0;
};

// Five fields per entry for each of the file's lines, each entry from its own line only: a line
// with fewer fields reads the rest as empty text or 0, and fields beyond the fifth are ignored,
// so that one bad line spoils no other. Only the last line's missing fields lie past the end of
// the text and are counted in its entry.
std::vector<ListRecord> ReadListRecords(std::string_view content);

// A double quote, CR, LF or end-of-file mark would break the line apart: each becomes "_".
std::string ListSafeName(std::string name);

// The line of one entry: the name in double quotes and the four numbers without blanks, ended
// by CR LF. The name is written as held: the entries follow the lower-case rule of stored names
// already, which keeps the program folder's own spelling (StoredName).
std::string ListLine(const ImageEntry& entry);

}  // namespace vantrel
