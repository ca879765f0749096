#pragma once
// The fold-out panel with the debt's terms: initial debt, due day, rate and formula.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/SharedData/Values/Values.h"

namespace UI {

class DebtInfo : public Engine::Component {
  JUROS_COMPONENT(DebtInfo)
 public:
  Engine::Image* m_popupBg = nullptr;
  Engine::GameObject* m_infoContainer = nullptr;
  Engine::Label* m_initialDebt = nullptr;
  Engine::Label* m_feeLimitDate = nullptr;
  Engine::Label* m_feeRate = nullptr;
  Engine::Label* m_feeFormula = nullptr;
  std::shared_ptr<SharedData::Values::FloatValue> m_initialDebtValue;
  std::shared_ptr<SharedData::Values::FloatValue> m_debtRateValue;
  std::shared_ptr<SharedData::Values::IntValue> m_limitDate;
  std::shared_ptr<SharedData::Values::StringValue> m_debtFeeType;
  std::shared_ptr<SharedData::Values::StringValue> m_debtFormulaValue;
  float m_popupTime = 0.5f;

  void TogglePopup();
  bool PopupOpen() const { return popupOpen; }
  void UpdateInitialDebt(float debt);
  void UpdateLimitDate(int val);
  void UpdateDebtRate(float val);
  void UpdateDebtType(std::string val);
  void UpdateDebtFormula(std::string formula);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void RebuildRate();
  void Fill(float to, std::function<void()> done);

  bool popupOpen = false;
  float rate = 0;
  std::string dType;
  Engine::CanvasGroup* popupCanvas = nullptr;
};

}  // namespace UI
