#include "game/UI/LevelSelection/LevelSelectionViews.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Data/LevelTiles.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/Levels/TiledMap.h"
#include "game/Managers/LevelManager.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/UI/GameUIManager.h"
#include "screenflow/SceneLoading/SceneLoader.h"
#include "screenflow/Utility/DoublingTime.h"

namespace UI::LevelSelection {

using Data::FeeType;
using Data::Levels::FeeData;
using Data::Levels::LevelData;
using Engine::Culture;

namespace {

std::string Money(double value) {
  return Culture::Money(value);
}

std::unique_ptr<Fees::Fee> MakeFee(const FeeData& fee) {
  if (fee.type == FeeType::Compound)
    return std::make_unique<Fees::CompoundFee>(fee.initialValue, fee.interestRate);
  return std::make_unique<Fees::SimpleFee>(fee.initialValue, fee.interestRate);
}

}  // namespace

// ---- LevelButton ----

void LevelButton::SetLevelData(const LevelData* data) {
  auto* button = GetComponent<Engine::Button>();
  if (data) {
    m_levelData = *data;
    if (button) button->OnClick().Add(Engine::Bind(this, &LevelButton::RaiseLevelSelectedEvent));
  } else {
    m_levelData.reset();
    if (button) button->OnClick().Clear();
  }
}

void LevelButton::SetEnable(bool enable) {
  if (auto* path = m_path.Get()) path->SetActive(enable);
  if (auto* button = GetComponent<Engine::Button>()) button->SetInteractable(enable);
}

void LevelButton::RaiseLevelSelectedEvent() {
  if (m_levelData && m_levelSelectedEvent) m_levelSelectedEvent->Raise(*m_levelData);
}

void LevelButton::SetLook(Look look, const std::string& problem) {
  if (auto* image = m_pinImage.Get()) image->SetSprite(m_pinSprites[static_cast<int>(look)]);
  if (auto* text = m_problemText.Get()) {
    text->gameObject()->SetActive(look == Look::Broken);
    text->SetText(problem);
  }
}

void LevelButton::RemapReferences(const Engine::CloneMap& map) {
  m_scoreText.Remap(map);
  m_scoreTextContainer.Remap(map);
  m_path.Remap(map);
  m_pinImage.Remap(map);
  m_problemText.Remap(map);
}

// ---- ContractDataView ----

void ContractDataView::SetContractFeeData(const Data::Levels::FeeData& feeData, int index, int) {
  m_feeData = feeData;
  if (auto* title = m_title.Get()) title->SetText(GameUIManager::RowTitle(feeData.type, index));
  if (auto* initial = m_initialValue.Get()) initial->SetText(Money(feeData.initialValue));
  if (auto* pct = m_feePct.Get()) pct->SetText(Culture::Percent(feeData.interestRate));
  std::unique_ptr<Fees::Fee> fee = MakeFee(feeData);
  if (auto* bg = m_bgImage.Get())
    bg->SetColor(feeData.type == FeeType::Compound ? m_color2 : m_color1);
  for (int i = 0; i < InterestGraph::kSteps; ++i) fee->UpdateFee();
  if (auto* max = m_maxValue.Get()) max->SetText(Money(fee->CurrentFee()));
}

void ContractDataView::RemapReferences(const Engine::CloneMap& map) {
  m_title.Remap(map);
  m_initialValue.Remap(map);
  m_feePct.Remap(map);
  m_maxValue.Remap(map);
  m_bgImage.Remap(map);
}

// ---- InterestGraph ----

std::vector<float> InterestGraph::Values(const FeeData& feeData, int steps) {
  std::unique_ptr<Fees::Fee> fee = MakeFee(feeData);
  std::vector<float> values{fee->CurrentFee()};
  for (int i = 0; i < steps; ++i) {
    fee->UpdateFee();
    values.push_back(fee->CurrentFee());
  }
  return values;
}

InterestGraph::DebtDays InterestGraph::DaysOf(const LevelData& data) {
  DebtDays days;
  float tick = data.timeBetweenGoalIncrease;
  if (!(tick > 0) || !std::isfinite(tick)) return days;
  auto whole = [](double v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, 1000.0)) : 0;
  };
  days.total = std::max(1, whole(static_cast<double>(data.levelDurationInSeconds) / tick));
  days.due = std::min(days.total, whole(static_cast<double>(data.timeToStartIncreaseGoal) / tick));
  days.contractDay = static_cast<float>(kContractStepSeconds / tick);
  return days;
}

