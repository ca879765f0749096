#include "screenflow/SingletonsSceneManger.h"

#include "engine/Core/SceneManager.h"
#include "engine/Log/Debug.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/GameManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"

namespace Core {

void SingletonsSceneManger::Start() {
  if (m_downloader.OnDownloadsFinished) {
    m_downloader.OnDownloadsFinished->Add(
        Engine::Bind(this, &SingletonsSceneManger::OnDownloadsFinished));
    m_subscribed = true;
  }
  GameManager::GetInstance();
  if (m_downloader.DownloadFiles) m_downloader.DownloadFiles();
  Audio::AudioManager::GetInstance();
  if (m_subscribed && m_downloader.IsFinished && m_downloader.IsFinished()) OnDownloadsFinished();
}

void SingletonsSceneManger::OnDownloadsFinished() {
  auto* profile = SaveSystem::SaveSystemManager::GetInstance();
  bool firstTime = !profile || profile->GetPlayerData().firstTime;
  Engine::Debug::Log(std::string("Start-up finished: ") +
                     (firstTime ? "first run, the terms" : "the main menu"));
  Engine::SceneManager::LoadScene(firstTime ? termsSceneName : menuSceneName);
  if (m_subscribed && m_downloader.OnDownloadsFinished) {
    m_downloader.OnDownloadsFinished->Remove(
        Engine::Bind(this, &SingletonsSceneManger::OnDownloadsFinished));
    m_subscribed = false;
  }
}

void SingletonsSceneManger::OnDestroy() {
  if (m_subscribed && m_downloader.OnDownloadsFinished)
    m_downloader.OnDownloadsFinished->Remove(
        Engine::Bind(this, &SingletonsSceneManger::OnDownloadsFinished));
  m_subscribed = false;
}

}  // namespace Core
