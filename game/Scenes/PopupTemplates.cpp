#include "game/Scenes/PopupTemplates.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventTrigger.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/HorizontalScrollSnap.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "game/Quiz/StudentQuizButtons.h"
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/FlowScenes.h"
#include "game/Scenes/ScreenParts.h"
#include "game/Scenes/UIBuilder.h"
#include "game/UI/ScrollHint.h"
#include "screenflow/Audio/ButtonSounds.h"
#include "screenflow/UI/Popups/BrightnessPopup.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/MarlunePopup.h"
#include "screenflow/UI/Popups/Menu/OruPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/MoreGamesPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/ProfilePopup.h"
#include "screenflow/UI/Popups/Menu/Settings/SettingsPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/SettingsWindow.h"
#include "screenflow/UI/Popups/Menu/SharePopUp.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonPage.h"
#include "screenflow/UI/Popups/Menu/StudentArea/LessonView.h"
#include "screenflow/UI/Popups/Menu/StudentArea/StudentPopup.h"
#include "screenflow/UI/Popups/Menu/StudentArea/VideoAulaPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/AboutTheRedPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccItemPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/Bncc/BnccPopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/TeacherGuidePopup.h"
#include "screenflow/UI/Popups/Menu/TeacherArea/TeacherPopup.h"
#include "screenflow/UI/Popups/MessagePopup.h"
#include "screenflow/UI/Popups/PausePopup.h"
#include "screenflow/Utility/ClearPlaceholder.h"
#include "screenflow/Utility/LinkOpeners/LinkOpener.h"

namespace Scenes {
namespace {

using namespace Core::UI::Popups;
using Engine::Callback;
using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using namespace UIBuilder;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Color kMuted = Color::FromRGBA8(0x4A, 0x55, 0x6B);
const Color kBackdrop = Color(0.06f, 0.09f, 0.14f, 0.62f);
const Color kCard = Color::FromRGBA8(0xF4, 0xF7, 0xFB);

// On a phone the popups take their own places, sideways (kWide, at least 853 x
// 480 units) and upright (kTall, at least 480 x 853): set while they are built.
using ::UI::Placement;
using ::UI::ScreenShape;
constexpr ScreenShape kWide = ScreenShape::CompactLandscape;
constexpr ScreenShape kTall = ScreenShape::CompactPortrait;
::UI::ShapeLayout* s_shapes = nullptr;
// A finger's button height in units on the smallest phone (48 points).
constexpr float kFingerHeight = 66;

RectTransform* RectOf(Engine::Component* component) {
  return dynamic_cast<RectTransform*>(component->transform());
}
void Sideways(RectTransform* rect, const Placement& placement) {
  if (s_shapes) s_shapes->Place(rect, kWide, placement);
}
void Upright(RectTransform* rect, const Placement& placement) {
  if (s_shapes) s_shapes->Place(rect, kTall, placement);
}
void UprightFont(Engine::Label* label, float size) {
  if (s_shapes) s_shapes->SetFontSize(label, kTall, size);
}
void CompactFont(Engine::Label* label, float size) {
  if (!s_shapes) return;
  s_shapes->SetFontSize(label, kWide, size);
  s_shapes->SetFontSize(label, kTall, size);
}

// A full-screen layer that catches every press behind the popup, holding the
// popup's window in its middle.
template <class P>
P* PopupRoot(RectTransform* canvas, const std::string& name, Vector2 size, RectTransform*& window) {
  auto* root = Fill(name, canvas);
  AddImage(root, "", kBackdrop);  // raycast target: the screen behind is not pressed
  P* popup = root->gameObject()->AddComponent<P>();
  // While it is open, the keyboard's focus stays in the popup, and Escape (the
  // phone's back key) closes it as its close button does.
  auto* scope = root->gameObject()->AddComponent<Engine::FocusScope>();
  if constexpr (std::is_same_v<P, ConfirmationPopup>)
    scope->OnBack().Add(Engine::Bind(popup, &ConfirmationPopup::OnNo));
  else if constexpr (std::is_same_v<P, MessagePopup>)
    scope->OnBack().Add(Engine::Bind(popup, &MessagePopup::OnOk));
  else
    scope->OnBack().Add(Engine::Bind(popup, &P::RequestHide));
  window = Rect("Window", root, {0.5f, 0.5f}, {0, 0}, size);
  AddImage(window, "UI/panel.svg");
  root->gameObject()->SetActive(false);
  return popup;
}

Engine::Label* Title(RectTransform* window, const std::string& text, float width) {
  auto* label = AddLabel(Rect("Title", window, {0.5f, 1}, {0, -26}, {width, 50}),
                         "<b>" + text + "</b>", 34, TextAlignment::Center, kInk);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  return label;
}

Engine::Label* Body(RectTransform* rect, const std::string& text, float size = 23,
                    TextAlignment align = TextAlignment::Left) {
  auto* label = AddLabel(rect, text, size, align, kInk);
  label->SetWrap(true);
  return label;
}

void CloseButton(RectTransform* window, const Callback<void()>& onClick) {
  auto* close = Rect("Close", window, {1, 1}, {-10, -10}, {58, 58});
  AddButton(close, "UI/button_close.svg", "", onClick);
  // A popup opens with its close button focused, unless it names another.
  if (auto* scope = window->Parent()->gameObject()->GetComponent<Engine::FocusScope>())
    scope->SetFirstFocus(close->gameObject());
  if (s_shapes) s_shapes->PlaceCompact(close, {{1, 1}, {-8, -8}, {68, 68}});
}

Engine::Button* Wide(RectTransform* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                     Vector2 size, const std::string& caption, const Callback<void()>& onClick,
                     bool alt = false) {
  auto* rect = Rect(name, parent, anchor, offset, size);
  // A finger's height on a phone, wherever the popup puts it.
  if (s_shapes && size.y < kFingerHeight)
    s_shapes->PlaceCompact(rect, {anchor, offset, {size.x, kFingerHeight}});
  return AddButton(rect, alt ? "UI/button_wide_alt.svg" : "UI/button_wide.svg", caption, onClick);
}

// Link buttons stacked from `top` down, each opening its link through `open`;
// on a phone a finger's height apart, `tallWidth` wide upright.
template <class F>
void LinkButtons(RectTransform* window, const std::vector<PopupLink>& links, float top, F open,
                 float tallWidth = 400) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    std::string url = links[i].url;
    const float n = static_cast<float>(links.size() - 1 - i);
    float y = top + 70.0f * n;
    Engine::Button* button =
        Wide(window, "Link " + std::to_string(i), {0.5f, 0}, {0, y}, {420, 62}, links[i].label,
             Callback<void()>::Lambda([open, url] { open(url); }));
    // A long name ("Base Nacional Comum Curricular") on one line of the button.
    if (links[i].label.size() > 24)
      if (auto* caption = button->gameObject()->GetComponentInChildren<Engine::Label>(true))
        caption->SetFontSize(19);
    const float compactY = top + (kFingerHeight + 8) * n;
    Sideways(RectOf(button), {{0.5f, 0}, {0, compactY}, {420, kFingerHeight}});
    Upright(RectOf(button), {{0.5f, 0}, {0, compactY}, {tallWidth, kFingerHeight}});
  }
}

