#include "game/Scenes/FlowScenes.h"

#include <utility>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/KeyboardNavigation.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Toggle.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Quiz/QuizScreen.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/LevelSelectionScene.h"
#include "game/Scenes/QuizScene.h"
#include "game/Scenes/SaveNotice.h"
#include "game/Scenes/ScreenParts.h"
#include "game/Scenes/UIBuilder.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/MenuManager.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/SceneLoading/LoadingBar.h"
#include "screenflow/SceneLoading/SceneLoader.h"
#include "screenflow/SingletonsSceneManger.h"
#include "screenflow/UI/Screens/Credits/Credits.h"
#include "screenflow/UI/Screens/Login/PlayerInfoSetter.h"
#include "screenflow/UI/Screens/TermsAndPrivacy/TermsAndPrivacy.h"

namespace Scenes {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using namespace UIBuilder;
using namespace ScreenParts;
using ::UI::ScreenShape;
constexpr ScreenShape kWide = ScreenShape::CompactLandscape;
constexpr ScreenShape kTall = ScreenShape::CompactPortrait;

RectTransform* RectOf(Engine::Component* component) {
  return dynamic_cast<RectTransform*>(component->transform());
}

// The child of `parent` named `name`.
RectTransform* Child(RectTransform* parent, const std::string& name) {
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    if (parent->GetChild(i)->gameObject()->Name() == name)
      return dynamic_cast<RectTransform*>(parent->GetChild(i));
  return nullptr;
}

// A progress screen upright on a phone: the bar narrower.
void CompactProgress(RectTransform* canvas, Engine::Image* fill) {
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  auto* bar = dynamic_cast<RectTransform*>(fill->transform()->Parent());
  shapes->Place(bar, kTall, {{0.5f, 0.5f}, {0, -70}, {420, 40}});
}

// ---- start-up ----

void BuildSingletonsScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Start-up");
  Title(canvas, "Juros", 0.62f, 96);
  Engine::Image* fill = ProgressBar(canvas, "Carregando as fases...");
  CompactProgress(canvas, fill);
  auto* downloader = Boot::ContentDownloader();
  Engine::Ref<Engine::Image> fillRef = fill;
  downloader->SetLoadingBar(Engine::Callback<void(float)>::Lambda([fillRef](float share) {
    if (Engine::Image* image = fillRef.Get()) image->SetFillAmount(share);
  }));
  auto* manager = canvas->gameObject()->AddComponent<Core::SingletonsSceneManger>();
  Engine::Ref<Data::Levels::LevelsDownloader> ref = downloader;
  manager->m_downloader.DownloadFiles = [ref] {
    if (auto* d = ref.Get(); d && !d->IsStarted()) d->DownloadFiles();
  };
  manager->m_downloader.OnDownloadsFinished = &downloader->OnDownloadsFinished();
  manager->m_downloader.IsFinished = [ref] { return ref.Get() && ref.Get()->IsFinished(); };
}

// ---- terms of use ----

const char* kTermsText =
    "<b>Termos de uso</b>\n"
    "Juros é um recurso educacional digital (RED) para aprender a diferença entre juros simples "
    "e juros compostos. Ao jogar, você concorda em usar o jogo para estudar, com respeito aos "
    "colegas e aos professores. O jogo é gratuito e não tem compras.";
const char* kPrivacyText =
    "<b>Privacidade</b>\n"
    "O jogo guarda neste aparelho o seu nome, a sua idade, o seu progresso e as suas escolhas "
    "de som. Esses dados não são vendidos nem mostrados a outras pessoas. Você pode apagá-los "
    "a qualquer momento removendo os dados do jogo.";

void BuildTermsScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Terms");
  BuildSaveNotice();  // a damaged profile or save kept aside at start
  Engine::Label* title = Title(canvas, "Antes de começar", 0.9f, 48);
  auto* panel = Rect("Texts", canvas, {0.5f, 0.5f}, {0, 40}, {1040, 400});
  AddImage(panel, "UI/panel.svg");
  auto* screen = canvas->gameObject()->AddComponent<Core::UI::Screens::TermsAndPrivacy>();
  auto* termsPanel = Rect("Terms Panel", panel, {0, 0.5f}, {30, 0}, {470, 360});
  screen->terms = AddLabel(Fill("Text", termsPanel), kTermsText, 22, TextAlignment::Left, kInk);
  auto* privacyPanel = Rect("Privacy Panel", panel, {1, 0.5f}, {-30, 0}, {470, 360});
  screen->privacy =
      AddLabel(Fill("Text", privacyPanel), kPrivacyText, 22, TextAlignment::Left, kInk);
  screen->termsPanel = termsPanel->gameObject();
  screen->privacyPanel = privacyPanel->gameObject();

  Engine::Toggle* toggle = CheckBox(
      canvas, {0.5f, 0}, {0, 130}, "Li e aceito os termos de uso e a política de privacidade",
      Engine::Bind(screen, &Core::UI::Screens::TermsAndPrivacy::OnChangeToggle));
  screen->acceptedTerms = toggle;
  auto* next = Rect("Continue", canvas, {0.5f, 0}, {0, 30}, {300, 76});
  screen->continueButton =
      AddButton(next, "UI/button_wide.svg", "Continuar",
                Engine::Bind(screen, &Core::UI::Screens::TermsAndPrivacy::Continue));

  // On a phone: sideways, the two texts shorter; upright, one above the other.
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  RectTransform* row = RectOf(toggle);
  RectTransform* rowText = Child(row, "Text");
  for (Engine::Label* text : {screen->terms.Get(), screen->privacy.Get()}) {
    shapes->SetFontSize(text, kWide, 19);
    shapes->SetFontSize(text, kTall, 20);
  }
  shapes->Place(RectOf(title), kWide, {{0.5f, 1}, {0, -8}, {800, 56}});
  shapes->SetFontSize(title, kWide, 40);
  shapes->Place(panel, kWide, {{0.5f, 1}, {0, -66}, {820, 250}});
  // Sideways the columns keep a gutter of 32 between them, so that a line of
  // one never runs on into the other.
  shapes->Place(termsPanel, kWide, {{0, 0.5f}, {24, 0}, {370, 226}});
  shapes->Place(privacyPanel, kWide, {{1, 0.5f}, {-24, 0}, {370, 226}});
  shapes->Place(row, kWide, {{0.5f, 0}, {0, 96}, {800, 64}});
  shapes->Place(rowText, kWide, {{0, 0.5f}, {72, 0}, {728, 56}});
  shapes->Place(next, kWide, {{0.5f, 0}, {0, 16}, {300, 72}});
  shapes->Place(RectOf(title), kTall, {{0.5f, 1}, {0, -40}, {460, 60}});
  shapes->SetFontSize(title, kTall, 40);
  shapes->Place(panel, kTall, {{0.5f, 1}, {0, -110}, {460, 500}});
  shapes->Place(termsPanel, kTall, {{0.5f, 1}, {0, -16}, {420, 226}});
  shapes->Place(privacyPanel, kTall, {{0.5f, 0}, {0, 16}, {420, 226}});
  shapes->Place(row, kTall, {{0.5f, 0}, {0, 120}, {440, 96}});
  shapes->Place(rowText, kTall, {{0, 0.5f}, {72, 0}, {368, 90}});
  shapes->Place(next, kTall, {{0.5f, 0}, {0, 24}, {300, 76}});
  // The first screen: Escape has nowhere to go back to. Enter ticks the box.
  canvas->gameObject()->AddComponent<Engine::FocusScope>()->SetFirstFocus(toggle->gameObject());
}

// ---- name and age ----

