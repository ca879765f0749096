#pragma once
// A horizontal scroll view that shows one page at a time. It sits on the object
// of a ScrollRect; the pages are the content's children, each laid out as wide
// and high as the viewport, side by side. After a drag the view glides to the
// nearest page, or to the next page in the drag's direction when the drag was
// longer than the fast-swipe threshold but did not reach half a page. The
// current page is the one shown (or glided to); GoToScreen, NextScreen and
// PreviousScreen glide there. Toggles under the pagination object, one per
// page in order, show the current page.

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/ILayoutController.h"

namespace Engine {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

class HorizontalScrollSnap : public Component,
                             public IBeginDragHandler,
                             public IEndDragHandler,
                             public ILayoutGroupController {
  JUROS_COMPONENT(HorizontalScrollSnap)
 public:
  int CurrentPage() const { return m_page; }
  int PageCount() const;
  // Makes `page` the last page (it becomes a child of the content).
  void AddChild(GameObject* page);
  // Glides to `page`; a page outside 0..PageCount-1 is refused with a warning.
  void GoToScreen(int page);
  void NextScreen();
  void PreviousScreen();
  // True while gliding to a page.
  bool Moving() const { return m_moving; }

  int StartingScreen() const { return m_startingScreen; }
  void SetStartingScreen(int page) { m_startingScreen = page; }
  // Share of the remaining distance covered per second of real time (scaled by
  // the frame time), so the glide slows as it arrives.
  float TransitionSpeed() const { return m_transitionSpeed; }
  void SetTransitionSpeed(float speed) { m_transitionSpeed = speed; }
  // Screen pixels of drag that flip the page even short of half a page.
  float FastSwipeThreshold() const { return m_fastSwipeThreshold; }
  void SetFastSwipeThreshold(float pixels) { m_fastSwipeThreshold = pixels; }
  Transform* Pagination() const { return m_pagination.Get(); }
  void SetPagination(Transform* pagination);
  CallbackList<void(int)>& OnSelectionPageChanged() { return m_onPageChanged; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void SetLayoutChildren() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  ScrollRect* Scroll() const;
  float PageWidth() const;
  float ContentX() const;
  void SetContentX(float x);
  void SetPage(int page);
  void ShowPagination();

  int m_page = 0;
  int m_startingScreen = 0;
  float m_transitionSpeed = 7.5f;
  float m_fastSwipeThreshold = 100;
  bool m_moving = false;
  bool m_dragging = false;
  int m_dragStartPage = 0;
  float m_dragStartX = 0;
  Ref<Transform> m_pagination;
  CallbackList<void(int)> m_onPageChanged;
};

}  // namespace Engine