// The height of the links' stack on a phone, from the popup's foot.
float CompactLinksHeight(std::size_t links, float top) {
  return links == 0 ? top : top + (kFingerHeight + 8) * static_cast<float>(links);
}

// A text that scrolls inside `area` (the wheel, a drag) when it is longer
// than the area; a bar at its edge and fading ends say when there is more.
Engine::Label* ScrollingText(RectTransform* card, float size) {
  auto* view = Fill("View", card, 22);
  view->SetOffsetMax({-34, -22});  // clear of the scroll bar
  view->gameObject()->AddComponent<Engine::RectMask2D>();
  AddImage(view, "", Color(1, 1, 1, 0));
  auto* text = RectTransform::Create("Description", view);
  text->SetAnchors({0, 1}, {1, 1});
  text->SetPivot({0.5f, 1});
  text->SetSizeDelta({0, 0});
  text->SetAnchoredPosition({0, 0});
  Engine::Label* description = Body(text, "", size);
  text->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
      Engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetViewport(view);
  scroll->SetContent(text);
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  auto* hint = card->gameObject()->AddComponent<::UI::ScrollHint>();
  hint->m_scrollRect = scroll;
  auto stretch = [](RectTransform* rt, Vector2 min, Vector2 max, Vector2 pivot, Vector2 size) {
    rt->SetAnchors(min, max);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
  };
  auto* fadeBottom = RectTransform::Create("Fade Bottom", view);
  stretch(fadeBottom, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40});
  AddImage(fadeBottom, "UI/fade_bottom.svg")->SetRaycastTarget(false);
  auto* fadeTop = RectTransform::Create("Fade Top", view);
  stretch(fadeTop, {0, 1}, {1, 1}, {0.5f, 1}, {0, 28});
  AddImage(fadeTop, "UI/fade_top.svg")->SetRaycastTarget(false);
  auto* track = RectTransform::Create("Scroll Bar", card);
  stretch(track, {1, 0}, {1, 1}, {1, 0.5f}, {8, -44});
  track->SetAnchoredPosition({-7, 0});
  AddImage(track, "", Color::FromRGBA8(0x1F, 0x2A, 0x44, 0x30))->SetRaycastTarget(false);
  auto* thumb = Fill("Thumb", track);
  AddImage(thumb, "", Color::FromRGBA8(0x2F, 0x48, 0x58, 0xE0))->SetRaycastTarget(false);
  hint->m_bar = track->gameObject();
  hint->m_thumb = thumb;
  hint->m_fadeBottom = fadeBottom->gameObject();
  hint->m_fadeTop = fadeTop->gameObject();
  for (RectTransform* part : {track, fadeBottom, fadeTop}) part->gameObject()->SetActive(false);
  return description;
}

void BuildConfirmation(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<ConfirmationPopup>(canvas, "Confirmation Popup", {640, 330}, window);
  AddImage(Rect("Icon", window, {0.5f, 1}, {0, -20}, {64, 64}), "UI/button_info.svg");
  auto* text = Body(Rect("Description", window, {0.5f, 1}, {0, -98}, {560, 120}), "", 25,
                    TextAlignment::Center);
  popup->descriptionText = text;
  auto* yes = Wide(window, "Yes", {0.5f, 0}, {-135, 26}, {240, 66}, "Sim",
                   Engine::Bind(popup, &ConfirmationPopup::OnYes));
  auto* no = Wide(window, "No", {0.5f, 0}, {135, 26}, {240, 66}, "Não",
                  Engine::Bind(popup, &ConfirmationPopup::OnNo), true);
  // Enter says no: nothing happens that the pupil did not choose.
  window->Parent()->gameObject()->GetComponent<Engine::FocusScope>()->SetFirstFocus(
      no->gameObject());
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 360}});
  Upright(RectOf(text), {{0.5f, 1}, {0, -98}, {420, 140}});
  Upright(RectOf(yes), {{0.5f, 0}, {-108, 26}, {200, 66}});
  Upright(RectOf(no), {{0.5f, 0}, {108, 26}, {200, 66}});
}

void BuildMessage(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<MessagePopup>(canvas, "Message Popup", {700, 380}, window);
  popup->messageTxt =
      Body(Rect("Message", window, {0.5f, 1}, {0, -34}, {620, 230}), "", 24, TextAlignment::Center);
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 420}});
  Upright(RectOf(popup->messageTxt.Get()), {{0.5f, 1}, {0, -34}, {420, 270}});
  auto* ok = Wide(window, "Ok", {0.5f, 0}, {0, 26}, {240, 66}, "OK",
                  Engine::Bind(popup, &MessagePopup::OnOk));
  window->Parent()->gameObject()->GetComponent<Engine::FocusScope>()->SetFirstFocus(
      ok->gameObject());
}

void BuildPause(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<PausePopup>(canvas, "Pause Popup", {520, 360}, window);
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 360}});
  Upright(RectOf(Title(window, "Jogo pausado", 460)), {{0.5f, 1}, {0, -26}, {420, 50}});
  Wide(window, "Continue", {0.5f, 1}, {0, -120}, {320, 66}, "Continuar",
       Engine::Bind(popup, &PausePopup::RequestHide));
  Wide(window, "Menu", {0.5f, 1}, {0, -206}, {320, 66}, "Voltar ao menu",
       Engine::Bind(popup, &PausePopup::BackToMenu), true);
}

void BuildBrightness(RectTransform* canvas) {
  RectTransform* window = nullptr;
  // As large as the settings it opens from, so that its close button hides theirs.
  auto* popup = PopupRoot<BrightnessPopup>(canvas, "Brightness Popup", {660, 400}, window);
  auto* title = RectOf(Title(window, "Brilho da tela", 560));
  CloseButton(window, Engine::Bind(popup, &BrightnessPopup::RequestHide));
  // The two suns stand clear of the track's ends, where the handle goes.
  auto* dim = Rect("Dim", window, {0.5f, 1}, {-272, -140}, {44, 44});
  AddImage(dim, "UI/button_brightness.svg", Color(1, 1, 1, 0.55f));
  auto* bright = Rect("Bright", window, {0.5f, 1}, {282, -130}, {64, 64});
  AddImage(bright, "UI/button_brightness.svg");
  auto* track = Rect("Slider", window, {0.5f, 1}, {0, -148}, {420, 28});
  AddImage(track, "UI/days_bar_back.svg");
  auto* fillArea = Fill("Fill Area", track, 4);
  auto* fill = Fill("Fill", fillArea);
  AddImage(fill, "UI/days_bar_fill.svg");
  auto* handle = Rect("Handle", ScreenParts::HandleLine(track), {0, 0.5f}, {0, 0}, {44, 44});
  handle->SetPivot({0.5f, 0.5f});
  AddImage(handle, "UI/page_dot_on.svg");
  auto* slider = track->gameObject()->AddComponent<Engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetValueWithoutNotify(1);
  slider->OnValueChanged().Add(Engine::Bind(popup, &BrightnessPopup::ChangeBrightness));
  popup->_brightness = slider;
  auto* hint = Rect("Hint", window, {0.5f, 0}, {0, 96}, {540, 60});
  Body(hint, "Arraste para deixar a tela mais clara ou mais escura.", 20, TextAlignment::Center)
      ->SetColor(kMuted);
  Wide(window, "Ok", {0.5f, 0}, {0, 22}, {220, 62}, "OK",
       Engine::Bind(popup, &BrightnessPopup::RequestHide));
  // On a phone the slider is a finger's height, its handle too.
  if (s_shapes) {
    s_shapes->PlaceCompact(track, {{0.5f, 1}, {0, -136}, {340, kFingerHeight}});
    // Centred on the value, as the slider places it (a pivot at its left edge
    // put the handle past the track's end at full brightness).
    s_shapes->PlaceCompact(handle,
                           ::UI::Placement::Stretch({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                    {kFingerHeight, kFingerHeight}));
  }
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 500}});
  Upright(title, {{0.5f, 1}, {0, -26}, {400, 50}});
  Upright(dim, {{0.5f, 1}, {-196, -148}, {40, 40}});
  Upright(bright, {{0.5f, 1}, {196, -140}, {56, 56}});
  Upright(track, {{0.5f, 1}, {0, -136}, {200, kFingerHeight}});
  Upright(hint, {{0.5f, 0}, {0, 100}, {420, 70}});
}

