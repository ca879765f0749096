#include "game/Scenes/PopupTemplates.h"

#include <iterator>
#include <string>
#include <type_traits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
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
#include "game/Scenes/ContentPictures.h"
#include "game/Scenes/FlowScenes.h"
#include "game/Scenes/UIBuilder.h"
#include "screenflow/Audio/ButtonSounds.h"
#include "screenflow/UI/Popups/BrightnessPopup.h"
#include "screenflow/UI/Popups/ConfirmationPopup.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"
#include "screenflow/UI/Popups/Manager/PopupManager.h"
#include "screenflow/UI/Popups/Menu/MarlunePopup.h"
#include "screenflow/UI/Popups/Menu/OruPopup.h"
#include "screenflow/UI/Popups/Menu/Settings/MoreGamesPopup.h"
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
  AddButton(Rect("Close", window, {1, 1}, {-10, -10}, {58, 58}), "UI/button_close.svg", "",
            onClick);
}

Engine::Button* Wide(RectTransform* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                     Vector2 size, const std::string& caption, const Callback<void()>& onClick,
                     bool alt = false) {
  return AddButton(Rect(name, parent, anchor, offset, size),
                   alt ? "UI/button_wide_alt.svg" : "UI/button_wide.svg", caption, onClick);
}

// Link buttons stacked from `top` down, each opening its link through `open`.
template <class F>
void LinkButtons(RectTransform* window, const std::vector<PopupLink>& links, float top, F open) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    std::string url = links[i].url;
    float y = top + 70.0f * static_cast<float>(links.size() - 1 - i);
    Wide(window, "Link " + std::to_string(i), {0.5f, 0}, {0, y}, {420, 62}, links[i].label,
         Callback<void()>::Lambda([open, url] { open(url); }));
  }
}

void BuildConfirmation(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<ConfirmationPopup>(canvas, "Confirmation Popup", {640, 330}, window);
  AddImage(Rect("Icon", window, {0.5f, 1}, {0, -20}, {64, 64}), "UI/button_info.svg");
  auto* text = Body(Rect("Description", window, {0.5f, 1}, {0, -98}, {560, 120}), "", 25,
                    TextAlignment::Center);
  popup->descriptionText = text;
  Wide(window, "Yes", {0.5f, 0}, {-135, 26}, {240, 66}, "Sim",
       Engine::Bind(popup, &ConfirmationPopup::OnYes));
  Wide(window, "No", {0.5f, 0}, {135, 26}, {240, 66}, "Não",
       Engine::Bind(popup, &ConfirmationPopup::OnNo), true);
}

void BuildMessage(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<MessagePopup>(canvas, "Message Popup", {700, 380}, window);
  popup->messageTxt =
      Body(Rect("Message", window, {0.5f, 1}, {0, -34}, {620, 230}), "", 24, TextAlignment::Center);
  Wide(window, "Ok", {0.5f, 0}, {0, 26}, {240, 66}, "OK", Engine::Bind(popup, &MessagePopup::OnOk));
}

void BuildPause(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<PausePopup>(canvas, "Pause Popup", {520, 360}, window);
  Title(window, "Jogo pausado", 460);
  Wide(window, "Continue", {0.5f, 1}, {0, -120}, {320, 66}, "Continuar",
       Engine::Bind(popup, &PausePopup::RequestHide));
  Wide(window, "Menu", {0.5f, 1}, {0, -206}, {320, 66}, "Voltar ao menu",
       Engine::Bind(popup, &PausePopup::BackToMenu), true);
}