void BuildLoginScene(Engine::Scene&) {
  using Core::UI::Screens::PlayerInfoSetter;
  RectTransform* canvas = Screen("Login");
  Engine::Label* title = Title(canvas, "Quem está jogando?", 0.85f, 52);
  auto* hint = Rect("Hint", canvas, {0.5f, 0.85f}, {0, -70}, {900, 40});
  AddLabel(hint, "Escreva o seu nome e a sua idade, ou pule esta etapa.", 24, TextAlignment::Center,
           kPaper);
  auto* setter = canvas->gameObject()->AddComponent<PlayerInfoSetter>();
  // The first run goes on to the growth quiz taken before the levels (which
  // goes on to the main menu, and at once when it was taken already).
  setter->menuScene = Quiz::QuizScreen::kSceneName;
  Engine::InputField* name =
      TextField(canvas, {0.5f, 0.5f}, {0, 60}, PlayerInfoSetter::kNamePlaceholder, kNameLimit,
                Engine::Bind(setter, &PlayerInfoSetter::OnNameChanged));
  Engine::InputField* age =
      TextField(canvas, {0.5f, 0.5f}, {0, -50}, PlayerInfoSetter::kAgePlaceholder, 3,
                Engine::Bind(setter, &PlayerInfoSetter::OnAgeChanged));
  age->SetKeyboardType(Engine::InputField::KeyboardType::NumberPad);  // a phone's number pad
  setter->nameField = name;
  setter->ageField = age;
  auto* skip = Rect("Skip", canvas, {0.5f, 0}, {0, 60}, {300, 76});
  setter->skipButton = AddButton(skip, "UI/button_wide_alt.svg", "Pular",
                                 Engine::Bind(setter, &PlayerInfoSetter::Skip));
  auto* next = Rect("Continue", canvas, {0.5f, 0}, {0, 60}, {300, 76});
  setter->continueButton = AddButton(next, "UI/button_wide.svg", "Continuar",
                                     Engine::Bind(setter, &PlayerInfoSetter::Continue));

  // On a phone, from the top down; upright, the fields as wide as the screen.
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(RectOf(title), kWide, {{0.5f, 1}, {0, -10}, {800, 64}});
  shapes->SetFontSize(title, kWide, 44);
  shapes->Place(hint, kWide, {{0.5f, 1}, {0, -78}, {800, 36}});
  shapes->Place(RectOf(name), kWide, {{0.5f, 1}, {0, -126}, {520, 76}});
  shapes->Place(RectOf(age), kWide, {{0.5f, 1}, {0, -214}, {520, 76}});
  shapes->Place(skip, kWide, {{0.5f, 0}, {0, 24}, {300, 72}});
  shapes->Place(next, kWide, {{0.5f, 0}, {0, 24}, {300, 72}});
  shapes->Place(RectOf(title), kTall, {{0.5f, 1}, {0, -60}, {460, 64}});
  shapes->SetFontSize(title, kTall, 36);
  shapes->Place(hint, kTall, {{0.5f, 1}, {0, -136}, {440, 70}});
  shapes->Place(RectOf(name), kTall, {{0.5f, 1}, {0, -230}, {440, 80}});
  shapes->Place(RectOf(age), kTall, {{0.5f, 1}, {0, -330}, {440, 80}});
  shapes->Place(skip, kTall, {{0.5f, 0}, {0, 60}, {300, 76}});
  shapes->Place(next, kTall, {{0.5f, 0}, {0, 60}, {300, 76}});
  // The name's limit shows as it fills; only digits go into the age.
  // Beside the field, drawn over its right end (not one of its own texts, so
  // that the field keeps its placeholder as its name).
  auto* count = Rect("Name Count", canvas, {0.5f, 0.5f}, {201, 60}, {90, 40});
  shapes->Place(count, kWide, {{0.5f, 1}, {201, -144}, {90, 40}});
  shapes->Place(count, kTall, {{0.5f, 1}, {161, -250}, {90, 40}});
  // The typed name stops short of the count.
  Child(RectOf(name), "Text")->SetOffsetMax({-110, -18});
  NameCounter(name, count);
  KeepDigits(age);
  // Enter goes from the name to the age, and from the age on as the shown
  // button does (continue with both, else skip).
  Engine::Ref<Engine::InputField> ageRef = age;
  name->OnSubmit().Add(
      Engine::Callback<void(const std::string&)>::Lambda([ageRef](const std::string&) {
        if (Engine::InputField* a = ageRef.Get()) a->ActivateInputField();
      }));
  Engine::Ref<PlayerInfoSetter> setterRef = setter;
  age->OnSubmit().Add(
      Engine::Callback<void(const std::string&)>::Lambda([setterRef](const std::string&) {
        PlayerInfoSetter* s = setterRef.Get();
        if (!s) return;
        if (s->HasName() && s->HasAge()) {
          s->Continue();
        } else {
          s->Skip();
        }
      }));
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  // On a desktop the typing goes into the name at once; a phone's keyboard
  // opens when the pupil taps the field.
  if (!Engine::Screen::IsTouchScreen()) scope->SetFirstFocus(name->gameObject());
  // Back to the terms.
  scope->OnBack().Add(
      Engine::Callback<void()>::Lambda([] { Engine::SceneManager::LoadScene(kTermsScene); }));
}

