// `juros check [--content DIR]`: checks the level list, the maps and the tile
// pictures of a content folder against everything a level needs (and, when the
// folder has them, the popups' texts of Popups/popups.json), the way the
// game reads them: the level list is the first file of Levels/, the maps are
// the files of Maps/ in file name order (the k-th map belongs to level k), the
// tile pictures are the files of Tiles/ in file name order. Prints one line per
// problem, naming the file and the level, and exits with 1 when there is any.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/CheckPlay.h"
#include "app/Cli.h"
#include "engine/Core/Resources.h"
#include "engine/Platform/RegularFile.h"
#include "engine/Render/TextureCache.h"
#include "game/Bot/Habit.h"
#include "game/Data/ContentError.h"
#include "game/Data/ContentLimits.h"
#include "game/Data/LevelTiles.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/Data/Levels/LevelRules.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Gameplay/Levels/TiledMap.h"
#include "game/Quiz/QuizContent.h"
#include "game/Scenes/TutorialContent.h"
#include "game/Tutorial/TutorialManager.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"

namespace Juros::App {
namespace {

namespace fs = std::filesystem;
using Data::Levels::LevelData;
using Gameplay::Levels::TiledMap;

// The entries of a content folder in the order the game's resources list them
// (hidden ones left out). Entries that are not files stay: the game counts
// them too, and reading them reports what they are.
std::vector<fs::path> ListFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.') files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

// The whole file, or the reason it cannot be had (a folder, a pipe, too large).
bool ReadFile(const fs::path& path, std::size_t maxBytes, std::string& text, std::string& problem) {
  try {
    text = Engine::ReadRegularFile(path, maxBytes);
    return true;
  } catch (const Engine::FileReadError& e) {
    problem = e.what();
    return false;
  }
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A mail link may give the address and a subject: "cc=", "bcc=", "body="
// (and any other field) would have the pupil's mail program copy others in or
// put words in the pupil's mouth.
std::string MailLinkProblem(const std::string& url) {
  const std::size_t query = url.find('?');
  if (query == std::string::npos) return {};
  std::string refused;
  for (std::size_t at = query + 1; at <= url.size();) {
    std::size_t end = url.find('&', at);
    if (end == std::string::npos) end = url.size();
    std::string field = url.substr(at, std::min(url.find('=', at), end) - at);
    std::transform(field.begin(), field.end(), field.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!field.empty() && field != "subject")
      refused += (refused.empty() ? "" : ", ") + field + "=";
    at = end + 1;
  }
  return refused.empty() ? std::string()
                         : "a mailto link may give the address and a subject only, not " + refused;
}

// Every mailto link among the strings of `value`, by its JSON path.
void MailLinks(const nlohmann::json& value, const std::string& path,
               std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    std::string head = text.substr(0, 7);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (head == "mailto:") out.emplace_back(path, text);
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items())
      MailLinks(item, path.empty() ? key : path + "." + key, out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      MailLinks(value[i], path + "[" + std::to_string(i) + "]", out);
  }
}

std::string Cell(Engine::Vector3Int c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

class Checker {
 public:
  explicit Checker(fs::path root) : m_root(std::move(root)) {}

  int Run() {
    CheckTiles();
    CheckSprites();
    CheckLevelList();
    CheckMaps();
    CheckPopups();
    CheckQuiz();
    // One problem a line: a line break (or another control character) in a
    // file name or a value is shown as an escape, never as a line of its own.
    for (const auto& problem : m_problems) std::cout << OneLine(problem) << "\n";
    for (const auto& note : m_notes) std::cout << OneLine(note) << "\n";
    if (!m_problems.empty()) {
      std::cerr << "juros check: " << m_problems.size() << " problem"
                << (m_problems.size() == 1 ? "" : "s") << " in " << m_root.string() << "\n";
      return 1;
    }
    std::cout << m_root.string() << ": " << m_levels.size() << " levels, " << m_levels.size()
              << " maps, " << m_tilePictures << " tile pictures" << m_popupsSummary << m_quizSummary
              << "; no problems\n";
    return 0;
  }

 private:
  void Problem(std::string line) { m_problems.push_back(std::move(line)); }

  void CheckTiles() {
    fs::path folder = m_root / "Tiles";
    auto files = Data::LevelTiles::PictureFiles(folder);
    m_tilePictures = files.size();
    if (files.empty()) {
      Problem(folder.string() + ": no tile pictures (.png or .svg); maps can show no tile");
      return;
    }
    // Each picture is read on its own so that every broken one is reported.
    for (const auto& file : files) {
      try {
        Data::LevelTiles::LoadPicture(file);
      } catch (const Data::ContentError& e) {
        Problem(e.what());
      }
    }
  }

  // The pictures of Sprites/ (menus, panels, the ball), each rasterised at
  // the size the screens draw it, as the game does when it first shows it.
  void CheckSprites() {
    std::error_code ec;
    fs::path folder = m_root / "Sprites";
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) &&
          Engine::Texture::FormatOfName(it->path().string()) != Engine::Texture::Format::None)
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      try {
        auto texture = Engine::TextureCache::Default().Load(file.string());
        texture->Surface();
        if (texture->RasteriseFailed())
          Problem("picture " + file.string() + " could not be rasterised");
      } catch (const std::exception& e) {
        Problem(e.what());
      }
    }
  }

