// A folder of its own for each test.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel::fake {

// A fresh folder below the system's temp folder, removed with everything in it on destruction.
// Aborts the test program with a message when the folder cannot be made.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name, with each "/" written as the host's separator: a test spells a path
  // below the folder one way for every platform.
  std::string operator/(const std::string& name) const;
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace vantrel::fake