// Icon button with its caption underneath (the caption names the button).
Engine::Button* IconButton(RectTransform* parent, const std::string& name, float x,
                           const std::string& picture, const std::string& caption,
                           const Callback<void()>& onClick) {
  auto* cell = Rect(name, parent, {0.5f, 1}, {x, -104}, {150, 150});
  auto* rect = Rect("Button", cell, {0.5f, 1}, {0, 0}, {104, 104});
  auto* button = AddButton(rect, picture, "", onClick);
  AddLabel(Rect("Caption", rect, {0.5f, 0}, {0, -46}, {150, 40}), caption, 22,
           TextAlignment::Center, kInk);
  return button;
}

void BuildSettings(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<SettingsWindow>(canvas, "Settings Popup", {660, 400}, window);
  auto* title = RectOf(Title(window, "Configurações", 560));
  CloseButton(window, Engine::Bind(popup, &SettingsWindow::RequestHide));
  auto* settings = window->gameObject()->AddComponent<SettingsPopup>();
  settings->BGMSprites = {ContentSprite("UI/button_music_on.svg"),
                          ContentSprite("UI/button_music_off.svg")};
  settings->SFXSprites = {ContentSprite("UI/button_sound_on.svg"),
                          ContentSprite("UI/button_sound_off.svg")};
  settings->BGMBtn = IconButton(window, "Music", -190, "UI/button_music_on.svg", "Música",
                                Engine::Bind(settings, &SettingsPopup::ToggleMusic));
  settings->SFXButton = IconButton(window, "Sound", 0, "UI/button_sound_on.svg", "Sons",
                                   Engine::Bind(settings, &SettingsPopup::ToggleSound));
  auto* brightness = IconButton(window, "Brightness", 190, "UI/button_brightness.svg", "Brilho",
                                Engine::Bind(settings, &SettingsPopup::OpenBrightness));
  auto* credits = Wide(window, "Credits", {0.5f, 0}, {-210, 40}, {200, 68}, "Créditos",
                       Engine::Bind(settings, &SettingsPopup::ShowCredits), true);
  auto* profile = Wide(window, "Profile", {0.5f, 0}, {0, 40}, {200, 68}, "Perfil",
                       Engine::Bind(settings, &SettingsPopup::OpenProfile), true);
  auto* more = Wide(window, "More Games", {0.5f, 0}, {210, 40}, {200, 68}, "Mais jogos",
                    Engine::Bind(settings, &SettingsPopup::OpenMoreGames));
  // The more-games page only leads somewhere when its links are set.
  const bool moreGames = !PopupsContent::Shipped().moreGames.links.empty();
  if (!moreGames) {
    more->gameObject()->SetActive(false);
    RectOf(credits)->SetAnchoredPosition({-110, 40});
    RectOf(profile)->SetAnchoredPosition({110, 40});
  }
  // Upright on a phone: narrower, the three switches closer together.
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 420}});
  Upright(title, {{0.5f, 1}, {0, -26}, {380, 50}});
  const float xs[] = {-146, 0, 146};
  Engine::Button* cells[] = {settings->BGMBtn.Get(), settings->SFXButton.Get(), brightness};
  for (int i = 0; i < 3; ++i)
    Upright(dynamic_cast<RectTransform*>(cells[i]->transform()->Parent()),
            {{0.5f, 1}, {xs[i], -104}, {140, 150}});
  // Upright the three buttons in two rows, the profile's alone below.
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 500}});
  Upright(RectOf(credits), {{0.5f, 0}, {moreGames ? -108.0f : 0.0f, 116}, {200, 68}});
  Upright(RectOf(more), {{0.5f, 0}, {108, 116}, {200, 68}});
  Upright(RectOf(profile), {{0.5f, 0}, {0, 36}, {200, 68}});
}

void BuildProfile(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<ProfilePopup>(canvas, "Profile Popup", {700, 470}, window);
  auto* title = RectOf(Title(window, "Perfil", 560));
  CloseButton(window, Engine::Bind(popup, &ProfilePopup::RequestHide));
  auto* nameCaption = Rect("Name Caption", window, {0.5f, 1}, {0, -88}, {520, 32});
  AddLabel(nameCaption, "Nome", 22, TextAlignment::Left, kMuted);
  const auto typed = Callback<void(const std::string&)>::Lambda([](const std::string&) {});
  Engine::InputField* name = ScreenParts::TextField(window, {0.5f, 1}, {0, -122}, "Nome...",
                                                    ScreenParts::kNameLimit, typed);
  auto* count = Rect("Name Count", window, {0.5f, 1}, {201, -142}, {90, 40});
  ScreenParts::NameCounter(name, count);
  for (std::size_t i = 0; i < RectOf(name)->ChildCount(); ++i)
    if (RectOf(name)->GetChild(i)->gameObject()->Name() == "Text")
      dynamic_cast<RectTransform*>(RectOf(name)->GetChild(i))->SetOffsetMax({-110, -18});
  auto* ageCaption = Rect("Age Caption", window, {0.5f, 1}, {0, -214}, {520, 32});
  AddLabel(ageCaption, "Idade", 22, TextAlignment::Left, kMuted);
  Engine::InputField* age =
      ScreenParts::TextField(window, {0.5f, 1}, {0, -248}, "Idade...", 3, typed);
  ScreenParts::KeepDigits(age);
  popup->nameField = name;
  popup->ageField = age;
  auto* again = Wide(window, "Start Over", {0.5f, 0}, {-150, 30}, {280, 68}, "Começar de novo",
                     Engine::Bind(popup, &ProfilePopup::AskStartOver), true);
  auto* save = Wide(window, "Save", {0.5f, 0}, {150, 30}, {280, 68}, "Salvar",
                    Engine::Bind(popup, &ProfilePopup::Save));
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {700, 470}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 560}});
  Upright(title, {{0.5f, 1}, {0, -26}, {340, 50}});
  Upright(nameCaption, {{0.5f, 1}, {0, -88}, {420, 32}});
  Upright(RectOf(name), {{0.5f, 1}, {0, -122}, {420, 80}});
  Upright(count, {{0.5f, 1}, {151, -142}, {90, 40}});
  Upright(ageCaption, {{0.5f, 1}, {0, -214}, {420, 32}});
  Upright(RectOf(age), {{0.5f, 1}, {0, -248}, {420, 80}});
  Upright(RectOf(again), {{0.5f, 0}, {0, 110}, {360, kFingerHeight}});
  Upright(RectOf(save), {{0.5f, 0}, {0, 30}, {360, kFingerHeight}});
}

