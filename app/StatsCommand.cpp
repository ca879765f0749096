// `juros stats [--data-dir DIR] [--json]`: what a teacher wants to see on a
// pupil's computer: per level, the attempts, wins and losses (from the event
// log, Analytics/events.jsonl) and the best time (from the saved progress
// through the save manager; else the best won time of the log), in days as the
// level map shows it (seconds in the JSON).
// A table in Portuguese for the teacher, or JSON for a school's tools.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "analytics/AnalyticsClient.h"
#include "analytics/CrashReporter.h"
#include "app/Cli.h"
#include "app/QuizStats.h"
#include "engine/Core/Application.h"
#include "engine/Core/Culture.h"
#include "engine/Core/Resources.h"
#include "engine/IO/SafeFile.h"
#include "engine/UI/RectTransform.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "framework/Essentials/Persistence/StoreType.h"
#include "game/Data/ContentLimits.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/Gameplay/EntryPoint.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/UI/LevelSelection/LevelSelectionViews.h"

namespace Juros::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelStats {
  int attempts = 0;
  int won = 0;
  int lost = 0;
  std::optional<double> bestTime;     // saved progress
  std::optional<double> bestLogTime;  // event log
  std::optional<double> bestMoney;    // most money collected in a won level
};

struct Stats {
  std::map<int, LevelStats> levels;  // by level number, 1 for the first
  int gamesStarted = 0;
  int crashes = 0;
  int errors = 0;
  std::string lastPlayed;
  std::vector<std::string> warnings;
  // Set when the saved progress exists but cannot be read.
  std::string saveProblem;
};

// The best times of the saved progress, read with the game's own save settings
// (the file's location and encoding) into its best-time store. Only read: a
// broken file is reported and left where it is, untouched.
void ReadSave(Stats& stats) {
  Gameplay::EntryPoint::RegisterStores();
  auto& manager = Essentials::Persistence::SaveManager::Instance();
  const auto& settings = manager.Settings();
  try {
    Essentials::Persistence::JsonEncryption reader;
    reader.SetEncryptionMode(settings.GetEncryptionMode());
    std::optional<Essentials::Persistence::Json> file = reader.ReadFromDisk(settings);
    if (!file) return;  // nothing saved yet
    auto* store = manager.GetDataStore<Persistence::CompletedLevelStore>();
    const std::string& key =
        Essentials::Persistence::StoreType::Of<Persistence::CompletedLevelStore>().Key();
    if (!store || !file->is_object() || !file->contains(key)) return;
    const auto& section = (*file)[key];
    if (!section.is_object() || !store->Deserialize(&section))
      throw std::runtime_error("its best-time section is not a list of levels and times");
    for (const auto& [index, score] : store->Scores())
      if (index >= 0) stats.levels[index + 1].bestTime = score;
  } catch (const std::exception& e) {
    stats.saveProblem = e.what();
  }
}

void ReadEvents(const fs::path& file, Stats& stats) {
  std::string text;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) {
    try {
      text = Engine::SafeFile::ReadAll(file);  // never waits on a pipe put there
    } catch (const std::exception& e) {
      stats.warnings.push_back(std::string("the event log cannot be read: ") + e.what());
    }
  }
  std::istringstream in(text);
  std::string line;
  int broken = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    json event;
    try {
      event = json::parse(line);
    } catch (const json::exception&) {
      ++broken;
      continue;
    }
    if (!event.is_object()) continue;
    std::string name = event.value("event", "");
    if (event.contains("at") && event["at"].is_string())
      stats.lastPlayed = event["at"].get<std::string>();
    if (name == "game_started") ++stats.gamesStarted;
    if (name == "crash") ++stats.crashes;
    if (name == "error") ++stats.errors;
    if (!event.contains("level") || !event["level"].is_number_integer()) continue;
    int level = event["level"].get<int>();
    if (level < 1) continue;
    LevelStats& s = stats.levels[level];
    if (name == "level_started") ++s.attempts;
    if (name == "level_lost") ++s.lost;
    if (name == "level_won") {
      ++s.won;
      if (event.contains("time") && event["time"].is_number()) {
        double t = event["time"].get<double>();
        if (!s.bestLogTime || t < *s.bestLogTime) s.bestLogTime = t;
      }
      if (event.contains("money") && event["money"].is_number()) {
        double m = event["money"].get<double>();
        if (!s.bestMoney || m > *s.bestMoney) s.bestMoney = m;
      }
    }
  }
  if (broken > 0)
    stats.warnings.push_back(std::to_string(broken) + " line" + (broken == 1 ? "" : "s") +
                             " of the event log could not be read and were skipped");
}

