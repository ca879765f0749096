#pragma once
// The lessons carousel of the student area: one page per entry of
// `m_videosList` (copies of the page template) in a paging scroll view, and
// one dot per page (copies of the dot template) that jumps to its page. A
// video's button opens its link after the pupil confirms; a lesson the game
// plays itself plays again.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/HorizontalScrollSnap.h"
#include "engine/UI/ToggleGroup.h"
#include "screenflow/UI/Popups/Menu/StudentArea/VideoInfo.h"
#include "screenflow/Utility/LinkOpeners/LinkOpener.h"

namespace Core::UI::Popups {

class LessonPage;

class VideoAulaPopup : public Engine::Component {
 public:
  static constexpr const char* kWatchCaption = "Assistir";
  static constexpr const char* kPlayAgainCaption = "Ver de novo";

  Engine::Ref<Utility::LinkOpeners::LinkOpener> m_linkOpener;
  Engine::Ref<Engine::HorizontalScrollSnap> m_videoContainer;
  Engine::Ref<Engine::ToggleGroup> m_paginationContainer;
  Engine::GameObject* m_videoPrefab = nullptr;
  Engine::GameObject* m_pageIndicatorPrefab = nullptr;
  std::vector<VideoInfo> m_videosList;

  void Start() override;
  // Opens (or plays) the lesson of the current page.
  void OpenInPlay();

  const std::vector<Engine::Ref<LessonPage>>& Pages() const { return m_pages; }
  const std::vector<Engine::Ref<Engine::Toggle>>& Dots() const { return m_dots; }

 private:
  void Open(std::size_t index);
  std::vector<Engine::Ref<LessonPage>> m_pages;
  std::vector<Engine::Ref<Engine::Toggle>> m_dots;
  bool m_built = false;
};

}  // namespace Core::UI::Popups