// ---- main menu ----

std::vector<std::pair<std::string, MainMenuPart>>& MainMenuPartList() {
  // A static inside a function is made on the first call, so parts can be added even while other
  // files' globals are still being initialised.
  static std::vector<std::pair<std::string, MainMenuPart>> s_parts;
  return s_parts;
}

void BuildMainMenuScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Main Menu");
  BuildSaveNotice();  // a damaged profile or save kept aside at start
  auto* menu = canvas->gameObject()->AddComponent<Core::MenuManager>();
  menu->gameSceneName = kLevelSelectionScene;
  // From the top down: the name, a line on the game, the greeting, play and the
  // popups' row.
  auto* titleRect = Rect("Title", canvas, {0.5f, 1}, {0, -50}, {1100, 160});
  auto* title = AddLabel(titleRect, "Juros", 120, TextAlignment::Center, kPaper);
  title->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  title->SetBold(true);
  auto* subtitle = Rect("Subtitle", canvas, {0.5f, 1}, {0, -220}, {900, 44});
  AddLabel(subtitle, "Role a bola, colete os contratos e pague a dívida!", 28,
           TextAlignment::Center, kPaper);
  auto* profile = Core::SaveSystem::SaveSystemManager::GetInstance();
  RectTransform* greeting = nullptr;
  if (profile && !profile->GetPlayerData().playerName.empty()) {
    greeting = Rect("Greeting", canvas, {0.5f, 1}, {0, -275}, {900, 40});
    Engine::Label* hello = AddLabel(greeting, "Olá, " + profile->GetPlayerData().playerName + "!",
                                    28, TextAlignment::Center, kGold);
    hello->SetWrap(false);
    hello->SetShrinkToFit(16);  // a long name on a phone held upright
  }
  auto* play = Rect("Play", canvas, {0.5f, 1}, {0, -350}, {340, 90});
  AddButton(play, "UI/button_wide.svg", "Jogar", Engine::Bind(menu, &Core::MenuManager::PlayGame));
  // A row below for the buttons that open the popups.
  auto* row = Rect("Menu Buttons", canvas, {0.5f, 1}, {0, -480}, {1180, 76});
  auto* layout = row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
  layout->SetSpacing(24);
  layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);

  // The side panel: music, sound and credits.
  SidePanel side = BuildSidePanel(canvas, menu);
  auto* credits = Rect("Credits", side.area, {0.5f, 1}, {0, -250}, {260, 64});
  AddButton(credits, "UI/button_wide_alt.svg", "Créditos", Engine::Callback<void()>::Lambda([] {
              if (!Engine::SceneManager::GetSceneByName(kCreditsScene))
                Core::SceneLoading::SceneLoader::LoadAdditiveScene(kCreditsScene);
            }));
  auto* more = Rect("More", side.area, {0.5f, 1}, {0, -330}, {280, 300});
  MainMenuParts parts{canvas, row, more, menu};
  for (const auto& [name, build] : MainMenuPartList()) build(parts);

  // On a phone: the same screen in 500 units of height (held sideways) or of
  // width (upright), the popups' buttons in a narrower row or a column, the
  // side panel in two columns when it is not tall enough for one.
  using ::UI::ScreenShape;
  const ScreenShape wide = ScreenShape::CompactLandscape, tall = ScreenShape::CompactPortrait;
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(titleRect, wide, {{0.5f, 1}, {0, -10}, {800, 100}});
  shapes->SetFontSize(title, wide, 76);
  shapes->Place(subtitle, wide, {{0.5f, 1}, {0, -112}, {800, 38}});
  shapes->Place(greeting, wide, {{0.5f, 1}, {0, -150}, {800, 36}});
  shapes->Place(play, wide, {{0.5f, 1}, {0, -196}, {340, 80}});
  shapes->Place(row, wide, {{0.5f, 1}, {0, -294}, {620, 2 * 72 + 12}});
  shapes->Place(titleRect, tall, {{0.5f, 1}, {0, -64}, {460, 120}});
  shapes->SetFontSize(title, tall, 96);
  shapes->Place(subtitle, tall, {{0.5f, 1}, {0, -190}, {440, 80}});
  shapes->Place(greeting, tall, {{0.5f, 1}, {0, -272}, {440, 40}});
  shapes->Place(play, tall, {{0.5f, 1}, {0, -324}, {340, 86}});
  shapes->Place(row, tall, {{0.5f, 1}, {0, -440}, {360, 4 * 72 + 3 * 14}});
  shapes->EnableOnlyRegular(layout);
  for (std::size_t k = 0; k < row->ChildCount(); ++k) {
    auto* button = dynamic_cast<RectTransform*>(row->GetChild(k));
    if (!button) continue;
    // Sideways: two rows of two.
    const Engine::Vector2 at{k % 2 == 0 ? 0.0f : 1.0f, k < 2 ? 1.0f : 0.0f};
    shapes->Place(button, wide, {at, {0, 0}, {300, 72}});
    shapes->Place(button, tall, {{0.5f, 1}, {0, -86.0f * static_cast<float>(k)}, {360, 72}});
  }
  // The side panel: its switches and credits left, the popups' buttons right.
  auto* sidePanel = dynamic_cast<RectTransform*>(side.area->Parent());
  shapes->Place(sidePanel, wide,
                ::UI::Placement::Stretch({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {660, 0}));
  for (std::size_t k = 0; k < side.area->ChildCount(); ++k) {
    auto* part = dynamic_cast<RectTransform*>(side.area->GetChild(k));
    if (part && part->gameObject()->Name() == "Switches")
      shapes->Place(part, wide, {{0, 1}, {0, -60}, {260, 170}});
  }
  shapes->Place(credits, wide, {{0, 1}, {0, -250}, {260, 64}});
  shapes->Place(more, wide, {{1, 1}, {0, -60}, {280, 300}});
  for (std::size_t k = 0; k < more->ChildCount(); ++k) {
    auto* button = dynamic_cast<RectTransform*>(more->GetChild(k));
    if (button)
      shapes->PlaceCompact(button, {{0.5f, 1}, {0, -72.0f * static_cast<float>(k)}, {260, 64}});
  }
  // On a desktop the game can be left from its menu; a phone's own buttons do that.
  Engine::Button* quit = nullptr;
  if (!Engine::Screen::IsTouchScreen()) {
    auto* quitRect = Rect("Quit", canvas, {0, 0}, {24, 24}, {200, 64});
    quit = AddButton(quitRect, "UI/button_wide_alt.svg", "Sair",
                     Engine::Callback<void()>::Lambda([] { Engine::Application::Quit(); }));
  }
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  scope->SetFirstFocus(play->gameObject());
  Engine::Ref<Core::MenuManager> menuRef = menu;
  Engine::Ref<Engine::GameObject> areaRef = side.area->gameObject();
  Engine::Ref<Engine::Button> quitRef = quit;
  // Escape closes the side panel; with it closed, it goes to "Sair" (Enter
  // then leaves the game).
  scope->OnBack().Add(Engine::Callback<void()>::Lambda([menuRef, areaRef, quitRef] {
    if (menuRef && areaRef && Core::MenuManager::IsOpen(areaRef.Get())) {
      menuRef->ToggleMenu(areaRef.Get());
    } else if (Engine::Button* q = quitRef.Get()) {
      Engine::EventSystem::SetSelectedGameObject(q->gameObject());
      Engine::KeyboardNavigation::ShowRing();
    }
  }));
}

