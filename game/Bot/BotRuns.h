#pragma once
// The bot's runs as the tools start them: a headless engine that draws only
// when a picture is asked for, one level played per seed, and the summary of
// several runs of one habit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Bot/LevelBot.h"

namespace Engine {
class RenderServer;
class RenderSystem;
}  // namespace Engine

namespace Bot {

struct RunsSummary {
  int level = 0;  // 1 for the first
  Habit habit = Habit::Grab;
  Pace pace = Pace::Expert;
  std::uint64_t firstSeed = 0;
  int runs = 0;
  int wins = 0;
  std::vector<Outcome> outcomes;

  std::string ToJson() const;
  std::string ToText() const;
};

// A level's lesson at one pace, judged on the runs of the habit it teaches and
// of the one it warns against over the same seeds: the taught habit must win
// at least half the runs more often than the warned one, and at the pupil's
// pace it must win more than half of them. Empty when the lesson holds, else
// what fails.
std::optional<std::string> LessonProblem(const RunsSummary& taught, const RunsSummary& warned);

class Session {
 public:
  // With `pictures`, an offscreen 1280 x 720 picture is kept for screenshots.
  // With `privateData`, the runs keep whatever the game saves in a temporary
  // folder of their own, removed at the end, so that a pupil's saves in the
  // data folder are never touched.
  explicit Session(bool pictures = false, bool privateData = true);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The number of levels of the content; throws std::runtime_error when no
  // level list can be loaded.
  int LevelCount();
  // Plays one level; with `screenshot`, the end is drawn and saved there.
  Outcome Play(PlayOptions options, const std::optional<std::string>& screenshot = std::nullopt);
  // Plays seeds firstSeed, firstSeed + 1, ... with one habit at one pace.
  RunsSummary Runs(int levelIndex, Habit habit, std::uint64_t firstSeed, int runs,
                   Pace pace = Pace::Expert);

 private:
  std::unique_ptr<Engine::RenderServer> m_server;
  std::unique_ptr<Engine::RenderSystem> m_render;
  std::filesystem::path m_privateData;
  std::filesystem::path m_oldData;
  bool m_oldSync = true;
};

}  // namespace Bot
