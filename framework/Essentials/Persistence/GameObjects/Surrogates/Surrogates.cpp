// The framework's three surrogates: placement, sprite look, active flag.

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/EnabledSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/SpriteRendererSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/TransformSurrogate.h"

namespace Essentials::Persistence::GameObjects::Surrogates {

Json TransformSurrogate::Save() {
  const Engine::Vector3 p = transform()->Position();
  const Engine::Quaternion r = transform()->Rotation();
  const Engine::Vector3 s = transform()->LocalScale();
  Json json = Json::object();
  json["position"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
  json["rotation"] = {{"x", r.x}, {"y", r.y}, {"z", r.z}, {"w", r.w}};
  json["scale"] = {{"x", s.x}, {"y", s.y}, {"z", s.z}};
  return json;
}

bool TransformSurrogate::Load(const Json* saveable) {
  // All ten numbers are read before anything changes.
  const Json& p = Object(saveable, "position");
  const Json& r = Object(saveable, "rotation");
  const Json& s = Object(saveable, "scale");
  const Engine::Vector3 position{Number(&p, "x"), Number(&p, "y"), Number(&p, "z")};
  const Engine::Quaternion rotation{Number(&r, "x"), Number(&r, "y"), Number(&r, "z"),
                                    Number(&r, "w")};
  const Engine::Vector3 scale{Number(&s, "x"), Number(&s, "y"), Number(&s, "z")};
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
  transform()->SetLocalScale(scale);
  return true;
}

Engine::SpriteRenderer* SpriteRendererSurrogate::Renderer() {
  m_spriteRenderer = GetComponent<Engine::SpriteRenderer>();
  if (!m_spriteRenderer)
    throw std::logic_error(SurrogateKey() + ": " + gameObject()->Name() +
                           " has no sprite renderer");
  return m_spriteRenderer;
}

Json SpriteRendererSurrogate::Save() {
  Engine::SpriteRenderer* renderer = Renderer();
  const Engine::Color c = renderer->GetColor();
  Json json = Json::object();
  json["flipX"] = renderer->FlipX();
  json["flipY"] = renderer->FlipY();
  json["color"] = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
  return json;
}

bool SpriteRendererSurrogate::Load(const Json* saveable) {
  Engine::SpriteRenderer* renderer = Renderer();
  const bool flipX = Boolean(saveable, "flipX");
  const bool flipY = Boolean(saveable, "flipY");
  const Json& c = Object(saveable, "color");
  const Engine::Color color{Number(&c, "r"), Number(&c, "g"), Number(&c, "b"), Number(&c, "a")};
  renderer->SetFlipX(flipX);
  renderer->SetFlipY(flipY);
  renderer->SetColor(color);
  return true;
}

Json EnabledSurrogate::Save() {
  Json json = Json::object();
  json["activeSelf"] = gameObject()->ActiveSelf();
  return json;
}

bool EnabledSurrogate::Load(const Json* saveable) {
  gameObject()->SetActive(Boolean(saveable, "activeSelf"));
  return true;
}

}  // namespace Essentials::Persistence::GameObjects::Surrogates