  void CheckLevelList() {
    fs::path folder = m_root / "Levels";
    auto files = ListFolder(folder);
    if (files.empty()) {
      Problem(folder.string() + ": no level list");
      return;
    }
    if (files.size() > 1) {
      std::string others;
      for (std::size_t k = 1; k < files.size(); ++k)
        others += (k > 1 ? ", " : "") + files[k].filename().string();
      Problem(folder.string() + ": the game reads only the first file, " +
              files.front().filename().string() + "; remove " + others);
    }
    m_listPath = files.front();
    std::string text, problem;
    if (!ReadFile(m_listPath, Data::ContentLimits::kMaxLevelListBytes, text, problem)) {
      Problem(problem);
      return;
    }
    try {
      Data::Levels::LevelCollection list =
          Data::Levels::LevelListJson::ParseAll(text, m_listPath.string(), m_problems);
      m_levels = list.levels;
    } catch (const Data::ContentError& e) {
      Problem(e.what());
      return;
    }
    if (m_levels.empty()) Problem(m_listPath.string() + ": the level list has no levels");
    for (std::size_t i = 0; i < m_levels.size(); ++i) CheckLevel(i, m_levels[i]);
  }

  std::string LevelWhere(std::size_t i) const {
    return m_listPath.string() + ": level " + std::to_string(i + 1) + " (levels[" +
           std::to_string(i) + "]): ";
  }

  // The level values by the game's own rules (LevelRules: what the game
  // refuses to build), and the map link.
  void CheckLevel(std::size_t i, const LevelData& level) {
    std::string where = LevelWhere(i);
    CheckHabits(i, level);
    for (const auto& broken : Data::Levels::LevelRules::Check(level))
      Problem(where + "key \"" + broken.key + "\" " + broken.problem);
    if (!level.mapXmlDownloadLink.empty() &&
        Data::Levels::LevelsDownloader::FileIdentity(level.mapXmlDownloadLink).empty())
      Problem(where + "key \"mapXmlDownloadLink\" holds no file identity (.../d/ID/...)");
  }

  void CheckMaps() {
    fs::path folder = m_root / "Maps";
    auto files = ListFolder(folder);
    for (std::size_t i = files.size(); i < m_levels.size(); ++i)
      Problem(folder.string() + ": level " + std::to_string(i + 1) +
              " has no map (the folder holds " + std::to_string(files.size()) +
              (files.size() == 1 ? " map file" : " map files") + " for " +
              std::to_string(m_levels.size()) + " levels)");
    if (m_listPath.empty()) return;
    for (std::size_t i = m_levels.size(); i < files.size(); ++i)
      Problem(files[i].string() + ": belongs to no level (the level list has " +
              std::to_string(m_levels.size()) + " levels)");
    m_facts.assign(m_levels.size(), {});
    m_mapWhere.assign(m_levels.size(), {});
    for (std::size_t i = 0; i < m_levels.size(); ++i)
      m_facts[i] = TutorialManager::FactsOf(m_levels[i], false);
    for (std::size_t i = 0; i < files.size() && i < m_levels.size(); ++i)
      CheckMap(files[i], i, m_levels[i]);
    CheckFirstContracts();
  }

