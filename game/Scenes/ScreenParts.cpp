#include "game/Scenes/ScreenParts.h"

#include "engine/Core/GameObject.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/FlowScenes.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/AudioSwitches.h"
#include "game/UI/HiddenUnderPopups.h"
#include "screenflow/Audio/ButtonSounds.h"
#include "screenflow/MenuManager.h"

namespace Scenes::ScreenParts {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using namespace UIBuilder;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Color kPaper = Color::FromRGBA8(0xFF, 0xFF, 0xFF);
const Color kGold = Color::FromRGBA8(0xF2, 0xB6, 0x32);
const Color kBackground = Color::FromRGBA8(0x23, 0x2B, 0x3F);

RectTransform* Screen(const std::string& name, int sortingOrder) {
  RectTransform* canvas = Canvas(name, sortingOrder);
  AddImage(Fill("Background", canvas), "", kBackground);
  // A lighter band behind the title.
  AddImage(Rect("Band", canvas, {0.5f, 1}, {0, 0}, {4000, 8}), "", kGold);
  return canvas;
}

Engine::Label* Title(RectTransform* canvas, const std::string& text, float heightShare,
                     float size) {
  auto* title = AddLabel(Rect("Title", canvas, {0.5f, heightShare}, {0, 0}, {1100, size * 1.4f}),
                         text, size, TextAlignment::Center, kPaper);
  title->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  title->SetBold(true);
  return title;
}

Engine::Image* ProgressBar(RectTransform* canvas, const std::string& caption) {
  AddLabel(Rect("Caption", canvas, {0.5f, 0.5f}, {0, -10}, {800, 50}), caption, 30,
           TextAlignment::Center, kPaper);
  RectTransform* bar = Rect("Bar", canvas, {0.5f, 0.5f}, {0, -70}, {640, 40});
  AddImage(bar, "UI/days_bar_back.svg");
  Engine::Image* fill = AddImage(Fill("Fill", bar, 4), "UI/days_bar_fill.svg");
  fill->SetType(Engine::ImageType::Filled);
  fill->SetFillMethod(Engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  AddImage(Fill("Frame", bar), "UI/days_bar_frame.svg");
  return fill;
}

Engine::Toggle* CheckBox(RectTransform* parent, Vector2 anchor, Vector2 offset,
                         const std::string& text, const Engine::Callback<void()>& onChange) {
  auto* rt = Rect("Accept", parent, anchor, offset, {880, 64});
  AddImage(rt, "", Color(1, 1, 1, 0));  // the whole row takes the tap
  auto* box = Rect("Box", rt, {0, 0.5f}, {0, 0}, {56, 56});
  AddImage(box, "UI/checkbox_off.svg");
  Engine::Image* check = AddImage(Fill("Check", box), "UI/checkbox_on.svg");
  check->SetRaycastTarget(false);
  auto* label = AddLabel(Rect("Text", rt, {0, 0.5f}, {72, 0}, {800, 56}), text, 24,
                         TextAlignment::Left, kPaper);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  auto* toggle = rt->gameObject()->AddComponent<Engine::Toggle>();
  toggle->SetGraphic(check);
  toggle->SetIsOnWithoutNotify(false);
  rt->gameObject()->AddComponent<Core::Audio::ButtonSound>();
  Engine::Callback<void()> change = onChange;
  toggle->OnValueChanged().Add(Engine::Callback<void(bool)>::Lambda([change](bool) { change(); }));
  return toggle;
}

Engine::InputField* TextField(RectTransform* parent, Vector2 anchor, Vector2 offset,
                              const std::string& placeholder, int limit,
                              const Engine::Callback<void(const std::string&)>& onChange) {
  auto* rt = Rect(placeholder, parent, anchor, offset, {520, 80});
  AddImage(rt, "UI/panel.svg");
  auto* textRect = Fill("Text", rt, 18);
  auto* text = AddLabel(textRect, "", 32, TextAlignment::Left, kInk);
  text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  text->SetRichText(false);
  // One line: a long name (or one with emoji) is drawn smaller to fit.
  text->SetWrap(false);
  text->SetShrinkToFit(16);
  auto* hint = AddLabel(Fill("Placeholder", rt, 18), placeholder, 32, TextAlignment::Left,
                        Color::FromRGBA8(0x8A, 0x96, 0x9E));
  hint->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  auto* field = rt->gameObject()->AddComponent<Engine::InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetCharacterLimit(limit);
  field->OnValueChanged().Add(onChange);
  return field;
}

Engine::Button* IconButton(RectTransform* parent, const std::string& name,
                           const std::string& picture, Vector2 anchor, Vector2 offset, float size,
                           const Engine::Callback<void()>& onClick) {
  auto* rt = Rect(name, parent, anchor, offset, {size, size});
  return AddButton(rt, picture, "", onClick);
}

RectTransform* HandleLine(RectTransform* track) {
  auto* line = RectTransform::Create("Handle Area", track);
  line->SetAnchors({0, 0.5f}, {1, 0.5f});
  line->SetSizeDelta({0, 0});
  line->SetAnchoredPosition({0, 0});
  return line;
}

std::string NameCount(const std::string& text) {
  std::size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return std::to_string(chars) + "/" + std::to_string(kNameLimit);
}

Engine::Label* NameCounter(Engine::InputField* field, RectTransform* rect) {
  Engine::Label* label = AddLabel(rect, NameCount(field->Text()), 20, TextAlignment::Right,
                                  Color::FromRGBA8(0x6A, 0x76, 0x80));
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  Engine::Ref<Engine::Label> ref = label;
  field->OnValueChanged().Add(
      Engine::Callback<void(const std::string&)>::Lambda([ref](const std::string& text) {
        if (Engine::Label* l = ref.Get()) l->SetText(NameCount(text));
      }));
  return label;
}

void KeepDigits(Engine::InputField* field) {
  Engine::Ref<Engine::InputField> ref = field;
  field->OnValueChanged().Add(
      Engine::Callback<void(const std::string&)>::Lambda([ref](const std::string& text) {
        std::string digits;
        for (char c : text)
          if (c >= '0' && c <= '9') digits += c;
        if (digits != text)
          if (Engine::InputField* f = ref.Get()) f->SetText(digits);
      }));
}

UI::AudioSwitches* AudioSwitchRow(RectTransform* parent, Vector2 offset) {
  auto* row = Rect("Switches", parent, {0.5f, 1}, offset, {260, 170});
  auto* switches = row->gameObject()->AddComponent<UI::AudioSwitches>();
  switches->BGMSprites = {ContentSprite("UI/button_music_on.svg"),
                          ContentSprite("UI/button_music_off.svg")};
  switches->SFXSprites = {ContentSprite("UI/button_sound_on.svg"),
                          ContentSprite("UI/button_sound_off.svg")};
  switches->BGMBtn = IconButton(row, "Música", "UI/button_music_on.svg", {0, 1}, {20, 0}, 96,
                                Engine::Bind(switches, &UI::AudioSwitches::ToggleMusic));
  switches->SFXButton = IconButton(row, "Sons", "UI/button_sound_on.svg", {1, 1}, {-20, 0}, 96,
                                   Engine::Bind(switches, &UI::AudioSwitches::ToggleSound));
  switches->musicCaption = AddLabel(Rect("Music Caption", row, {0, 0}, {-10, 20}, {150, 50}),
                                    "Música ligada", 18, TextAlignment::Center, kInk);
  switches->soundCaption = AddLabel(Rect("Sound Caption", row, {1, 0}, {10, 20}, {150, 50}),
                                    "Sons ligados", 18, TextAlignment::Center, kInk);
  return switches;
}

SidePanel BuildSidePanel(RectTransform* canvas, Core::MenuManager* menu) {
  SidePanel side;
  auto* panel = Rect("Side Panel", canvas, {1, 0.5f}, {0, 0}, {340, 720});
  panel->SetAnchors({1, 0}, {1, 1});
  panel->SetSizeDelta({340, 0});
  side.background = AddImage(panel, "UI/panel.svg");
  side.background->SetType(Engine::ImageType::Filled);
  side.background->SetFillMethod(Engine::FillMethod::Horizontal);
  side.background->SetFillOrigin(1);  // from the right
  side.background->SetFillAmount(0);
  // While the panel is open the screen beside it dims and takes no taps.
  auto* outside = RectTransform::Create("Outside", panel);
  outside->SetAnchors({0, 0}, {0, 1});
  outside->SetOffsetMin({-4000, -4000});
  outside->SetOffsetMax({0, 4000});
  AddImage(outside, "", Color(0, 0, 0, 0.35f));
  side.area = Fill("Content", panel, 24);
  AddLabel(Rect("Heading", side.area, {0.5f, 1}, {0, 0}, {280, 50}), "<b>Opções</b>", 30,
           TextAlignment::Center, kInk);
  AudioSwitchRow(side.area, {0, -60});
  side.area->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
  menu->menuPanel = side.background;
  // The menu button, shown while the panel is closed; a close button inside.
  Engine::GameObject* area = side.area->gameObject();
  Engine::Button* open = IconButton(canvas, "Menu", "UI/button_menu.svg", {1, 1}, {-16, -16}, 88,
                                    Engine::Callback<void()>::Lambda([menu, area] {
                                      if (!Core::MenuManager::IsOpen(area)) menu->ToggleMenu(area);
                                    }));
  menu->m_sidebarBorder = open->gameObject();
  IconButton(side.area, "Fechar", "UI/button_close.svg", {0.5f, 0}, {0, 10}, 80,
             Engine::Callback<void()>::Lambda([menu, area] { menu->ToggleMenu(area); }));
  // Both step back while a popup or the credits cover the menu: the popups'
  // close buttons take the corner of the menu button, and the popups the side
  // panel opens lie over it.
  for (Engine::GameObject* part : {open->gameObject(), panel->gameObject()})
    part->AddComponent<UI::HiddenUnderPopups>()->m_coveringScene = kCreditsScene;
  return side;
}

}  // namespace Scenes::ScreenParts
