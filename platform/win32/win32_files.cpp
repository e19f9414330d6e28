/*
 * Implements file access on Win32 for UTF-8 paths and reports most failures as FileError values
 * translated from the system's last error. Existence checks share one attribute lookup, and folder
 * scans share one enumerator that hands each entry to a callback. Saving writes a temp file,
 * flushes and closes it and then moves it over the target, so the old content stays in place until
 * the new one is complete. The temp file's name carries the process id, which the cleanup reads
 * back to delete files whose process has ended.
 */
#include "platform/win32/win32_files.h"

#include "platform/win32/windows_api.h"

#include <shlobj.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/replace_temp_name.h"
#include "platform/win32/long_path.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/utf16.h"

namespace vantrel {

namespace {

using win32::FileHandle;
using win32::FindHandle;
using win32::Narrow;
using win32::Widen;

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// A pattern names no single file or folder, so the existence checks refuse it before asking the
// system.
bool IsWildcard(const std::string& path) {
  return path.find_first_of("?*") != std::string::npos;
}

// The attributes of what path names, or nullopt (with the last error set) when it names
// nothing.
std::optional<DWORD> Attributes(const std::string& path) {
  // No system call is made for an empty path, so the last error has to be set by hand.
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  const DWORD attributes = GetFileAttributesW(win32::FilePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool IsFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsHidden(DWORD attributes) {
  // Either attribute is enough: a file marked only as a system file counts as hidden too.
  return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::string FolderOf(const std::string& path) {
  const size_t sep = path.find_last_of("\\/");
  // A bare name lies in the current folder. Otherwise the last separator is dropped as well:
  // C:\data\x.ini gives C:\data.
  if (sep == std::string::npos) return ".";
  return path.substr(0, sep);
}

std::string NameOf(const std::string& path) {
  const size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Calls visit(name, attributes) for every entry of folder but "." and "..".
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
  std::string pattern = folder;
  if (pattern.empty()) pattern = ".";
  if (!IsSeparator(pattern.back())) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW data;
  FindHandle find(FindFirstFileW(win32::FilePath(pattern).c_str(), &data));
  // A folder that is missing or cannot be read looks like an empty one to the caller; no error is
  // passed on.
  if (!find.valid()) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    visit(Narrow(name), data.dwFileAttributes);
  } while (FindNextFileW(find.get(), &data));
}

bool WriteAll(HANDLE file, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    // WriteFile counts in a DWORD, so the content goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes three calls. Adding what was written, not the chunk, lets a short write continue where
    // it stopped.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, content.data() + done, chunk, &written, nullptr)) return false;
    done += written;
  }
  return true;
}

bool IsValidUtf8(const std::string& text) {
  // Only the converted length is asked for, and MB_ERR_INVALID_CHARS makes it 0 when a sequence is
  // malformed. Empty text gives 0 as well and so counts as invalid; ReadAll can live with that,
  // because AnsiToUtf8 returns empty text unchanged. The size test comes first, since the length
  // is passed as an int.
  return text.size() <= INT_MAX &&
         MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                             static_cast<int>(text.size()), nullptr, 0) > 0;
}

// Text in the ANSI code page, as UTF-8.
std::string AnsiToUtf8(const std::string& text) {
  // The first call measures and the second converts into a buffer of just that length. Text that
  // cannot be converted comes back as it was.
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return text;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return Narrow(wide);
}

// The process id in a temp file's name of ReplaceFile; nullopt for every other name. Names are
// compared without regard to case, as Windows does.
std::optional<DWORD> TempOwner(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size() ||
      CompareStringOrdinal(Widen(name.substr(0, prefix.size())).c_str(), -1, Widen(prefix).c_str(),
                           -1, TRUE) != CSTR_EQUAL)
    return std::nullopt;
  const std::optional<uint64_t> pid = ReplaceTempOwner(name.substr(prefix.size()));
  // A number too large for a process id must not be cut to a DWORD, or it would name another
  // process: 4294967297 would become 1.
  if (!pid || *pid > std::numeric_limits<DWORD>::max()) return std::nullopt;
  return static_cast<DWORD>(*pid);
}

// Whether a process of this id still runs. One that is not ours to open runs all the same;
// a handle to a process that has ended can still be had while someone holds one, so its
// exit code tells.
bool ProcessRuns(DWORD pid) {
  if (pid == GetCurrentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // ERROR_INVALID_PARAMETER is how OpenProcess says that no process has this id; any other
  // refusal, such as denied access, means that there is one.
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // If the exit code cannot be read, the process counts as running, so that in doubt a temp file
  // is kept.
  const bool runs = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

bool EndsWithNoCase(const std::string& name, const std::string& suffix) {
  // Without this test the start of the tail would wrap around below zero for a name shorter than
  // the suffix.
  if (name.size() < suffix.size()) return false;
  const std::wstring tail = Widen(std::string_view(name).substr(name.size() - suffix.size()));
  return CompareStringOrdinal(tail.c_str(), -1, Widen(suffix).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The folder Vantrel in the known folder of this id, with its separator; or empty text.
std::string ProgramFolderIn(const KNOWNFOLDERID& id) {
  PWSTR base = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &base)) && base && *base)
    folder = Narrow(base) + "\\Vantrel\\";
  // Runs after a failure too, since the shell leaves the release to the caller in either case;
  // null is accepted.
  CoTaskMemFree(base);
  return folder;
}

}  // namespace

bool Win32Files::FolderWritable(const std::string& path) const {
  if (path.empty()) return false;
  std::string probe = path;
  if (!IsSeparator(probe.back())) probe += '\\';
  // The process id keeps two programs that probe the same folder at once from using the same name.
  probe += ".vantrel-probe~" + std::to_string(GetCurrentProcessId());
  // Gone again when closed, whatever happens to this process.
  HANDLE file = CreateFileW(
      win32::FilePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // CREATE_NEW fails with this error when a probe of that name is already there, which counts as a
  // writable folder.
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(file);
  return true;
}

std::string Win32Files::UserSettingsFolder() const {
  return ProgramFolderIn(FOLDERID_RoamingAppData);
}

std::string Win32Files::UserDataFolder() const {
  return ProgramFolderIn(FOLDERID_LocalAppData);
}

// Creates a temp file for path and returns its open handle, which the caller must close; temp
// receives its name. CREATE_NEW never opens an existing file, and the growing serial_ gives each
// attempt another number. Only a taken name is tried again, up to 100 times; any other failure
// ends the loop at once. error counts only together with INVALID_HANDLE_VALUE: after a success it
// may still hold an earlier collision.
HANDLE Win32Files::CreateTemp(const std::string& path, std::wstring& temp, DWORD& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = win32::FilePath(ReplaceTempName(path, GetCurrentProcessId(), ++serial_));
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// Several system errors share one FileError: a file held open by another program and a
// write-protected disk both become PermissionDenied. A code without a case of its own becomes
// PathFileAccess, so an unlisted failure is never taken for success.
FileError Win32Files::FromSystemError(uint32_t error) {
  switch (error) {
    case ERROR_SUCCESS:
      return FileError::None;
    case ERROR_FILE_NOT_FOUND:
      return FileError::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return FileError::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileError::TooManyFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError::PermissionDenied;
    case ERROR_INVALID_HANDLE:
      return FileError::BadFileNameOrNumber;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::FileExists;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return FileError::DiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return FileError::BadFileName;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
      return FileError::DeviceIo;
    default:
      return FileError::PathFileAccess;
  }
}

std::string Win32Files::ExecutablePath() const {
  if (!exe_.empty()) return exe_;
  // The buffer grows until the whole path fits; beyond the system's limit: empty text.
  std::wstring buf(MAX_PATH, L'\0');
  while (buf.size() <= 32768) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    // A path that does not fit is cut and n equals the buffer's size, so only a smaller n proves
    // that the path is whole.
    if (n < buf.size()) return Narrow(std::wstring_view(buf.data(), n));
    buf.resize(buf.size() * 2);
  }
  return {};
}

std::string Win32Files::Resolve(const std::string& path) const {
  return path;
}

bool Win32Files::SameLocation(const std::string& a, const std::string& b) const {
  // Opened for no access at all, which neither a sharing mode nor an access list refuses;
  // the backup flag lets a folder be opened too.
  const auto identity = [](const std::string& path) -> std::optional<BY_HANDLE_FILE_INFORMATION> {
    if (path.empty()) return std::nullopt;
    FileHandle file(CreateFileW(Widen(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return info;
  };
  const std::optional<BY_HANDLE_FILE_INFORMATION> first = identity(a);
  const std::optional<BY_HANDLE_FILE_INFORMATION> second = identity(b);
  // Two names are the same location when the volume's serial number and both halves of the file
  // index agree, so other spellings and hard links match. A path that cannot be opened matches
  // nothing, not even itself.
  return first && second && first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
         first->nFileIndexHigh == second->nFileIndexHigh &&
         first->nFileIndexLow == second->nFileIndexLow;
}

bool Win32Files::FileExists(const std::string& path, bool includeHidden) const {
  if (IsWildcard(path)) return false;
  const std::optional<DWORD> attributes = Attributes(path);
  if (!attributes || IsFolder(*attributes)) return false;
  return includeHidden || !IsHidden(*attributes);
}

bool Win32Files::FolderExists(const std::string& path) const {
  if (IsWildcard(path)) return false;
  const std::optional<DWORD> attributes = Attributes(path);
  return attributes && IsFolder(*attributes);
}

FileError Win32Files::CreateFolder(const std::string& path) {
  std::string target = path;
  while (target.size() > 1 && IsSeparator(target.back()))
    target.pop_back();
  return CreateDirectoryW(win32::FilePath(target).c_str(), nullptr)
             ? FileError::None
             : FromSystemError(GetLastError());
}

FileError Win32Files::DeleteFile(const std::string& path) {
  const std::optional<DWORD> attributes = Attributes(path);
  // Any failed lookup reads as FileNotFound here, a missing parent folder included; the system's
  // error is not translated.
  if (!attributes) return FileError::FileNotFound;
  if (IsFolder(*attributes)) return FileError::PathFileAccess;
  return DeleteFileW(win32::FilePath(path).c_str()) ? FileError::None
                                                    : FromSystemError(GetLastError());
}

ReadResult Win32Files::ReadAll(const std::string& path) const {
  ReadResult result;
  // Others may go on reading, writing or renaming the file meanwhile, as on POSIX.
  FileHandle file(CreateFileW(win32::FilePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    result.error = FromSystemError(GetLastError());
    return result;
  }
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buf, sizeof buf, &n, nullptr)) {
      // The bytes read before the failure stay in content, so a caller must look at error before
      // using it.
      result.error = FromSystemError(GetLastError());
      break;
    }
    if (n == 0) break;
    result.content.append(buf, n);
  }
  // Content that is not valid UTF-8 is taken for text in the ANSI code page. Beyond INT_MAX bytes
  // it can be neither checked nor converted and is returned as read.
  if (!IsValidUtf8(result.content) && result.content.size() <= INT_MAX)
    result.content = AnsiToUtf8(result.content);
  return result;
}

FileError Win32Files::ReplaceFile(const std::string& path, const std::string& content) {
  const std::optional<DWORD> attributes = Attributes(path);
  // A target that does not exist yet is fine; only an existing folder is refused before a temp
  // file is made.
  if (attributes && IsFolder(*attributes)) return FileError::PathFileAccess;
  // A name of this process's own: two programs saving beside each other must not write into
  // one temp file and move it away from under the other. The process id in it also tells,
  // after a kill, whose temp file was left (RemoveAbandonedTemps).
  std::wstring temp;
  DWORD error = ERROR_SUCCESS;
  FileHandle file(CreateTemp(path, temp, error));
  if (!file.valid()) return FromSystemError(error);
  // The flush puts the content on the disk before the move lets it take the old file's place.
  const bool written = WriteAll(file.get(), content) && FlushFileBuffers(file.get());
  // Taken at once, because close and DeleteFileW may overwrite the last error.
  error = GetLastError();
  // close stands first in the condition so that it runs after a failed write too. CreateTemp
  // opened the file without sharing, so it can be neither deleted nor moved while this handle is
  // open.
  if (!file.close() && written) error = GetLastError();
  if (!written) {
    DeleteFileW(temp.c_str());
    return FromSystemError(error);
  }
  // The move replaces the old file in one step and returns once it is on the disk.
  if (!MoveFileExW(temp.c_str(), win32::FilePath(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    DeleteFileW(temp.c_str());
    return FromSystemError(error);
  }
  return FileError::None;
}

void Win32Files::RemoveAbandonedTemps(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = NameOf(path) + std::string(kReplaceTempMark);
  // Names are collected first and deleted after the scan, so the folder does not change while it
  // is being enumerated.
  std::vector<std::string> abandoned;
  ForEachEntry(folder, [&](const std::string& name, DWORD attributes) {
    if (IsFolder(attributes) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    const std::optional<DWORD> owner = TempOwner(name, prefix);
    // A running owner may still be writing, so its file stays, as do those of this process. If the
    // system has given an ended owner's id to a new process, the file stays until a later call
    // finds that id free.
    if (owner && !ProcessRuns(*owner)) abandoned.push_back(folder + '\\' + name);
  });
  for (const std::string& temp : abandoned)
    DeleteFileW(win32::FilePath(temp).c_str());
}

// Returns bare names without the folder, in the order in which the system lists them, and leaves
// out hidden and system files. The suffix is compared without regard to case: DATA.INI is found
// for .ini.
std::vector<std::string> Win32Files::ListFiles(const std::string& folder,
                                               const std::string& suffix) const {
  std::vector<std::string> names;
  ForEachEntry(folder, [&](const std::string& name, DWORD attributes) {
    if (IsFolder(attributes) || IsHidden(attributes)) return;
    if (EndsWithNoCase(name, suffix)) names.push_back(name);
  });
  return names;
}

// Accepts a drive with its root, such as C:\data, and two leading separators, as in
// \\server\share. C:data and \data are refused, since they still depend on the current directory
// or drive.
bool Win32Files::IsAbsolute(const std::string& path) const {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace vantrel
