#pragma once
// Whole-file reads and writes for files a pupil must never lose: saves,
// profiles, settings.
//
// WriteAll never leaves a half-written file at the target's name: the bytes go
// to a temporary file with a unique name in the same folder, are flushed to the
// disk (fsync), the temporary file is renamed over the target (an atomic
// replacement on POSIX file systems), and the folder itself is synced so the
// rename survives a power cut. A crash or a kill at any moment leaves either the
// old file or the new one, never a mixture. A write that fails throws
// FileError with the cause and leaves the old file as it was.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A file that could not be read, written or moved; the message names the file
// and the cause ("cannot write /a/b/save.json: No space left on device").
// `Code` is the system's error number when there is one (ENOSPC for a full
// disk), else 0.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, int code = 0)
      : std::runtime_error(what), m_code(code) {}
  int Code() const { return m_code; }

 private:
  int m_code;
};

class SafeFile {
 public:
  // The whole file as bytes. Throws FileError when it cannot be read, is not a
  // regular file (a folder, a named pipe: refused at once, never waited on; a
  // symbolic link: never followed) or is larger than `maxBytes`.
  static constexpr std::size_t kMaxReadBytes = 64u << 20;
  static std::string ReadAll(const std::filesystem::path& path,
                             std::size_t maxBytes = kMaxReadBytes);

  // Replaces `path` with `bytes` crash-safely (see above). The folder must
  // exist. The new file keeps the permissions of the one it replaces; a file
  // that did not exist is private to the user (0600). A symbolic link, a pipe
  // or anything else that is not a regular file at `path` is refused, never
  // written through. Throws FileError naming the file and the cause; the old
  // file, if any, is then untouched and no temporary file is left behind.
  static void WriteAll(const std::filesystem::path& path, std::string_view bytes);

  // Appends `bytes` to `path` (created private to the user when missing), with
  // the same refusals as WriteAll and without waiting on a pipe. Not atomic:
  // for logs, where a cut line is no loss. Throws FileError.
  static void Append(const std::filesystem::path& path, std::string_view bytes);

  // Creates `folder` (and its parents) when missing. A folder that is a
  // symbolic link, or a file, at that name is refused: what the game writes
  // there would go elsewhere. Throws FileError.
  static void EnsureFolder(const std::filesystem::path& folder);

  // Whether WriteAll waits for the disk (the file's and the folder's sync). On
  // unless switched off; a tool whose files all go to a scratch folder of its
  // own, removed at its end (the bot), switches it off for that time: the
  // replacement stays atomic (the rename), only not durable across a power cut.
  static void SetSyncToDisk(bool on);
  static bool SyncToDisk();

  // Renames `path` to "<path>.<tag>-<local date and time>", with "-2", "-3"...
  // added when that name is taken, and returns the new name. An earlier kept
  // file is never overwritten. Throws FileError when the rename fails.
  static std::filesystem::path KeepAside(const std::filesystem::path& path,
                                         std::string_view tag = "broken");
  // Every file this process kept aside as "broken", in order (so a screen can
  // tell the pupil that damaged progress was kept).
  static std::vector<std::filesystem::path> BrokenFilesKeptAside();

  // The copies KeepAside made of `path` (any tag), newest first by the time
  // in their names.
  static std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& path);

  // Deletes temporary files of `path` left behind by a process that was killed
  // in the middle of WriteAll (only those of processes no longer running).
  // Returns how many were removed. Never throws.
  static int RemoveLeftovers(const std::filesystem::path& path);

  // The prefix of the temporary files WriteAll makes for `path`, inside its folder:
  // ".<file name>.tmp-". Exposed for tests and tools.
  static std::string TemporaryPrefix(const std::filesystem::path& path);
};

}  // namespace Engine
