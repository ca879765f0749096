#pragma once
// Tells the pupil what happened to the saved progress, over whatever screen is
// showing: a save that failed (and why, in a few words), a damaged save or
// profile that was kept aside at start, and that the progress was saved again.
// While a save has failed the notice tries again every few seconds and when
// the game quits; what was won stays in memory meanwhile (the save manager no
// longer reads the older file over it), so the first save that succeeds
// writes it. Self-contained: a screen adds it with BuildSaveNotice.

#include <string>

#include "engine/Core/Component.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"

namespace Scenes {

class SaveNotice : public Engine::Component {
  JUROS_COMPONENT(SaveNotice)
 public:
  static constexpr float kRetrySeconds = 5;
  static constexpr float kShowSeconds = 6;

  Engine::GameObject* m_panel = nullptr;
  Engine::Image* m_background = nullptr;  // red for a problem, green for good news
  Engine::Label* m_text = nullptr;

  // The pupil's reason for a failed write, from the system's error number.
  static std::string Reason(int error);
  // The message for a save that failed with `error`.
  static std::string FailureText(int error);
  static constexpr const char* kDamagedText =
      "Seu progresso estava danificado; uma cópia foi guardada.";
  static constexpr const char* kSavedAgainText = "Seu progresso foi salvo.";

  const std::string& Shown() const { return m_shown; }

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Show(const std::string& text, float seconds, bool good = false);
  void Retry();

  std::string m_shown;
  float m_hideIn = 0;  // seconds; 0 shows until changed
  float m_retryIn = kRetrySeconds;
  bool m_failing = false;
};

// The notice's own canvas, above every screen's, hidden until it has news.
SaveNotice* BuildSaveNotice();

}  // namespace Scenes
