#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Toggle.h"
#include "game/UI/MovingAnimation.h"
#include "game/UI/ScrollHint.h"
#include "game/UI/ToggleSpriteSwap.h"

// ---- looping movement ------------------------------------------------------------

void MovingAnimation::Awake() {
  if (!objectToMove || positions.empty() || !positions[0]) return;
  _sequence = Engine::Tweens::NewSequence();
  _initPos = positions[0]->Position();
  objectToMove->SetPosition(_initPos);
  Engine::Transform* moving = objectToMove;
  auto moveTo = [moving, this](Engine::Vector3 to) {
    return Engine::Tweens::To([moving] { return moving->Position(); },
                              [moving](Engine::Vector3 p) { moving->SetPosition(p); }, to,
                              durationOfMovement)
        .SetTarget(moving);
  };
  for (std::size_t i = 1; i < positions.size(); ++i)
    if (positions[i]) _sequence.Append(moveTo(positions[i]->Position()));
  _sequence.Append(moveTo(_initPos));
  _sequence.SetUpdate(true).SetLoops(-1, Engine::LoopType::Restart);
}

void MovingAnimation::OnDestroy() {
  if (_sequence.IsActive()) _sequence.Kill();
}

void MovingAnimation::RemapReferences(const Engine::CloneMap& map) {
  objectToMove = map.Remap(objectToMove);
  for (auto*& p : positions) p = map.Remap(p);
}

// ---- sprite swap -----------------------------------------------------------------

namespace UI {

void ToggleSpriteSwap::Awake() {
  if (auto* toggle = GetComponent<Engine::Toggle>())
    toggle->OnValueChanged().Add(Engine::Bind(this, &ToggleSpriteSwap::OnValueChanged));
}

void ToggleSpriteSwap::OnDestroy() {
  if (auto* toggle = GetComponent<Engine::Toggle>())
    toggle->OnValueChanged().Remove(Engine::Bind(this, &ToggleSpriteSwap::OnValueChanged));
}

void ToggleSpriteSwap::OnValueChanged(bool on) {
  if (m_target) m_target->SetSprite(on ? m_selected : m_deselected);
}

}  // namespace UI

// ---- scroll hint -----------------------------------------------------------------

namespace UI {

namespace {
void Show(Engine::GameObject* go, bool on) {
  if (go && go->ActiveSelf() != on) go->SetActive(on);
}
}  // namespace

void ScrollHint::LateUpdate() {
  if (!m_scrollRect || !m_scrollRect->Content() || !m_scrollRect->Viewport()) return;
  float window = m_scrollRect->Viewport()->Size().y;
  float list = m_scrollRect->Content()->Size().y;
  m_overflowing = window > 0 && list > window + 0.5f;
  Show(m_bar, m_overflowing);
  if (!m_overflowing) {
    Show(m_fadeBottom, false);
    Show(m_fadeTop, false);
    return;
  }
  // 1 at the top of the list, 0 at its end.
  float place = std::clamp(m_scrollRect->VerticalNormalizedPosition(), 0.0f, 1.0f);
  Show(m_fadeBottom, place > 0.01f);
  Show(m_fadeTop, place < 0.99f);
  float share = window / list;
  if (!m_thumb || (share == m_lastShare && place == m_lastPlace)) return;
  m_lastShare = share;
  m_lastPlace = place;
  float top = 1.0f - (1.0f - share) * (1.0f - place);
  m_thumb->SetAnchors({0, top - share}, {1, top});
  m_thumb->SetOffsetMin({0, 0});
  m_thumb->SetOffsetMax({0, 0});
}

void ScrollHint::RemapReferences(const Engine::CloneMap& map) {
  m_scrollRect = map.Remap(m_scrollRect);
  m_bar = map.Remap(m_bar);
  m_thumb = map.Remap(m_thumb);
  m_fadeBottom = map.Remap(m_fadeBottom);
  m_fadeTop = map.Remap(m_fadeTop);
}

}  // namespace UI
