/*
 * Parses profile text into nested maps in a single pass and builds such text by appending. Parse
 * and Get both pass names through NameKey, so stored and requested names meet in the same form. A
 * writer's Section call has to come before its Value calls, because Parse drops entries that
 * precede a section.
 */
#include "settings/profile_file.h"

#include "settings/text.h"

namespace vantrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  return TrimEnds(s, " \t");
}

// Names match without regard to the case of ASCII letters only, whatever the locale.
std::string NameKey(std::string_view name) {
  return LowerCase(std::string(name));
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile profile;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Null outside a section and in a repeated one: the first section of a name is the one read.
  Section* current = nullptr;
  // Each pass removes at least one character, the line end included, so the loop finishes even
  // without a final newline.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[') {
      const size_t close = line.find(']');
      // An unclosed header leaves current as it was, so the entries after it still go to the
      // section before.
      if (close == std::string_view::npos) continue;
      const auto [section, added] =
          profile.sections_.try_emplace(NameKey(Trim(line.substr(1, close - 1))));
      // The pointer stays valid as more sections are added, because unordered_map does not move
      // its elements when it rehashes.
      current = added ? &section->second : nullptr;
      continue;
    }

    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (!current || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    std::string_view value = Trim(line.substr(equals + 1));
    if (key.empty()) continue;
    // The size check keeps a lone quote, which is both front and back, from being taken as a pair.
    // Blanks inside the quotes survive, as trimming came earlier.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // try_emplace leaves an existing entry untouched, which makes the first of two equal keys win.
    current->try_emplace(NameKey(key), value);
  }
  return profile;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(NameKey(section));
  if (s == sections_.end()) return std::nullopt;
  const auto entry = s->second.find(NameKey(key));
  if (entry == s->second.end()) return std::nullopt;
  return entry->second;
}

void ProfileWriter::Section(std::string_view name) {
  text_ += '[';
  text_ += name;
  text_ += "]\r\n";
}

void ProfileWriter::Value(std::string_view key, std::string_view value) {
  text_ += key;
  text_ += '=';
  text_ += value;
  text_ += "\r\n";
}

}  // namespace vantrel
