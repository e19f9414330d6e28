/*
 * Turns forwarded bytes into timer actions: OnRemoteRequest decodes them to arguments, parses
 * those into requests and passes the list to RunRequests, which runs them one by one. Decoding and
 * parsing finish for the whole message before anything runs, so an error in the last argument
 * leaves the timer as it was.
 */
#include "app/remote_commands.h"

#include <cstdio>
#include <variant>

#include "app/commands.h"
#include "app/popup_menu.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "timer/alarm_actions.h"
#include "timer/duration_text.h"
#include "timer/time_entry.h"

namespace vantrel {

namespace {

// A new duration as the menu gives one, then Reset and, when stopped, Start: the countdown runs
// from the full new length.
void StartAfresh(AppContext& ctx) {
  DispatchCommand(ctx, command::Reset);
  // TimerOn is read after the Reset, not before it: StartPause sent to a timer that is running
  // would pause it.
  if (ctx.settings.TimerOn == 0) DispatchCommand(ctx, command::StartPause);
  SetMenus(ctx);
}

void RunRequest(AppContext& ctx, const Request& r) {
  // StartPause switches between the two states, so Start and Pause check this first and do nothing
  // when the timer is already as asked. It is read anew for each request, as an earlier one may
  // have changed it.
  const bool running = ctx.settings.TimerOn != 0;
  switch (r.kind) {
    case RequestKind::Duration:
      // Kept in the form the Custom entry reads back to the same length: "1h" typed there
      // would be one minute.
      ApplyCustomTime(ctx, MinutesSecondsText(r.seconds));
      StartAfresh(ctx);
      break;
    case RequestKind::At:
      ApplyTimeOfDay(ctx, r.text);
      StartAfresh(ctx);
      break;
    case RequestKind::Start:
      if (!running) DispatchCommand(ctx, command::StartPause);
      break;
    case RequestKind::Pause:
      if (running) DispatchCommand(ctx, command::StartPause);
      break;
    case RequestKind::Reset:
      DispatchCommand(ctx, command::Reset);
      break;
    case RequestKind::StopAlarm:
      StopAlarm(ctx);
      break;
    case RequestKind::Preset:
      // 60 and 300 choose their own items; 600, like any other value, ends at the ten-minute one.
      DispatchCommand(ctx, r.seconds == 60    ? command::Minutes1
                           : r.seconds == 300 ? command::Minutes5
                                              : command::Minutes10);
      break;
  }
}

}  // namespace

void RunRequests(AppContext& ctx, const std::vector<Request>& requests) {
  if (requests.empty()) {
    ctx.platform.window.Show(ShowCommand::Restore);
    ctx.platform.window.BringToForeground();
    return;
  }
  for (const Request& r : requests)
    RunRequest(ctx, r);
}

void OnRemoteRequest(AppContext& ctx, std::string_view bytes) {
  auto args = DecodeForwarded(bytes, ctx.platform.catalog);
  if (const auto* error = std::get_if<RequestError>(&args)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return;
  }
  auto requests = ParseForwarded(std::get<std::vector<std::string>>(args), ctx.platform.catalog);
  if (const auto* error = std::get_if<RequestError>(&requests)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return;
  }
  RunRequests(ctx, std::get<std::vector<Request>>(requests));
}

}  // namespace vantrel
