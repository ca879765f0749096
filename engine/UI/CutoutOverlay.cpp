#include "engine/UI/CutoutOverlay.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/RenderServer.h"
#include "engine/UI/Unmask.h"

namespace Engine {

void CutoutOverlay::Collect(GameObject* go, std::vector<OverlayHole>& out, bool top) {
  if (!go->ActiveSelf()) return;
  if (!top && go->GetComponent<CutoutOverlay>()) return;  // its holes are its own
  for (auto& c : go->Components())
    if (auto* unmask = dynamic_cast<Unmask*>(c.get()); unmask && unmask->IsActiveAndEnabled())
      out.push_back({unmask->HoleRect(), unmask->Ellipse()});
  for (Transform* child : go->transform()->Children()) Collect(child->gameObject(), out, false);
}

void CutoutOverlay::CollectHoles(std::vector<OverlayHole>& out) {
  out.clear();
  Collect(gameObject(), out, true);
}

void CutoutOverlay::Submit(RenderServer& server, const UIDrawContext& context) {
  Rect r = DrawRect();
  Color color = DrawColor(context.alpha);
  if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
  CollectHoles(m_holes);
  for (OverlayHole& hole : m_holes) hole.rect = context.ToServer(hole.rect);
  UIDrawItem item = UIDrawItem::Overlay(context.ToServer(r), color, m_holes.data(),
                                        static_cast<int>(m_holes.size()), context.order);
  item.clip = context.clip;
  if (context.clip) item.clipRect = context.ToServer(context.clipRect);
  server.Submit(item);
}

bool CutoutOverlay::Raycast(Vector2 screen) {
  if (!Graphic::Raycast(screen)) return false;
  CollectHoles(m_holes);
  for (const OverlayHole& hole : m_holes) {
    const Rect& h = hole.rect;
    if (h.width <= 0 || h.height <= 0) continue;
    if (hole.ellipse) {
      float dx = (screen.x - (h.x + h.width / 2)) / (h.width / 2);
      float dy = (screen.y - (h.y + h.height / 2)) / (h.height / 2);
      if (dx * dx + dy * dy <= 1) return false;
    } else if (screen.x >= h.x && screen.x <= h.XMax() && screen.y >= h.y && screen.y <= h.YMax()) {
      return false;
    }
  }
  return true;
}

}  // namespace Engine