  void CheckMap(const fs::path& file, std::size_t i, const LevelData& level) {
    std::string source = file.string() + " (level " + std::to_string(i + 1) + ")";
    std::string text, problem;
    if (!ReadFile(file, Data::ContentLimits::kMaxMapBytes, text, problem)) {
      Problem(problem + " (level " + std::to_string(i + 1) + ")");
      return;
    }
    std::size_t before = m_problems.size();
    TiledMap map;
    try {
      map = TiledMap::ParseAll(text, m_tilePictures, source, m_problems);
    } catch (const Data::ContentError& e) {
      Problem(e.what());
      return;
    }
    if (m_problems.size() != before && map.MapSize().x == 0) return;
    std::string where = source + ": ";

    for (const auto& name : map.InvalidGroups())
      Problem(where + "object group \"" + name +
              "\" is not known (doors, spikes, holes, contracts, player or props) and is skipped");

    // Cells the ball cannot be on: tiles of layers with colliders.
    std::set<std::tuple<int, int>> walls;
    for (const auto& layer : map.Layers()) {
      if (!layer.colliders) continue;
      const int width = map.MapSize().x;
      for (std::size_t k = 0; k < layer.tiles.size(); ++k) {
        if (layer.tiles[k] == 0) continue;
        auto c = map.TileCell(static_cast<int>(k) / width, static_cast<int>(k) % width);
        walls.insert({c.x, c.y});
      }
    }
    auto checkPoints = [&](const std::vector<Engine::Vector3Int>& cells, const char* what,
                           bool mustBeFree) {
      for (std::size_t k = 0; k < cells.size(); ++k) {
        std::string name =
            std::string(what) + " " + std::to_string(k + 1) + " at cell " + Cell(cells[k]);
        if (!map.ContainsCell(cells[k]))
          Problem(where + name + " lies outside the map");
        else if (mustBeFree && walls.count({cells[k].x, cells[k].y}))
          Problem(where + name + " lies on a wall tile");
      }
    };
    checkPoints(map.Contracts(), "contract point", true);
    checkPoints(map.Player(), "player point", true);
    checkPoints(map.Holes(), "hole", false);
    std::vector<Engine::Vector3Int> cells;
    for (const auto& door : map.Doors()) cells.push_back(door.cell);
    checkPoints(cells, "door", false);
    cells.clear();
    for (const auto& trap : map.Spikes()) cells.push_back(trap.cell);
    checkPoints(cells, "spike trap", false);
    for (std::size_t k = 0; k < map.Doors().size(); ++k)
      if (map.Doors()[k].first < 0 || map.Doors()[k].second < 0)
        Problem(where + "door " + std::to_string(k + 1) +
                " has a negative time_open or time_closed");
    for (std::size_t k = 0; k < map.Spikes().size(); ++k)
      if (map.Spikes()[k].first < 0 || map.Spikes()[k].second < 0)
        Problem(where + "spike trap " + std::to_string(k + 1) +
                " has a negative time_active or time_inactive");

    // Contracts: the first maxConcurrentContracts points take the initial
    // contracts, and a replacement needs one more free point to go to.
    std::set<std::tuple<int, int>> distinct;
    for (auto c : map.Contracts()) distinct.insert({c.x, c.y});
    long long needed = static_cast<long long>(level.maxConcurrentContracts) + 1;
    if (static_cast<long long>(distinct.size()) < needed)
      Problem(where + "has " + std::to_string(distinct.size()) +
              " contract points on distinct cells; maxConcurrentContracts " +
              std::to_string(level.maxConcurrentContracts) + " needs at least " +
              std::to_string(needed));
    if (distinct.size() != map.Contracts().size())
      Problem(where + "has contract points that share a cell; each cell holds one contract");
    if (map.Player().empty()) Problem(where + "has no player point (object group \"player\")");
    m_facts[i] = TutorialManager::FactsOf(level, !map.Holes().empty());
    m_mapWhere[i] = where;
  }

  // The tutorial's part that points at the compound contracts on the map as
  // its level starts: what the level's first contracts are sure to hold, or
  // how often a start draws none of them (the part then waits for one to
  // appear). A note, not a problem: the part still works.
  void CheckFirstContracts() {
    for (const auto& [index, part] : TutorialManager::PartsForLevels(m_facts)) {
      const auto i = static_cast<std::size_t>(index);
      if (part != 4 || i >= m_levels.size() || m_mapWhere[i].empty()) continue;
      const double none = NoCompoundAtStart(m_levels[i]);
      if (none <= 0) continue;
      m_notes.push_back(fmt::format(
          "{}note: its tutorial points at the compound contracts it starts with, but {:.0f} % "
          "of its starts draw none (the tutorial then waits for one); name a compound kind in "
          "\"firstContracts\" to have one on every start",
          m_mapWhere[i], 100 * none));
    }
  }
  // The chance that none of the contracts the level starts with is compound.
  static double NoCompoundAtStart(const LevelData& level) {
    if (level.levelContracts.empty()) return 1;
    auto compound = [&](std::int32_t kind) {
      return kind >= 0 && static_cast<std::size_t>(kind) < level.levelContracts.size() &&
             level.levelContracts[static_cast<std::size_t>(kind)].type == Data::FeeType::Compound;
    };
    for (std::int32_t kind : level.firstContracts)
      if (compound(kind)) return 0;
    int simpleKinds = 0;
    for (const auto& kind : level.levelContracts)
      simpleKinds += kind.type != Data::FeeType::Compound;
    const double simple = static_cast<double>(simpleKinds) / level.levelContracts.size();
    const int drawn =
        std::max(0, level.maxConcurrentContracts - static_cast<int>(level.firstContracts.size()));
    return std::pow(simple, drawn);
  }

