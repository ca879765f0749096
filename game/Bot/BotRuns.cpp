#include "game/Bot/BotRuns.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "engine/Core/Application.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/World.h"
#include "engine/IO/SafeFile.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UISystem.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Boot/GameBoot.h"

#include <algorithm>
#include <stdexcept>

namespace Bot {

Session::Session(bool pictures, bool privateData) {
  if (privateData) {
    m_oldData = Engine::Application::PersistentDataPath();
    m_privateData =
        std::filesystem::temp_directory_path() /
        fmt::format("juros-bot-{}-{}", ::getpid(), reinterpret_cast<std::uintptr_t>(this));
    std::filesystem::create_directories(m_privateData);
    Engine::Application::SetPersistentDataPath(m_privateData);
    // What the runs save is thrown away with the folder: no waiting on the disk.
    m_oldSync = Engine::SafeFile::SyncToDisk();
    Engine::SafeFile::SetSyncToDisk(false);
  }
  Engine::UISystem::Install();
  if (!pictures) return;
  m_server = std::make_unique<Engine::RenderServer>();
  m_server->OpenHeadless(1280, 720);
  m_render = std::make_unique<Engine::RenderSystem>(*m_server);
}

Session::~Session() {
  Engine::World::Reset();
  // Nothing may still be on its way into the folder about to go.
  if (Essentials::Persistence::SaveManager::HasInstance())
    Essentials::Persistence::SaveManager::Instance().Flush();
  if (m_render) m_render->Uninstall();
  if (m_server) m_server->Close();
  if (!m_privateData.empty()) {
    Engine::SafeFile::SetSyncToDisk(m_oldSync);
    Engine::Application::SetPersistentDataPath(m_oldData);
    std::error_code error;
    std::filesystem::remove_all(m_privateData, error);
  }
}

int Session::LevelCount() {
  Engine::World::Reset();
  Boot::BootOptions boot;
  boot.services = false;
  Boot::Initialize(boot);
  if (!Boot::LoadContent()) throw std::runtime_error("no level list could be loaded");
  return Boot::LevelCount();
}

Outcome Session::Play(PlayOptions options, const std::optional<std::string>& screenshot) {
  if (!screenshot || !m_render) {
    if (m_render) m_render->Uninstall();
    return PlayLevel(options);
  }
  // The play is not drawn; the end is, for the picture of its panel.
  m_render->Uninstall();
  options.framesAfterEnd = 0;
  Outcome outcome = PlayLevel(options);
  m_render->Install();
  Engine::FrameDriver(options.frameTime).Run(45);
  m_server->SaveScreenshot(*screenshot);
  m_render->Uninstall();
  return outcome;
}

RunsSummary Session::Runs(int levelIndex, Habit habit, std::uint64_t firstSeed, int runs,
                          Pace pace) {
  RunsSummary summary;
  summary.level = levelIndex + 1;
  summary.habit = habit;
  summary.pace = pace;
  summary.firstSeed = firstSeed;
  summary.runs = runs;
  for (int i = 0; i < runs; ++i) {
    PlayOptions options;
    options.levelIndex = levelIndex;
    options.seed = firstSeed + static_cast<std::uint64_t>(i);
    options.habit = habit;
    options.pace = pace;
    summary.outcomes.push_back(Play(options));
    if (summary.outcomes.back().won) ++summary.wins;
  }
  return summary;
}

std::optional<std::string> LessonProblem(const RunsSummary& taught, const RunsSummary& warned) {
  const int runs = std::min(taught.runs, warned.runs);
  const int margin = taught.wins - warned.wins;
  std::string why;
  if (margin * 2 < runs) {
    why = fmt::format("{} wins {} of {} runs, {} wins {}: a margin of {}, not the {} it needs",
                      HabitName(taught.habit), taught.wins, taught.runs, HabitName(warned.habit),
                      warned.wins, margin, (runs + 1) / 2);
  } else if (taught.pace == Pace::Pupil && taught.wins * 2 <= taught.runs) {
    why = fmt::format("{} wins only {} of {} runs", HabitName(taught.habit), taught.wins,
                      taught.runs);
  }
  if (why.empty()) return std::nullopt;
  return fmt::format("level {} at the {} pace: {}", taught.level, PaceName(taught.pace), why);
}

std::string RunsSummary::ToJson() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["habit"] = std::string(HabitName(habit));
  j["pace"] = std::string(PaceName(pace));
  j["runs"] = runs;
  j["wins"] = wins;
  j["winRate"] = runs > 0 ? static_cast<double>(wins) / runs : 0.0;
  j["results"] = nlohmann::json::array();
  for (const Outcome& o : outcomes)
    j["results"].push_back(nlohmann::ordered_json::parse(o.ToJson()));
  return j.dump();
}

std::string RunsSummary::ToText() const {
  std::string out = fmt::format(
      "level {}, {} habit, {} pace: won {} of {} runs ({:.0f} %), seeds {} to {}\n", level,
      HabitName(habit), PaceName(pace), wins, runs, runs > 0 ? 100.0 * wins / runs : 0.0, firstSeed,
      firstSeed + static_cast<std::uint64_t>(runs > 0 ? runs - 1 : 0));
  for (const Outcome& o : outcomes) {
    out += fmt::format(
        "  seed {}: {} on day {} ({:.2f} s), money {:.2f} of {:.2f}, {} hazard hits\n", o.seed,
        o.won ? "won" : "lost", o.day, o.levelTime, o.money, o.debt, o.hazardHits);
  }
  return out;
}

}  // namespace Bot
