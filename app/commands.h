// The command table: what every menu item and accelerator does, in which order.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

// Runs the one row of the table for this id; an id that matches no row does nothing.
void DispatchCommand(AppContext& ctx, uint16_t id);

// The five accelerators: F2 to F6 with Shift, Ctrl and Alt up.
struct Accelerator {
  uint16_t key;  // a virtual-key code
  uint16_t command;
};
constexpr Accelerator kAccelerators[] = {
    {0x71, 732}, {0x72, 655}, {0x73, 734}, {0x74, 735}, {0x75, 757}};

}  // namespace vantrel
