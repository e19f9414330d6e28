// The command table: what every menu item and accelerator does, in which order.
#pragma once

#include <cstdint>

#include "model/command_ids.h"

namespace vantrel {

struct AppContext;

// Runs the one row of the table for this id (the rows that only change one field first, see
// field_commands.h); an id that matches no row does nothing.
void DispatchCommand(AppContext& ctx, CommandId id);

// The accelerators: F2 to F6 and Space, with Shift, Ctrl and Alt up.
struct Accelerator {
  uint16_t key;  // a virtual-key code
  CommandId command;
};
constexpr Accelerator kAccelerators[] = {
    {0x71, command::RandomImage},         // F2
    {0x72, command::DefaultSize},         // F3
    {0x73, command::ShowTextAreaValues},  // F4
    {0x74, command::NextImage},           // F5
    {0x75, command::DisplayGradient},     // F6
    {0x20, command::StartPause},          // Space
};

}  // namespace vantrel
