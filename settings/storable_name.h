// The check on a name the user chose (a sound, the alarm program, a picture) before it is kept.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

struct AppContext;

// Whether the name survives the line-based settings and list files as it is: a CR or LF in it
// would end its line early, and what follows would be read back as keys of its own.
bool FitsOnOneLine(std::string_view name);

// True when the name can be kept. Otherwise a box titled `title` names the file and says why,
// and false tells the caller to keep the value it had.
bool AcceptChosenName(AppContext& ctx, const std::string& name, const std::string& title);

}  // namespace vantrel