void BuildBrightness(RectTransform* canvas) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<BrightnessPopup>(canvas, "Brightness Popup", {620, 330}, window);
  Title(window, "Brilho da tela", 560);
  CloseButton(window, Engine::Bind(popup, &BrightnessPopup::RequestHide));
  AddImage(Rect("Dim", window, {0.5f, 1}, {-260, -140}, {44, 44}), "UI/button_brightness.svg",
           Color(1, 1, 1, 0.55f));
  AddImage(Rect("Bright", window, {0.5f, 1}, {260, -130}, {64, 64}), "UI/button_brightness.svg");
  auto* track = Rect("Slider", window, {0.5f, 1}, {0, -148}, {420, 28});
  AddImage(track, "UI/days_bar_back.svg");
  auto* fillArea = Fill("Fill Area", track, 4);
  auto* fill = Fill("Fill", fillArea);
  AddImage(fill, "UI/days_bar_fill.svg");
  auto* handleArea = Fill("Handle Area", track);
  auto* handle = Rect("Handle", handleArea, {0, 0.5f}, {0, 0}, {44, 44});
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
  Body(Rect("Hint", window, {0.5f, 0}, {0, 96}, {540, 60}),
       "Arraste para deixar a tela mais clara ou mais escura.", 20, TextAlignment::Center)
      ->SetColor(kMuted);
  Wide(window, "Ok", {0.5f, 0}, {0, 22}, {220, 62}, "OK",
       Engine::Bind(popup, &BrightnessPopup::RequestHide));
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
  Title(window, "Configurações", 560);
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
  IconButton(window, "Brightness", 190, "UI/button_brightness.svg", "Brilho",
             Engine::Bind(settings, &SettingsPopup::OpenBrightness));
  Wide(window, "Credits", {0.5f, 0}, {-150, 40}, {270, 68}, "Créditos",
       Engine::Bind(settings, &SettingsPopup::ShowCredits), true);
  Wide(window, "More Games", {0.5f, 0}, {150, 40}, {270, 68}, "Mais jogos",
       Engine::Bind(settings, &SettingsPopup::OpenMoreGames));
}

void BuildMoreGames(RectTransform* canvas, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<MoreGamesPopup>(canvas, "More Games Popup", {760, 520}, window);
  Title(window, page.title, 660);
  Body(Rect("Text", window, {0.5f, 1}, {0, -92}, {680, 160}), page.text);
  auto* opener = window->gameObject()->AddComponent<Core::Utility::LinkOpeners::LinkOpener>();
  Engine::Ref<Core::Utility::LinkOpeners::LinkOpener> ref(opener);
  LinkButtons(window, page.links, 116, [ref](const std::string& url) {
    if (auto* o = ref.Get()) o->OpenURL(url);
  });
  Wide(window, "Back", {0.5f, 0}, {0, 30}, {260, 64}, "Voltar",
       Engine::Bind(popup, &MoreGamesPopup::OpenSettings), true);
}

template <class P>
void BuildInfo(RectTransform* canvas, const std::string& name, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<P>(canvas, name, {800, 560}, window);
  Title(window, page.title, 680);
  CloseButton(window, Engine::Bind(popup, &P::RequestHide));
  float linksHeight = 70.0f * static_cast<float>(page.links.size());
  Body(Rect("Text", window, {0.5f, 1}, {0, -92}, {700, 440 - linksHeight}), page.text);
  Engine::Ref<P> ref(popup);
  LinkButtons(window, page.links, 30, [ref](const std::string& url) {
    if (P* p = ref.Get()) p->OpenLink(url);
  });
}

void BuildShare(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<SharePopUp>(canvas, "Share Popup", {820, 560}, window);
  popup->appUrl = content.appUrl;
  popup->guiaUrl = content.guideUrl;
  popup->_defaultMessage = content.shareMessage;
  Title(window, "Compartilhar", 700);
  CloseButton(window, Engine::Bind(popup, &SharePopUp::RequestHide));
  AddLabel(Rect("Message Caption", window, {0.5f, 1}, {0, -84}, {700, 32}), "Sua mensagem", 21,
           TextAlignment::Left, kMuted);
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
  AddLabel(Rect("Guide Caption", window, {0.5f, 1}, {40, -208}, {620, 40}),
           "Incluir o link do Guia do Professor", 22, TextAlignment::Left, kInk);

  AddLabel(Rect("Preview Caption", window, {0.5f, 1}, {0, -266}, {700, 30}),
           "O texto que será compartilhado:", 20, TextAlignment::Left, kMuted);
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
  Wide(window, "Share", {0.5f, 0}, {0, 28}, {300, 68}, "Compartilhar",
       Engine::Bind(popup, &SharePopUp::Share));
}