void BuildMoreGames(RectTransform* canvas, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<MoreGamesPopup>(canvas, "More Games Popup", {760, 520}, window);
  auto* title = RectOf(Title(window, page.title, 660));
  auto* text = Rect("Text", window, {0.5f, 1}, {0, -92}, {680, 160});
  Body(text, page.text);
  auto* opener = window->gameObject()->AddComponent<Core::Utility::LinkOpeners::LinkOpener>();
  Engine::Ref<Core::Utility::LinkOpeners::LinkOpener> ref(opener);
  LinkButtons(window, page.links, 116, [ref](const std::string& url) {
    if (auto* o = ref.Get()) o->OpenURL(url);
  });
  auto* back = Wide(window, "Back", {0.5f, 0}, {0, 30}, {260, 64}, "Voltar",
                    Engine::Bind(popup, &MoreGamesPopup::OpenSettings), true);
  const float links = CompactLinksHeight(page.links.size(), 116);
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {760, 470}});
  Sideways(RectOf(back), {{0.5f, 0}, {0, 26}, {260, kFingerHeight}});
  Sideways(text, {{0.5f, 1}, {0, -82}, {680, 470 - 82 - links - 10}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 760}});
  Upright(title, {{0.5f, 1}, {0, -26}, {380, 50}});
  Upright(RectOf(back), {{0.5f, 0}, {0, 26}, {260, kFingerHeight}});
  Upright(text, {{0.5f, 1}, {0, -92}, {420, 760 - 92 - links - 10}});
}

template <class P>
void BuildInfo(RectTransform* canvas, const std::string& name, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<P>(canvas, name, {800, 560}, window);
  auto* title = RectOf(Title(window, page.title, 680));
  CloseButton(window, Engine::Bind(popup, &P::RequestHide));
  float linksHeight = 70.0f * static_cast<float>(page.links.size());
  auto* text = Rect("Text", window, {0.5f, 1}, {0, -92}, {700, 440 - linksHeight});
  Body(text, page.text);
  const float links = CompactLinksHeight(page.links.size(), 30);
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {800, 470}});
  Sideways(title, {{0.5f, 1}, {0, -20}, {640, 50}});
  Sideways(text, {{0.5f, 1}, {0, -76}, {700, 470 - 76 - links - 8}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 780}});
  Upright(title, {{0.5f, 1}, {0, -26}, {340, 50}});
  Upright(text, {{0.5f, 1}, {0, -92}, {420, 780 - 92 - links - 8}});
  Engine::Ref<P> ref(popup);
  LinkButtons(window, page.links, 30, [ref](const std::string& url) {
    if (P* p = ref.Get()) p->OpenLink(url);
  });
}

void BuildShare(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<SharePopUp>(canvas, "Share Popup", {820, 560}, window);
  popup->appUrl = SharePopUp::GameAddress(content.appUrl);
  popup->guiaUrl = SharePopUp::GuideAddress(content.guideUrl);
  popup->_defaultMessage = content.shareMessage;
  auto* title = RectOf(Title(window, "Compartilhar", 700));
  CloseButton(window, Engine::Bind(popup, &SharePopUp::RequestHide));
  auto* messageCaption = Rect("Message Caption", window, {0.5f, 1}, {0, -84}, {700, 32});
  AddLabel(messageCaption, "Sua mensagem", 21, TextAlignment::Left, kMuted);
  auto* box = Rect("Message", window, {0.5f, 1}, {0, -118}, {700, 64});
  AddImage(box, "", Color::White());
  auto* placeholder = AddLabel(Fill("Placeholder", box, 14), SharePopUp::kPlaceholder, 23,
                               TextAlignment::Left, Color::FromRGBA8(0x8A, 0x94, 0xA6));
  placeholder->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  auto* typed = AddLabel(Fill("Text", box, 14), "", 23, TextAlignment::Left, kInk);
  typed->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  auto* field = box->gameObject()->AddComponent<Engine::InputField>();
  field->SetTextComponent(typed);
  field->SetPlaceholder(placeholder);
  field->SetCharacterLimit(140);
  box->gameObject()->AddComponent<Core::Utility::ClearPlaceholder>()->_placeholder = placeholder;
  popup->inputField = field;

  auto* check = Rect("Guide Box", window, {0.5f, 1}, {-350 + 24, -204}, {48, 48});
  AddImage(check, "", Color::White());
  auto* mark = Fill("Check", check, 9);
  auto* markImage = AddImage(mark, "", Color::FromRGBA8(0x2E, 0x9E, 0x5B));
  auto* toggle = check->gameObject()->AddComponent<Engine::Toggle>();
  toggle->SetGraphic(markImage);
  check->gameObject()->AddComponent<Core::Audio::ToggleSound>();
  popup->checkbox = toggle;
  auto* guideCaption = Rect("Guide Caption", window, {0.5f, 1}, {40, -208}, {620, 40});
  AddLabel(guideCaption, "Incluir o link do Guia do Professor", 22, TextAlignment::Left, kInk);
  // Without an address for the guide there is nothing to include.
  if (popup->guiaUrl.empty()) {
    check->gameObject()->SetActive(false);
    guideCaption->gameObject()->SetActive(false);
  }

  auto* previewCaption = Rect("Preview Caption", window, {0.5f, 1}, {0, -266}, {700, 30});
  AddLabel(previewCaption, "O texto que será compartilhado:", 20, TextAlignment::Left, kMuted);
  auto* previewBox = Rect("Preview", window, {0.5f, 1}, {0, -298}, {700, 132});
  AddImage(previewBox, "", kCard);
  auto* preview = Body(Fill("Preview Text", previewBox, 12), popup->ComposeText("", false), 20);
  preview->SetRichText(false);
  Engine::Ref<Engine::Label> previewRef(preview);
  Engine::Ref<SharePopUp> popupRef(popup);
  auto refresh = [previewRef, popupRef] {
    SharePopUp* p = popupRef.Get();
    Engine::Label* l = previewRef.Get();
    if (!p || !l) return;
    std::string typedText = p->inputField ? p->inputField->Text() : std::string();
    l->SetText(p->ComposeText(typedText, p->checkbox && p->checkbox->IsOn()));
  };
  field->OnValueChanged().Add(
      Callback<void(const std::string&)>::Lambda([refresh](const std::string&) { refresh(); }));
  toggle->OnValueChanged().Add(Callback<void(bool)>::Lambda([refresh](bool) { refresh(); }));
  auto* share = Wide(window, "Share", {0.5f, 0}, {0, 28}, {300, 68}, "Compartilhar",
                     Engine::Bind(popup, &SharePopUp::Share));
  // On a phone: sideways everything closer together, the check box a finger's
  // size; upright as wide as the screen, the preview taller.
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {820, 470}});
  Sideways(title, {{0.5f, 1}, {0, -18}, {620, 50}});
  Sideways(messageCaption, {{0.5f, 1}, {0, -66}, {700, 30}});
  Sideways(box, {{0.5f, 1}, {0, -96}, {700, 64}});
  Sideways(check, {{0.5f, 1}, {-350 + 33, -168}, {66, 66}});
  Sideways(guideCaption, {{0.5f, 1}, {54, -180}, {600, 40}});
  Sideways(previewCaption, {{0.5f, 1}, {0, -240}, {700, 28}});
  Sideways(previewBox, {{0.5f, 1}, {0, -270}, {700, 102}});
  Sideways(RectOf(share), {{0.5f, 0}, {0, 20}, {300, 68}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 800}});
  Upright(title, {{0.5f, 1}, {0, -26}, {340, 50}});
  Upright(messageCaption, {{0.5f, 1}, {0, -84}, {420, 32}});
  Upright(box, {{0.5f, 1}, {0, -118}, {420, 64}});
  Upright(check, {{0.5f, 1}, {-210 + 33, -200}, {66, 66}});
  Upright(guideCaption, {{0.5f, 1}, {42, -198}, {336, 72}});
  Upright(previewCaption, {{0.5f, 1}, {0, -290}, {420, 30}});
  Upright(previewBox, {{0.5f, 1}, {0, -322}, {420, 330}});
}

