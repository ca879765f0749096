#include "engine/Platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileKind KindOfFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return KindOfMode(info.st_mode);
  if (errno == ELOOP) return FileKind::BrokenLink;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return FileKind::BrokenLink;
  return FileKind::Missing;
}

std::string DescribeFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
      return "does not exist";
    case FileKind::Regular:
      return "is a file";
    case FileKind::Folder:
      return "is a folder, not a file";
    case FileKind::Pipe:
      return "is a named pipe (FIFO), not a file";
    case FileKind::Device:
      return "is a device, not a file";
    case FileKind::Socket:
      return "is a socket, not a file";
    case FileKind::BrokenLink:
      return "is a symbolic link that loops or leads nowhere";
    case FileKind::Other:
      break;
  }
  return "is not a regular file";
}

namespace {

// Opens `path` without waiting and checks that it is a regular file of at
// most `maxBytes`; `info` gets what fstat says of it.
void OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, Descriptor& file,
                     struct stat& info) {
  const std::string name = path.string();
  // O_NONBLOCK: opening a pipe with no writer returns at once instead of waiting.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file.fd < 0) {
    const int error = errno;
    if (error == ELOOP) throw FileReadError(name + " " + DescribeFileKind(FileKind::BrokenLink));
    if (error == ENOENT) {
      FileKind kind = KindOfFile(path);
      if (kind == FileKind::BrokenLink) throw FileReadError(name + " " + DescribeFileKind(kind));
    }
    throw FileReadError(name + " cannot be opened: " + std::strerror(error));
  }
  if (::fstat(file.fd, &info) != 0)
    throw FileReadError(name + " cannot be read: " + std::strerror(errno));
  if (FileKind kind = KindOfMode(info.st_mode); kind != FileKind::Regular)
    throw FileReadError(name + " " + DescribeFileKind(kind));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    throw FileReadError(name + " is " + std::to_string(info.st_size) + " bytes long; at most " +
                        std::to_string(maxBytes) + " are read");
  // Back to ordinary blocking reads for the regular file.
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
}

}  // namespace

std::string ReadRegularFileStart(const std::filesystem::path& path, std::size_t maxBytes,
                                 std::size_t count, std::size_t& fileSize) {
  Descriptor file;
  struct stat info {};
  OpenRegularFile(path, maxBytes, file, info);
  fileSize = static_cast<std::size_t>(info.st_size);
  std::string bytes(std::min(count, fileSize), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileReadError(path.string() + " cannot be read: " + std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const std::string name = path.string();
  Descriptor file;
  struct stat info {};
  OpenRegularFile(path, maxBytes, file, info);
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      // The file may have grown since fstat; read on, within the limit.
      if (bytes.size() >= maxBytes + 1) break;
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileReadError(name + " cannot be read: " + std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > maxBytes)
    throw FileReadError(name + " is more than " + std::to_string(maxBytes) +
                        " bytes long; at most " + std::to_string(maxBytes) + " are read");
  bytes.resize(done);
  return bytes;
}

}  // namespace Engine
