// The commands that only toggle or set one field, then refresh the menu and/or the picture: one
// table row each. Commands that call further routines are not rows here; DispatchCommand keeps
// them.
#pragma once

#include "model/command_ids.h"

namespace vantrel {

struct AppContext;

// Runs the row for this id and returns true; returns false, changing nothing, when no row has
// this id.
bool RunFieldCommand(AppContext& ctx, CommandId id);

}  // namespace vantrel
