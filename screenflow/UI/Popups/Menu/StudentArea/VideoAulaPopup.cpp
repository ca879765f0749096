#include "screenflow/UI/Popups/Menu/StudentArea/VideoAulaPopup.h"

#include <string>

#include "engine/Log/Debug.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/Toggle.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonPage.h"

namespace Core::UI::Popups {

void VideoAulaPopup::Start() {
  if (m_built) return;
  m_built = true;
  Engine::HorizontalScrollSnap* container = m_videoContainer.Get();
  if (!container || !m_videoPrefab) {
    Engine::Debug::LogError("The lessons carousel has no scroll view or page template");
    return;
  }
  Engine::ToggleGroup* group = m_paginationContainer.Get();
  if (group) container->SetPagination(group->transform());
  for (std::size_t i = 0; i < m_videosList.size(); ++i) {
    const VideoInfo& info = m_videosList[i];
    Engine::GameObject* page = Engine::Instantiate(m_videoPrefab);
    page->SetName("Lesson " + std::to_string(i));
    page->transform()->SetLocalScale(m_videoPrefab->transform()->LocalScale());
    container->AddChild(page);
    page->SetActive(true);
    if (auto* parts = page->GetComponent<LessonPage>()) {
      m_pages.emplace_back(parts);
      if (auto* title = parts->title.Get()) title->SetText(info.lesson.title);
      if (auto* text = parts->text.Get()) text->SetText(info.lesson.text);
      bool video = !info.accessLink.empty();
      if (auto* picture = parts->thumbnail.Get()) {
        if (info.thumbnail) picture->SetSprite(info.thumbnail);
        picture->gameObject()->SetActive(video);
      }
      if (auto* view = parts->view.Get()) {
        view->gameObject()->SetActive(!video);
        if (!video) view->Configure(info.lesson);
      }
      if (auto* caption = parts->buttonCaption.Get())
        caption->SetText(video ? kWatchCaption : kPlayAgainCaption);
      if (auto* button = parts->button.Get())
        button->OnClick().Add(Engine::Callback<void()>::Lambda([this, i] { Open(i); }));
    }
    if (!m_pageIndicatorPrefab || !group) continue;
    Engine::GameObject* dot = Engine::Instantiate(m_pageIndicatorPrefab, group->transform());
    dot->transform()->SetLocalScale(m_pageIndicatorPrefab->transform()->LocalScale());
    dot->transform()->SetLocalPosition(m_pageIndicatorPrefab->transform()->LocalPosition());
    dot->SetName(std::to_string(i));
    dot->SetActive(true);
    auto* toggle = dot->GetComponent<Engine::Toggle>();
    if (!toggle) continue;
    toggle->SetGroup(group);
    m_dots.emplace_back(toggle);
    auto* trigger = dot->GetComponent<Engine::EventTrigger>();
    if (!trigger) trigger = dot->AddComponent<Engine::EventTrigger>();
    Engine::Ref<Engine::Toggle> dotToggle(toggle);
    trigger->AddListener(Engine::EventTriggerType::PointerClick,
                         Engine::EventTrigger::Listeners::CallbackType::Lambda(
                             [this, dotToggle](const Engine::PointerEventData&) {
                               Engine::Toggle* t = dotToggle.Get();
                               Engine::HorizontalScrollSnap* view = m_videoContainer.Get();
                               if (!t || !view || !t->IsOn()) return;
                               view->GoToScreen(std::stoi(t->gameObject()->Name()));
                             }));
  }
}

void VideoAulaPopup::OpenInPlay() {
  Engine::HorizontalScrollSnap* container = m_videoContainer.Get();
  if (!container) return;
  int page = container->CurrentPage();
  if (page < 0 || static_cast<std::size_t>(page) >= m_videosList.size()) return;
  Open(static_cast<std::size_t>(page));
}

void VideoAulaPopup::Open(std::size_t index) {
  if (index >= m_videosList.size()) return;
  const VideoInfo& info = m_videosList[index];
  if (!info.accessLink.empty()) {
    if (auto* opener = m_linkOpener.Get()) opener->OpenURL(info.accessLink);
    return;
  }
  if (index < m_pages.size())
    if (LessonPage* page = m_pages[index].Get())
      if (LessonView* view = page->view.Get()) view->Play();
}

}  // namespace Core::UI::Popups
