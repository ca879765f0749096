#pragma once
// A door with a gate bar: closed (solid) and open (passable) in turn, on its
// own timing. It never harms the player.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Data/Timer.h"

namespace Gameplay::Hazards {

class Wall : public Engine::Component {
  JUROS_COMPONENT(Wall)
 public:
  void SetData(float activeDuration, float deactivatedDuration) {
    m_activeDuration = activeDuration;
    m_timeBetweenSpawns = deactivatedDuration;
  }
  void OpenWall();
  void CloseWall();
  bool IsActive() const { return m_isActive; }

  float m_timeBetweenSpawns = 0;
  float m_activeDuration = 1;
  Engine::Collider2D* m_collider2D = nullptr;
  Engine::SpriteRenderer* m_renderer = nullptr;
  std::shared_ptr<Engine::Sprite> m_openSprite;
  std::shared_ptr<Engine::Sprite> m_closedSprite;
  Engine::SpriteRenderer* m_cancela = nullptr;

  void RemapReferences(const Engine::CloneMap& map) override;
  // A door copied from its template starts its cycle here, closed.
  void Awake() override;
  void Update() override;

 private:
  void TurnBar(float degrees);
  Data::Timer m_timer;
  bool m_isActive = false;
};

}  // namespace Gameplay::Hazards
