#include "screenflow/UI/Popups/Menu/Settings/ProfilePopup.h"

#include <filesystem>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/IO/SafeFile.h"
#include "engine/Log/Debug.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/MessagePopup.h"

namespace Core::UI::Popups {

namespace {
std::string Trimmed(const std::string& text) {
  std::size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

// Renames a file of the data folder aside; true when there is none left there.
bool PutAside(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  try {
    Engine::Debug::Log("Starting over: kept " +
                       Engine::SafeFile::KeepAside(path, "reset").string());
    return true;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Starting over: ") + e.what());
    return false;
  }
}
}  // namespace

void ProfilePopup::OnEnable() {
  auto* profile = SaveSystem::SaveSystemManager::GetInstance();
  if (!profile) return;
  if (auto* f = nameField.Get()) f->SetText(profile->GetPlayerData().playerName);
  if (auto* f = ageField.Get()) f->SetText(profile->GetPlayerData().playerAge);
}

void ProfilePopup::Save() {
  auto* profile = SaveSystem::SaveSystemManager::GetInstance();
  if (!profile) return;
  SaveSystem::PlayerData& data = profile->GetPlayerData();
  if (auto* f = nameField.Get(); f && !Trimmed(f->Text()).empty())
    data.playerName = Trimmed(f->Text());
  if (auto* f = ageField.Get(); f && !f->Text().empty()) data.playerAge = f->Text();
  const bool saved = profile->Save();
  if (auto* message = PopupManager::GetInstance()->ShowPopup<MessagePopup>())
    message->SetMessage(saved ? kSaved : "O perfil não pôde ser salvo neste aparelho.");
  // The menu beneath greets by the new name.
  if (saved)
    for (Engine::Label* label : Engine::World::FindObjectsOfType<Engine::Label>())
      if (label->gameObject()->Name() == "Greeting")
        label->SetText("Olá, " + data.playerName + "!");
}

void ProfilePopup::AskStartOver() {
  ConfirmationPopup* question = PopupManager::GetInstance()->ShowPopup<ConfirmationPopup>();
  if (!question) return;
  question->SetText(kStartOverQuestion);
  Engine::Ref<ProfilePopup> self(this);
  question->SetPositiveCase([self] {
    if (ProfilePopup* popup = self.Get()) popup->StartOver();
  });
}

void ProfilePopup::StartOver() {
  const std::filesystem::path data = Engine::Application::PersistentDataPath();
  auto& saves = Essentials::Persistence::SaveManager::Instance();
  const bool profileAside = PutAside(data.string() + SaveSystem::SaveSystemManager::kFileName);
  const bool saveAside = PutAside(saves.Settings().FilePath());
  // The growth quiz's answers and the pupil's id of the summaries: a new pupil
  // answers anew and is another pupil to the teacher.
  const bool quizAside = PutAside(data / "Quiz" / "answers.json");
  if (!profileAside || !saveAside || !quizAside) {
    // Nothing is thrown away that could not be kept.
    if (auto* message = PopupManager::GetInstance()->ShowPopup<MessagePopup>())
      message->SetMessage(
          "Não foi possível começar de novo: os dados de agora não puderam ser "
          "guardados à parte.");
    return;
  }
  // What the game holds now starts afresh too, so nothing old is written back.
  Essentials::Persistence::Json empty = Essentials::Persistence::Json::object();
  for (const auto& [key, store] : saves.Stores()) store->Deserialize(&empty);
  if (auto* profile = SaveSystem::SaveSystemManager::GetInstance()) {
    SaveSystem::PlayerData fresh;
    fresh._BGMOn = profile->GetPlayerData()._BGMOn;  // the sound stays as the pupil set it
    fresh._SFXOn = profile->GetPlayerData()._SFXOn;
    profile->GetPlayerData() = fresh;
  }
  // The windows over the menu close (this one and the settings beneath it).
  PopupManager* popups = PopupManager::GetInstance();
  for (int k = 0; k < 16 && popups->TopPopup(); ++k) popups->TopPopup()->RequestHide();
  Engine::SceneManager::LoadScene(firstScene);
}

void ProfilePopup::RequestHide() {
  PopupManager::GetInstance()->ClosePopup<ProfilePopup>();
}

void ProfilePopup::RemapReferences(const Engine::CloneMap& map) {
  nameField.Remap(map);
  ageField.Remap(map);
}

}  // namespace Core::UI::Popups