std::vector<InterestGraph::Point> InterestGraph::DebtCurve(const LevelData& data) {
  DebtDays days = DaysOf(data);
  std::vector<float> values = Values(data.moneyGoal, days.total - days.due);
  std::vector<Point> curve;
  // Flat until the due day, then one step a day to the last day.
  for (int day = 0; day <= days.total; ++day)
    curve.push_back(
        {static_cast<float>(day), values[static_cast<std::size_t>(std::max(0, day - days.due))]});
  return curve;
}

std::vector<InterestGraph::Point> InterestGraph::ContractCurve(const FeeData& fee, float stepDays) {
  std::vector<float> values = Values(fee, kSteps);
  std::vector<Point> curve;
  for (int step = 0; step <= kSteps; ++step)
    curve.push_back({stepDays * static_cast<float>(step), values[static_cast<std::size_t>(step)]});
  // It keeps its value until it vanishes.
  curve.push_back({stepDays * static_cast<float>(kLifeSteps), values.back()});
  return curve;
}

float InterestGraph::AxisTop(float most) {
  static const float kSteps[] = {1, 2, 2.5f, 4, 5, 6, 8, 10};
  if (!(most > 0) || !std::isfinite(most)) return 10;
  float scale = std::pow(10.0f, std::floor(std::log10(most)));
  for (float step : kSteps)
    if (step * scale >= most - 1e-4f * scale) return step * scale;
  return 10 * scale;
}

namespace {

const Engine::Color kAxis = Engine::Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Engine::Color kGrid = Engine::Color::FromRGBA8(0xC9, 0xD1, 0xD6);
const Engine::Color kDebtColor = Engine::Color::FromRGBA8(0xE0, 0x53, 0x3D);
const Engine::Color kSeriesColors[] = {
    Engine::Color::FromRGBA8(0x2F, 0x7E, 0xD8), Engine::Color::FromRGBA8(0x2E, 0x9E, 0x5B),
    Engine::Color::FromRGBA8(0x9B, 0x59, 0xB6), Engine::Color::FromRGBA8(0xE6, 0x9B, 0x12),
    Engine::Color::FromRGBA8(0x16, 0xA0, 0x85)};

Engine::RectTransform* Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 at,
                           Engine::Vector2 size, Engine::Color color, Engine::Vector2 pivot) {
  auto* rt = Engine::RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  auto* image = rt->gameObject()->AddComponent<Engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return rt;
}

Engine::Label* Text(const std::string& name, Engine::Transform* parent, Engine::Vector2 at,
                    Engine::Vector2 size, const std::string& text, float fontSize,
                    Engine::TextAlignment align, Engine::Color color) {
  auto* rt = Engine::RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  auto* label = rt->gameObject()->AddComponent<Engine::Label>(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(align);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// A straight stroke from a to b (plot units), `overhang` longer at its ends
// so that strokes meeting at an angle leave no gap.
void Segment(Engine::Transform* parent, Engine::Vector2 a, Engine::Vector2 b, float width,
             Engine::Color color, const char* name = "Stroke", float overhang = 0.3f) {
  Engine::Vector2 d = b - a;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0) return;
  auto* rt = Box(name, parent, {(a.x + b.x) / 2, (a.y + b.y) / 2},
                 {length + width * 2 * overhang, width}, color, {0.5f, 0.5f});
  rt->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
}

// A dashed line through `points`, the dashes running on from one segment to
// the next: whatever lies beneath shows through the gaps.
void Dashed(Engine::Transform* parent, const std::vector<Engine::Vector2>& points, float width,
            Engine::Color color) {
  const float dash = 14, gap = 7;
  float phase = 0;  // distance into the current dash and gap
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    Engine::Vector2 a = points[k], d = points[k + 1] - points[k];
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    for (float done = 0; done < length;) {
      float run = std::min(phase < dash ? dash - phase : dash + gap - phase, length - done);
      if (phase < dash && run > 0.5f)
        Segment(parent, a + d * (done / length), a + d * ((done + run) / length), width, color,
                "Debt Dash", 0);
      done += run;
      phase = std::fmod(phase + run, dash + gap);
    }
  }
}

std::string KindWords(const FeeData& fee) {
  return fee.type == FeeType::Compound ? "juros compostos" : "juros simples";
}

}  // namespace