// The length of a day of each level (by level number) in the content's level
// list, the first file of its Levels folder as the game reads it; none when it
// cannot be read (the times are then told in seconds).
std::map<int, float> DayLengths() {
  std::map<int, float> days;
  try {
    auto lists = Engine::Resources::LoadAllText("Levels", Data::ContentLimits::kMaxLevelListBytes);
    if (lists.empty() || !lists.front().problem.empty()) return days;
    const auto collection = Data::Levels::LevelListJson::Parse(lists.front().text);
    for (std::size_t i = 0; i < collection.levels.size(); ++i)
      days[static_cast<int>(i) + 1] = collection.levels[i].timeBetweenGoalIncrease;
  } catch (const std::exception&) {
    days.clear();
  }
  return days;
}

// A best time as the level map shows it ("3 dias"), else in seconds.
std::string BestText(int level, double seconds, const std::map<int, float>& dayLengths) {
  auto day = dayLengths.find(level);
  if (day != dayLengths.end() && day->second > 0)
    return UI::LevelSelection::LevelSelector::DaysText(static_cast<float>(seconds), day->second);
  return Engine::Culture::Fixed(seconds, 1, Engine::NumberCulture::PtBR) + " s";
}

std::optional<double> Best(const LevelStats& s) {
  return s.bestTime ? s.bestTime : s.bestLogTime;
}

// A level the saved progress holds as won was attempted and won at least once,
// whatever the event log kept (it may have been cleared, or the events lost):
// the rows and the totals below count it so.
bool Won(const LevelStats& s) {
  return s.won > 0 || s.bestTime.has_value();
}
int Wins(const LevelStats& s) {
  return std::max(s.won, s.bestTime ? 1 : 0);
}
int Attempts(const LevelStats& s) {
  return std::max(s.attempts, Wins(s) + s.lost);
}

// `text` padded with blanks to `width` letters (UTF-8 letters count once).
std::string Pad(const std::string& text, std::size_t width, bool right = true) {
  std::size_t letters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++letters;
  std::string blanks(letters < width ? width - letters : 0, ' ');
  return right ? blanks + text : text + blanks;
}

void PrintTable(const fs::path& data, const Stats& stats) {
  std::cout << "Dados de jogo em " << data.string() << "\n\n";
  if (stats.levels.empty()) {
    std::cout << "Nenhuma fase jogada ainda neste computador.\n";
  } else {
    std::cout << Pad("Fase", 6, false) << Pad("Tentativas", 12) << Pad("Vitórias", 10)
              << Pad("Derrotas", 10) << Pad("Melhor tempo", 15) << "\n";
    int wonLevels = 0, attempts = 0;
    const std::map<int, float> dayLengths = DayLengths();
    for (const auto& [level, s] : stats.levels) {
      auto best = Best(s);
      std::string time = best ? BestText(level, *best, dayLengths) : std::string("-");
      std::cout << Pad(std::to_string(level), 6, false) << Pad(std::to_string(Attempts(s)), 12)
                << Pad(std::to_string(Wins(s)), 10) << Pad(std::to_string(s.lost), 10)
                << Pad(time, 15) << "\n";
      wonLevels += Won(s) ? 1 : 0;
      attempts += Attempts(s);
    }
    std::cout << "\n"
              << stats.levels.size() << (stats.levels.size() == 1 ? " fase" : " fases") << " jogada"
              << (stats.levels.size() == 1 ? "" : "s") << ", " << wonLevels << " vencida"
              << (wonLevels == 1 ? "" : "s") << ", " << attempts
              << (attempts == 1 ? " tentativa" : " tentativas") << ".\n";
  }
  std::cout << "Jogo aberto " << stats.gamesStarted
            << (stats.gamesStarted == 1 ? " vez" : " vezes");
  if (!stats.lastPlayed.empty()) std::cout << "; último registro: " << stats.lastPlayed;
  std::cout << ".\n";
  if (stats.crashes > 0)
    std::cout << "O jogo fechou inesperadamente " << stats.crashes
              << (stats.crashes == 1 ? " vez" : " vezes") << " (relatórios em "
              << (data / Analytics::CrashReporter::kFolder).string() << ").\n";
}

