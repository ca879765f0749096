#include "engine/IO/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Cause(int error) {
  return std::strerror(error);
}

[[noreturn]] void Fail(const char* what, const fs::path& path, int error) {
  throw FileError(std::string("cannot ") + what + " " + path.string() + ": " + Cause(error), error);
}

// Why the thing at `path` is not a regular file, from its status.
std::string NotAFile(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link, which the game does not follow";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (S_ISFIFO(info.st_mode)) return "it is a named pipe (FIFO), not a file";
  return "it is not a regular file";
}

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Closes a descriptor once; keeps errno of the failure that led here.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) {
      const int saved = errno;
      ::close(m_fd);
      errno = saved;
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now and reports the result (close can report a delayed write error).
  int Close() {
    const int result = ::close(m_fd);
    m_fd = -1;
    return result;
  }

 private:
  int m_fd;
};

bool WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

int SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  Descriptor dir(fd);
  if (::fsync(dir.Get()) != 0) {
    // Some file systems cannot sync a folder at all; the rename is as durable
    // as they make it.
    if (errno != EINVAL && errno != ENOTSUP && errno != EROFS) return errno;
  }
  return 0;
}

}  // namespace

std::string SafeFile::TemporaryPrefix(const fs::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

std::string SafeFile::ReadAll(const fs::path& path, std::size_t maxBytes) {
  // Without waiting: a named pipe put where the file should be would otherwise
  // block the open until something writes to it.
  // Nor through a symbolic link: it could lead anywhere outside the folder.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    struct stat link {};
    if (errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      throw FileError("cannot read " + path.string() + ": " + NotAFile(link), ELOOP);
    Fail("open", path, errno);
  }
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) Fail("read", path, errno);
  if (!S_ISREG(info.st_mode))
    throw FileError("cannot read " + path.string() + ": " + NotAFile(info));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    throw FileError("cannot read " + path.string() + ": it is " + std::to_string(info.st_size) +
                    " bytes long, more than the " + std::to_string(maxBytes) + " expected");
  ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("read", path, errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes)
      throw FileError("cannot read " + path.string() + ": it is more than the " +
                      std::to_string(maxBytes) + " bytes expected");
  }
  return bytes;
}

namespace {
std::atomic<bool> s_syncToDisk{true};
}

void SafeFile::SetSyncToDisk(bool on) {
  s_syncToDisk = on;
}

bool SafeFile::SyncToDisk() {
  return s_syncToDisk;
}

void SafeFile::WriteAll(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) throw FileError("cannot write " + path.string() + ": no file name");
  const fs::path folder = FolderOf(path);

  // The file it replaces gives the permissions; a new one is the user's only.
  mode_t mode = 0600;
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode))
      throw FileError("cannot write " + path.string() + ": " + NotAFile(old),
                      S_ISLNK(old.st_mode) ? ELOOP : EINVAL);
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail("write", path, errno);
  }

  // A unique name in the same folder (so the rename stays on one file system):
  // the process id keeps processes apart, the counter and the random part keep
  // writes apart. O_EXCL makes the creation itself the uniqueness check.
  static std::atomic<unsigned> s_counter{0};
  static const unsigned s_salt = std::random_device{}();
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary =
        folder / (TemporaryPrefix(path) + std::to_string(::getpid()) + "-" +
                  std::to_string(s_counter.fetch_add(1)) + "-" + std::to_string(s_salt % 100000));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) Fail("write", path, errno);
  }

  Descriptor file(fd);
  auto abandon = [&](int error) {
    file.Close();
    ::unlink(temporary.c_str());
    Fail("write", path, error);
  };
  if (mode != 0600 && ::fchmod(file.Get(), mode) != 0) abandon(errno);
  if (!WriteFully(file.Get(), bytes)) abandon(errno);
  const bool sync = s_syncToDisk;
  if (sync && ::fsync(file.Get()) != 0) abandon(errno);
  if (file.Close() != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("write", path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("write", path, error);
  }
  if (!sync) return;
  if (const int error = SyncFolder(folder)) Fail("sync the folder of", path, error);
}

void SafeFile::Append(const fs::path& path, std::string_view bytes) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0600);
  if (fd < 0) {
    // A link (ELOOP) or a pipe without a reader (ENXIO): said as what it is.
    const int error = errno;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode))
      throw FileError("cannot write " + path.string() + ": " + NotAFile(link), error);
    Fail("write", path, error);
  }
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) Fail("write", path, errno);
  if (!S_ISREG(info.st_mode))
    throw FileError("cannot write " + path.string() + ": " + NotAFile(info), EINVAL);
  ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
  if (!WriteFully(file.Get(), bytes)) Fail("write", path, errno);
  if (file.Close() != 0) Fail("write", path, errno);
}

void SafeFile::EnsureFolder(const fs::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return;
    throw FileError("cannot use the folder " + folder.string() + ": " + NotAFile(info),
                    S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR);
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    throw FileError("cannot create the folder " + folder.string() + ": " + ec.message(),
                    ec.value());
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw FileError("cannot use the folder " + folder.string(), ENOTDIR);
}

namespace {
std::mutex s_keptMutex;
std::vector<fs::path> s_brokenKept;
}  // namespace

std::vector<fs::path> SafeFile::BrokenFilesKeptAside() {
  std::lock_guard<std::mutex> lock(s_keptMutex);
  return s_brokenKept;
}

std::vector<fs::path> SafeFile::KeptCopies(const fs::path& path) {
  // "<name>.<tag>-YYYYMMDD-HHMMSS" with an optional "-N".
  const std::string prefix = path.filename().string() + ".";
  struct Copy {
    std::string stamp;
    long number;
    fs::path file;
  };
  std::vector<Copy> copies;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || rest.size() < dash + 16) continue;
    const std::string stamp = rest.substr(dash + 1, 15);
    if (stamp[8] != '-' || stamp.find_first_not_of("0123456789-") != std::string::npos) continue;
    long number = 1;
    if (rest.size() > dash + 16) {
      if (rest[dash + 16] != '-') continue;
      try {
        number = std::stol(rest.substr(dash + 17));
      } catch (const std::exception&) {
        continue;
      }
    }
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    copies.push_back({stamp, number, it->path()});
  }
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
  });
  std::vector<fs::path> files;
  for (auto& copy : copies) files.push_back(copy.file);
  return files;
}

fs::path SafeFile::KeepAside(const fs::path& path, std::string_view tag) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + "." + std::string(tag) + "-" + stamp;

  std::error_code ec;
  fs::path target = base;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = base + "-" + std::to_string(n);
  // link + unlink would refuse an existing name even in a race, but folders
  // cannot be hard-linked; the name was just checked, and one process owns the
  // data folder.
  fs::rename(path, target, ec);
  if (ec) throw FileError("cannot rename " + path.string() + ": " + ec.message(), ec.value());
  if (tag == "broken") {
    std::lock_guard<std::mutex> lock(s_keptMutex);
    s_brokenKept.push_back(target);
  }
  return target;
}

int SafeFile::RemoveLeftovers(const fs::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  fs::directory_iterator it(FolderOf(path), ec);
  if (ec) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // ".<name>.tmp-<pid>-<counter>-<salt>": remove only when <pid> is gone.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) continue;
    long pid = 0;
    try {
      pid = std::stol(rest.substr(0, dash));
    } catch (const std::exception&) {
      continue;
    }
    if (pid <= 0) continue;
    if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code removeError;
      if (fs::remove(entry.path(), removeError)) ++removed;
    }
  }
  return removed;
}

}  // namespace Engine