// One carousel page: title and text at the top, the lesson drawing (or a
// video's picture) in the middle, the play button at the bottom.
void BuildLessonPage(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({700, 470});
  auto* shapes = root.AddComponent<::UI::ShapeLayout>();
  auto* parts = root.AddComponent<LessonPage>();
  AddImage(Fill("Card", rt, 6), "", kCard);
  parts->title = AddLabel(Rect("Title", rt, {0.5f, 1}, {0, -16}, {640, 40}), "", 27,
                          TextAlignment::Center, kInk);
  parts->title->SetBold(true);
  parts->text =
      Body(Rect("Text", rt, {0.5f, 1}, {0, -58}, {640, 56}), "", 19, TextAlignment::Center);
  parts->text->SetColor(kMuted);
  auto* stage = Rect("Stage", rt, {0.5f, 1}, {0, -116}, {640, 270});
  auto* thumbnail = Fill("Thumbnail", stage);
  parts->thumbnail = AddImage(thumbnail, "", Color::FromRGBA8(0x2F, 0x48, 0x58));
  AddImage(Rect("Play", thumbnail, {0.5f, 0.5f}, {0, 0}, {120, 120}), "UI/button_play.svg")
      ->SetRaycastTarget(false);
  parts->view = Fill("Lesson", stage)->gameObject()->AddComponent<LessonView>();
  auto* button = Rect("Watch", rt, {0.5f, 0}, {0, 14}, {260, 62});
  // On a phone the page is smaller (the carousel's window), its texts too.
  shapes->Place(RectOf(parts->title.Get()), kWide, {{0.5f, 1}, {0, -8}, {500, 34}});
  shapes->Place(RectOf(parts->text.Get()), kWide, {{0.5f, 1}, {0, -42}, {500, 28}});
  // The lesson's caption runs on below its stage: room for it above the button.
  shapes->Place(stage, kWide, {{0.5f, 1}, {0, -72}, {500, 136}});
  shapes->Place(RectOf(parts->title.Get()), kTall, {{0.5f, 1}, {0, -10}, {390, 36}});
  shapes->Place(RectOf(parts->text.Get()), kTall, {{0.5f, 1}, {0, -48}, {390, 70}});
  shapes->Place(stage, kTall, {{0.5f, 1}, {0, -120}, {390, 170}});
  shapes->PlaceCompact(button, {{0.5f, 0}, {0, 6}, {260, kFingerHeight}});
  for (ScreenShape shape : {kWide, kTall}) {
    shapes->SetFontSize(parts->title.Get(), shape, 24);
    shapes->SetFontSize(parts->text.Get(), shape, shape == kWide ? 16 : 17);
  }
  parts->button = AddButton(button, "UI/button_wide.svg", "", {});
  parts->buttonCaption = AddLabel(Fill("Caption", button, 6), VideoAulaPopup::kWatchCaption, 24,
                                  TextAlignment::Center, kInk);
  parts->buttonCaption->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  parts->buttonCaption->SetBold(true);
}

void BuildPageDot(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({30, 30});
  AddImage(rt, "", Color(1, 1, 1, 0));  // the dot's press area
  auto* off = Fill("Off", rt);
  AddImage(off, "UI/page_dot.svg")->SetRaycastTarget(false);
  auto* onRect = Fill("On", rt);
  auto* on = AddImage(onRect, "UI/page_dot_on.svg");
  on->SetRaycastTarget(false);
  // On a phone a finger's press area around the same dot.
  auto* shapes = root.AddComponent<::UI::ShapeLayout>();
  shapes->PlaceCompact(rt, {{0.5f, 0.5f}, {0, 0}, {kFingerHeight, kFingerHeight}});
  shapes->PlaceCompact(off, {{0.5f, 0.5f}, {0, 0}, {30, 30}});
  shapes->PlaceCompact(onRect, {{0.5f, 0.5f}, {0, 0}, {30, 30}});
  auto* toggle = root.AddComponent<Engine::Toggle>();
  toggle->SetGraphic(on);
  root.AddComponent<Engine::EventTrigger>();
}

constexpr const char* kLessonPageTemplate = "Popups/Lesson Page";
constexpr const char* kPageDotTemplate = "Popups/Page Dot";

// A page of text over `parent`; on a phone `wide` and `tall` are the parent's
// sizes sideways and upright (the text fills what the foot's `foot` units
// leave).
RectTransform* Panel(RectTransform* parent, const std::string& name, const PopupPage& page,
                     Vector2 wide = {540, 420}, Vector2 tall = {436, 520}, float foot = 100) {
  auto* panel = Fill(name, parent);
  AddImage(panel, "", kCard);
  auto* title = Rect("Title", panel, {0.5f, 1}, {0, -18}, {640, 44});
  auto* heading = AddLabel(title, "<b>" + page.title + "</b>", 28, TextAlignment::Left, kInk);
  auto* text = Rect("Text", panel, {0.5f, 1}, {0, -70}, {640, 330});
  // A text longer than the panel scrolls in it.
  Engine::Label* body = ScrollingText(text, 22);
  body->SetText(page.text);
  // Two lines of title at most.
  Sideways(title, {{0.5f, 1}, {0, -10}, {wide.x - 40, 64}});
  Sideways(text, {{0.5f, 1}, {0, -78}, {wide.x - 40, wide.y - 78 - foot}});
  Upright(title, {{0.5f, 1}, {0, -10}, {tall.x - 36, 64}});
  Upright(text, {{0.5f, 1}, {0, -78}, {tall.x - 36, tall.y - 78 - foot}});
  CompactFont(heading, 24);
  CompactFont(body, 19);
  return panel;
}

