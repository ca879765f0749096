#pragma once
// The start-up scene's manager: before its first frame it waits for the level
// downloader's finished event, starts the downloads and creates the game audio
// (the music starts; the player profile loads with it). When the level list
// and maps are in it loads the terms screen on the first run and the main menu
// otherwise.
//
// The downloader belongs to the game; the scene hands its start and its
// finished event over as `m_downloader`.

#include <functional>
#include <string>

#include "engine/Core/Callback.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"

namespace Core {

class SingletonsSceneManger : public Engine::Component {
  JUROS_COMPONENT(SingletonsSceneManger)
 public:
  struct Downloader {
    std::function<void()> DownloadFiles;
    Engine::CallbackList<void()>* OnDownloadsFinished = nullptr;
    // The event was raised already (the start-up may have waited before this scene ran).
    std::function<bool()> IsFinished;
  };

  std::string termsSceneName = "TermsAndPrivacy";
  std::string loginSceneName = "Login";
  std::string menuSceneName = "MainMenu";
  std::string singletonsSceneName = "Singletons";
  Downloader m_downloader;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnDownloadsFinished();
  bool m_subscribed = false;
};

}  // namespace Core
