#include "game/Quiz/StudentQuizButtons.h"

#include <map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "framework/Essentials/Persistence/StoreType.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Persistence/CompletedLevelStore.h"
#include "game/Quiz/PupilSummary.h"
#include "game/Quiz/QuizAnswers.h"
#include "game/Quiz/QuizContent.h"
#include "game/Quiz/QuizScreen.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"

namespace Quiz {

namespace {

using Core::UI::Popups::PopupManager;

std::string ProfileName() {
  auto* profile = Core::SaveSystem::SaveSystemManager::GetInstance();
  return profile ? profile->GetPlayerData().playerName : std::string();
}

}  // namespace

std::vector<std::pair<int, double>> StudentQuizButtons::WonLevels() {
  using Essentials::Persistence::SaveManager;
  std::map<int, double> best;
  auto& manager = SaveManager::Instance();
  // The file, read only: the store in memory is the level selection's, which
  // may hold a win a failed save did not write yet.
  try {
    Essentials::Persistence::JsonEncryption reader;
    reader.SetEncryptionMode(manager.Settings().GetEncryptionMode());
    const std::string key =
        Essentials::Persistence::StoreType::Of<Persistence::CompletedLevelStore>().Key();
    if (auto file = reader.ReadFromDisk(manager.Settings());
        file && file->is_object() && file->contains(key) && (*file)[key].is_object())
      for (const auto& [index, time] : (*file)[key].items())
        if (time.is_number()) best[std::stoi(index) + 1] = time.get<double>();
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("The saved best times cannot be read: ") + e.what());
  }
  if (auto* store = manager.GetDataStore<Persistence::CompletedLevelStore>())
    for (const auto& [index, time] : store->Scores())
      if (index >= 0) best[index + 1] = time;
  return {best.begin(), best.end()};
}

int StudentQuizButtons::LevelCount() {
  auto* downloader = Boot::ContentDownloader();
  const auto* levels = downloader ? downloader->Levels() : nullptr;
  return levels ? static_cast<int>(levels->levels.size()) : 0;
}

std::string StudentQuizButtons::SummaryText(bool withName) {
  std::string problem;
  std::vector<std::string> ids = QuizItemIds(Engine::Resources::ContentRoot(), problem);
  std::vector<std::string> problems;
  if (!problem.empty()) problems.push_back(problem);
  PupilSummary summary =
      DeviceSummary(WonLevels(), LevelCount(), ids, withName ? ProfileName() : "", problems);
  for (const auto& p : problems) Engine::Debug::LogWarning("Summary for the teacher: " + p);
  return summary.Text();
}

void StudentQuizButtons::OnEnable() {
  Engine::Button* button = finalQuizButton.Get();
  if (!button) return;
  int levels = LevelCount();
  int won = static_cast<int>(WonLevels().size());
  button->gameObject()->SetActive(levels > 0 && 2 * won >= levels &&
                                  !QuizScreen::Taken(QuizContent::kAfter));
}

void StudentQuizButtons::OpenFinalQuiz() {
  QuizScreen::Open(QuizContent::kAfter, returnScene);
}

void StudentQuizButtons::SendToTeacher() {
  // The way the game shares: a phone's share sheet where it has one, else the
  // clipboard; the pupil is told what happened.
  auto share = [](bool withName) {
    std::string text = SummaryText(withName);
    Engine::Debug::Log("Sharing the pupil's summary for the teacher");
    // The popup shows the lines a person reads; the code that follows them is
    // too long to read and goes with the shared text.
    std::string readable = text.substr(0, text.rfind("Código para o professor:"));
    Engine::Platform::Current().Share(
        "Resumo para o professor", text, [readable](Engine::ShareOutcome outcome) {
          if (outcome == Engine::ShareOutcome::Shared || outcome == Engine::ShareOutcome::Cancelled)
            return;
          if (auto* manager = PopupManager::GetInstance())
            if (auto* message = manager->ShowPopup<Core::UI::Popups::MessagePopup>())
              message->SetMessage(outcome == Engine::ShareOutcome::Copied
                                      ? kCopiedMessage + readable
                                      : std::string(kNotCopiedMessage));
        });
  };
  std::string name = ProfileName();
  auto* manager = PopupManager::GetInstance();
  auto* question = name.empty() || !manager
                       ? nullptr
                       : manager->ShowPopup<Core::UI::Popups::ConfirmationPopup>();
  if (!question) {
    share(false);
    return;
  }
  question->SetText("Colocar o seu nome (" + name + ") no resumo para o professor?");
  question->SetPositiveCase([share] { share(true); });
  question->SetNegativeCase([share] { share(false); });
}

void StudentQuizButtons::RemapReferences(const Engine::CloneMap& map) {
  finalQuizButton.Remap(map);
}

}  // namespace Quiz
