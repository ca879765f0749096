#include "engine/Platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : m_file(folder / kFileName) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // O_NOFOLLOW: the lock file is ours; a link put in its place is not opened.
  // Private to the user, as every file the game makes in the data folder.
  m_fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (m_fd < 0)
    throw std::runtime_error("cannot make the lock file " + m_file.string() + ": " +
                             std::strerror(errno));
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    std::string owner;
    char buffer[32] = {};
    if (::pread(m_fd, buffer, sizeof buffer - 1, 0) > 0) {
      for (const char* c = buffer; *c >= '0' && *c <= '9'; ++c) owner += *c;
    }
    ::close(m_fd);
    m_fd = -1;
    if (error == EWOULDBLOCK)
      throw DataFolderInUse("another Juros game" +
                            (owner.empty() ? std::string() : " (process " + owner + ")") +
                            " is using the data folder " + folder.string() +
                            "; close it first, or give this one another folder with --data-dir");
    throw std::runtime_error("cannot lock " + m_file.string() + ": " + std::strerror(error));
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(m_fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
  }
}

DataFolderLock::~DataFolderLock() {
  // The file stays: removing it could race with a game that is just taking it.
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace Engine
