#include "app/command_request.h"

#include <algorithm>
#include <optional>

#include "settings/shown_text.h"
#include "timer/duration_text.h"

namespace vantrel {

namespace {

constexpr std::string_view kForwardedTag = "vantrel-request-1";
constexpr ShownText kForms =
    T_("DURATION (90s, 25m, 1h, 1h30m, 1h30m15s, 2:30, 1:02:03 or minutes such as 5), --at HH:MM, "
       "--start, --pause, --reset, --stop-alarm, --preset 1|5|10, --settings NAME, --help, "
       "--version");

// why is one whole sentence: {1} the argument, {2} the forms that would be accepted.
RequestError Refuse(const Catalog& catalog, const std::string& argument, const ShownText& why) {
  return {argument, "vantrel: " + Fill(catalog.Text(why), {argument, catalog.Text(kForms)})};
}

struct Option {
  std::string_view name;
  RequestKind kind;
};
constexpr Option kPlainOptions[] = {
    {"--start", RequestKind::Start},
    {"--pause", RequestKind::Pause},
    {"--reset", RequestKind::Reset},
    {"--stop-alarm", RequestKind::StopAlarm},
};

std::optional<int32_t> PresetSeconds(std::string_view minutes) {
  if (minutes == "1") return 60;
  if (minutes == "5") return 300;
  if (minutes == "10") return 600;
  return std::nullopt;
}

// Reads one request at args[i], moving i past its value; an error for anything else. The
// options of a start itself are not known here.
std::variant<Request, RequestError> ReadRequest(const std::vector<std::string>& args, size_t& i,
                                                const Catalog& catalog) {
  const std::string& arg = args[i];
  for (const Option& o : kPlainOptions) {
    if (arg == o.name) return Request{o.kind, "", 0};
  }
  if (arg == "--at" || arg == "--preset") {
    if (i + 1 >= args.size())
      return Refuse(catalog, arg, T_("a value is missing after '{1}'; use {2}"));
    const std::string& value = args[++i];
    if (arg == "--at") {
      if (!IsClockTime(value))
        return Refuse(catalog, value, T_("not a time of day (HH:MM): '{1}'; use {2}"));
      return Request{RequestKind::At, value, 0};
    }
    const std::optional<int32_t> preset = PresetSeconds(value);
    if (!preset) return Refuse(catalog, value, T_("not a preset (1, 5 or 10): '{1}'; use {2}"));
    return Request{RequestKind::Preset, value, *preset};
  }
  if (arg.starts_with('-')) return Refuse(catalog, arg, T_("unknown option '{1}'; use {2}"));
  const std::optional<int32_t> seconds = ParseDuration(arg);
  if (!seconds) return Refuse(catalog, arg, T_("not a duration: '{1}'; use {2}"));
  return Request{RequestKind::Duration, arg, *seconds};
}

}  // namespace

ParsedStart ParseCommandLine(const std::vector<std::string>& args, const Catalog& catalog) {
  StartRequest start;
  // The informational options are looked for first, so that they answer whatever else is there.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      start.help = true;
      return start;
    }
    if (arg == "--version" || arg == "-V") {
      start.version = true;
      return start;
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--settings") {
      if (i + 1 >= args.size())
        return Refuse(catalog, args[i], T_("a value is missing after '{1}'; use {2}"));
      if (!start.settingsName.empty())
        return Refuse(catalog, args[i], T_("given twice: '{1}'; use {2}"));
      const std::string& name = args[++i];
      if (!IsPlainSettingsName(name))
        return Refuse(catalog, name, T_("not a plain settings name: '{1}'; use {2}"));
      start.settingsName = name;
      continue;
    }
    const size_t first = i;
    std::variant<Request, RequestError> read = ReadRequest(args, i, catalog);
    if (auto* error = std::get_if<RequestError>(&read)) return std::move(*error);
    start.requests.push_back(std::get<Request>(std::move(read)));
    start.forwarded.insert(start.forwarded.end(), args.begin() + static_cast<ptrdiff_t>(first),
                           args.begin() + static_cast<ptrdiff_t>(i) + 1);
  }
  return start;
}

std::variant<std::vector<Request>, RequestError> ParseForwarded(
    const std::vector<std::string>& args, const Catalog& catalog) {
  std::vector<Request> requests;
  for (size_t i = 0; i < args.size(); ++i) {
    std::variant<Request, RequestError> read = ReadRequest(args, i, catalog);
    if (auto* error = std::get_if<RequestError>(&read)) return std::move(*error);
    requests.push_back(std::get<Request>(std::move(read)));
  }
  return requests;
}

std::string EncodeForwarded(const std::vector<std::string>& args) {
  std::string bytes(kForwardedTag);
  bytes.push_back('\0');
  for (const std::string& arg : args) {
    bytes += arg;
    bytes.push_back('\0');
  }
  return bytes;
}

