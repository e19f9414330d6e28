/*
 * Gives a test a private folder on the real file system and reads and writes files in it. The
 * constructor either ends with a folder it created itself or aborts, so the other methods can
 * build on path_ without checking it, and the destructor deletes the whole tree.
 */
#include "platform/fake/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/messages.h"

namespace vantrel::fake {

TempFolder::TempFolder() {
  // A test that went on without its folder would read and write beside other tests' files.
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (!ec) {
    // A name nobody has: create_directory makes it only when it does not exist yet.
    std::random_device seed;
    std::mt19937_64 pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate = base / ("vantrel-test-" + std::to_string(pick()));
      // A name already taken returns false, and the next attempt picks another number. After 100
      // failures the last error is reported, or "no free name" if there was none.
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate.string();
        return;
      }
    }
  }
  const std::string tried = (base / "vantrel-test-*").string();
  std::fprintf(stderr, "TempFolder: cannot make %s: %s\n", tried.c_str(),
               ec ? ec.message().c_str() : "no free name");
  std::abort();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::operator/(const std::string& name) const {
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string path = path_ + separator + name;
  // Starts after path_, so only the separators in name change.
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(path_.size()), path.end(), '/',
               separator);
  return path;
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
  // Binary mode keeps line ends as given on every platform; existing content is replaced.
  std::ofstream out(*this / name, std::ios::binary);
  out << content;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(*this / name, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string.
  s << in.rdbuf();
  return s.str();
}

}  // namespace vantrel::fake
