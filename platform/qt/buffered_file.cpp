#include "platform/qt/buffered_file.h"

namespace vantrel {

BufferedFile::BufferedFile(const std::string& path)
    : buffer_(std::make_unique<char[]>(kBufferBytes)), file_(std::fopen(path.c_str(), "rb")) {
  // The C library takes a buffer's size only with the buffer itself.
  if (file_ && std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes) != 0) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

BufferedFile::~BufferedFile() {
  if (file_) std::fclose(file_);
}

}  // namespace vantrel
