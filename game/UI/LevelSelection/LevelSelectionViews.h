#pragma once
// The level selection screen's components (namespace UI::LevelSelection):
//
// - LevelButton: one pin on the path; shows the days a completed level took and
//   the stretch of path leading to it while the level is open.
// - LevelSelector: builds the map of pins from the level list and the best
//   times (levels open one after the other) before the screen's first frame.
// - ContractsModal: the window a tapped pin opens: level number and initial
//   debt, the graph of the level's growth, one card per contract kind, play.
// - ContractDataView: one card: kind and letter, initial value, rate, value
//   after ten days.
// - InterestGraph: the graph, drawn from the level's own numbers: the debt
//   over the level's days, each contract kind over its life.
// - ConfigMenu: the side menu with the music and sound switches and the way back.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Data/Levels/LevelData.h"
#include "game/SharedData/Events/Level/LevelDataEvent.h"
#include "game/UI/AudioSwitches.h"

namespace UI::LevelSelection {

class LevelButton : public Engine::Component {
  JUROS_COMPONENT(LevelButton)
 public:
  LevelButton() = default;
  LevelButton(const LevelButton& other) = default;

  std::shared_ptr<SharedData::Events::Level::LevelDataEvent> m_levelSelectedEvent;
  Engine::Ref<Engine::Label> m_scoreText;
  Engine::Ref<Engine::GameObject> m_scoreTextContainer;
  Engine::Ref<Engine::GameObject> m_path;
  // The pin's picture while open, completed, locked and unplayable.
  Engine::Ref<Engine::Image> m_pinImage;
  std::array<std::shared_ptr<Engine::Sprite>, 4> m_pinSprites;
  Engine::Ref<Engine::Label> m_problemText;

  Engine::Label* ScoreText() const { return m_scoreText.Get(); }
  Engine::GameObject* ScoreTextContainer() const { return m_scoreTextContainer.Get(); }

  void SetLevelData(const Data::Levels::LevelData* data);
  void SetEnable(bool enable);
  void RaiseLevelSelectedEvent();
  // Shows the pin as completed, open, locked or unplayable (with the reason).
  enum class Look { Open, Done, Locked, Broken };
  void SetLook(Look look, const std::string& problem = {});

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::optional<Data::Levels::LevelData> m_levelData;
};

class ContractDataView : public Engine::Component {
  JUROS_COMPONENT(ContractDataView)
 public:
  ContractDataView() = default;
  ContractDataView(const ContractDataView& other) = default;

  Engine::Ref<Engine::Label> m_title;
  Engine::Ref<Engine::Label> m_initialValue;
  Engine::Ref<Engine::Label> m_feePct;
  Engine::Ref<Engine::Label> m_maxValue;
  Engine::Ref<Engine::Image> m_bgImage;
  Engine::Color m_color1 = Engine::Color::FromRGBA8(0xDC, 0xEB, 0xFA);
  Engine::Color m_color2 = Engine::Color::FromRGBA8(0xDD, 0xF3, 0xE4);

  void SetContractFeeData(const Data::Levels::FeeData& feeData, int index, int colorIndex);
  const Data::Levels::FeeData& ShownFee() const { return m_feeData; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Data::Levels::FeeData m_feeData;
};

class InterestGraph : public Engine::Component {
  JUROS_COMPONENT(InterestGraph)
 public:
  InterestGraph() = default;
  InterestGraph(const InterestGraph& other) = default;

  // A contract grows for 10 steps of 5 seconds and keeps its value for two
  // more before it vanishes.
  static constexpr int kSteps = 10;
  static constexpr int kLifeSteps = 12;
  static constexpr double kContractStepSeconds = 5;
  struct Point {
    float day;    // days since the level (the debt) or the contract began
    float value;  // money
  };
  struct DebtDays {
    int total = 10;         // the level's days
    int due = 0;            // the day the debt starts to grow
    float contractDay = 1;  // a contract's step in days
  };
  // The value of `fee` after 0..steps updates of its rule.
  static std::vector<float> Values(const Data::Levels::FeeData& fee, int steps);
  static DebtDays DaysOf(const Data::Levels::LevelData& data);
  // The debt day by day over the whole level: flat until its due day, then
  // one step a day, as the level grows it.
  static std::vector<Point> DebtCurve(const Data::Levels::LevelData& data);
  // A contract from when it appears to when it vanishes, `stepDays` a step.
  static std::vector<Point> ContractCurve(const Data::Levels::FeeData& fee, float stepDays);
  // The top of the growth axis, in percent: a round number at or above `most`.
  static float AxisTop(float most);

