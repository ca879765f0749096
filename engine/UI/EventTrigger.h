#pragma once
// Listener lists for the pointer events of its object: code adds a callback for
// a pointer click, down, up, enter, exit, drag or scroll and it runs when the
// event reaches the object. Like any drag handler, a trigger takes the drags
// that start on its object.

#include <array>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/UI/EventHandlers.h"

namespace Engine {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Count
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
  JUROS_COMPONENT(EventTrigger)
 public:
  using Listeners = CallbackList<void(const PointerEventData&)>;

  // The listeners for one kind of event.
  Listeners& Entry(EventTriggerType type);
  void AddListener(EventTriggerType type, const Listeners::CallbackType& callback) {
    Entry(type).Add(callback);
  }

  void OnPointerEnter(PointerEventData& d) override { Raise(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Raise(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
  void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }
  void OnScroll(PointerEventData& d) override { Raise(EventTriggerType::Scroll, d); }

 private:
  void Raise(EventTriggerType type, const PointerEventData& data);

  std::array<Listeners, static_cast<std::size_t>(EventTriggerType::Count)> m_entries;
};

}  // namespace Engine
