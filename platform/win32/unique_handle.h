// One owner for the handles of the system that are closed by a call of their own: files, file
// searches, GDI objects.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include <utility>

namespace vantrel::win32 {

// Owns one handle and closes it with Traits::Close when it goes, unless it is Traits::Invalid()
// (what the call that makes it returns on failure). Moves, never copies. Traits gives the handle's
// type (pointer), its invalid value and its close; the owner does not check what the handle is.
template <typename Traits>
class unique_handle {
 public:
  using pointer = typename Traits::pointer;

  unique_handle() = default;
  explicit unique_handle(pointer handle) : handle_(handle) {}
  ~unique_handle() { close(); }
  unique_handle(unique_handle&& other) noexcept : handle_(other.release()) {}
  unique_handle& operator=(unique_handle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  unique_handle(const unique_handle&) = delete;
  unique_handle& operator=(const unique_handle&) = delete;

  pointer get() const { return handle_; }
  bool valid() const { return handle_ != Traits::Invalid(); }
  pointer release() { return std::exchange(handle_, Traits::Invalid()); }
  void reset(pointer handle = Traits::Invalid()) {
    close();
    handle_ = handle;
  }
  // Closes now, so that what the handle held can be used at once (a written file renamed);
  // false when the close failed.
  bool close() {
    const bool ok = !valid() || Traits::Close(handle_);
    handle_ = Traits::Invalid();
    return ok;
  }

 private:
  pointer handle_ = Traits::Invalid();
};

// A handle of CreateFileW.
struct FileTraits {
  using pointer = HANDLE;
  static pointer Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(pointer handle) { return CloseHandle(handle) != 0; }
};
using FileHandle = unique_handle<FileTraits>;

// A search of FindFirstFileW.
struct FindTraits {
  using pointer = HANDLE;
  static pointer Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(pointer handle) { return FindClose(handle) != 0; }
};
using FindHandle = unique_handle<FindTraits>;

// A pen, brush, bitmap or font that is not selected into a device context when it goes.
struct GdiObjectTraits {
  using pointer = HGDIOBJ;
  static pointer Invalid() { return nullptr; }
  static bool Close(pointer object) { return DeleteObject(object) != 0; }
};
using GdiObject = unique_handle<GdiObjectTraits>;

}  // namespace vantrel::win32
