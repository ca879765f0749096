#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Toggle.h"
#include "game/UI/MovingAnimation.h"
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