void BuildStudent(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<StudentPopup>(canvas, "Student Popup", {1140, 650}, window);
  CloseButton(window, Engine::Bind(popup, &StudentPopup::RequestHide));
  auto* greetingRect = Rect("Greeting", window, {0, 1}, {36, -30}, {330, 100});
  auto* greeting = AddLabel(greetingRect, "Olá!\nÁrea do estudante", 30, TextAlignment::Left, kInk);
  greeting->SetBold(true);
  // Its two lines as they are, smaller for a long name.
  greeting->SetWrap(false);
  greeting->SetShrinkToFit(14);
  popup->greeting = greeting;
  auto* introRect = Rect("Intro", window, {0, 1}, {36, -138}, {330, 110});
  auto* intro = Body(introRect,
                     "Nas aulas, o jogo mostra com números como a dívida cresce em cada tipo de "
                     "juros.",
                     20);
  intro->SetColor(kMuted);
  auto* subject = Wide(window, "Subject", {0, 0}, {36, 130}, {320, 64}, "O assunto",
                       Engine::Bind(popup, &StudentPopup::ShowSubjectPanel));
  auto* courses = Wide(window, "Courses", {0, 0}, {36, 50}, {320, 64}, "Para quem é",
                       Engine::Bind(popup, &StudentPopup::ShowCoursesPanel), true);
  // The growth quiz: the form after the levels, and the summary for the teacher.
  auto* quiz = window->gameObject()->AddComponent<Quiz::StudentQuizButtons>();
  auto* send = Wide(window, "Send", {0, 0}, {36, 210}, {320, 64}, "Enviar ao professor",
                    Engine::Bind(quiz, &Quiz::StudentQuizButtons::SendToTeacher), true);
  auto* finalQuiz = Wide(window, "Final Quiz", {0, 0}, {36, 290}, {320, 64}, "Questionário final",
                         Engine::Bind(quiz, &Quiz::StudentQuizButtons::OpenFinalQuiz));
  quiz->finalQuizButton = finalQuiz;

  auto* area = Rect("Lessons", window, {1, 0.5f}, {-60, -20}, {700, 560});
  // The carousel: a paging scroll view, its dots and arrows.
  auto* viewport = Rect("Carousel", area, {0.5f, 1}, {0, 0}, {700, 470});
  viewport->gameObject()->AddComponent<Engine::RectMask2D>();
  AddImage(viewport, "", Color(1, 1, 1, 0));
  auto* content2 = Rect("Pages", viewport, {0, 0.5f}, {0, 0}, {700, 470});
  auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content2);
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  auto* snap = viewport->gameObject()->AddComponent<Engine::HorizontalScrollSnap>();
  auto* dots = Rect("Dots", area, {0.5f, 0}, {0, 36}, {400, 34});
  auto* row = dots->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
  row->SetSpacing(14);
  row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  auto* group = dots->gameObject()->AddComponent<Engine::ToggleGroup>();
  auto* previous = Rect("Previous", area, {0, 0}, {40, 20}, {64, 64});
  AddButton(previous, "UI/button_prev.svg", "",
            Engine::Bind(snap, &Engine::HorizontalScrollSnap::PreviousScreen));
  auto* next = Rect("Next", area, {1, 0}, {-40, 20}, {64, 64});
  AddButton(next, "UI/button_next.svg", "",
            Engine::Bind(snap, &Engine::HorizontalScrollSnap::NextScreen));

  // On a phone: sideways the column and the lessons narrower; upright the
  // lessons below the greeting and its two buttons.
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {840, 470}});
  Sideways(greetingRect, {{0, 1}, {24, -18}, {250, 90}});
  Sideways(introRect, {{0, 1}, {24, -114}, {240, 170}});
  Sideways(RectOf(subject), {{0, 0}, {24, 100}, {240, kFingerHeight}});
  Sideways(RectOf(courses), {{0, 0}, {24, 24}, {240, kFingerHeight}});
  Sideways(RectOf(send), {{0, 0}, {24, 176}, {240, kFingerHeight}});
  Sideways(RectOf(finalQuiz), {{0, 0}, {24, 252}, {240, kFingerHeight}});
  Sideways(area, {{1, 0.5f}, {-16, -40}, {540, 380}});
  Sideways(viewport, {{0.5f, 1}, {0, 0}, {540, 312}});
  Sideways(content2, {{0, 0.5f}, {0, 0}, {540, 312}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 820}});
  Upright(greetingRect, {{0, 1}, {24, -18}, {330, 80}});
  Upright(introRect, {{0, 1}, {24, -100}, {412, 90}});
  Upright(RectOf(subject), {{0, 1}, {16, -110}, {206, kFingerHeight}});
  Upright(RectOf(courses), {{1, 1}, {-16, -110}, {206, kFingerHeight}});
  Upright(RectOf(send), {{0, 1}, {16, -186}, {206, kFingerHeight}});
  Upright(RectOf(finalQuiz), {{1, 1}, {-16, -186}, {206, kFingerHeight}});
  Upright(area, {{0.5f, 0}, {0, 16}, {436, 520}});
  Upright(viewport, {{0.5f, 1}, {0, 0}, {420, 420}});
  Upright(content2, {{0, 0.5f}, {0, 0}, {420, 420}});
  if (s_shapes) {
    // On a phone the four buttons take the intro's place.
    s_shapes->ShowOnly(introRect->gameObject(), true);
    // Their long captions on one line, smaller where the button is narrow
    // (on two lines they ran over the button's rims).
    for (Engine::Button* b : {send, finalQuiz})
      if (auto* caption = b->gameObject()->GetComponentInChildren<Engine::Label>(true)) {
        s_shapes->SetFontSize(caption, kWide, 19);
        s_shapes->SetFontSize(caption, kTall, 18);
        caption->SetWrap(false);
        caption->SetShrinkToFit(14);
      }
    s_shapes->SetFontSize(greeting, kWide, 22);
    s_shapes->SetFontSize(greeting, kTall, 24);
    s_shapes->SetFontSize(intro, kWide, 17);
    s_shapes->SetFontSize(intro, kTall, 17);
    s_shapes->PlaceCompact(dots, {{0.5f, 0}, {0, 0}, {300, kFingerHeight}});
    s_shapes->PlaceCompact(previous, {{0, 0}, {0, 0}, {kFingerHeight, kFingerHeight}});
    s_shapes->PlaceCompact(next, {{1, 0}, {0, 0}, {kFingerHeight, kFingerHeight}});
  }

  auto* carousel = area->gameObject()->AddComponent<VideoAulaPopup>();
  carousel->m_linkOpener =
      area->gameObject()->AddComponent<Core::Utility::LinkOpeners::LinkOpener>();
  carousel->m_videoContainer = snap;
  carousel->m_paginationContainer = group;
  carousel->m_videoPrefab = Engine::Resources::LoadTemplate(kLessonPageTemplate);
  carousel->m_pageIndicatorPrefab = Engine::Resources::LoadTemplate(kPageDotTemplate);
  for (const LessonEntry& lesson : content.lessons) {
    VideoInfo info;
    info.accessLink = lesson.url;
    info.lesson = lesson;
    carousel->m_videosList.push_back(std::move(info));
  }

  for (int k = 0; k < 2; ++k) {
    auto* panel = Panel(area, k == 0 ? "Subject Panel" : "Courses Panel",
                        k == 0 ? content.subject : content.courses, {540, 380}, {436, 520});
    Engine::Ref<Engine::GameObject> panelRef(panel->gameObject());
    Wide(panel, "Back", {0.5f, 0}, {0, 24}, {300, 64}, "Voltar às aulas",
         Callback<void()>::Lambda([panelRef] {
           if (auto* p = panelRef.Get()) p->SetActive(false);
         }),
         true);
    (k == 0 ? popup->subjectPanel : popup->coursesPanel) = panel->gameObject();
  }
}

