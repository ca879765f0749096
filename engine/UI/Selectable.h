#pragma once
// Base of the controls (button, toggle, slider, input field): whether the
// control reacts (its own flag and every canvas group above it), its visual
// state (normal, highlighted under the pointer, pressed, selected, disabled)
// shown as a colour tint on its target graphic, and taking the selection when
// pressed.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/ColorBlock.h"
#include "engine/UI/EventHandlers.h"

namespace Engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on);
  // Its own flag, and no canvas group above it that forbids interaction.
  bool IsInteractable() const;

  // The graphic that shows the state; by default a graphic on the same object.
  Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return m_colors; }
  void SetColors(const ColorBlock& colors);
  Transition GetTransition() const { return m_transition; }
  void SetTransition(Transition transition);

  SelectionState CurrentSelectionState() const;
  bool IsPointerInside() const { return m_pointerInside; }
  bool IsPressed() const { return m_pointerDown && m_pointerInside; }
  // Makes this control the event system's selected object.
  void Select();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  // Shows the current state on the target graphic.
  void UpdateVisuals();

 private:
  bool m_interactable = true;
  Ref<Graphic> m_targetGraphic;
  ColorBlock m_colors;
  Transition m_transition = Transition::ColorTint;
  bool m_pointerDown = false;
  bool m_pointerInside = false;
  bool m_selected = false;
};

}  // namespace Engine
