#pragma once
// File helpers of the save system: whole-file reads, writes that never leave a
// half-written file behind, and putting an unreadable file aside.

#include <filesystem>
#include <string>

namespace Core::SaveSystem {

class ProfileFile {
 public:
  // The whole file as bytes. Throws std::runtime_error naming the file when it
  // cannot be read (also when it is a folder).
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
