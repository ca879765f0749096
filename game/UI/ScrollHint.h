#pragma once
// Shows that a scroll view holds more than its window: a scroll bar whose thumb
// gives the window's share and place in the list, and fading edges over the
// rows cut off above and below. All of it is hidden while everything fits.

#include "engine/Core/Component.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

namespace UI {

class ScrollHint : public Engine::Component {
  JUROS_COMPONENT(ScrollHint)
 public:
  Engine::ScrollRect* m_scrollRect = nullptr;
  Engine::GameObject* m_bar = nullptr;         // the track, parent of the thumb
  Engine::RectTransform* m_thumb = nullptr;    // stretched across the track
  Engine::GameObject* m_fadeBottom = nullptr;  // rows hidden below
  Engine::GameObject* m_fadeTop = nullptr;     // rows hidden above

  // Whether the list is taller than its window (as of the last frame).
  bool Overflowing() const { return m_overflowing; }

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool m_overflowing = false;
  float m_lastShare = -1, m_lastPlace = -1;
};

}  // namespace UI
