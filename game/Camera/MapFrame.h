#pragma once
// Centres the camera on the level's maze once the map is loaded. Maps are
// centred on the grid origin with their rows shifted by one (see the map
// loader), so the centre depends on the map's size.

#include "engine/Core/Component.h"
#include "game/Managers/LevelManager.h"

class MapFrame : public Engine::Component {
  JUROS_COMPONENT(MapFrame)
 public:
  // The world centre of a map of w x h cells on a unit grid at the origin.
  static Engine::Vector2 MapCentre(int w, int h) {
    float left = static_cast<float>(-(w / 2));
    float bottom = static_cast<float>(-1 - h / 2);
    return {left + static_cast<float>(w) / 2.0f, bottom + static_cast<float>(h) / 2.0f};
  }

  Managers::LevelManager* m_levelManager = nullptr;

  void LateUpdate() override {
    if (m_framed || !m_levelManager || !m_levelManager->LevelController()) return;
    auto size = m_levelManager->LevelController()->GetMap().MapSize();
    Engine::Vector2 c = MapCentre(size.x, size.y);
    Engine::Vector3 p = transform()->Position();
    transform()->SetPosition({c.x, c.y, p.z});
    m_framed = true;
  }
  void RemapReferences(const Engine::CloneMap& map) override {
    m_levelManager = map.Remap(m_levelManager);
  }

 private:
  bool m_framed = false;
};
