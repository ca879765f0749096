#pragma once
// Joins the render server to the frame loop: at the frame's render point it takes
// the main camera's view, lets every enabled renderer submit its items and draws
// the frame. Install() adds it to the world's systems and makes it the current
// one (the one cameras ask for the screen size).

#include "engine/Core/World.h"
#include "engine/Render/RenderServer.h"

namespace Engine {

class RenderSystem final : public EngineSystem {
 public:
  // After the other systems' render work by default.
  static constexpr int kDefaultOrder = 1000;

  explicit RenderSystem(RenderServer& server) : m_server(server) {}
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Install(int order = kDefaultOrder);
  void Uninstall();
  static RenderSystem* Current();

  RenderServer& Server() { return m_server; }
  // Frames drawn since installation.
  int FrameCount() const { return m_frames; }

  void Render() override;

 private:
  RenderServer& m_server;
  bool m_installed = false;
  int m_frames = 0;
};

}  // namespace Engine
