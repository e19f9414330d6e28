// Runs what a command line or a second start asked for, through the menu's own commands.
#pragma once

#include <string_view>
#include <vector>

#include "app/command_request.h"

namespace vantrel {

struct AppContext;

// The requests in their order. None at all brings the window up, as a restore does.
void RunRequests(AppContext& ctx, const std::vector<Request>& requests);

// kMsgRemoteRequest: decodes and parses the forwarded bytes as strictly as a command line and
// runs them; a message that does not pass is refused whole, with a line on standard error.
void OnRemoteRequest(AppContext& ctx, std::string_view bytes);

}  // namespace vantrel
