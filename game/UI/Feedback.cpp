#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Screen.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Player/PlayerAnimation.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Managers/LevelManager.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/UI/FirstTimeCards.h"
#include "game/UI/GoalCard.h"
#include "game/UI/LevelFeedback.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

using Engine::Bind;

namespace UI {

namespace {
// A 0..1 tween of one value on unscaled time: the end of a level pauses the
// game, and a flight or a notice started just before must still finish.
Engine::Tween Progress(Engine::Transform* target, float seconds, std::function<void(float)> set) {
  return Engine::Tweens::To([] { return 0.0f; }, std::move(set), 1.0f, seconds)
      .SetTarget(target)
      .SetUpdate(true);
}

void SetScale(Engine::Transform* t, float s) {
  t->SetLocalScale({s, s, 1});
}
}  // namespace

// ---- pick-ups and hazards ------------------------------------------------------

float LevelFeedback::HitCost(const Gameplay::Player::PlayerController* player) {
  if (!player) return 0;
  float cost = player->respawnTime;
  auto* go = const_cast<Gameplay::Player::PlayerController*>(player)->gameObject();
  if (auto* animation = go->GetComponentInChildren<PlayerAnimation>(true))
    cost += 2 * std::ceil(animation->flashCount) * 2 * animation->flashTime;
  return cost;
}

std::string LevelFeedback::HoleNotice(float seconds) {
  return fmt::format("Buraco! De volta ao início ({} s perdidos)",
                     Engine::Culture::Fixed(seconds, 1));
}

std::string LevelFeedback::SpikesNotice(float seconds) {
  return fmt::format("Espinhos! De volta ao início ({} s perdidos)",
                     Engine::Culture::Fixed(seconds, 1));
}

const std::string& LevelFeedback::NoticeText() const {
  static const std::string none;
  return m_noticeText ? m_noticeText->Text() : none;
}

void LevelFeedback::RemapReferences(const Engine::CloneMap& map) {
  m_canvas = map.Remap(m_canvas);
  for (auto*& label : m_flyingAmounts) label = map.Remap(label);
  for (auto*& rect : m_flyingRects) rect = map.Remap(rect);
  m_collectedTarget = map.Remap(m_collectedTarget);
  m_notice = map.Remap(m_notice);
  m_noticeText = map.Remap(m_noticeText);
}

void LevelFeedback::Start() {
  for (auto* rect : m_flyingRects)
    if (rect) rect->gameObject()->SetActive(false);
  if (m_notice) m_notice->gameObject()->SetActive(false);
}

void LevelFeedback::OnEnable() {
  Gameplay::Contract::ContractCollected.Add(Bind(this, &LevelFeedback::OnContractCollected));
  Gameplay::Hazards::Spikes::PlayerSpiked.Add(Bind(this, &LevelFeedback::OnSpiked));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Add(Bind(this, &LevelFeedback::OnHole));
}

void LevelFeedback::OnDisable() {
  Gameplay::Contract::ContractCollected.Remove(Bind(this, &LevelFeedback::OnContractCollected));
  Gameplay::Hazards::Spikes::PlayerSpiked.Remove(Bind(this, &LevelFeedback::OnSpiked));
  Gameplay::Hazards::Hole::PlayerWalkedOnHole.Remove(Bind(this, &LevelFeedback::OnHole));
}

void LevelFeedback::OnDestroy() {
  for (auto& flight : m_flights)
    if (flight.IsActive()) flight.Kill();
  if (m_noticeShow.IsActive()) m_noticeShow.Kill();
  if (m_pulse.IsActive()) m_pulse.Kill();
}

Engine::Vector2 LevelFeedback::CanvasPointOf(Engine::Vector2 screen) {
  // From the canvas's pivot, which is its centre, where the flying labels are
  // anchored.
  return m_canvas->ScreenToLocalPoint(screen);
}

void LevelFeedback::OnContractCollected(Gameplay::Contract* contract) {
  if (!contract || !contract->Fee() || !m_canvas) return;
  auto slot = static_cast<std::size_t>(m_nextFlight);
  Engine::Label* label = m_flyingAmounts[slot];
  Engine::RectTransform* rect = m_flyingRects[slot];
  Engine::Sequence& flight = m_flights[slot];
  m_nextFlight = (m_nextFlight + 1) % kFlyingAmounts;
  Engine::Camera* camera = Engine::Camera::Main();
  if (!rect || !label || !camera) return;
  if (flight.IsActive()) flight.Complete();
  Engine::Vector3 screen = camera->WorldToScreenPoint(contract->transform()->Position());
  Engine::Vector2 from = CanvasPointOf({screen.x, screen.y});
  Engine::Vector2 to = from;
  if (m_collectedTarget) {
    Engine::Rect r = m_collectedTarget->ScreenRect();
    to = CanvasPointOf({r.x + r.width / 2, r.y + r.height / 2});
  }
  label->SetText("+" + Engine::Culture::Money(contract->Fee()->CurrentFee()));
  rect->gameObject()->SetActive(true);
  rect->SetAnchoredPosition(from);
  SetScale(rect, 1.3f);
  Engine::Ref<LevelFeedback> self = this;
  Engine::RectTransform* target = m_collectedTarget;
  flight = Engine::Tweens::NewSequence();
  // A short hold where the contract was, then the flight, faster at the end.
  flight.Append(Progress(rect, 0.25f, [rect](float t) { SetScale(rect, 1.3f - 0.3f * t); }));
  flight.Append(Progress(rect, kFlightSeconds, [rect, from, to](float t) {
    float e = t * t;
    rect->SetAnchoredPosition(from + (to - from) * e);
    SetScale(rect, 1.0f - 0.35f * e);
  }));
  flight.AppendCallback([self, rect, target] {
    rect->gameObject()->SetActive(false);
    if (!self || !target) return;
    // The total it joined pops.
    if (self->m_pulse.IsActive()) self->m_pulse.Complete();
    self->m_pulse = Engine::Tweens::NewSequence();
    self->m_pulse.Append(
        Progress(target, 0.35f, [target](float t) { SetScale(target, 1.3f - 0.3f * t); }));
    self->m_pulse.SetUpdate(true);
  });
  flight.SetUpdate(true);
}

void LevelFeedback::ShowNotice(const std::string& text) {
  if (!m_notice || !m_noticeText) return;
  m_noticeText->SetText(text);
  m_notice->gameObject()->SetActive(true);
  if (m_noticeShow.IsActive()) m_noticeShow.Kill();
  Engine::RectTransform* notice = m_notice;
  m_noticeShow = Engine::Tweens::NewSequence();
  m_noticeShow.Append(
      Progress(notice, 0.2f, [notice](float t) { SetScale(notice, 0.6f + 0.4f * t); }));
  m_noticeShow.AppendInterval(kNoticeSeconds);
  m_noticeShow.AppendCallback([notice] { notice->gameObject()->SetActive(false); });
  m_noticeShow.SetUpdate(true);
}

void LevelFeedback::OnSpiked(Gameplay::Player::PlayerController* player) {
  float cost = HitCost(player);
  ++m_hazardHits;
  m_timeLost += cost;
  ShowNotice(SpikesNotice(cost));
}

void LevelFeedback::OnHole(Gameplay::Player::PlayerController* player) {
  float cost = HitCost(player);
  ++m_hazardHits;
  m_timeLost += cost;
  ShowNotice(HoleNotice(cost));
}

// ---- goal card -------------------------------------------------------------------

GoalCard::Lines GoalCard::LinesFor(float initial, bool compound, float rate, int dueDay,
                                   int lastDay) {
  Lines lines;
  lines.debt = "<b>Dívida: " + Engine::Culture::Money(initial) + "</b>";
  lines.rule = fmt::format("Juros {} de {} ao dia", compound ? "compostos" : "simples",
                           Engine::Culture::Percent(rate));
  lines.due = fmt::format("Vencimento: dia {}; depois, cresce todo dia", dueDay);
  lines.lastDay = fmt::format("Último dia: dia {}", lastDay);
  return lines;
}

void GoalCard::RemapReferences(const Engine::CloneMap& map) {
  m_levelManager = map.Remap(m_levelManager);
  m_card = map.Remap(m_card);
  m_area = map.Remap(m_area);
  m_band = map.Remap(m_band);
  m_debtLine = map.Remap(m_debtLine);
  m_ruleLine = map.Remap(m_ruleLine);
  m_dueLine = map.Remap(m_dueLine);
  m_lastDayLine = map.Remap(m_lastDayLine);
  for (auto& font : m_fonts) font.first = map.Remap(font.first);
}

bool GoalCard::Fill() {
  auto* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
  if (!level || !(level->TickValue() > 0)) return false;
  const auto& goal = level->MoneyGoalData();
  Lines lines =
      LinesFor(goal.initialValue, goal.type == Data::FeeType::Compound, goal.interestRate,
               Engine::Mathf::TruncToInt32(level->TimeToIncrease() / level->TickValue()),
               Engine::Mathf::TruncToInt32(std::ceil(level->LimitTime() / level->TickValue())));
  if (m_debtLine) m_debtLine->SetText(lines.debt);
  if (m_ruleLine) m_ruleLine->SetText(lines.rule);
  if (m_dueLine) m_dueLine->SetText(lines.due);
  if (m_lastDayLine) m_lastDayLine->SetText(lines.lastDay);
  return true;
}

void GoalCard::Dismiss() {
  m_dismissed = true;
  if (m_card && m_card->ActiveSelf()) m_card->SetActive(false);
}

void GoalCard::Place() {
  auto* card = m_card ? Engine::RectTransform::Of(m_card->transform()) : nullptr;
  if (!card || !m_area) return;
  float band = m_band ? m_band->Size().y : 0;
  m_area->SetOffsetMax({0, -band});
  // Upright on a phone the lines wrap: narrower and taller.
  float width = m_area->Size().x;
  card->SetSizeDelta({std::min(620.0f, width - 24), width < 560 ? 330.0f : 250.0f});
  // Away from the ball, which must show where it starts: in the larger part
  // of the maze beside it, smaller when that part is too short.
  bool top = true;
  float scale = 1;
  Engine::GameObject* ball = m_levelManager ? m_levelManager->PlayerObject() : nullptr;
  Engine::Camera* camera = Engine::Camera::Main();
  if (ball && camera) {
    Engine::Vector3 world = ball->transform()->Position();
    Engine::Vector3 at = camera->WorldToScreenPoint(world);
    // (The camera may be turned: the distance, not the x.)
    float radius =
        (camera->WorldToScreenPoint(world + Engine::Vector3(0.6f, 0, 0)) - at).XY().Magnitude();
    Engine::Rect area = m_area->ScreenRect();
    float above = area.y + area.height - (at.y + radius), below = at.y - radius - area.y;
    top = above >= below;
    float s0 = card->LocalScale().y;
    float height = card->ScreenRect().height / (s0 > 0 ? s0 : 1);
    if (height > 0) scale = std::clamp((std::max(above, below) - 12) / height, 0.5f, 1.0f);
  }
  Engine::Vector2 anchor{0.5f, top ? 1.0f : 0.0f};
  card->SetAnchors(anchor, anchor);
  card->SetPivot(anchor);
  card->SetAnchoredPosition({0, top ? -6.0f : 6.0f});
  card->SetLocalScale({scale, scale, 1});
  // A label draws at its canvas's size whatever its parents' scale: its font
  // shrinks with the card, or it would wrap in the smaller box.
  if (m_fonts.empty())
    for (Engine::Label* label : m_card->GetComponentsInChildren<Engine::Label>(true))
      m_fonts.emplace_back(label, label->FontSize());
  for (auto& [label, size] : m_fonts)
    if (label) label->SetFontSize(size * scale);
}

void GoalCard::Update() {
  if (m_dismissed) return;
  if (!m_filled) m_filled = Fill();
  bool ended = m_levelManager && m_levelManager->LevelEnded();
  if (ended) return Dismiss();
  bool show = m_filled && Engine::Time::TimeScale() > 0;
  if (m_card && m_card->ActiveSelf() != show) m_card->SetActive(show);
  if (!show) {
    m_haveBaseline = false;
    return;
  }
  Place();
  // The first tilt (from how the device is held now), tap or key press.
  Engine::Vector3 a = Engine::Input::Acceleration();
  Engine::Vector2 tilt{a.x, a.y};
  if (!m_haveBaseline) {
    m_baseline = tilt;
    m_haveBaseline = true;
    m_shownAt = Engine::Time::UnscaledTime();
  }
  // The tap or key that closed what stood before it (a tutorial step, a
  // first-time card) does not close it too.
  if (Engine::Time::UnscaledTime() - m_shownAt < kSettleSeconds) return;
  bool acted = (tilt - m_baseline).Magnitude() > kTiltToDismiss;
  for (const auto& p : Engine::Input::PointerEvents())
    if (p.kind == Engine::PointerInput::Kind::Down) acted = true;
  for (const auto& k : Engine::Input::KeyboardEvents())
    if (k.kind == Engine::KeyboardInput::Kind::KeyDown) acted = true;
  if (acted) Dismiss();
}

// ---- first-time cards -------------------------------------------------------------

const FirstTimeCards::Card& FirstTimeCards::CardFor(Kind kind) {
  static const Card cards[] = {
      {Kind::Spikes, "Espinhos",
       "As armadilhas de espinhos saem e voltam para dentro sem parar. Pouco antes de sair, "
       "elas piscam em vermelho. Se a bola tocar nos espinhos, volta ao início e você perde "
       "quase um dia. Dá para passar quando eles estão dentro, ou dar a volta."},
      {Kind::Doors, "Portas",
       "As portas abrem e fecham sozinhas. Fechadas, são uma parede; abertas, um atalho. "
       "Espere que abram ou vá pelo outro caminho: sempre existe um."},
      {Kind::CompoundDebt, "Dívida com juros compostos",
       "Agora a dívida cresce com juros compostos: a cada dia, os juros são calculados sobre o "
       "valor do dia anterior, que já tem juros. O aumento fica maior a cada dia: "
       "M = C*(1 + i)<sup>t</sup>. Acompanhe o aumento ao lado da dívida."},
  };
  return cards[static_cast<int>(kind)];
}

bool& FirstTimeCards::Shown(Core::SaveSystem::PlayerData& data, Kind kind) {
  switch (kind) {
    case Kind::Spikes:
      return data.spikesCardShown;
    case Kind::Doors:
      return data.doorsCardShown;
    case Kind::CompoundDebt:
      break;
  }
  return data.compoundDebtCardShown;
}

void FirstTimeCards::RemapReferences(const Engine::CloneMap& map) {
  m_levelManager = map.Remap(m_levelManager);
  m_panel = map.Remap(m_panel);
  m_title = map.Remap(m_title);
  m_text = map.Remap(m_text);
}

void FirstTimeCards::Update() {
  if (!m_checked) {
    auto* level = m_levelManager ? m_levelManager->LevelController() : nullptr;
    if (!level) return;
    m_checked = true;
    if (!TutorialManager::tutorialsEnabled) return;
    auto* profiles = Core::SaveSystem::SaveSystemManager::GetInstance();
    if (!profiles) return;
    Core::SaveSystem::PlayerData& data = profiles->GetPlayerData();
    const auto& map = level->GetMap();
    if (!map.SpikesData().empty() && !Shown(data, Kind::Spikes)) m_queue.push_back(Kind::Spikes);
    if (!map.WallsData().empty() && !Shown(data, Kind::Doors)) m_queue.push_back(Kind::Doors);
    if (level->MoneyGoalData().type == Data::FeeType::Compound && !Shown(data, Kind::CompoundDebt))
      m_queue.push_back(Kind::CompoundDebt);
  }
  if (m_showing) {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Return) ||
        Engine::Input::GetKeyDown(Engine::KeyCode::KeypadEnter))
      Close();
    return;
  }
  // After the level's tutorial step, if one is showing (it pauses the level).
  if (m_queue.empty() || Engine::Time::TimeScale() == 0) return;
  if (m_levelManager && m_levelManager->LevelEnded()) return;
  ShowFront();
}

void FirstTimeCards::ShowFront() {
  const Card& card = CardFor(m_queue.front());
  if (m_title) m_title->SetText(std::string("<b>") + card.title + "</b>");
  if (m_text) m_text->SetText(card.text);
  if (m_panel) m_panel->SetActive(true);
  m_showing = true;
  Engine::Time::SetTimeScale(0);
}

void FirstTimeCards::Close() {
  if (!m_showing) return;
  m_showing = false;
  if (m_panel) m_panel->SetActive(false);
  if (auto* profiles = Core::SaveSystem::SaveSystemManager::GetInstance()) {
    Shown(profiles->GetPlayerData(), m_queue.front()) = true;
    profiles->Save();
  }
  m_queue.erase(m_queue.begin());
  if (!m_queue.empty()) {
    ShowFront();
    return;
  }
  Engine::Time::SetTimeScale(1);
}

}  // namespace UI