// One carousel page: title and text at the top, the lesson drawing (or a
// video's picture) in the middle, the play button at the bottom.
void BuildLessonPage(Engine::GameObject& root) {
  auto* rt = root.ReplaceTransform<RectTransform>();
  rt->SetSizeDelta({700, 470});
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
  AddImage(Fill("Off", rt), "UI/page_dot.svg")->SetRaycastTarget(false);
  auto* on = AddImage(Fill("On", rt), "UI/page_dot_on.svg");
  on->SetRaycastTarget(false);
  auto* toggle = root.AddComponent<Engine::Toggle>();
  toggle->SetGraphic(on);
  root.AddComponent<Engine::EventTrigger>();
}

constexpr const char* kLessonPageTemplate = "Popups/Lesson Page";
constexpr const char* kPageDotTemplate = "Popups/Page Dot";

RectTransform* Panel(RectTransform* parent, const std::string& name, const PopupPage& page) {
  auto* panel = Fill(name, parent);
  AddImage(panel, "", kCard);
  AddLabel(Rect("Title", panel, {0.5f, 1}, {0, -18}, {640, 44}), "<b>" + page.title + "</b>", 28,
           TextAlignment::Left, kInk);
  Body(Rect("Text", panel, {0.5f, 1}, {0, -70}, {640, 330}), page.text, 22);
  return panel;
}

void BuildStudent(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<StudentPopup>(canvas, "Student Popup", {1140, 650}, window);
  CloseButton(window, Engine::Bind(popup, &StudentPopup::RequestHide));
  auto* greeting = AddLabel(Rect("Greeting", window, {0, 1}, {36, -30}, {330, 100}),
                            "Olá!\nÁrea do estudante", 30, TextAlignment::Left, kInk);
  greeting->SetBold(true);
  popup->greeting = greeting;
  Body(Rect("Intro", window, {0, 1}, {36, -138}, {330, 150}),
       "Veja as aulas ao lado: o jogo mostra, com números, como a dívida cresce em cada tipo de "
       "juros.",
       20)
      ->SetColor(kMuted);
  Wide(window, "Subject", {0, 0}, {36, 130}, {320, 64}, "O assunto",
       Engine::Bind(popup, &StudentPopup::ShowSubjectPanel));
  Wide(window, "Courses", {0, 0}, {36, 50}, {320, 64}, "Para quem é",
       Engine::Bind(popup, &StudentPopup::ShowCoursesPanel), true);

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
  AddButton(Rect("Previous", area, {0, 0}, {40, 20}, {64, 64}), "UI/button_prev.svg", "",
            Engine::Bind(snap, &Engine::HorizontalScrollSnap::PreviousScreen));
  AddButton(Rect("Next", area, {1, 0}, {-40, 20}, {64, 64}), "UI/button_next.svg", "",
            Engine::Bind(snap, &Engine::HorizontalScrollSnap::NextScreen));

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
                        k == 0 ? content.subject : content.courses);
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
  AddLabel(Rect("Heading", window, {0, 1}, {36, -30}, {340, 90}), "Área do professor", 30,
           TextAlignment::Left, kInk)
      ->SetBold(true);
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
  }
  auto* area = Rect("Area", window, {1, 0.5f}, {-34, -40}, {680, 520});
  AddImage(area, "", kCard);
  AddLabel(Rect("Welcome Title", area, {0.5f, 1}, {0, -18}, {640, 44}),
           "<b>Boas-vindas, professor(a)!</b>", 28, TextAlignment::Left, kInk);
  Body(Rect("Welcome", area, {0.5f, 1}, {0, -70}, {640, 400}),
       "Aqui você encontra o guia do professor, ideias para usar o jogo em sala de aula, "
       "informações sobre o recurso e as competências e habilidades da BNCC que ele trabalha.\n\n"
       "Escolha uma opção ao lado.",
       22);
  auto* guide = Panel(area, "Guide Panel", content.guide);
  auto* opener = guide->gameObject()->AddComponent<Core::Utility::LinkOpeners::LinkOpener>();
  Engine::Ref<Core::Utility::LinkOpeners::LinkOpener> openerRef(opener);
  LinkButtons(guide, content.guide.links, 24, [openerRef](const std::string& url) {
    if (auto* o = openerRef.Get()) o->OpenURL(url);
  });
  popup->guidePanel = guide->gameObject();
  popup->redOnClassPanel = Panel(area, "In Class Panel", content.inClass)->gameObject();
}

