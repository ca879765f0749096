#pragma once
// Starts the analytics client when the game starts, and keeps it ticking: the
// settings come from the data folder (nothing is sent unless a school names an
// endpoint), the key is the build's. It records that the game started, the
// crash reports of earlier runs, and every error of the engine log.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Log/Debug.h"

class AnalyticsStart : public Engine::Component {
 public:
  // The last created instance (null once it is destroyed).
  static inline Engine::Ref<AnalyticsStart> _Instance;
  static inline std::string ANALYTICS_API_KEY;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void OnLogMessage(const std::string& message, const std::string& stackTrace,
                    Engine::LogType type);
};