void BuildTeacher(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<TeacherPopup>(canvas, "Teacher Popup", {1140, 650}, window);
  CloseButton(window, Engine::Bind(popup, &TeacherPopup::RequestHide));
  auto* heading = Rect("Heading", window, {0, 1}, {36, -30}, {340, 90});
  AddLabel(heading, "Área do professor", 30, TextAlignment::Left, kInk)->SetBold(true);
  // On a phone: sideways a narrower column of buttons; upright two rows of two
  // above the page.
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {840, 470}});
  Sideways(heading, {{0, 1}, {24, -18}, {260, 70}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 820}});
  Upright(heading, {{0, 1}, {24, -18}, {330, 60}});
  const char* captions[] = {"Guia do professor", "O RED em sala de aula", "Sobre o RED",
                            "Competências e habilidades (BNCC)"};
  Callback<void()> actions[] = {Engine::Bind(popup, &TeacherPopup::ShowGuidePanel),
                                Engine::Bind(popup, &TeacherPopup::ShowRedOnClassPanel),
                                Engine::Bind(popup, &TeacherPopup::ShowRedInfo),
                                Engine::Bind(popup, &TeacherPopup::ShowBncc)};
  for (int k = 0; k < 4; ++k) {
    auto* button = Wide(window, "Menu " + std::to_string(k), {0, 1}, {36, -130 - 92.0f * k},
                        {340, 76}, "", actions[k], k >= 2);
    auto* caption = AddLabel(Fill("Caption", button->transform(), 10), captions[k], 21,
                             TextAlignment::Center, kInk);
    caption->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    caption->SetBold(true);
    caption->SetWrap(true);
    CompactFont(caption, 17);
    const float row = static_cast<float>(k / 2);
    Sideways(RectOf(button), {{0, 1}, {24, -96 - 84.0f * k}, {250, 72}});
    Upright(
        RectOf(button),
        {{k % 2 == 0 ? 0.0f : 1.0f, 1}, {k % 2 == 0 ? 16.0f : -16.0f, -86 - 84 * row}, {206, 72}});
  }
  auto* area = Rect("Area", window, {1, 0.5f}, {-34, -40}, {680, 520});
  AddImage(area, "", kCard);
  auto* welcomeTitle = Rect("Welcome Title", area, {0.5f, 1}, {0, -18}, {640, 44});
  CompactFont(
      AddLabel(welcomeTitle, "<b>Boas-vindas, professor(a)!</b>", 28, TextAlignment::Left, kInk),
      24);
  auto* welcome = Rect("Welcome", area, {0.5f, 1}, {0, -70}, {640, 400});
  CompactFont(Body(welcome,
                   "Aqui você encontra o guia do professor, ideias para usar o jogo em sala de "
                   "aula, informações sobre o recurso e as competências e habilidades da BNCC "
                   "que ele trabalha.\n\nEscolha uma opção ao lado.",
                   22),
              19);
  Sideways(area, {{1, 0.5f}, {-20, -40}, {530, 380}});
  Sideways(welcomeTitle, {{0.5f, 1}, {0, -14}, {490, 40}});
  Sideways(welcome, {{0.5f, 1}, {0, -60}, {490, 300}});
  Upright(area, {{0.5f, 0}, {0, 16}, {436, 540}});
  Upright(welcomeTitle, {{0.5f, 1}, {0, -14}, {400, 40}});
  Upright(welcome, {{0.5f, 1}, {0, -60}, {400, 460}});
  // The guide itself ships with the game and opens in its own window.
  const float guideFoot = CompactLinksHeight(1, 24);
  auto* guide = Panel(area, "Guide Panel", content.guide, {530, 380}, {436, 540}, guideFoot);
  auto* open = Wide(guide, "Open Guide", {0.5f, 0}, {0, 24}, {420, 62}, "Abrir o guia",
                    Engine::Bind(popup, &TeacherPopup::ShowGuide));
  Sideways(RectOf(open), {{0.5f, 0}, {0, 24}, {420, kFingerHeight}});
  Upright(RectOf(open), {{0.5f, 0}, {0, 24}, {380, kFingerHeight}});
  popup->guidePanel = guide->gameObject();
  popup->redOnClassPanel =
      Panel(area, "In Class Panel", content.inClass, {530, 380}, {436, 540}, 20)->gameObject();
}

void BuildBncc(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<BnccPopup>(canvas, "Bncc Popup", {940, 560}, window);
  CloseButton(window, Engine::Bind(popup, &BnccPopup::RequestHide));
  auto* pager = window->gameObject()->AddComponent<BnccItemPopup>();
  Engine::Label* title = Title(window, BnccItemPopup::kCompetencesTitle, 700);
  pager->titleText = title;
  title->SetBold(true);
  auto* competences = Wide(window, "Competences", {0.5f, 1}, {-160, -88}, {300, 60}, "Competências",
                           Engine::Bind(pager, &BnccItemPopup::SetCompetences), true);
  auto* skills = Wide(window, "Skills", {0.5f, 1}, {160, -88}, {300, 60}, "Habilidades",
                      Engine::Bind(pager, &BnccItemPopup::SetSkills), true);
  auto* card = Rect("Card", window, {0.5f, 0}, {0, 36}, {720, 340});
  AddImage(card, "", kCard);
  // The curriculum's long texts scroll inside the card (the wheel, a drag).
  Engine::Label* description = ScrollingText(card, 23);
  pager->descriptionText = description;
  auto* previous = Rect("Previous", window, {0, 0}, {20, 170}, {72, 72});
  pager->prevBtn = AddButton(previous, "UI/button_prev.svg", "",
                             Engine::Bind(pager, &BnccItemPopup::GetPrevious))
                       ->gameObject();
  auto* next = Rect("Next", window, {1, 0}, {-20, 170}, {72, 72});
  pager->nextBtn =
      AddButton(next, "UI/button_next.svg", "", Engine::Bind(pager, &BnccItemPopup::GetNext))
          ->gameObject();
  // On a phone: sideways shorter; upright the card taller below the two tabs,
  // the arrows under it.
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {840, 470}});
  Sideways(RectOf(title), {{0.5f, 1}, {0, -20}, {640, 50}});
  Sideways(RectOf(competences), {{0.5f, 1}, {-150, -78}, {280, kFingerHeight}});
  Sideways(RectOf(skills), {{0.5f, 1}, {150, -78}, {280, kFingerHeight}});
  Sideways(card, {{0.5f, 0}, {0, 24}, {620, 290}});
  Sideways(previous, {{0, 0}, {14, 130}, {72, 72}});
  Sideways(next, {{1, 0}, {-14, 130}, {72, 72}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 820}});
  Upright(RectOf(title), {{0.5f, 1}, {0, -24}, {360, 76}});
  UprightFont(title, 28);
  Upright(RectOf(competences), {{0.5f, 1}, {-106, -112}, {200, kFingerHeight}});
  Upright(RectOf(skills), {{0.5f, 1}, {106, -112}, {200, kFingerHeight}});
  Upright(card, {{0.5f, 0}, {0, 104}, {420, 496}});
  Upright(previous, {{0, 0}, {24, 20}, {72, 72}});
  Upright(next, {{1, 0}, {-24, 20}, {72, 72}});
  CompactFont(description, 21);
  for (const BnccEntry& e : content.competences)
    pager->competences.push_back({e.code, e.description, e.note});
  for (const BnccEntry& e : content.skills)
    pager->skills.push_back({e.code, e.description, e.note});
}

