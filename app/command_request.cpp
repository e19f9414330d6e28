#include "app/command_request.h"

#include <optional>

#include "timer/duration_text.h"

namespace vantrel {

namespace {

constexpr std::string_view kForwardedTag = "vantrel-request-1";
constexpr std::string_view kForms =
    "DURATION (90s, 25m, 1h, 1h30m, 1h30m15s, 2:30, 1:02:03 or minutes such as 5), --at HH:MM, "
    "--start, --pause, --reset, --stop-alarm, --preset 1|5|10, --settings NAME, --help, --version";

RequestError Refuse(const std::string& argument, const std::string& why) {
  return {argument, "vantrel: " + why + " '" + argument + "'; use " + std::string(kForms)};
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
std::variant<Request, RequestError> ReadRequest(const std::vector<std::string>& args, size_t& i) {
  const std::string& arg = args[i];
  for (const Option& o : kPlainOptions) {
    if (arg == o.name) return Request{o.kind, "", 0};
  }
  if (arg == "--at" || arg == "--preset") {
    if (i + 1 >= args.size()) return Refuse(arg, "a value is missing after");
    const std::string& value = args[++i];
    if (arg == "--at") {
      if (!IsClockTime(value)) return Refuse(value, "not a time of day (HH:MM):");
      return Request{RequestKind::At, value, 0};
    }
    const std::optional<int32_t> preset = PresetSeconds(value);
    if (!preset) return Refuse(value, "not a preset (1, 5 or 10):");
    return Request{RequestKind::Preset, value, *preset};
  }
  if (arg.starts_with('-')) return Refuse(arg, "unknown option");
  const std::optional<int32_t> seconds = ParseDuration(arg);
  if (!seconds) return Refuse(arg, "not a duration:");
  return Request{RequestKind::Duration, arg, *seconds};
}

}  // namespace

ParsedStart ParseCommandLine(const std::vector<std::string>& args) {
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
      if (i + 1 >= args.size()) return Refuse(args[i], "a value is missing after");
      if (!start.settingsName.empty()) return Refuse(args[i], "given twice:");
      const std::string& name = args[++i];
      if (!IsPlainSettingsName(name)) return Refuse(name, "not a plain settings name:");
      start.settingsName = name;
      continue;
    }
    const size_t first = i;
    std::variant<Request, RequestError> read = ReadRequest(args, i);
    if (auto* error = std::get_if<RequestError>(&read)) return std::move(*error);
    start.requests.push_back(std::get<Request>(std::move(read)));
    start.forwarded.insert(start.forwarded.end(), args.begin() + static_cast<ptrdiff_t>(first),
                           args.begin() + static_cast<ptrdiff_t>(i) + 1);
  }
  return start;
}

std::variant<std::vector<Request>, RequestError> ParseForwarded(
    const std::vector<std::string>& args) {
  std::vector<Request> requests;
  for (size_t i = 0; i < args.size(); ++i) {
    std::variant<Request, RequestError> read = ReadRequest(args, i);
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

std::variant<std::vector<std::string>, RequestError> DecodeForwarded(std::string_view bytes) {
  const RequestError refused{"", "vantrel: a forwarded request was refused"};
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

std::string CommandLineHelp() {
  return "Usage: vantrel [--settings NAME] [DURATION | --at HH:MM | --start | --pause | --reset |\n"
         "               --stop-alarm | --preset 1|5|10]...\n"
         "       vantrel --help | --version\n\n"
         "Vantrel is a countdown and count-up timer in a small window of its own; everything is\n"
         "set through its right-click menu and its keys. Started while it runs already (with the\n"
         "same settings), it hands its arguments to the running timer and ends; without\n"
         "arguments it brings that timer's window up. The arguments run in their order.\n\n"
         "  DURATION         set the countdown and start it, as \"Custom\" and Reset would:\n"
         "                   90s, 25m, 1h, 1h30m, 1h30m15s, 2:30 (minutes:seconds),\n"
         "                   1:02:03 (hours:minutes:seconds) or minutes alone (5)\n"
         "  --at HH:MM       count down to this time of day (a past time means tomorrow) and "
         "start\n"
         "  --start          start or continue (nothing when running)\n"
         "  --pause          pause (nothing when stopped)\n"
         "  --reset          back to the set duration\n"
         "  --stop-alarm     stop a ringing alarm\n"
         "  --preset 1|5|10  set the duration to 1, 5 or 10 minutes (shown after a reset)\n"
         "  --settings NAME  use NAME.ini beside the default settings file, a timer of its own\n"
         "  -h, --help       print this text and exit\n"
         "  -V, --version    print the version and exit\n\n"
         "A wrong argument is named on standard error; the exit status is then 2 and nothing\n"
         "is started or changed.\n";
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