  // The habits a level says it teaches and warns against are known ones, and
  // not the same.
  void CheckHabits(std::size_t i, const LevelData& level) {
    const std::string where = LevelWhere(i);
    for (auto [key, name] :
         {std::pair{"teaches", &level.teaches}, std::pair{"warnsAgainst", &level.warnsAgainst}}) {
      if (!name->empty() && !Bot::ParseHabit(*name))
        Problem(where + "key \"" + key + "\": \"" + *name +
                "\" is no habit (grab, oldest, patient or hoarder)");
    }
    if (!level.teaches.empty() && level.teaches == level.warnsAgainst)
      Problem(where + "teaches and warns against the same habit, " + level.teaches);
  }

  // The menu popups' texts, links, lessons and curriculum lists, when the
  // folder has them (a content folder of levels only may leave them out).
  void CheckPopups() {
    fs::path file = m_root / "Popups" / "popups.json";
    std::error_code ec;
    if (!fs::exists(fs::path(m_root) / "Popups", ec)) return;
    auto content = Core::UI::Popups::PopupsContent::Load(file, m_problems);
    std::string text, problem;
    if (ReadFile(file, 1u << 20, text, problem)) {
      std::vector<std::pair<std::string, std::string>> links;
      try {
        MailLinks(nlohmann::json::parse(text), "", links);
      } catch (const nlohmann::json::exception&) {
        // Named by the popups' own reading above.
      }
      for (const auto& [path, url] : links)
        if (std::string why = MailLinkProblem(url); !why.empty())
          Problem(file.string() + ": key \"" + path + "\" holds \"" + url + "\": " + why);
    }
    m_popupsSummary = ", " + std::to_string(content.lessons.size()) + " lessons, " +
                      std::to_string(content.competences.size()) + " competences and " +
                      std::to_string(content.skills.size()) + " skills in the popups";
  }

  // The growth quiz, when the folder has one: every item's numbers in range
  // and its answers worked out from them (see game/Quiz/QuizContent.h).
  void CheckQuiz() {
    std::error_code ec;
    fs::path file = m_root / Quiz::QuizContent::kFolder / Quiz::QuizContent::kFile;
    if (!fs::exists(m_root / Quiz::QuizContent::kFolder, ec)) return;
    std::string text, problem;
    if (!ReadFile(file, 256 * 1024, text, problem)) {
      Problem(problem);
      return;
    }
    auto quiz = Quiz::ParseQuiz(text, file.string(), m_problems);
    std::size_t items = 0;
    for (const auto& form : quiz.forms) items += form.items.size();
    m_quizSummary = ", " + std::to_string(items) + " quiz items in " +
                    std::to_string(quiz.forms.size()) + " forms";
  }

  fs::path m_root;
  std::string m_popupsSummary;
  std::string m_quizSummary;
  fs::path m_listPath;
  std::size_t m_tilePictures = 0;
  std::vector<LevelData> m_levels;
  // What each level has that the tutorial speaks of, and where its map's
  // problems are told (empty for a map that could not be read).
  std::vector<TutorialManager::LevelFacts> m_facts;
  std::vector<std::string> m_mapWhere;
  // What the author may want to know that is no problem.
  std::vector<std::string> m_notes;
  std::vector<std::string> m_problems;
};

int RunCheck(const Arguments& args) {
  if (!args.positional.empty())
    throw UsageError("check takes no file; choose the content folder with --content DIR");
  const std::optional<int> runs = args.GetInt("--runs", 1, 1000);
  if (runs && !args.Has("--play")) throw UsageError("--runs goes with --play");
  const int rc = Checker(Engine::Resources::ContentRoot()).Run();
  if (!args.Has("--play") || rc != 0) return rc;
  return RunCheckPlay(runs.value_or(kCheckPlayRuns));
}

const bool kRegistered = RegisterCommand(
    {"check",
     "check [--content DIR] [--play [--runs K]]",
     "check the level list, the maps, the tile pictures and the popups' texts; one line per "
     "problem, exit 1 when there is any; --play then has the bot play every level with every "
     "habit at the pupil's and the expert's pace over K seeds (default 20), prints how often "
     "each wins and fails a level whose taught habit does not clearly beat the one it warns "
     "against",
     {"--runs"},
     {"--play"},
     &RunCheck});

}  // namespace
}  // namespace Juros::App
