#pragma once
// Settings every collider has, whatever its shape. A trigger reports bodies
// entering and leaving it and stops nothing. The friction default is the usual
// 2D physics material's (0.4, no bounce).

namespace Engine {

struct ColliderDef2D {
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;  // used only by bodies whose mass comes from their colliders
  void* userData = nullptr;
};

}  // namespace Engine
