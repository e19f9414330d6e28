/*
 * Turns the text of an image list into records and entries back into lines. Reading cuts the text
 * at its end mark, counts the lines, then takes one line after another off the front and gives
 * each to a reader of its own. The count drives that loop, so CountListLines and LineLength must
 * agree on what ends a line. Writing replaces the characters that would end a quoted name or the
 * text early.
 */
#include "images/cfn_list_format.h"

#include "settings/numbers.h"
#include "settings/text.h"

namespace vantrel {

namespace {

constexpr char kEndOfFile = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEndChar(char c) {
  return c == '\r' || c == '\n';
}

int32_t NumberField(const std::string& field) {
  return RoundHalfEven(TextToNumber(field));
}

// The length of the line at the start of text, its line end (CR LF, a lone CR or a lone LF)
// included.
size_t LineLength(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return text.size();
  // For "a\r\nb" the break is at 1 and the length is 3; with a lone LF it is 2.
  return end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
}

}  // namespace

std::string_view ListText(std::string_view content) {
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    content.remove_prefix(kByteOrderMark.size());
  }
  // Cut before the lines are counted, since a mark after the last line end would otherwise count
  // as a line of its own.
  const size_t mark = content.find(kEndOfFile);
  return mark == std::string_view::npos ? content : content.substr(0, mark);
}

int32_t CountListLines(std::string_view text) {
  int32_t lines = 0;
  bool textAfterLast = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++lines;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      textAfterLast = false;
    } else if (text[i] == '\n') {
      ++lines;
      textAfterLast = false;
    } else {
      textAfterLast = true;
    }
  }
  return lines + (textAfterLast ? 1 : 0);
}

bool ListFieldReader::AtLineEnd() const {
  return pos_ < text_.size() && IsLineEndChar(text_[pos_]);
}

// Moves past blanks as well as testing, and Next relies on this to find a readable character at
// pos_. A line end is no blank, so "a,\r\n" still yields an empty second field.
bool ListFieldReader::AtEnd() {
  while (pos_ < text_.size() && IsBlank(text_[pos_]))
    ++pos_;
  return pos_ >= text_.size();
}

void ListFieldReader::SkipDelimiter() {
  if (pos_ >= text_.size()) return;
  const char c = text_[pos_++];
  if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

bool ListFieldReader::Next(std::string& field) {
  field.clear();
  if (AtEnd()) return false;
  if (text_[pos_] == '"') {
    // A quote left open ends at the line end, so that one bad name spoils one line only.
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && !AtLineEnd())
      field += text_[pos_++];
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    // Text between the closing quote and the comma is dropped: "a"x,5 reads as a, then 5.
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
      ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
      field += text_[pos_++];
  }
  // Takes one delimiter only, so 1,,2 keeps its empty middle field.
  SkipDelimiter();
  return true;
}

std::vector<ListRecord> ReadListRecords(std::string_view content) {
  std::string_view text = ListText(content);
  const int32_t lines = CountListLines(text);
  std::vector<ListRecord> records;
  std::string field;
  for (int32_t line = 0; line < lines; ++line) {
    // The line with its line end, which ends a last field that is empty, as a comma would.
    const size_t length = LineLength(text);
    ListFieldReader reader(text.substr(0, length));
    text.remove_prefix(length);
    const bool lastLine = line + 1 == lines;
    ListRecord record;
    int32_t* const numbers[] = {&record.area.left, &record.area.top, &record.area.right,
                                &record.area.bottom};
    // If the last line is a,1 the name and left are read, and the three missing numbers make
    // pastEnd 3.
    if (!reader.Next(record.name) && lastLine) ++record.pastEnd;
    for (int32_t* number : numbers) {
      if (reader.Next(field)) {
        *number = NumberField(field);
      } else if (lastLine) {
        ++record.pastEnd;
      }
    }
    records.push_back(record);
  }
  return records;
}

std::string ListSafeName(std::string name) {
  for (char& c : name) {
    // Commas may stay because ListLine puts the name in quotes: a"b,c becomes a_b,c.
    if (c == '"' || IsLineEndChar(c) || c == kEndOfFile) c = '_';
  }
  return name;
}

std::string ListLine(const ImageEntry& entry) {
  const Roi& a = entry.TextArea;
  return "\"" + ListSafeName(entry.FileName) + "\"," + std::to_string(a.left) + "," +
         std::to_string(a.top) + "," + std::to_string(a.right) + "," + std::to_string(a.bottom) +
         "\r\n";
}

}  // namespace vantrel
