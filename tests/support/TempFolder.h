#pragma once
// A fresh folder under the test output folder, removed when the test ends, and
// the odd things hostile input puts where a file should be.

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    static std::atomic<int> s_count{0};
    m_path = std::filesystem::path(JUROS_TEST_OUTPUT) /
             (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // A named pipe with no writer: opening it for reading the ordinary way waits forever.
  std::filesystem::path Fifo(const std::string& name) const {
    std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    ::mkfifo(file.c_str(), 0644);
    return file;
  }
  // A symbolic link that points at itself.
  std::filesystem::path LinkLoop(const std::string& name) const {
    std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(file.filename(), file);
    return file;
  }
  std::filesystem::path Folder(const std::string& name) const {
    std::filesystem::path folder = m_path / name;
    std::filesystem::create_directories(folder);
    return folder;
  }

 private:
  std::filesystem::path m_path;
};
