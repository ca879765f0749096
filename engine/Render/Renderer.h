#pragma once
// Base of the components that draw: while enabled (and active) a renderer is in
// the list the render system walks every frame, and hands its draw items to the
// server. Derived classes (sprite renderer, tile map renderer, UI canvases)
// implement Submit. Derived classes that override OnEnable or OnDisable must call
// the base versions.

#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

class RenderServer;

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);
  ~Renderer() override;

  int SortingLayer() const { return m_sortingLayer; }
  void SetSortingLayer(int layer) { m_sortingLayer = layer; }
  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  // Adds this frame's draw items.
  virtual void Submit(RenderServer& server) = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled renderer, in the order they were enabled.
  static const std::vector<Renderer*>& Enabled();

 private:
  void Unregister();

  int m_sortingLayer = 0;
  int m_sortingOrder = 0;
  bool m_registered = false;
};

}  // namespace Engine
