#pragma once
// Keeps its object upright on the screen however the main camera is turned:
// its world rotation follows the camera's turn about the view axis, so a
// picture with writing on it (a contract's badge and value label, the ball's
// shine) reads as drawn while the maze turns with the phone. Its children,
// placed above it, stay above it on the screen.

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"

class Upright : public Engine::Component {
  JUROS_COMPONENT(Upright)
 public:
  void LateUpdate() override {
    Engine::Camera* camera = Engine::Camera::Main();
    const float turn = camera ? camera->transform()->EulerAngles().z : 0;
    if (turn == m_turn) return;
    m_turn = turn;
    transform()->SetEulerAngles({0, 0, turn});
  }

 private:
  float m_turn = 0;
};
