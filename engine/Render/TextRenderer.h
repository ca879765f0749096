#pragma once
// Rich text drawn in the world at its object's position, for labels that belong
// to the map (a contract's value). The text is laid out in pixels at its font
// size and shown at `UnitsPerPixel` world units per pixel, centred on the pivot.

#include <string>
#include <string_view>

#include "engine/Render/Renderer.h"
#include "engine/Text/TextBlock.h"

namespace Engine {

class TextRenderer : public Renderer {
  JUROS_COMPONENT(TextRenderer)
 public:
  TextRenderer() = default;

  const std::string& Text() const { return m_block.Text(); }
  void SetText(std::string_view text) { m_block.SetText(text); }
  Color GetColor() const { return m_block.GetColor(); }
  void SetColor(Color color) { m_block.SetColor(color); }
  float FontSize() const { return m_block.FontSize(); }
  void SetFontSize(float size) { m_block.SetFontSize(size); }
  float UnitsPerPixel() const { return m_unitsPerPixel; }
  void SetUnitsPerPixel(float upp) { m_unitsPerPixel = upp; }
  // Box width in text pixels for wrapping; 0 keeps every line whole.
  void SetBoxWidth(float pixels) { m_boxWidth = pixels; }
  Vector2 Pivot() const { return m_pivot; }
  void SetPivot(Vector2 pivot) { m_pivot = pivot; }
  TextBlock& Block() { return m_block; }

  void Submit(RenderServer& server) override;

 private:
  TextBlock m_block;
  float m_unitsPerPixel = 0.01f;
  float m_boxWidth = 0;
  Vector2 m_pivot{0.5f, 0.5f};
};

}  // namespace Engine
