#include "engine/Render/RenderSystem.h"

#include "engine/Log/Debug.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"

namespace Engine {

namespace {
RenderSystem* s_current = nullptr;
}

RenderSystem::~RenderSystem() {
  Uninstall();
}

void RenderSystem::Install(int order) {
  World::AddSystem(this, order);
  m_installed = true;
  m_frames = 0;
  s_current = this;
}

void RenderSystem::Uninstall() {
  if (!m_installed) return;
  World::RemoveSystem(this);
  m_installed = false;
  if (s_current == this) s_current = nullptr;
}

RenderSystem* RenderSystem::Current() {
  return s_current;
}

void RenderSystem::Render() {
  if (Camera* camera = Camera::Main()) m_server.SetCamera(camera->View());
  // A renderer may not change the list while submitting, but one that throws
  // must not stop the frame.
  for (Renderer* renderer : Renderer::Enabled()) {
    try {
      renderer->Submit(m_server);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  m_server.Render();
  ++m_frames;
}

}  // namespace Engine
