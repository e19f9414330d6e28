// What the surface adds to its own procedure: the wheel steps through the images.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

// Handles the wheel in the Image mode, then hands every message to PrevSurfaceProc.
int32_t NewMainProc(AppContext& ctx, uint32_t msg, uintptr_t wparam, intptr_t lparam);

}  // namespace vantrel
