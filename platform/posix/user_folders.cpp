/*
 * Builds the program's folder paths purely as text, taking the environment through a lookup
 * function; whether a folder exists is not checked here.
 */
#include "platform/posix/user_folders.h"

#include <cstdlib>

namespace vantrel {

namespace {

constexpr const char* kProgramName = "vantrel";

// The absolute path a variable holds, without trailing slashes ("/" gives ""); nullopt when
// it is unset, empty or relative.
std::optional<std::string> AbsoluteFolder(const EnvironmentLookup& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  // Callers append "/" themselves, so a value of "/" must shrink to empty text to give "/vantrel/"
  // and not "//vantrel/".
  while (!value->empty() && value->back() == '/')
    value->pop_back();
  return value;
}

}  // namespace

std::optional<std::string> SystemEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // Building a std::string from a null pointer is undefined, so an unset variable leaves here.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string XdgProgramFolder(const EnvironmentLookup& env, const std::string& variable,
                             const std::string& homeFallback) {
  if (const auto base = AbsoluteFolder(env, variable)) return *base + "/" + kProgramName + "/";
  if (const auto home = AbsoluteFolder(env, "HOME"))
    return *home + "/" + homeFallback + "/" + kProgramName + "/";
  return {};
}

std::string InstalledDataFolderBeside(const std::string& programFolder) {
  std::string folder = programFolder;
  while (!folder.empty() && folder.back() == '/')
    folder.pop_back();
  // Trailing slashes had to go first, or this would find the last of them: "/opt/bin/" becomes
  // "/opt/bin", whose parent is "/opt/".
  const size_t slash = folder.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
  return parent + "share/" + kProgramName + "/";
}

}  // namespace vantrel
