/*
 * Gives each test object its own directory under the system's temporary folder and points the
 * engine's persistent data path at it, so that profile code reads and writes there while the
 * object lives. The byte helpers plant a file's exact content before a start and read back what a
 * save left behind.
 */
#pragma once
// A fresh data folder per test, and whole-file helpers.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Core/Application.h"

class TempDataFolder {
 public:
  TempDataFolder() {
    static std::atomic<int> s_next{0};
    // The process id keeps test programs running side by side apart, the counter the folders of
    // one process: in process 4711 the first two end in 4711-0 and 4711-1.
    m_path = std::filesystem::temp_directory_path() /
             ("juros-profile-" + std::to_string(::getpid()) + "-" + std::to_string(s_next++));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(m_path);
    Engine::Application::SetPersistentDataPath(m_path);
  }
  ~TempDataFolder() {
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::string Profile() const { return m_path.string() + "/player.data"; }
  // Files of the folder whose name starts with `prefix`, sorted.
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (auto& entry : std::filesystem::directory_iterator(m_path))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    // Directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