void BuildBncc(RectTransform* canvas, const PopupsContent& content) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<BnccPopup>(canvas, "Bncc Popup", {940, 560}, window);
  CloseButton(window, Engine::Bind(popup, &BnccPopup::RequestHide));
  auto* pager = window->gameObject()->AddComponent<BnccItemPopup>();
  pager->titleText = Title(window, BnccItemPopup::kCompetencesTitle, 700);
  pager->titleText->SetBold(true);
  Wide(window, "Competences", {0.5f, 1}, {-160, -88}, {300, 60}, "Competências",
       Engine::Bind(pager, &BnccItemPopup::SetCompetences), true);
  Wide(window, "Skills", {0.5f, 1}, {160, -88}, {300, 60}, "Habilidades",
       Engine::Bind(pager, &BnccItemPopup::SetSkills), true);
  auto* card = Rect("Card", window, {0.5f, 0}, {0, 36}, {720, 340});
  AddImage(card, "", kCard);
  pager->descriptionText = Body(Fill("Description", card, 22), "", 24);
  pager->prevBtn =
      AddButton(Rect("Previous", window, {0, 0}, {20, 170}, {72, 72}), "UI/button_prev.svg", "",
                Engine::Bind(pager, &BnccItemPopup::GetPrevious))
          ->gameObject();
  pager->nextBtn = AddButton(Rect("Next", window, {1, 0}, {-20, 170}, {72, 72}),
                             "UI/button_next.svg", "", Engine::Bind(pager, &BnccItemPopup::GetNext))
                       ->gameObject();
  for (const BnccEntry& e : content.competences)
    pager->competences.push_back({e.code, e.description});
  for (const BnccEntry& e : content.skills) pager->skills.push_back({e.code, e.description});
}

void BuildAbout(RectTransform* canvas, const PopupPage& page) {
  RectTransform* window = nullptr;
  auto* popup = PopupRoot<AboutTheRedPopup>(canvas, "About Popup", {860, 580}, window);
  Title(window, page.title, 700);
  CloseButton(window, Engine::Bind(popup, &AboutTheRedPopup::RequestHide));
  float linksHeight = 70.0f * static_cast<float>(page.links.size());
  Body(Rect("Text", window, {0.5f, 1}, {0, -92}, {760, 460 - linksHeight}), page.text, 22);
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
  // Menu popups first, dialogs last: a dialog opened from a popup draws above it.
  BuildSettings(canvas);
  BuildMoreGames(canvas, content.moreGames);
  BuildInfo<MarlunePopup>(canvas, "Maker Popup", content.maker);
  BuildInfo<OruPopup>(canvas, "Partner Popup", content.partner);
  BuildShare(canvas, content);
  BuildStudent(canvas, content);
  BuildTeacher(canvas, content);
  BuildAbout(canvas, content.about);
  BuildBncc(canvas, content);
  BuildBrightness(canvas);
  BuildPause(canvas);
  BuildMessage(canvas);
  BuildConfirmation(canvas);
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
    if (auto* caption = button->gameObject()->GetComponentInChildren<Engine::Label>())
      caption->SetFontSize(fontSize);
  };
  const Item row[] = {{"Área do estudante", Opens<StudentPopup>()},
                      {"Área do professor", Opens<TeacherPopup>()},
                      {"Compartilhar", Opens<SharePopUp>()},
                      {"Configurações", Opens<SettingsWindow>()}};
  for (std::size_t k = 0; k < std::size(row); ++k)
    add(parts.buttons, row[k], {0.5f, 0.5f}, {0, 0}, {276, 72}, 22, k >= 2);
  // Above the side panel's close button at its foot.
  const Item side[] = {{"Mais jogos", Opens<MoreGamesPopup>()},
                       {"Quem fez o jogo", Opens<MarlunePopup>()},
                       {"Nosso parceiro", Opens<OruPopup>()},
                       {"Brilho da tela", Opens<BrightnessPopup>()}};
  for (std::size_t k = 0; k < std::size(side); ++k)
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
