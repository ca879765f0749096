#pragma once
// The first time a level has spike traps, doors or a compound debt, a card in
// the tutorial's style explains it before play: the level pauses until the
// pupil closes it ("Entendi", Enter or Esc), and the profile remembers it so
// that it is shown once. Like the tutorial, it is left out when tutorials are
// switched off (the bot plays without them).

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/Label.h"

namespace Managers {
class LevelManager;
}
namespace Core::SaveSystem {
struct PlayerData;
}

namespace UI {

class FirstTimeCards : public Engine::Component {
  JUROS_COMPONENT(FirstTimeCards)
 public:
  enum class Kind { Spikes, Doors, CompoundDebt };
  struct Card {
    Kind kind;
    const char* title;
    const char* text;
  };
  static const Card& CardFor(Kind kind);
  // The profile's flag of a card.
  static bool& Shown(Core::SaveSystem::PlayerData& data, Kind kind);

  Managers::LevelManager* m_levelManager = nullptr;
  Engine::GameObject* m_panel = nullptr;
  Engine::Label* m_title = nullptr;
  Engine::Label* m_text = nullptr;

  // The card showing now, if any.
  bool Showing() const { return m_showing; }
  Kind ShowingKind() const { return m_queue.empty() ? Kind::Spikes : m_queue.front(); }
  // Closes the card showing: marks it shown, saves the profile, shows the next
  // one or lets the level go on.
  void Close();

  void RemapReferences(const Engine::CloneMap& map) override;
  void Update() override;

 private:
  void ShowFront();
  bool m_checked = false;
  bool m_showing = false;
  std::vector<Kind> m_queue;
};

}  // namespace UI
