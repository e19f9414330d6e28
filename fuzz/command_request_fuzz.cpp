// Feeds arbitrary bytes to the decoder of a second start's message and to the command-line
// parser: nothing may crash, a decoded message encodes back to the same bytes, and what a
// command line accepts is forwarded as requests that parse the same in the running timer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_request.h"
#include "timer/duration_text.h"

namespace {

void CheckRequests(const std::vector<vantrel::Request>& requests) {
  for (const vantrel::Request& r : requests) {
    const bool timed = r.kind == vantrel::RequestKind::Duration;
    if (timed && (r.seconds <= 0 || r.seconds > vantrel::kLongestOutsideDuration)) std::abort();
    if (timed && vantrel::ParseDuration(vantrel::MinutesSecondsText(r.seconds)) != r.seconds) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = vantrel::DecodeForwarded(bytes);
  if (const auto* args = std::get_if<std::vector<std::string>>(&decoded)) {
    if (vantrel::EncodeForwarded(*args) != bytes) std::abort();
    const auto requests = vantrel::ParseForwarded(*args);
    if (const auto* ok = std::get_if<std::vector<vantrel::Request>>(&requests)) CheckRequests(*ok);
  }

  // The same bytes as a command line, split at NULs as the system would hand them over.
  std::vector<std::string> args;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const size_t end = rest.find('\0');
    args.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  const vantrel::ParsedStart parsed = vantrel::ParseCommandLine(args);
  if (const auto* start = std::get_if<vantrel::StartRequest>(&parsed)) {
    CheckRequests(start->requests);
    if (!start->help && !start->version) {
      const auto again = vantrel::ParseForwarded(start->forwarded);
      const auto* same = std::get_if<std::vector<vantrel::Request>>(&again);
      if (same == nullptr || *same != start->requests) std::abort();
      if (!start->settingsName.empty() && !vantrel::IsPlainSettingsName(start->settingsName)) {
        std::abort();
      }
    }
  }
  return 0;
}
