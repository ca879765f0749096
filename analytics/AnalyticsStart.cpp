#include "analytics/AnalyticsStart.h"

#include <vector>

#include "analytics/AnalyticsClient.h"
#include "analytics/AnalyticsKeys.h"
#include "analytics/CrashReporter.h"
#include "engine/Core/Application.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

void AnalyticsStart::Awake() {
  _Instance = this;
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
  Engine::Debug::MessageReceived().Add({this, &AnalyticsStart::OnLogMessage});
}

void AnalyticsStart::Start() {
  ANALYTICS_API_KEY = AnalyticsKeys::ANDROID_API_KEY;
  const std::filesystem::path data = Engine::Application::PersistentDataPath();
  std::vector<std::string> problems;
  auto settings = Analytics::AnalyticsSettings::Load(
      data / Analytics::AnalyticsClient::kFolder / Analytics::AnalyticsSettings::kFileName,
      problems);
  for (const auto& problem : problems) Engine::Debug::LogWarning(problem);
  auto& client = Analytics::AnalyticsClient::Current();
  client.Start(data, std::move(settings), ANALYTICS_API_KEY);
  client.Record("game_started");
  for (const auto& report : Analytics::CrashReporter::TakeNewReports(data)) {
    Engine::Debug::LogWarning(Analytics::CrashReporter::Notice(report));
    client.Record("crash", {{"report", report.filename().string()}});
  }
}

void AnalyticsStart::Update() {
  Analytics::AnalyticsClient::Current().Tick(Engine::Time::UnscaledTime());
}

void AnalyticsStart::OnApplicationQuit() {
  Analytics::AnalyticsClient::Current().Flush();
}

void AnalyticsStart::OnDestroy() {
  Engine::Debug::MessageReceived().Remove({this, &AnalyticsStart::OnLogMessage});
  if (_Instance.Get() == this) {
    _Instance.Reset();
    Analytics::AnalyticsClient::Current().Stop();
  }
}

void AnalyticsStart::OnLogMessage(const std::string& message, const std::string&,
                                  Engine::LogType type) {
  if (type == Engine::LogType::Error || type == Engine::LogType::Exception ||
      type == Engine::LogType::Assert)
    Analytics::AnalyticsClient::Current().RecordError(message);
}
