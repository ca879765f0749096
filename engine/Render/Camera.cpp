#include "engine/Render/Camera.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"

namespace Engine {

namespace {
std::vector<Camera*>& List() {
  static std::vector<Camera*> s_list;
  return s_list;
}
}  // namespace

Camera::Camera(const Camera& other)
    : Component(other),
      m_orthographicSize(other.m_orthographicSize),
      m_backgroundColor(other.m_backgroundColor) {}

Camera::~Camera() {
  Unregister();
}

void Camera::OnEnable() {
  if (m_registered) return;
  List().push_back(this);
  m_registered = true;
}

void Camera::OnDisable() {
  Unregister();
}

void Camera::Unregister() {
  if (!m_registered) return;
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_registered = false;
}

const std::vector<Camera*>& Camera::AllCameras() {
  return List();
}

Camera* Camera::Main() {
  for (Camera* c : List()) {
    if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return List().empty() ? nullptr : List().front();
}

int Camera::PixelWidth() const {
  RenderSystem* system = RenderSystem::Current();
  return system ? system->Server().Width() : 0;
}

int Camera::PixelHeight() const {
  RenderSystem* system = RenderSystem::Current();
  return system ? system->Server().Height() : 0;
}

float Camera::Aspect() const {
  int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

CameraView Camera::View() const {
  CameraView view;
  Transform* t = transform();
  view.position = t->Position().XY();
  view.rotation = t->EulerAngles().z;
  view.orthographicSize = m_orthographicSize;
  view.background = m_backgroundColor;
  return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  float w = static_cast<float>(PixelWidth());
  float h = static_cast<float>(PixelHeight());
  Vector2 pixel = View().WorldToPixel(world.XY(), w, h);
  return {pixel.x, h - pixel.y, world.z - transform()->Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float w = static_cast<float>(PixelWidth());
  float h = static_cast<float>(PixelHeight());
  Vector2 world = View().PixelToWorld({screen.x, h - screen.y}, w, h);
  return {world.x, world.y, transform()->Position().z + screen.z};
}

}  // namespace Engine
