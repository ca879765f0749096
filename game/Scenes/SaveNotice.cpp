#include "game/Scenes/SaveNotice.h"

#include <cerrno>
#include <exception>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "engine/UI/Image.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Scenes/UIBuilder.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Scenes {

using Essentials::Persistence::SaveManager;

namespace {
// Damaged files already announced in this run (one announcement each, on
// whichever screen comes first).
std::size_t s_damagedAnnounced = 0;
}  // namespace

std::string SaveNotice::Reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "sem espaço no disco";
    case EROFS:
      return "o disco não permite gravar";
    case EACCES:
    case EPERM:
      return "sem permissão para gravar na pasta do jogo";
    case EFBIG:
      return "o arquivo ficou grande demais";
    case EIO:
      return "erro no disco";
    default:
      return "erro ao gravar no disco";
  }
}

std::string SaveNotice::FailureText(int error) {
  return "Não foi possível salvar seu progresso: " + Reason(error) +
         ".\nO que você conquistou vale enquanto o jogo estiver aberto.";
}

void SaveNotice::Start() {
  if (m_panel) m_panel->SetActive(false);
}

namespace {
const Engine::Color kProblem = Engine::Color::FromRGBA8(0x5A, 0x1E, 0x1E, 0xFF);
const Engine::Color kGood = Engine::Color::FromRGBA8(0x1E, 0x4D, 0x35, 0xFF);
}  // namespace

void SaveNotice::Show(const std::string& text, float seconds, bool good) {
  m_hideIn = seconds;
  if (text == m_shown) return;
  m_shown = text;
  if (m_background) m_background->SetColor(good ? kGood : kProblem);
  if (m_text) m_text->SetText(text);
  if (m_panel) m_panel->SetActive(!text.empty());
}

void SaveNotice::Retry() {
  try {
    SaveManager::Instance().Save();
    Engine::Debug::Log("The progress was saved again after a failed save");
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("The progress still cannot be saved: ") + e.what());
  }
}

void SaveNotice::Update() {
  const float dt = Engine::Time::UnscaledDeltaTime();
  if (m_hideIn > 0 && (m_hideIn -= dt) <= 0) Show("", 0);
  const auto* failure = SaveManager::HasInstance() && SaveManager::Instance().SaveFailure()
                            ? &*SaveManager::Instance().SaveFailure()
                            : nullptr;
  if (failure) {
    m_failing = true;
    Show(FailureText(failure->code), 0);
    if ((m_retryIn -= dt) <= 0) {
      m_retryIn = kRetrySeconds;
      Retry();
    }
    return;
  }
  m_retryIn = kRetrySeconds;
  // The profile (the tutorial's progress, the pupil's settings) tries again on its own.
  const auto* profile = Core::SaveSystem::SaveSystemManager::Instance();
  if (profile && profile->SaveFailure()) {
    m_failing = true;
    Show(FailureText(profile->SaveFailure()->code), 0);
    return;
  }
  if (m_failing) {
    m_failing = false;
    Show(kSavedAgainText, kShowSeconds, true);
    return;
  }
  const std::size_t damaged = Engine::SafeFile::BrokenFilesKeptAside().size();
  if (damaged > s_damagedAnnounced) {
    s_damagedAnnounced = damaged;
    Show(kDamagedText, kShowSeconds);
  }
}

void SaveNotice::OnApplicationQuit() {
  if (SaveManager::HasInstance() && SaveManager::Instance().SaveFailure()) Retry();
}

void SaveNotice::RemapReferences(const Engine::CloneMap& map) {
  m_panel = map.Remap(m_panel);
  m_background = map.Remap(m_background);
  m_text = map.Remap(m_text);
}

SaveNotice* BuildSaveNotice() {
  using namespace UIBuilder;
  Engine::RectTransform* canvas = Canvas("Save Notice", 950);
  auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
  Engine::RectTransform* panel = Rect("Notice", canvas, {0.5f, 1}, {0, -16}, {900, 104});
  notice->m_background = AddImage(panel, "UI/panel.svg", kProblem);
  Engine::RectTransform* text = Fill("Text", panel, 14);
  notice->m_text = AddLabel(text, "", 26, Engine::TextAlignment::Center);
  notice->m_text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  notice->m_text->SetWrap(true);
  notice->m_panel = panel->gameObject();
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(panel, ::UI::ScreenShape::CompactPortrait, {{0.5f, 1}, {0, -12}, {470, 150}});
  shapes->Place(panel, ::UI::ScreenShape::CompactLandscape, {{0.5f, 1}, {0, -10}, {800, 110}});
  return notice;
}

}  // namespace Scenes
