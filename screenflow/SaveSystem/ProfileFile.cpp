#include "screenflow/SaveSystem/ProfileFile.h"

#include "engine/IO/SafeFile.h"

namespace Core::SaveSystem {

std::string ProfileFile::ReadAll(const std::string& path) {
  return Engine::SafeFile::ReadAll(path, kMaxBytes);
}

void ProfileFile::WriteAll(const std::string& path, const std::string& bytes) {
  Engine::SafeFile::WriteAll(path, bytes);
}

std::filesystem::path ProfileFile::KeepAside(const std::string& path) {
  return Engine::SafeFile::KeepAside(path, "broken");
}

}  // namespace Core::SaveSystem