json ToJson(const fs::path& data, const Stats& stats) {
  json levels = json::array();
  const std::map<int, float> dayLengths = DayLengths();
  for (const auto& [level, s] : stats.levels) {
    json entry = {{"level", level}, {"attempts", Attempts(s)}, {"won", Wins(s)}, {"lost", s.lost}};
    auto best = Best(s);
    entry["bestTime"] = best ? json(*best) : json(nullptr);
    auto day = dayLengths.find(level);
    entry["bestDays"] = best && day != dayLengths.end() && day->second > 0
                            ? json(static_cast<int>(*best / day->second) + 1)
                            : json(nullptr);
    entry["bestMoney"] = s.bestMoney ? json(*s.bestMoney) : json(nullptr);
    levels.push_back(std::move(entry));
  }
  return {{"dataFolder", data.string()},
          {"levels", std::move(levels)},
          {"gamesStarted", stats.gamesStarted},
          {"crashes", stats.crashes},
          {"errors", stats.errors},
          {"lastPlayed", stats.lastPlayed}};
}

int RunStats(const Arguments& args) {
  if (args.Has("--class")) return PrintClass(args);
  if (!args.positional.empty())
    throw UsageError(
        "stats takes no file (but with --class); choose the data folder with --data-dir DIR");
  const fs::path data = Engine::Application::PersistentDataPath();
  Stats stats;
  ReadSave(stats);
  const fs::path events =
      data / Analytics::AnalyticsClient::kFolder / Analytics::AnalyticsClient::kEventsFile;
  std::error_code ec;
  const auto& saveFile = Essentials::Persistence::SaveManager::Instance().Settings().FilePath();
  if (!fs::exists(events, ec) && !fs::exists(saveFile, ec))
    stats.warnings.push_back(data.string() +
                             " holds no saved progress and no event log: nothing was played "
                             "with this data folder (is it the right --data-dir?)");
  ReadEvents(events, stats);
  for (const auto& warning : stats.warnings) std::cerr << "juros stats: " << warning << "\n";
  if (!stats.saveProblem.empty()) {
    // Without the saved progress the figures would say less was won than was.
    std::cerr << "juros stats: não foi possível ler o progresso salvo em " << saveFile.string()
              << " (" << stats.saveProblem << ").\n";
    return 1;
  }
  if (args.Has("--summary") || args.Has("--xapi")) {
    BestTimes best;
    for (const auto& [level, s] : stats.levels)
      if (auto time = Best(s); time && (s.won > 0 || s.bestTime)) best.emplace_back(level, *time);
    return PrintSummary(args, best);
  }
  if (args.Has("--json")) {
    json out = ToJson(data, stats);
    out["quiz"] = QuizJson();
    std::cout << out.dump(2) << "\n";
  } else {
    PrintTable(data, stats);
    PrintQuizTable(std::cout);
  }
  return 0;
}

const bool kRegistered = RegisterCommand(
    {"stats",
     "stats [--data-dir DIR] [--json | --summary [--name NAME] | --xapi [--home-page URL]] | "
     "stats --class FILE...",
     "a pupil's progress: levels played, won and lost, attempts, best times and the quiz before "
     "and after, as a table or JSON; the summary a pupil sends the teacher (as text or xAPI "
     "statements); or a class from the summaries received",
     {"--name", "--home-page"},
     {"--json", "--summary", "--xapi", "--class"},
     &RunStats});

}  // namespace
}  // namespace Juros::App
