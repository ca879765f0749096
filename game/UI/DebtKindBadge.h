#pragma once
// The debt's kind beside the debt on the display: the same "S" (simple) or "C"
// (compound) badge as the contracts, from the kind label the level publishes.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "game/SharedData/Values/Values.h"

namespace UI {

class DebtKindBadge : public Engine::Component {
  JUROS_COMPONENT(DebtKindBadge)
 public:
  std::shared_ptr<SharedData::Values::StringValue> m_debtFeeType;
  Engine::Image* m_badge = nullptr;
  std::shared_ptr<Engine::Sprite> m_simple;
  std::shared_ptr<Engine::Sprite> m_compound;

  // Whether a kind label ("<b>(composto)</b>", "<b>(simples)</b>") names compound interest.
  static bool IsCompound(const std::string& label);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void UpdateDebtType(std::string label);
};

}  // namespace UI