void InterestGraph::Draw(const LevelData& data) {
  Engine::RectTransform* plot = m_plot.Get();
  if (!plot) return;
  if (m_data.get() != &data) m_data = std::make_shared<LevelData>(data);
  for (std::size_t i = plot->ChildCount(); i-- > 0;)
    Engine::Object::Destroy(plot->GetChild(i)->gameObject());
  m_legend.clear();

  struct Series {
    std::string name;
    std::vector<Point> growth;  // (day, percent over the initial value)
    bool debt;
  };
  auto percent = [](const FeeData& fee, std::vector<Point> curve) {
    for (Point& p : curve)
      p.value = fee.initialValue != 0 ? (p.value / fee.initialValue - 1) * 100 : 0;
    return curve;
  };
  std::vector<Series> series;
  DebtDays days = DaysOf(data);
  std::vector<Point> debt = DebtCurve(data);
  // A compound contract's rate is told also as its doubling time (the debt's
  // line is long already; the debt panel in play tells its own).
  auto doubling = [](const FeeData& fee) {
    return fee.type == FeeType::Compound && fee.interestRate > 0
               ? ", " + Core::Utility::DoublesIn(fee.interestRate)
               : std::string();
  };
  series.push_back({"Dívida (" + KindWords(data.moneyGoal) + ", " +
                        Culture::Percent(data.moneyGoal.interestRate) + " ao dia): " +
                        Money(debt.back().value) + " no dia " + std::to_string(days.total),
                    percent(data.moneyGoal, debt), true});
  std::vector<FeeData> contracts = data.levelContracts;
  std::stable_sort(contracts.begin(), contracts.end(),
                   [](const FeeData& a, const FeeData& b) { return a.type < b.type; });
  // Kinds of the same rule and rate grow alike (in percent): one line for
  // them all, "Composto A e B", so that none hides another.
  struct Kind {
    FeeData fee;
    std::vector<std::string> letters;
  };
  std::vector<Kind> kinds;
  int counters[2] = {0, 0};
  for (const FeeData& fee : contracts) {
    int k = fee.type == FeeType::Compound ? 1 : 0;
    std::string title = GameUIManager::RowTitle(fee.type, counters[k]++);
    std::string letter = title.substr(title.rfind(' ') + 1);
    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& kind) {
      return kind.fee.type == fee.type && kind.fee.interestRate == fee.interestRate;
    });
    if (same != kinds.end())
      same->letters.push_back(letter);
    else
      kinds.push_back({fee, {letter}});
  }
  for (const Kind& kind : kinds) {
    std::string name = kind.fee.type == FeeType::Compound ? "Composto " : "Simples ";
    for (std::size_t i = 0; i < kind.letters.size(); ++i)
      name += (i == 0 ? "" : i + 1 == kind.letters.size() ? " e " : ", ") + kind.letters[i];
    series.push_back({name + " (" + Culture::Percent(kind.fee.interestRate) + " ao dia" +
                          doubling(kind.fee) + ")",
                      percent(kind.fee, ContractCurve(kind.fee, days.contractDay)), false});
  }

  float most = 0, lastDay = static_cast<float>(days.total);
  for (const auto& s : series)
    for (const Point& p : s.growth) {
      most = std::max(most, p.value);
      lastDay = std::max(lastDay, p.day);
    }
  float top = AxisTop(most);
  int dayStep = lastDay <= 12 ? 2 : lastDay <= 40 ? 5 : 10;
  float right = std::ceil(lastDay / static_cast<float>(dayStep)) * static_cast<float>(dayStep);

  Engine::Vector2 size = plot->Size();
  m_drawnSize = size;
  const float left = 64, bottom = 44, rightMargin = 14;
  int colour = 0;
  std::vector<Engine::Color> colours(series.size(), kDebtColor);
  for (std::size_t i = 1; i < series.size(); ++i)
    colours[i] = kSeriesColors[std::min<std::size_t>(static_cast<std::size_t>(colour++),
                                                     std::size(kSeriesColors) - 1)];
  // The legend, above the plot: the debt first, each entry on as many lines as
  // its text takes in the plot's width (a phone's is narrow), its swatch by
  // the first.
  const float lineHeight = 22, legendWidth = size.x - left;
  float cursor = size.y - 3;  // the next entry's top
  for (std::size_t i = 0; i < series.size(); ++i) {
    const Series& s = series[i];
    const float y = cursor - lineHeight / 2;
    if (s.debt) {
      Box("Swatch", plot, {left - 50, y}, {10, 6}, colours[i], {0, 0.5f});
      Box("Swatch", plot, {left - 36, y}, {10, 6}, colours[i], {0, 0.5f});
    } else {
      Box("Swatch", plot, {left - 50, y}, {24, 5}, colours[i], {0, 0.5f});
    }
    Engine::Label* label =
        Text("Legend", plot, {left - 18 + legendWidth / 2, y}, {legendWidth, lineHeight}, s.name,
             15, Engine::TextAlignment::Left, kAxis);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    const float height = std::max(lineHeight, std::ceil(label->PreferredSize(1)) + 4);
    auto* rt = static_cast<Engine::RectTransform*>(label->transform());
    rt->SetSizeDelta({legendWidth, height});
    rt->SetAnchoredPosition({left - 18 + legendWidth / 2, cursor - height / 2});
    cursor -= height;
    m_legend.push_back(s.name);
  }
  // Room for the axis numbers on the left and below, and for the legend above.
  const float upper = size.y - cursor + 33;
  float w = size.x - left - rightMargin, h = size.y - bottom - upper;
  auto at = [&](float day, float growth) {
    return Engine::Vector2{left + w * day / right,
                           bottom + h * std::clamp(growth / top, -0.05f, 1.0f)};
  };
  for (int i = 0; i <= 4; ++i) {
    float g = top * static_cast<float>(i) / 4;
    Engine::Vector2 p = at(0, g);
    Box("Grid", plot, p, {w, 2}, i == 0 ? kAxis : kGrid, {0, 0.5f});
    Text("Tick", plot, {left - 34, p.y}, {64, 24}, Culture::General(g) + "%", 16,
         Engine::TextAlignment::Right, kAxis);
  }
  Box("Y Axis", plot, {left, bottom}, {3, h}, kAxis, {0.5f, 0});
  for (int day = 0; static_cast<float>(day) <= right; day += dayStep) {
    Engine::Vector2 p = at(static_cast<float>(day), 0);
    Box("Day Mark", plot, p, {2, 8}, kAxis, {0.5f, 1});
    Text("Day", plot, {p.x, bottom - 18}, {40, 22}, std::to_string(day), 16,
         Engine::TextAlignment::Center, kAxis);
  }
  Text("X Title", plot, {left + w / 2, 8}, {w, 22}, "dias", 16, Engine::TextAlignment::Center,
       kAxis);
  // On one line over the whole plot: wrapped, it ran into the top tick's number.
  Text("Y Title", plot, {left + w / 2, bottom + h + 14}, {w, 20}, "aumento sobre o valor inicial",
       15, Engine::TextAlignment::Left, kAxis);

  // The contracts first and the debt last, dashed: where a contract's line
  // runs on the debt's, both show.
  std::vector<std::size_t> order;
  for (std::size_t i = 1; i < series.size(); ++i) order.push_back(i);
  order.push_back(0);
  for (std::size_t i : order) {
    const Series& s = series[i];
    std::vector<Engine::Vector2> points;
    for (const Point& p : s.growth) points.push_back(at(p.day, p.value));
    if (s.debt) {
      Dashed(plot, points, 6, colours[i]);
    } else {
      for (std::size_t k = 0; k + 1 < points.size(); ++k)
        Segment(plot, points[k], points[k + 1], 4, colours[i]);
    }
  }
}