  // Draws the debt and every contract kind of `data`.
  void Draw(const Data::Levels::LevelData& data);
  // The legend's texts of the last drawing, top to bottom.
  const std::vector<std::string>& Legend() const { return m_legend; }

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override { m_plot.Remap(map); }
  Engine::Ref<Engine::RectTransform> m_plot;

 private:
  std::vector<std::string> m_legend;
  // What was drawn last, and at which size of the plot.
  std::shared_ptr<Data::Levels::LevelData> m_data;
  Engine::Vector2 m_drawnSize;
};

class ContractsModal : public Engine::Component {
  JUROS_COMPONENT(ContractsModal)
 public:
  ContractsModal() = default;
  ContractsModal(const ContractsModal& other) = default;

  std::string m_gameScene = "GameScene";
  Engine::Ref<Engine::GameObject> m_viewPrefab;
  std::shared_ptr<SharedData::Events::Level::LevelDataEvent> m_levelDataEvent;
  Engine::Ref<Engine::Label> m_levelName;
  Engine::Ref<Engine::Button> m_playButton;
  Engine::Ref<Engine::Transform> m_contractsParent;
  // The graph, drawn from each level's numbers.
  Engine::Ref<InterestGraph> m_graphHolder;
  std::vector<Engine::Ref<ContractDataView>> m_contracts;
  // The screen's own buttons under the modal's dimming, hidden while it is
  // open: seen beside the modal's controls (or the tutorial's strip above it)
  // they would look as if they could be pressed.
  std::vector<Engine::Ref<Engine::GameObject>> m_hiddenWhileOpen;

  void SetDebtInfo(const Data::Levels::LevelData& data, int index);
  void OnLevelClicked(Data::Levels::LevelData levelData);
  void Close();

  void Awake() override;
  void OnEnable() override { ShowUnder(false); }
  void OnDisable() override { ShowUnder(true); }
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Play();
  void ShowUnder(bool shown);
  bool m_subscribed = false;
};

class LevelSelector : public Engine::Component {
  JUROS_COMPONENT(LevelSelector)
 public:
  LevelSelector() = default;
  LevelSelector(const LevelSelector& other) = default;

  std::vector<Engine::Ref<Engine::GameObject>> m_pins;
  Engine::Ref<Engine::GameObject> m_levelModal;
  std::shared_ptr<SharedData::Events::Level::LevelDataEvent> m_levelBtnClicked;

  // The best times of the completed levels, by level index, after reloading the
  // stores from disk (empty when nothing could be read).
  static std::map<int, float> LoadScores();
  // Why level `index` cannot be played, or empty (the map missing or broken,
  // no contract kinds).
  static std::string ProblemOf(int index);

  // The days text of a best time: "{0} dias" with the whole part of
  // score / dayLength, plus 1.
  static std::string DaysText(float score, float dayLength);

  void BuildMap();
  // Before the screen's first frame, so no tap reaches a pin before it is set.
  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

class ConfigMenu : public Engine::Component {
  JUROS_COMPONENT(ConfigMenu)
 public:
  ConfigMenu() = default;
  ConfigMenu(const ConfigMenu& other) = default;

  Engine::Ref<Engine::Image> m_menuBg;
  Engine::Ref<Engine::GameObject> m_menuContent;
  std::string m_menuScene = "MainMenu";
  float m_menuTime = 0.5f;
  // The music and sound switches (their buttons and pictures).
  Engine::Ref<AudioSwitches> m_switches;
  bool menuOpen = false;

  void ToggleMenu();
  void ToggleSound();
  void ToggleMusic();
  void BackToMenu();

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace UI::LevelSelection
