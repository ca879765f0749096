#pragma once
// Turns a camera with the device's gyroscope so that the view follows the
// device's attitude. On a device without one the camera only gains a parent.

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"

namespace Gameplay::Input {

class GyroControl : public Engine::Component {
  JUROS_COMPONENT(GyroControl)
 public:
  bool GyroEnabled() const { return gyroEnabled; }
  Engine::GameObject* CameraContainer() const { return cameraContainer.Get(); }
  // Developer output of the attitude every frame.
  bool logAttitude = false;

  void Start() override;
  void Update() override;

 private:
  bool gyroEnabled = false;
  Engine::Ref<Engine::GameObject> cameraContainer;
  Engine::Quaternion rot;
};

}  // namespace Gameplay::Input