void InterestGraph::LateUpdate() {
  // Drawn anew for the plot's new size (a phone turned with the modal open).
  Engine::RectTransform* plot = m_plot.Get();
  if (!m_data || !plot) return;
  Engine::Vector2 size = plot->Size();
  if (size.x != m_drawnSize.x || size.y != m_drawnSize.y) Draw(*m_data);
}

// ---- ContractsModal ----

void ContractsModal::Awake() {
  if (m_levelDataEvent && !m_subscribed) {
    m_levelDataEvent->AddCallback(Engine::Bind(this, &ContractsModal::OnLevelClicked));
    m_subscribed = true;
  }
  if (auto* play = m_playButton.Get())
    play->OnClick().Add(Engine::Bind(this, &ContractsModal::Play));
  gameObject()->SetActive(false);
}

void ContractsModal::OnDestroy() {
  if (m_levelDataEvent && m_subscribed)
    m_levelDataEvent->RemoveCallback(Engine::Bind(this, &ContractsModal::OnLevelClicked));
  m_subscribed = false;
}

void ContractsModal::Play() {
  Core::SceneLoading::SceneLoader::LoadUsingLoadingScene(m_gameScene);
}

void ContractsModal::Close() {
  gameObject()->SetActive(false);
}

void ContractsModal::SetDebtInfo(const LevelData& data, int index) {
  if (auto* name = m_levelName.Get())
    name->SetText(fmt::format("Fase {} - <size=70%>Dívida inicial: {}</size>", index,
                              Money(data.moneyGoal.initialValue)));
  if (auto* graph = m_graphHolder.Get()) graph->Draw(data);
}

