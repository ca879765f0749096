/*
 * Puts the camera under a new container at its own position and, when there is a gyroscope, copies
 * the device's attitude into the camera's local rotation each frame.
 */
#include "game/Gameplay/Input/GyroControl.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Log/Debug.h"

namespace Gameplay::Input {

void GyroControl::Start() {
  Engine::GameObject* container = Engine::GameObject::Create("Camera Container");
  container->transform()->SetPosition(transform()->Position());
  transform()->SetParent(container->transform(), true);
  cameraContainer = container;
  if (Engine::Input::GyroscopeAvailable()) {
    Engine::Input::Gyro().SetEnabled(true);
    // The container holds this fixed turn, so Update can overwrite the camera's local rotation
    // without losing it.
    container->transform()->SetEulerAngles({90, 90, 0});
    rot = Engine::Quaternion(0, 0, 1, 0);
    gyroEnabled = true;
  }
  Engine::Debug::Log(fmt::format("Gyro enabled: {}", gyroEnabled ? "True" : "False"));
}

void GyroControl::Update() {
  if (!gyroEnabled) return;
  Engine::Quaternion attitude = Engine::Input::Gyro().Attitude();
  // As the right-hand factor, rot is applied to the camera before the attitude.
  transform()->SetLocalRotation(attitude * rot);
  if (logAttitude)
    Engine::Debug::Log(
        fmt::format("Attitude: ({:.3f}, {:.3f}, {:.3f}, {:.3f}); acceleration: {:.3f}", attitude.x,
                    attitude.y, attitude.z, attitude.w, Engine::Input::Acceleration().Magnitude()));
}

}  // namespace Gameplay::Input
