#pragma once
// File helpers of the save system: whole-file reads, writes that never leave a
// half-written file behind, and putting an unreadable file aside.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Core::SaveSystem {

class ProfileFile {
 public:
  // Files of the save system are small; a larger one is not ours.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  // The whole file as bytes. Throws std::runtime_error naming the file when it
  // cannot be read, is not a regular file (a folder, a named pipe: never waited
  // on) or is larger than kMaxBytes.
  static std::string ReadAll(const std::string& path);
  // Replaces `path` crash-safely (Engine::SafeFile::WriteAll: a unique
  // temporary file in the same folder, fsync, rename, folder sync), so a failed
  // write or a crash leaves the previous file as it was. Throws
  // std::runtime_error naming the file and the cause when it cannot be written.
  static void WriteAll(const std::string& path, const std::string& bytes);
  // Renames `path` to "<path>.broken-<local date and time>", with "-2", "-3"...
  // added when that name is taken, and returns the new name. An earlier kept
  // file is never overwritten. Throws std::runtime_error when the rename fails.
  static std::filesystem::path KeepAside(const std::string& path);
};

}  // namespace Core::SaveSystem
