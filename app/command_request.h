// What a command line or a second start asks of the running timer, parsed once for both. The
// parser checks and refuses; it runs nothing (RunRequests in remote_commands.h does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/catalog.h"

namespace vantrel {

enum class RequestKind {
  Duration,   // set and start a countdown of this length, as a typed custom time would
  At,         // the same, up to a time of day
  Start,      // the menu's Start/Pause, only when stopped
  Pause,      // the menu's Start/Pause, only when running
  Reset,      // the menu's Reset
  StopAlarm,  // ends a ringing alarm
  Preset,     // one of the menu's three presets (1, 5 or 10 minutes)
};

// One thing to do. text is the argument as given (Duration, At); seconds is the duration
// (Duration) or the preset's length (Preset).
struct Request {
  RequestKind kind;
  std::string text;
  int32_t seconds = 0;
  friend bool operator==(const Request&, const Request&) = default;
};

// A start's whole command line: the options that only the starting process reads, and what is
// handed to the running timer. No requests and neither option means "bring the window up".
struct StartRequest {
  bool help = false;
  bool version = false;
  std::string settingsName;  // empty: the default settings file
  std::vector<Request> requests;
  // The arguments behind requests, in their order: what a second start forwards.
  std::vector<std::string> forwarded;
};

// A refused command line: the argument and the one-line message that names it.
struct RequestError {
  std::string argument;
  std::string message;
};

using ParsedStart = std::variant<StartRequest, RequestError>;

// The command line without the program's name. --help (-h) and --version (-V) win over
// everything after them, so that a bad argument does not hide the help. The messages of a
// refusal are in catalog's language: the parser runs before the platform exists, so the
// composition root hands in the layer's catalog.
ParsedStart ParseCommandLine(const std::vector<std::string>& args,
                             const Catalog& catalog = ProgramEnglish());

// The arguments a second start forwarded: requests only, validated as strictly as a command
// line; the options of the start itself are refused here.
std::variant<std::vector<Request>, RequestError> ParseForwarded(
    const std::vector<std::string>& args, const Catalog& catalog = ProgramEnglish());

// The message of a second start on its way: a tag, then the arguments, each ended by a NUL.
// Decoding refuses a wrong tag, a missing terminator, and more than the limits allow.
constexpr size_t kForwardedLimitBytes = 4096;
constexpr size_t kForwardedLimitArgs = 32;
std::string EncodeForwarded(const std::vector<std::string>& args);
std::variant<std::vector<std::string>, RequestError> DecodeForwarded(
    std::string_view bytes, const Catalog& catalog = ProgramEnglish());

// The text of --help, in catalog's language.
std::string CommandLineHelp(const Catalog& catalog = ProgramEnglish());

// The plain name rule of --settings: letters, digits, '-', '_' and '.', not starting with '.' or
// '-', at most 64 characters, and no device name of Windows (con, nul, com1, ...). Anything that
// could leave the settings folder is refused.
bool IsPlainSettingsName(std::string_view name);

}  // namespace vantrel