std::variant<std::vector<std::string>, RequestError> DecodeForwarded(std::string_view bytes,
                                                                     const Catalog& catalog) {
  const RequestError refused{"", "vantrel: " + catalog.Text(T_("a forwarded request was refused"))};
  if (bytes.size() > kForwardedLimitBytes || !bytes.starts_with(kForwardedTag) ||
      bytes.size() == kForwardedTag.size() || bytes[kForwardedTag.size()] != '\0' ||
      bytes.back() != '\0') {
    return refused;
  }
  bytes.remove_prefix(kForwardedTag.size() + 1);
  std::vector<std::string> args;
  while (!bytes.empty()) {
    if (args.size() == kForwardedLimitArgs) return refused;
    const size_t end = bytes.find('\0');
    args.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  return args;
}

namespace {

// One line of the option table: the option as typed, never translated, and what it does. A
// description that needs more lines marks each break with {1}.
struct HelpOption {
  const char* option;
  ShownText description;
};
constexpr HelpOption kHelpOptions[] = {
    {"  DURATION         ",
     T_("set the countdown and start it, as \"Custom\" and Reset would:{1}90s, 25m, 1h, 1h30m, "
        "1h30m15s, 2:30 (minutes:seconds),{1}1:02:03 (hours:minutes:seconds) or minutes alone "
        "(5)")},
    {"  --at HH:MM       ",
     T_("count down to this time of day (a past time means tomorrow) and start")},
    {"  --start          ", T_("start or continue (nothing when running)")},
    {"  --pause          ", T_("pause (nothing when stopped)")},
    {"  --reset          ", T_("back to the set duration")},
    {"  --stop-alarm     ", T_("stop a ringing alarm")},
    {"  --preset 1|5|10  ", T_("set the duration to 1, 5 or 10 minutes (shown after a reset)")},
    {"  --settings NAME  ",
     T_("use NAME.ini beside the default settings file, a timer of its own")},
    {"  -h, --help       ", T_("print this text and exit")},
    {"  -V, --version    ", T_("print the version and exit")},
};
// Where a description goes on in the next line: under its first line.
constexpr std::string_view kHelpIndent = "\n                   ";

// A text with its line breaks where a translator put them ({1}): the synopsis, whose lines are
// laid out by hand. Marked texts hold no line breaks.
std::string Lines(const Catalog& catalog, const ShownText& text) {
  return Fill(catalog.Text(text), {"\n"}) + "\n";
}

// One piece of a paragraph that is never split: a word, or one character of the scripts that
// write without blanks (with the punctuation that must not begin a line).
struct Piece {
  std::string text;
  size_t columns = 0;
  bool blankBefore = false;
};

// The code point that starts at text[i], and its length in bytes; UTF-8 as the catalogs are.
char32_t CodePoint(std::string_view text, size_t i, size_t& length) {
  const auto byte = static_cast<unsigned char>(text[i]);
  length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  length = std::min(length, text.size() - i);
  char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
  for (size_t k = 1; k < length; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return cp;
}

// The scripts that a terminal shows two columns wide and that break between any characters.
bool IsWide(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60);
}

bool IsWidePunctuation(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF0F) ||
         (cp >= 0xFF1A && cp <= 0xFF1F);
}

std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  bool blank = false;
  bool joinable = false;  // the last piece is a word that the next narrow character continues
  for (size_t i = 0, length = 0; i < text.size(); i += length) {
    const char32_t cp = CodePoint(text, i, length);
    if (cp == ' ') {
      blank = true;
      joinable = false;
      continue;
    }
    const bool wide = IsWide(cp);
    const bool glued = !blank && !pieces.empty() && (joinable ? !wide : IsWidePunctuation(cp));
    if (!glued) pieces.push_back({"", 0, blank});
    pieces.back().text += text.substr(i, length);
    pieces.back().columns += wide ? 2 : 1;
    blank = false;
    joinable = !wide;
  }
  return pieces;
}

// A paragraph as the translation reads, broken into lines of at most width columns.
std::string Wrapped(const Catalog& catalog, const ShownText& text, size_t width) {
  std::string out;
  size_t columns = 0;
  for (const Piece& piece : Pieces(catalog.Text(text))) {
    const size_t blank = columns > 0 && piece.blankBefore ? 1 : 0;
    if (columns > 0 && columns + blank + piece.columns > width) {
      out += '\n';
      columns = 0;
    } else if (blank != 0) {
      out += ' ';
      ++columns;
    }
    out += piece.text;
    columns += piece.columns;
  }
  return out + "\n";
}

}  // namespace

std::string CommandLineHelp(const Catalog& catalog) {
  std::string help = Lines(
      catalog, T_("Usage: vantrel [--settings NAME] [DURATION | --at HH:MM | --start | --pause | "
                  "--reset |{1}               --stop-alarm | --preset 1|5|10]...{1}       vantrel "
                  "--help | --version"));
  // The widths are those at which the English paragraphs have always been set.
  help += "\n";
  help += Wrapped(catalog,
                  T_("Vantrel is a countdown and count-up timer in a small window of its own; "
                     "everything is set through its right-click menu and its keys. Started while "
                     "it runs already (with the same settings), it hands its arguments to the "
                     "running timer and ends; without arguments it brings that timer's window "
                     "up. The arguments run in their order."),
                  86);
  help += "\n";
  for (const HelpOption& o : kHelpOptions)
    help += o.option + Fill(catalog.Text(o.description), {kHelpIndent}) + "\n";
  help += "\n";
  help += Wrapped(catalog,
                  T_("A wrong argument is named on standard error; the exit status is then 2 and "
                     "nothing is started or changed."),
                  84);
  return help;
}

namespace {

// The names Windows keeps for its devices, whatever follows a dot: "nul.ini" is no file there.
bool IsDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  for (char& c : base)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         base[3] >= '0' && base[3] <= '9';
}

}  // namespace

bool IsPlainSettingsName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == '-' ||
      IsDeviceName(name)) {
    return false;
  }
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace vantrel
