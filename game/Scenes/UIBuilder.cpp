#include "game/Scenes/UIBuilder.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "game/Scenes/ContentPictures.h"
#include "screenflow/Audio/ButtonSounds.h"

namespace Scenes::UIBuilder {

using Engine::RectTransform;
using Engine::Vector2;

RectTransform* Canvas(const std::string& name, int sortingOrder) {
  RectTransform* rt = RectTransform::Create(name);
  auto* canvas = rt->gameObject()->AddComponent<Engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = rt->gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(1.0f);
  return rt;
}

UI::ShapeLayout* CompactLayout(RectTransform* canvas) {
  Engine::GameObject* go = canvas->gameObject();
  if (auto* scaler = go->GetComponent<Engine::CanvasScaler>())
    scaler->SetCompactLayout(kCompactShortSide, kCompactBelowPoints, kCompactPointsPerUnit,
                             kCompactLongSide);
  if (auto* layout = go->GetComponent<UI::ShapeLayout>()) return layout;
  return go->AddComponent<UI::ShapeLayout>();
}

RectTransform* Rect(const std::string& name, Engine::Transform* parent, Vector2 anchor,
                    Vector2 offset, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(offset);
  rt->SetSizeDelta(size);
  return rt;
}

RectTransform* Fill(const std::string& name, Engine::Transform* parent, float inset) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
  return rt;
}

Engine::Image* AddImage(RectTransform* rect, const std::string& file, Engine::Color color) {
  // Panels keep their rounded corners at any size.
  bool panel = file.rfind("UI/panel", 0) == 0;
  auto* image = rect->gameObject()->AddComponent<Engine::Image>(
      file.empty() ? nullptr : ContentSprite(file, 100.0f, panel ? 36.0f : 0.0f));
  if (panel) image->SetType(Engine::ImageType::Sliced);
  image->SetColor(color);
  return image;
}

Engine::Label* AddLabel(RectTransform* rect, const std::string& text, float size,
                        Engine::TextAlignment align, Engine::Color color) {
  auto* label = rect->gameObject()->AddComponent<Engine::Label>(text);
  label->SetFontSize(size);
  label->SetAlignment(align);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

Engine::Button* AddButton(RectTransform* rect, const std::string& picture,
                          const std::string& caption, const Engine::Callback<void()>& onClick) {
  AddImage(rect, picture);
  auto* button = rect->gameObject()->AddComponent<Engine::Button>();
  rect->gameObject()->AddComponent<Core::Audio::ButtonSound>();  // "Click"
  if (onClick) button->OnClick().Add(onClick);
  if (!caption.empty()) {
    auto* text = Fill("Caption", rect, 6);
    auto* label = AddLabel(text, caption, 24, Engine::TextAlignment::Center,
                           Engine::Color::FromRGBA8(0x1F, 0x2A, 0x44));
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    label->SetBold(true);
  }
  return button;
}

}  // namespace Scenes::UIBuilder