// ---- loading ----

void BuildLoadingScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Loading");
  Title(canvas, "Juros", 0.62f, 96);
  Engine::Image* fill = ProgressBar(canvas, "Carregando...");
  CompactProgress(canvas, fill);
  auto* bar = canvas->gameObject()->AddComponent<Core::SceneLoading::LoadingBar>();
  bar->loadingImage = fill;
}

// ---- credits ----

const char* kCreditsText =
    "<b>Juros</b>\n\nUm jogo para aprender juros simples e compostos.\n\n"
    "<b>Ideia e conteúdo</b>\nEquipe do recurso educacional digital\n\n"
    "<b>Programação</b>\nEquipe Juros\n\n"
    "<b>Fontes</b>\nDejaVu (licença livre)\n\n"
    "<b>Obrigado por jogar!</b>";

void BuildCreditsScene(Engine::Scene&) {
  RectTransform* canvas = Canvas("Credits", 500);
  AddImage(Fill("Dim", canvas), "", Color(0, 0, 0, 0.7f));
  auto* window = Rect("Window", canvas, {0.5f, 0.5f}, {0, 0}, {720, 560});
  AddImage(window, "UI/panel.svg");
  auto* view = Rect("View", window, {0.5f, 1}, {0, -20}, {660, 430});
  view->gameObject()->AddComponent<Engine::RectMask2D>();
  auto* panel = Rect("Scroll", view, {0.5f, 1}, {0, -430}, {640, 700});
  AddLabel(panel, kCreditsText, 26, TextAlignment::Center, kInk);
  auto* credits = canvas->gameObject()->AddComponent<Core::UI::Screens::Credits>();
  credits->creditsPanel = panel;
  credits->targetPosition = 1130;
  credits->tweenTime = 20;
  credits->easing = Engine::Ease::Linear;
  auto* skip = Rect("Skip", window, {0.5f, 0}, {0, 24}, {260, 64});
  AddButton(skip, "UI/button_wide.svg", "Pular",
            Engine::Bind(credits, &Core::UI::Screens::Credits::SkipCredits));
  // On a phone: sideways a shorter window; upright a narrower one, the lines
  // wrapped to its width.
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  shapes->Place(window, kWide, {{0.5f, 0.5f}, {0, 0}, {720, 460}});
  shapes->Place(view, kWide, {{0.5f, 1}, {0, -16}, {660, 340}});
  shapes->Place(skip, kWide, {{0.5f, 0}, {0, 20}, {260, 66}});
  shapes->Place(window, kTall, {{0.5f, 0.5f}, {0, 0}, {460, 700}});
  shapes->Place(view, kTall, {{0.5f, 1}, {0, -20}, {420, 570}});
  shapes->Place(panel, kTall, {{0.5f, 1}, {0, -430}, {410, 900}});
  shapes->Place(skip, kTall, {{0.5f, 0}, {0, 24}, {260, 66}});
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  scope->OnBack().Add(Engine::Bind(credits, &Core::UI::Screens::Credits::SkipCredits));
  scope->SetFirstFocus(RectOf(skip)->gameObject());
}

}  // namespace

void AddMainMenuPart(const std::string& name, MainMenuPart build) {
  for (auto& [known, part] : MainMenuPartList())
    if (known == name) {
      // Replacing in place keeps the part's position, so a builder added again does not move to
      // the end of the menu.
      part = std::move(build);
      return;
    }
  MainMenuPartList().emplace_back(name, std::move(build));
}

void RegisterScenes() {
  Engine::SceneManager::RegisterScene(kSingletonsScene, BuildSingletonsScene);
  Engine::SceneManager::RegisterScene(kTermsScene, BuildTermsScene);
  Engine::SceneManager::RegisterScene(kLoginScene, BuildLoginScene);
  Engine::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenuScene);
  Engine::SceneManager::RegisterScene(kLevelSelectionScene, BuildLevelSelectionScene);
  RegisterGameScene();
  Engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
  Engine::SceneManager::RegisterScene(kCreditsScene, BuildCreditsScene);
  RegisterQuizScene();
}

}  // namespace Scenes
