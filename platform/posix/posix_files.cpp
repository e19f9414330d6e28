#include "platform/posix/posix_files.h"

#include "platform/posix/user_folders.h"
#include "platform/replace_temp_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace vantrel {

namespace {

bool IsWildcard(const std::string& path) {
  return path.find_first_of("?*") != std::string::npos;
}

bool StatPath(const std::string& path, struct stat& st) {
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The target of a symbolic link as it is written in the link. readlink cuts a long target
// short without saying so: a result that fills the buffer is read again with a larger one.
std::optional<std::string> ReadLink(const std::string& path) {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n <= 0) return std::nullopt;
    if (static_cast<size_t>(n) < buf.size()) return buf.substr(0, static_cast<size_t>(n));
    if (buf.size() > 65536) return std::nullopt;
    buf.resize(buf.size() * 2);
  }
}

// The path at the end of a chain of symbolic links (the path itself when it is no link, or
// names nothing). A relative target counts from the folder of its link. Fails with ELOOP on
// a chain that never ends.
bool FollowLinks(std::string& path) {
  constexpr int kMaxHops = 40;  // the kernel's own limit for a path lookup
  for (int hop = 0; hop < kMaxHops; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    const std::optional<std::string> target = ReadLink(path);
    if (!target) return false;
    path = target->front() == '/' ? *target : DirName(path) + "/" + *target;
  }
  errno = ELOOP;
  return false;
}

// The process id in a temp file's name of ReplaceFile; nullopt for every other name.
std::optional<pid_t> TempOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::optional<uint64_t> pid = ReplaceTempOwner(name.substr(prefix.size()));
  if (!pid || *pid > static_cast<uint64_t>(std::numeric_limits<pid_t>::max())) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// Whether a process of this id exists: one that is not ours to signal exists all the same.
