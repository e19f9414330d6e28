// The program's entry, its window procedure and the start-up and shutdown sequences.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace vantrel {

struct AppContext;

// Creates the window, runs it until it no longer exists and returns the process's exit code.
// timerName picks the settings file (empty: the default one); forwarded is what the command
// line asked for (EncodeForwarded), run once the window is shown.
int AppMain(Platform& platform, const std::string& timerName = "",
            const std::string& forwarded = "");
// AppMain's work on a context of the caller's (tests look into it while the loop runs).
int RunApp(AppContext& ctx, const std::string& forwarded = "");

// The single switch over the message numbers; 1 only for an adjusted sizing request.
int32_t DlgProc(AppContext& ctx, uint32_t msg, uintptr_t wparam, intptr_t lparam);

}  // namespace vantrel
