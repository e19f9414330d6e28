// The program's entry, its window procedure and the start-up and shutdown sequences.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace vantrel {

struct AppContext;

// Creates the window, runs it until it no longer exists and returns the process's exit code.
int AppMain(Platform& platform);
// AppMain's work on a context of the caller's (tests look into it while the loop runs).
int RunApp(AppContext& ctx);

// The single switch over the message numbers; 1 only for an adjusted sizing request.
int32_t DlgProc(AppContext& ctx, uint32_t msg, uintptr_t wparam, intptr_t lparam);

}  // namespace vantrel
