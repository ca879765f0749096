#include "engine/UI/HorizontalScrollSnap.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Log/Debug.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Toggle.h"

namespace Engine {

ScrollRect* HorizontalScrollSnap::Scroll() const {
  return GetComponent<ScrollRect>();
}

int HorizontalScrollSnap::PageCount() const {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return 0;
  int n = 0;
  for (Transform* child : content->Children())
    if (child->gameObject()->ActiveSelf()) ++n;
  return n;
}

float HorizontalScrollSnap::PageWidth() const {
  ScrollRect* scroll = Scroll();
  RectTransform* view = scroll ? scroll->Viewport() : nullptr;
  return view ? view->Size().x : 0;
}

float HorizontalScrollSnap::ContentX() const {
  RectTransform* content = Scroll() ? Scroll()->Content() : nullptr;
  return content ? content->AnchoredPosition().x : 0;
}

void HorizontalScrollSnap::SetContentX(float x) {
  RectTransform* content = Scroll() ? Scroll()->Content() : nullptr;
  if (!content) return;
  Vector2 p = content->AnchoredPosition();
  content->SetAnchoredPosition({x, p.y});
}

void HorizontalScrollSnap::SetPagination(Transform* pagination) {
  m_pagination = pagination;
  ShowPagination();
}

void HorizontalScrollSnap::ShowPagination() {
  Transform* pagination = m_pagination.Get();
  if (!pagination) return;
  int i = 0;
  for (Transform* child : pagination->Children()) {
    if (auto* toggle = child->gameObject()->GetComponent<Toggle>()) {
      if (i == m_page && !toggle->IsOn()) toggle->SetIsOn(true);
      if (i != m_page && toggle->IsOn()) toggle->SetIsOnWithoutNotify(false);
    }
    ++i;
  }
}

void HorizontalScrollSnap::SetPage(int page) {
  if (page == m_page) return;
  m_page = page;
  ShowPagination();
  m_onPageChanged.Invoke(page);
}

void HorizontalScrollSnap::AddChild(GameObject* page) {
  if (!page) throw std::invalid_argument("HorizontalScrollSnap::AddChild: no page given");
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) {
    Debug::LogError("HorizontalScrollSnap on '" + gameObject()->Name() + "' has no content");
    return;
  }
  page->transform()->SetParent(content, false);
  SetLayoutChildren();
}

void HorizontalScrollSnap::GoToScreen(int page) {
  int count = PageCount();
  if (page < 0 || page >= count) {
    Debug::LogWarning("HorizontalScrollSnap: no page " + std::to_string(page) + " (there are " +
                      std::to_string(count) + ")");
    return;
  }
  SetPage(page);
  m_moving = true;
}

void HorizontalScrollSnap::NextScreen() {
  if (m_page + 1 < PageCount()) GoToScreen(m_page + 1);
}

void HorizontalScrollSnap::PreviousScreen() {
  if (m_page > 0) GoToScreen(m_page - 1);
}

void HorizontalScrollSnap::Awake() {
  ScrollRect* scroll = Scroll();
  if (!scroll) {
    Debug::LogError("HorizontalScrollSnap on '" + gameObject()->Name() + "' needs a ScrollRect");
    return;
  }
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
}

void HorizontalScrollSnap::Start() {
  int count = PageCount();
  m_page = count > 0 ? std::clamp(m_startingScreen, 0, count - 1) : 0;
  SetLayoutChildren();
  SetContentX(-m_page * PageWidth());
  ShowPagination();
}

void HorizontalScrollSnap::SetLayoutChildren() {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  float w = PageWidth();
  int i = 0;
  for (Transform* child : content->Children()) {
    auto* page = dynamic_cast<RectTransform*>(child);
    if (!page || !child->gameObject()->ActiveSelf()) continue;
    page->SetAnchors({0, 0}, {0, 1});
    page->SetPivot({0.5f, 0.5f});
    page->SetSizeDelta({w, 0});
    page->SetAnchoredPosition({w * (i + 0.5f), 0});
    ++i;
  }
  // The content spans the pages, from the viewport's left edge.
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({w * i, 0});
  if (!m_moving && !m_dragging) SetContentX(-m_page * w);
}

void HorizontalScrollSnap::LateUpdate() {
  if (!m_moving || m_dragging) return;
  float target = -m_page * PageWidth();
  float x = ContentX();
  float t = std::min(1.0f, Time::UnscaledDeltaTime() * m_transitionSpeed);
  x += (target - x) * t;
  if (std::fabs(target - x) < 0.5f) {
    x = target;
    m_moving = false;
  }
  SetContentX(x);
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& data) {
  m_dragging = true;
  m_moving = false;
  m_dragStartPage = m_page;
  m_dragStartX = data.pressPosition.x;
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& data) {
  m_dragging = false;
  int count = PageCount();
  float w = PageWidth();
  if (count == 0 || w <= 0) return;
  int nearest = static_cast<int>(std::lround(-ContentX() / w));
  float dragged = data.position.x - m_dragStartX;
  if (nearest == m_dragStartPage && std::fabs(dragged) > m_fastSwipeThreshold)
    nearest += dragged < 0 ? 1 : -1;
  GoToScreen(std::clamp(nearest, 0, count - 1));
}

void HorizontalScrollSnap::RemapReferences(const CloneMap& map) {
  m_pagination.Remap(map);
  m_moving = m_dragging = false;
}

}  // namespace Engine
