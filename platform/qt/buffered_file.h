// A file opened for reading through stdio with a buffer large enough for a decoder's small reads.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace vantrel {

// Owns the FILE and its buffer. The decoders read a few KB at a time, and the C library's own
// buffer is about as small, which for a picture of tens of MB is thousands of calls into the
// system; with this one it is a sixteenth of them. Does not read anything itself.
class BufferedFile {
 public:
  explicit BufferedFile(const std::string& path);
  ~BufferedFile();
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Null when the file cannot be opened.
  std::FILE* get() const { return file_; }

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  // The buffer is made before the file is opened and let go after it is closed.
  std::unique_ptr<char[]> buffer_;
  std::FILE* file_ = nullptr;
};

}  // namespace vantrel
