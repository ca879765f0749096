/*
 * Keeps one program-wide list of renderers, which OnEnable joins and OnDisable or the destructor
 * leaves, with m_registered guarding against joining or leaving twice.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> s_list;
  return s_list;
}
}  // namespace

// A copy is drawn only once it is enabled itself.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_sortingLayer(other.m_sortingLayer),
      m_sortingOrder(other.m_sortingOrder) {}

Renderer::~Renderer() {
  Unregister();
}

void Renderer::OnEnable() {
  if (m_registered) return;
  List().push_back(this);
  m_registered = true;
}

void Renderer::OnDisable() {
  Unregister();
}

void Renderer::Unregister() {
  if (!m_registered) return;
  auto& list = List();
  // The survivors close up without changing places, so the list stays in enabling order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_registered = false;
}

const std::vector<Renderer*>& Renderer::Enabled() {
  return List();
}

}  // namespace Engine
