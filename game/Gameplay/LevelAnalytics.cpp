/*
 * Listens to the level manager's won and lost events while enabled and turns them into analytics
 * records. Start reports the beginning of the level; both endings go through Record, which reads
 * time, money and debt from the manager at that moment.
 */
#include "game/Gameplay/LevelAnalytics.h"

#include <cmath>

#include "analytics/AnalyticsClient.h"
#include "game/Managers/LevelManager.h"

namespace Gameplay {

namespace {
// Rounds to two decimals in double, so the float's stray digits are not sent: 105.126 becomes
// 10513 hundredths, then 105.13.
double Cents(float money) {
  return std::round(static_cast<double>(money) * 100.0) / 100.0;
}
}  // namespace

void LevelAnalytics::OnEnable() {
  Managers::LevelManager* manager = m_levelManager.Get();
  // The flag keeps a repeated enable from adding the callbacks twice, which would send each ending
  // twice.
  if (!manager || m_subscribed) return;
  if (manager->m_levelFinished)
    manager->m_levelFinished->AddCallback({this, &LevelAnalytics::OnWon});
  if (manager->m_gameOver) manager->m_gameOver->AddCallback({this, &LevelAnalytics::OnLost});
  m_subscribed = true;
}

void LevelAnalytics::OnDisable() {
  Managers::LevelManager* manager = m_levelManager.Get();
  if (!manager || !m_subscribed) return;
  if (manager->m_levelFinished)
    manager->m_levelFinished->RemoveCallback({this, &LevelAnalytics::OnWon});
  if (manager->m_gameOver) manager->m_gameOver->RemoveCallback({this, &LevelAnalytics::OnLost});
  m_subscribed = false;
}

void LevelAnalytics::Start() {
  Analytics::AnalyticsClient::Current().Record("level_started",
                                               {{"level", Managers::LevelManager::levelIndex + 1}});
}

void LevelAnalytics::OnWon(std::vector<ContractRecord> contracts) {
  Record("level_won", static_cast<int>(contracts.size()));
}

void LevelAnalytics::OnLost() {
  // The negative count makes Record leave the contracts field out, whereas a win without contracts
  // still sends 0.
  Record("level_lost", -1);
}

void LevelAnalytics::Record(const char* event, int contracts) {
  Managers::LevelManager* manager = m_levelManager.Get();
  if (!manager) return;
  nlohmann::json fields = {
      {"level", Managers::LevelManager::levelIndex + 1},
      {"time", std::round(static_cast<double>(manager->LevelTimePassed()) * 100.0) / 100.0},
      {"money", manager->m_moneyCollected ? Cents(manager->m_moneyCollected->Value()) : 0.0},
      {"debt", manager->m_moneyGoal ? Cents(manager->m_moneyGoal->Value()) : 0.0}};
  if (contracts >= 0) fields["contracts"] = contracts;
  Analytics::AnalyticsClient::Current().Record(event, std::move(fields));
}

}  // namespace Gameplay
