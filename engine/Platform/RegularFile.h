#pragma once
// Reading the game's own files safely. A content folder, a data folder or a
// download may hold something that is not a plain file where a file is
// expected: a folder, a named pipe (opening one for reading waits for a writer
// forever), a device, a socket, a symbolic link that loops or points nowhere.
// These helpers open a file without waiting, look at what was opened, and read
// it only when it is a regular file of a size the caller accepts.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// A file that is not a readable regular file of an acceptable size. The message
// names the path and says what it is instead ("is a named pipe (FIFO), not a
// file", "is larger than 8388608 bytes", ...).
class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FileKind { Missing, Regular, Folder, Pipe, Device, Socket, BrokenLink, Other };

// What `path` is, following symbolic links; a link that loops or leads nowhere
// is BrokenLink. Never opens the file and never throws.
FileKind KindOfFile(const std::filesystem::path& path);
// Words for a kind that is not a file: "is a folder", "is a named pipe (FIFO)".
std::string DescribeFileKind(FileKind kind);

// The whole of `path` when it is a regular file of at most `maxBytes` bytes.
// Opens without blocking and checks the opened file itself, so a pipe swapped
// in between two looks is refused, not waited on. Throws FileReadError.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);
// The first `count` bytes of `path` (fewer when the file is shorter), with the
// same checks as ReadRegularFile; `fileSize` gets the whole file's size.
std::string ReadRegularFileStart(const std::filesystem::path& path, std::size_t maxBytes,
                                 std::size_t count, std::size_t& fileSize);

}  // namespace Engine
