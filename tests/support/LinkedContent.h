#pragma once
// The shipped content with the outside addresses a school or a distributor
// sets in it: the shipped popups leave the game's, the guide's, the studio's
// and the partner's addresses unset (and their buttons hide), so tests of those
// buttons play on a copy with them set. Every entry of the content folder is
// linked, only Popups/popups.json is a copy with the addresses filled in.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline constexpr const char* kLinkedAppUrl = "https://escola.example.org/juros/";
inline constexpr const char* kLinkedGuideUrl = "https://escola.example.org/juros/guia.html";

inline std::filesystem::path LinkedContent(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path shipped(JUROS_CONTENT_DIR);
  const fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "linked-content" / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "Popups");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Popups")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Popups"))
    if (entry.path().filename() != "popups.json")
      fs::create_symlink(entry.path(), dir / "Popups" / entry.path().filename());
  std::ifstream in(shipped / "Popups" / "popups.json");
  nlohmann::json popups = nlohmann::json::parse(in);
  popups["share"]["appUrl"] = kLinkedAppUrl;
  popups["share"]["guideUrl"] = kLinkedGuideUrl;
  const char* urls[][2] = {{"maker", "https://estudio.example.org"},
                           {"partner", "https://parceiro.example.org"},
                           {"moreGames", "https://estudio.example.org/jogos"}};
  for (const auto& [page, url] : urls)
    for (auto& link : popups[page]["links"]) link["url"] = url;
  if (popups["maker"]["links"].size() > 1)
    popups["maker"]["links"][1]["url"] = "mailto:contato@estudio.example.org";
  std::ofstream(dir / "Popups" / "popups.json") << popups.dump(2);
  return dir;
}