void ContractsModal::OnLevelClicked(LevelData levelData) {
  gameObject()->SetActive(true);
  for (auto& card : m_contracts)
    if (ContractDataView* view = card.Get()) Engine::Object::Destroy(view->gameObject());
  m_contracts.clear();
  std::vector<FeeData> contracts = levelData.levelContracts;
  std::stable_sort(contracts.begin(), contracts.end(),
                   [](const FeeData& a, const FeeData& b) { return a.type < b.type; });
  int counters[2] = {0, 0};
  Engine::GameObject* prefab = m_viewPrefab.Get();
  Engine::Transform* parent = m_contractsParent.Get();
  if (!prefab || !parent) return;
  for (const FeeData& fee : contracts) {
    int k = fee.type == FeeType::Compound ? 1 : 0;
    Engine::GameObject* copy = Engine::Instantiate(prefab, parent);
    auto* view = copy->GetComponent<ContractDataView>();
    if (!view) continue;
    view->SetContractFeeData(fee, counters[k], 0);
    m_contracts.push_back(view);
    ++counters[k];
  }
}

void ContractsModal::ShowUnder(bool shown) {
  for (auto& ref : m_hiddenWhileOpen)
    if (Engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

void ContractsModal::RemapReferences(const Engine::CloneMap& map) {
  for (auto& ref : m_hiddenWhileOpen) ref.Remap(map);
  m_viewPrefab.Remap(map);
  m_levelName.Remap(map);
  m_playButton.Remap(map);
  m_contractsParent.Remap(map);
  m_graphHolder.Remap(map);
}

// ---- LevelSelector ----

std::map<int, float> LevelSelector::LoadScores() {
  using Essentials::Persistence::SaveManager;
  std::map<int, float> scores;
  try {
    SaveManager::Instance().Load();
  } catch (const std::exception& e) {
    // A save file that cannot be read leaves the stores as they were.
    Engine::Debug::LogWarning(std::string("The level progress could not be read: ") + e.what());
  }
  if (auto* store = SaveManager::Instance().GetDataStore<Persistence::CompletedLevelStore>())
    for (const auto& [level, score] : store->Scores()) scores[level] = score;
  return scores;
}

std::string LevelSelector::DaysText(float score, float dayLength) {
  double quotient = static_cast<double>(score) / static_cast<double>(dayLength);
  // A day length of 0 gives an infinite quotient: the whole part is the
  // smallest 32-bit integer, as the conversion of the stored times has it.
  int whole = std::isfinite(quotient) && std::fabs(quotient) < 2147483647.0
                  ? static_cast<int>(quotient)
                  : std::numeric_limits<int>::min();
  return fmt::format("{} dias", static_cast<long long>(whole) + 1);
}

std::string LevelSelector::ProblemOf(int index) {
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  if (!downloader || !downloader->Levels()) return "Fase indisponível";
  const auto& levels = downloader->Levels()->levels;
  if (index < 0 || index >= static_cast<int>(levels.size())) return "Fase indisponível";
  const auto& maps = downloader->XMLFilesText();
  if (index >= static_cast<int>(maps.size()) || maps[static_cast<std::size_t>(index)].empty())
    return "Mapa não carregado";
  // The level list's own verdict on the entry (named in the log in English).
  if (!downloader->IsPlayable(index)) return "Fase com erro";
  if (levels[static_cast<std::size_t>(index)].levelContracts.empty()) return "Fase sem contratos";
  std::size_t tiles =
      Data::LevelTiles::PictureFiles(Engine::Resources::ContentRoot() / "Tiles").size();
  try {
    Gameplay::Levels::TiledMap::Parse(maps[static_cast<std::size_t>(index)], tiles,
                                      fmt::format("level {}", index + 1));
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(fmt::format("Level {} cannot be played: {}", index + 1, e.what()));
    return "Mapa com erro";
  }
  return {};
}

void LevelSelector::Awake() {
  BuildMap();
}

void LevelSelector::BuildMap() {
  std::map<int, float> scores = LoadScores();
  auto* downloader = Data::Levels::LevelsDownloader::Instance();
  std::vector<LevelData> levels;
  if (downloader && downloader->Levels()) levels = downloader->Levels()->levels;
  auto* modal = m_levelModal.Get() ? m_levelModal.Get()->GetComponent<ContractsModal>() : nullptr;
  std::size_t count = std::min(levels.size(), m_pins.size());
  if (levels.size() > m_pins.size())
    Engine::Debug::LogWarning(
        fmt::format("The level map has {} pins for {} levels", m_pins.size(), levels.size()));
  // A completed level is open, and so is the first one not completed; a level
  // that cannot be played passes that on to the next. Scores go by level index,
  // so a skipped level never moves another level's days.
  bool allBeforeDone = true;
  for (std::size_t i = 0; i < count; ++i) {
    Engine::GameObject* pin = m_pins[i].Get();
    if (!pin) continue;
    pin->SetActive(true);
    auto* button = pin->GetComponent<LevelButton>();
    if (!button) continue;
    int index = static_cast<int>(i);
    auto score = scores.find(index);
    bool done = score != scores.end();
    bool open = done || allBeforeDone;
    if (auto* c = button->ScoreTextContainer()) c->SetActive(done);
    if (done)
      if (auto* t = button->ScoreText())
        t->SetText(DaysText(score->second, levels[i].timeBetweenGoalIncrease));
    std::string problem = ProblemOf(index);
    if (!done && problem.empty()) allBeforeDone = false;
    button->SetLook(!problem.empty() ? LevelButton::Look::Broken
                    : done           ? LevelButton::Look::Done
                    : open           ? LevelButton::Look::Open
                                     : LevelButton::Look::Locked,
                    problem);
    // A broken level passed over keeps its stretch of path, but no tap.
    button->SetEnable(open);
    if (!problem.empty())
      if (auto* b = pin->GetComponent<Engine::Button>()) b->SetInteractable(false);
    Engine::Ref<LevelSelector> self = this;
    Engine::Ref<ContractsModal> modalRef = modal;
    LevelData data = levels[i];
    if (auto* b = pin->GetComponent<Engine::Button>())
      b->OnClick().Add(Engine::Callback<void()>::Lambda([self, modalRef, index, data] {
        if (!self) return;
        Engine::Debug::Log("Load game scene");
        Managers::LevelManager::levelIndex = index;
        if (ContractsModal* m = modalRef.Get()) m->SetDebtInfo(data, index + 1);
        if (self->m_levelBtnClicked) self->m_levelBtnClicked->Raise(data);
      }));
  }
  for (std::size_t i = count; i < m_pins.size(); ++i) {
    Engine::GameObject* pin = m_pins[i].Get();
    if (!pin) continue;
    pin->SetActive(false);
    // The path to a pin that is not there goes too.
    if (auto* button = pin->GetComponent<LevelButton>()) button->SetEnable(false);
  }
}

void LevelSelector::RemapReferences(const Engine::CloneMap& map) {
  for (auto& pin : m_pins) pin.Remap(map);
  m_levelModal.Remap(map);
}

// ---- ConfigMenu ----

void ConfigMenu::ToggleMenu() {
  Engine::Image* bg = m_menuBg.Get();
  Engine::Ref<ConfigMenu> self = this;
  auto fill = [this, bg](float to, std::function<void()> done) {
    if (!bg) {
      done();
      return;
    }
    Engine::Tweens::KillTweensOf(bg);
    Engine::Tweens::To([bg] { return bg->FillAmount(); }, [bg](float f) { bg->SetFillAmount(f); },
                       to, m_menuTime)
        .SetEase(Engine::Ease::OutQuint)
        .SetUpdate(true)
        .SetTarget(bg)
        .OnComplete(std::move(done));
  };
  if (menuOpen) {
    if (auto* content = m_menuContent.Get()) content->SetActive(false);
    fill(0, [self] {
      if (self) self->menuOpen = false;
    });
  } else {
    fill(1, [self] {
      if (!self) return;
      if (auto* content = self->m_menuContent.Get()) content->SetActive(true);
      self->menuOpen = true;
    });
  }
}

void ConfigMenu::ToggleMusic() {
  if (auto* s = m_switches.Get()) s->ToggleMusic();
}

void ConfigMenu::ToggleSound() {
  if (auto* s = m_switches.Get()) s->ToggleSound();
}

void ConfigMenu::BackToMenu() {
  Core::SceneLoading::SceneLoader::LoadUsingLoadingScene(m_menuScene);
}

void ConfigMenu::RemapReferences(const Engine::CloneMap& map) {
  m_menuBg.Remap(map);
  m_menuContent.Remap(map);
  m_switches.Remap(map);
}

}  // namespace UI::LevelSelection
