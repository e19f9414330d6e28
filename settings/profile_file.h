// Reading and writing the INI-style profile text of the settings file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantrel {

// A parsed profile: sections of "key=value" lines, looked up the way hand-edited files expect.
// Section and key names match without regard to case; blanks (spaces, tabs) around a key and a
// value are ignored, and a value in a matching pair of double quotes loses them; a line whose
// first non-blank character is ";" is a comment; lines outside a section, lines without "=" and
// keys with an empty name are ignored; the first section of a name and the first key of a name
// in it win. LF and CR LF line ends both read; a UTF-8 byte-order mark at the start, as some
// editors save one, is skipped. Parsing and lookups take time in proportion to the text, however
// many keys a hand-edited file holds. Does no file work of its own.
class ProfileFile {
 public:
  ProfileFile() = default;
  static ProfileFile Parse(std::string_view text);

  // The value as found, nullopt when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

 private:
  // Keyed by the ASCII lower case of the names, the form in which they match.
  using Section = std::unordered_map<std::string, std::string>;
  std::unordered_map<std::string, Section> sections_;
};

// Builds the text of a profile in the order written: "[Section]" lines and "Key=value" lines,
// with nothing added around the "=". Values are taken as they are. Lines end in CR LF, the line
// end of the desktop's text files, so that the file reads back the same in any editor there.
class ProfileWriter {
 public:
  void Section(std::string_view name);
  void Value(std::string_view key, std::string_view value);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace vantrel