bool ProcessRuns(pid_t pid) {
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

FileError PosixFiles::FromErrno(int err) {
  switch (err) {
    case 0:
      return FileError::None;
    case ENOENT:
      return FileError::FileNotFound;
    case ENOTDIR:
      return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileError::PermissionDenied;
    case EEXIST:
      return FileError::FileExists;
    case ENOSPC:
    case EDQUOT:
      return FileError::DiskFull;
    case EMFILE:
    case ENFILE:
      return FileError::TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
      return FileError::BadFileName;
    case EIO:
      return FileError::DeviceIo;
    default:
      return FileError::PathFileAccess;
  }
}

std::string PosixFiles::ExecutablePath() const {
  if (!exe_.empty()) return exe_;
  // Beyond the system's limit the link cannot be read at all: empty text.
  const std::optional<std::string> link = ReadLink("/proc/self/exe");
  if (!link) return {};
  // stat of the link itself reaches the running file even after it was unlinked.
  struct stat running;
  struct stat named;
  const bool same = ::stat("/proc/self/exe", &running) == 0 && StatPath(*link, named) &&
                    running.st_dev == named.st_dev && running.st_ino == named.st_ino;
  return ExecutableFromLink(*link, same);
}

std::string PosixFiles::ExecutableFromLink(std::string link, bool linkNamesRunningFile) {
  constexpr std::string_view kDeletedMark = " (deleted)";
  if (!linkNamesRunningFile && link.ends_with(kDeletedMark))
    link.resize(link.size() - kDeletedMark.size());
  return link;
}

bool PosixFiles::SameLocation(const std::string& a, const std::string& b) const {
  struct stat first;
  struct stat second;
  return StatPath(Resolve(a), first) && StatPath(Resolve(b), second) &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string PosixFiles::Resolve(const std::string& path) const {
  struct stat st;
  if (path.empty() || StatPath(path, st)) return path;
  // Walk the components; where one does not exist as spelt, take the first entry of its
  // folder that matches it without regard to case.
  std::string done = path[0] == '/' ? "" : ".";
  size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string candidate = done + "/" + part;
    if (!StatPath(candidate, st)) {
      bool found = false;
      if (DIR* dir = ::opendir(done.empty() ? "/" : done.c_str())) {
        while (dirent* e = ::readdir(dir)) {
          if (::strcasecmp(e->d_name, part.c_str()) == 0) {
            candidate = done + "/" + e->d_name;
            found = true;
            break;
          }
        }
        ::closedir(dir);
      }
      if (!found) return path;
    }
    done = candidate;
  }
  if (path[0] != '/' && done.rfind("./", 0) == 0) done = done.substr(2);
  if (path.back() == '/') done += "/";
  return done;
}

bool PosixFiles::FileExists(const std::string& path, bool includeHidden) const {
  if (IsWildcard(path)) return false;
  const std::string real = Resolve(path);
  struct stat st;
  if (!StatPath(real, st) || !S_ISREG(st.st_mode)) return false;
  return includeHidden || BaseName(real).rfind('.', 0) != 0;
}

bool PosixFiles::FolderExists(const std::string& path) const {
  if (IsWildcard(path)) return false;
  struct stat st;
  return StatPath(Resolve(path), st) && S_ISDIR(st.st_mode);
}

FileError PosixFiles::CreateFolder(const std::string& path) {
  std::string target = path;
  while (target.size() > 1 && target.back() == '/')
    target.pop_back();
  // The parent may be spelt in another case; the new name is kept as given.
  const std::string real = Resolve(DirName(target)) + "/" + BaseName(target);
  return ::mkdir(real.c_str(), 0777) == 0 ? FileError::None : FromErrno(errno);
}

FileError PosixFiles::DeleteFile(const std::string& path) {
  const std::string real = Resolve(path);
  struct stat st;
  if (!StatPath(real, st)) return FileError::FileNotFound;
  if (S_ISDIR(st.st_mode)) return FileError::PathFileAccess;
  return ::unlink(real.c_str()) == 0 ? FileError::None : FromErrno(errno);
}

ReadResult PosixFiles::ReadAll(const std::string& path) const {
  ReadResult result;
  const std::string real = Resolve(path);
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = FromErrno(errno);
    return result;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = FromErrno(errno);
      break;
    }
    if (n == 0) break;
    result.content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

bool PosixFiles::ReplacedFile(const std::string& path, std::string& real) const {
  struct stat st;
  real = Resolve(path);
  if (!StatPath(real, st)) real = Resolve(DirName(path)) + "/" + BaseName(path);
  // A link stays a link: the file it leads to is replaced, by a temp file beside that file,
  // since a rename works within one folder only.
  return FollowLinks(real);
}

FileError PosixFiles::ReplaceFile(const std::string& path, const std::string& content) {
  std::string real;
  if (!ReplacedFile(path, real)) return FromErrno(errno);
  struct stat st;
  const bool exists = StatPath(real, st);
  if (exists && S_ISDIR(st.st_mode)) return FileError::PathFileAccess;
  // A name of this process's own: two programs saving beside each other must not write into
  // one temp file and rename it away from under the other. The process id in it also tells,
  // after a kill, whose temp file was left (RemoveAbandonedTemps).
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = ReplaceTempName(real, static_cast<uint64_t>(::getpid()), ++serial_);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FromErrno(errno);
  // The new file keeps the old one's permissions (a file made read-only stays so); a new
  // file gets the usual ones.
  const bool written = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) &&
                       WriteAll(fd, content) && ::fsync(fd) == 0;
  const int writeErr = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    return FromErrno(writeErr);
  }
  if (::rename(temp.c_str(), real.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return FromErrno(err);
  }
  // Make the rename itself durable.
  const int dirFd = ::open(DirName(real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return FileError::None;
}

void PosixFiles::RemoveAbandonedTemps(const std::string& path) {
  std::string real;
  if (!ReplacedFile(path, real)) return;
  const std::string folder = DirName(real);
  const std::string prefix = BaseName(real) + std::string(kReplaceTempMark);
  std::vector<std::string> abandoned;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    const std::optional<pid_t> owner = TempOwner(e->d_name, prefix);
    if (owner && !ProcessRuns(*owner)) abandoned.push_back(folder + "/" + e->d_name);
  }
  ::closedir(dir);
  for (const std::string& temp : abandoned) {
    struct stat st;
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(temp.c_str());
  }
}

std::vector<std::string> PosixFiles::ListFiles(const std::string& folder,
                                               const std::string& suffix) const {
  std::vector<std::string> names;
  const std::string real = Resolve(folder);
  DIR* dir = ::opendir(real.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.empty() || name[0] == '.' || name.size() < suffix.size()) continue;
    if (::strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0) continue;
    struct stat st;
    if (StatPath(real + "/" + name, st) && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool PosixFiles::FolderWritable(const std::string& path) const {
  // The effective ids decide, as they do for the writes themselves; a read-only mount says
  // no even to root.
  return !path.empty() &&
         ::faccessat(AT_FDCWD, Resolve(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string PosixFiles::UserSettingsFolder() const {
  return XdgProgramFolder(SystemEnvironment, "XDG_CONFIG_HOME", ".config");
}

std::string PosixFiles::UserDataFolder() const {
  return XdgProgramFolder(SystemEnvironment, "XDG_DATA_HOME", ".local/share");
}

std::string PosixFiles::InstalledDataFolder(const std::string& programFolder) const {
  return InstalledDataFolderBeside(programFolder);
}

}  // namespace vantrel
