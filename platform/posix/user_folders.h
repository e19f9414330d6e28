// The program's folders in a user's home, by the XDG base directory rule, and the data
// folder of an installation.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantrel {

// One environment variable's value; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

std::optional<std::string> SystemEnvironment(const std::string& name);

// "<$variable>/vantrel/" when the variable holds an absolute path, else
// "$HOME/<homeFallback>/vantrel/". A relative path counts as unset, as the rule says: it would
// land in whatever the current directory is. Empty when HOME is not absolute either.
std::string XdgProgramFolder(const EnvironmentLookup& env, const std::string& variable,
                             const std::string& homeFallback);

// share/vantrel/ beside the folder that holds the executable: /usr/bin/ gives
// /usr/share/vantrel/, as the install rules lay it out for any prefix.
std::string InstalledDataFolderBeside(const std::string& programFolder);

}  // namespace vantrel
