// The key that names one timer among others running: one per settings file.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Sixteen lower-case hex digits of a 64-bit FNV-1a hash of the settings file's path: the same
// file gives the same key in every start, two files practically never the same one. Not a
// secret and not a check of anything: the platform still checks who asks.
std::string SettingsPathKey(std::string_view settingsFile);

}  // namespace vantrel
