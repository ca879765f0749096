#pragma once
// One game per data folder. Two games writing the same saves and profile at
// once would each overwrite what the other wrote; the second one to start is
// told, clearly, instead. The lock is an advisory lock (flock) on the file
// "juros.lock" in the folder, which also holds the process id of its owner. The
// system drops the lock when its process ends in any way (a crash, kill -9, a
// power cut), so a lock is never left behind.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// The folder is in use by another running game; the message says which
// process and what to do.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "juros.lock";

  // Takes the lock of `folder` (created when missing). Throws DataFolderInUse
  // when another process holds it, std::runtime_error when the lock file
  // cannot be made at all (a read-only folder).
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  const std::filesystem::path& File() const { return m_file; }

 private:
  std::filesystem::path m_file;
  int m_fd = -1;
};

}  // namespace Engine