void BuildGuide(RectTransform* canvas, const PopupPage& page) {
  RectTransform* window = nullptr;
  // As large as the teacher's area it opens from, so that its close button hides theirs.
  auto* popup = PopupRoot<TeacherGuidePopup>(canvas, "Guide Popup", {1140, 650}, window);
  Engine::Label* titleLabel = Title(window, page.title, 800);
  UprightFont(titleLabel, 28);
  auto* title = RectOf(titleLabel);
  CloseButton(window, Engine::Bind(popup, &TeacherGuidePopup::RequestHide));
  auto* card = Rect("Card", window, {0.5f, 0}, {0, 24}, {980, 520});
  AddImage(card, "", kCard);
  Engine::Label* text = ScrollingText(card, 22);
  text->SetText(page.page);
  CompactFont(text, 20);
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {840, 470}});
  Sideways(title, {{0.5f, 1}, {0, -20}, {640, 50}});
  Sideways(card, {{0.5f, 0}, {0, 16}, {800, 376}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 820}});
  Upright(title, {{0.5f, 1}, {0, -26}, {340, 50}});
  Upright(card, {{0.5f, 0}, {0, 16}, {428, 710}});
}

void BuildAbout(RectTransform* canvas, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<AboutTheRedPopup>(canvas, "About Popup", {860, 580}, window);
  auto* title = RectOf(Title(window, page.title, 700));
  CloseButton(window, Engine::Bind(popup, &AboutTheRedPopup::RequestHide));
  float linksHeight = 70.0f * static_cast<float>(page.links.size());
  auto* text = Rect("Text", window, {0.5f, 1}, {0, -92}, {760, 460 - linksHeight});
  CompactFont(Body(text, page.text, 22), 20);
  const float links = CompactLinksHeight(page.links.size(), 30);
  Sideways(window, {{0.5f, 0.5f}, {0, 0}, {840, 470}});
  Sideways(title, {{0.5f, 1}, {0, -20}, {660, 50}});
  Sideways(text, {{0.5f, 1}, {0, -76}, {760, 470 - 76 - links - 8}});
  Upright(window, {{0.5f, 0.5f}, {0, 0}, {460, 820}});
  Upright(title, {{0.5f, 1}, {0, -26}, {340, 50}});
  Upright(text, {{0.5f, 1}, {0, -92}, {420, 800 - 92 - links - 8}});
  auto* opener = window->gameObject()->AddComponent<Core::Utility::LinkOpeners::LinkOpener>();
  Engine::Ref<Core::Utility::LinkOpeners::LinkOpener> ref(opener);
  LinkButtons(window, page.links, 30, [ref](const std::string& url) {
    if (auto* o = ref.Get()) o->OpenURL(url);
  });
}

}  // namespace

void BuildPopups(Engine::GameObject& manager) {
  const PopupsContent& content = PopupsContent::Shipped();
  RectTransform* canvas = RectTransform::Create("Popups", manager.transform());
  canvas->gameObject()->AddComponent<Engine::Canvas>()->SetSortingOrder(kPopupsSortingOrder);
  auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
  scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(1.0f);
  s_shapes = CompactLayout(canvas);
  // Menu popups first, dialogs last: a dialog opened from a popup draws above it.
  BuildSettings(canvas);
  BuildProfile(canvas);
  BuildMoreGames(canvas, content.moreGames);
  BuildInfo<MarlunePopup>(canvas, "Maker Popup", content.maker);
  BuildInfo<OruPopup>(canvas, "Partner Popup", content.partner);
  BuildShare(canvas, content);
  BuildStudent(canvas, content);
  BuildTeacher(canvas, content);
  BuildAbout(canvas, content.about);
  BuildGuide(canvas, content.guide);
  BuildBncc(canvas, content);
  BuildBrightness(canvas);
  BuildPause(canvas);
  BuildMessage(canvas);
  BuildConfirmation(canvas);
  s_shapes = nullptr;
}

namespace {

template <class P>
Callback<void()> Opens() {
  return Callback<void()>::Lambda([] {
    if (auto* manager = PopupManager::GetInstance()) manager->ShowPopup<P>();
  });
}

// The main menu's ways into the popups: the two areas, sharing and the
// settings in the row below "Jogar"; more games, the two information popups
// and the brightness in the side panel, below its switches and the credits.
void AddMenuButtons(const MainMenuParts& parts) {
  struct Item {
    const char* caption;
    Callback<void()> open;
  };
  auto add = [](RectTransform* parent, const Item& item, Vector2 anchor, Vector2 offset,
                Vector2 size, float fontSize, bool alt) {
    Engine::Button* button =
        Wide(parent, item.caption, anchor, offset, size, item.caption, item.open, alt);
    if (auto* caption = button->gameObject()->GetComponentInChildren<Engine::Label>(true))
      caption->SetFontSize(fontSize);
  };
  // Sharing and more games only show when they lead somewhere: the game's
  // address (served on the web, else set in the content) and the studio's page.
  const PopupsContent& content = PopupsContent::Shipped();
  const bool canShare = !SharePopUp::GameAddress(content.appUrl).empty();
  const bool moreGames = !content.moreGames.links.empty();
  std::vector<Item> row = {{"Área do estudante", Opens<StudentPopup>()},
                           {"Área do professor", Opens<TeacherPopup>()}};
  if (canShare) row.push_back({"Compartilhar", Opens<SharePopUp>()});
  row.push_back({"Configurações", Opens<SettingsWindow>()});
  for (std::size_t k = 0; k < row.size(); ++k)
    add(parts.buttons, row[k], {0.5f, 0.5f}, {0, 0}, {276, 72}, 22, k >= 2);
  // Above the side panel's close button at its foot.
  std::vector<Item> side;
  if (moreGames) side.push_back({"Mais jogos", Opens<MoreGamesPopup>()});
  side.push_back({"Quem fez o jogo", Opens<MarlunePopup>()});
  side.push_back({"Nosso parceiro", Opens<OruPopup>()});
  side.push_back({"Brilho da tela", Opens<BrightnessPopup>()});
  for (std::size_t k = 0; k < side.size(); ++k)
    add(parts.side, side[k], {0.5f, 1}, {0, -64.0f * static_cast<float>(k)}, {260, 56}, 21, true);
}

}  // namespace

void RegisterPopupTemplates() {
  AddMainMenuPart("Popups", AddMenuButtons);
  Engine::Resources::RegisterTemplate(kLessonPageTemplate, BuildLessonPage);
  Engine::Resources::RegisterTemplate(kPageDotTemplate, BuildPageDot);
  Engine::Resources::RegisterTemplate("Singletons/PopupManager", [](Engine::GameObject& root) {
    root.AddComponent<PopupManager>()->popupsBuilder = BuildPopups;
  });
}

}  // namespace Scenes
