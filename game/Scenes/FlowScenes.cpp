/*
 * Builds the screens around the levels from code and registers a builder for each under its scene
 * name. A builder makes a canvas, adds the component that runs the screen, then creates the
 * controls with callbacks bound to that component and stores the controls back in it. The main
 * menu also runs a list of named builders that other code fills through AddMainMenuPart, so a part
 * must be added before the menu is built to appear in it.
 */
#include "game/Scenes/FlowScenes.h"

#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Toggle.h"
#include "game/Boot/GameBoot.h"
#include "game/Data/Levels/LevelsDownloader.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/LevelSelectionScene.h"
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

// ---- start-up ----

void BuildSingletonsScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Start-up");
  Title(canvas, "Juros", 0.62f, 96);
  Engine::Image* fill = ProgressBar(canvas, "Carregando os níveis...");
  // The downloader is used straight away, so it must exist before this scene is built.
  auto* downloader = Boot::ContentDownloader();
  // The callback is handed to the downloader, which may still report progress when this screen is
  // gone; the reference then yields null and the report is dropped.
  Engine::Ref<Engine::Image> fillRef = fill;
  downloader->SetLoadingBar(Engine::Callback<void(float)>::Lambda([fillRef](float share) {
    if (Engine::Image* image = fillRef.Get()) image->SetFillAmount(share);
  }));
  auto* manager = canvas->gameObject()->AddComponent<Core::SingletonsSceneManger>();
  Engine::Ref<Data::Levels::LevelsDownloader> ref = downloader;
  manager->m_downloader.DownloadFiles = [ref] {
    // The IsStarted check keeps a download that is already under way from being started a second
    // time.
    if (auto* d = ref.Get(); d && !d->IsStarted()) d->DownloadFiles();
  };
  // This is the address of the downloader's own event, not a guarded reference like the two
  // lambdas, so the downloader must live as long as the manager uses it.
  manager->m_downloader.OnDownloadsFinished = &downloader->OnDownloadsFinished();
  // A destroyed downloader counts as not finished.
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
  Title(canvas, "Antes de começar", 0.9f, 48);
  auto* panel = Rect("Texts", canvas, {0.5f, 0.5f}, {0, 40}, {1040, 400});
  AddImage(panel, "UI/panel.svg");
  // Added before the controls because the check box and the button bind their callbacks to it; its
  // fields are filled in as the controls come into being.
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
  // The first screen: Escape has nowhere to go back to.
  canvas->gameObject()->AddComponent<Engine::FocusScope>();
}

// ---- name and age ----

void BuildLoginScene(Engine::Scene&) {
  using Core::UI::Screens::PlayerInfoSetter;
  RectTransform* canvas = Screen("Login");
  Title(canvas, "Quem está jogando?", 0.85f, 52);
  AddLabel(Rect("Hint", canvas, {0.5f, 0.85f}, {0, -70}, {900, 40}),
           "Escreva o seu nome e a sua idade, ou pule esta etapa.", 24, TextAlignment::Center,
           kPaper);
  // The fields and buttons below bind to this component, so it has to come first.
  auto* setter = canvas->gameObject()->AddComponent<PlayerInfoSetter>();
  Engine::InputField* name =
      TextField(canvas, {0.5f, 0.5f}, {0, 60}, PlayerInfoSetter::kNamePlaceholder, 24,
                Engine::Bind(setter, &PlayerInfoSetter::OnNameChanged));
  Engine::InputField* age =
      TextField(canvas, {0.5f, 0.5f}, {0, -50}, PlayerInfoSetter::kAgePlaceholder, 3,
                Engine::Bind(setter, &PlayerInfoSetter::OnAgeChanged));
  setter->nameField = name;
  setter->ageField = age;
  // Skip and Continue take the same rectangle and would overlap if both were shown. The setter is
  // given both buttons.
  auto* skip = Rect("Skip", canvas, {0.5f, 0}, {0, 60}, {300, 76});
  setter->skipButton = AddButton(skip, "UI/button_wide_alt.svg", "Pular",
                                 Engine::Bind(setter, &PlayerInfoSetter::Skip));
  auto* next = Rect("Continue", canvas, {0.5f, 0}, {0, 60}, {300, 76});
  setter->continueButton = AddButton(next, "UI/button_wide.svg", "Continuar",
                                     Engine::Bind(setter, &PlayerInfoSetter::Continue));
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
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
  auto* menu = canvas->gameObject()->AddComponent<Core::MenuManager>();
  menu->gameSceneName = kLevelSelectionScene;
  // From the top down: the name, a line on the game, the greeting, play and the
  // popups' row.
  auto* title = AddLabel(Rect("Title", canvas, {0.5f, 1}, {0, -50}, {1100, 160}), "Juros", 120,
                         TextAlignment::Center, kPaper);
  title->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  title->SetBold(true);
  AddLabel(Rect("Subtitle", canvas, {0.5f, 1}, {0, -220}, {900, 44}),
           "Role a bola, colete os contratos e pague a dívida!", 28, TextAlignment::Center, kPaper);
  // Both a missing save system and an empty name, as after a skipped login, leave the greeting
  // out. The rows below have fixed positions and do not move up.
  auto* profile = Core::SaveSystem::SaveSystemManager::GetInstance();
  if (profile && !profile->GetPlayerData().playerName.empty())
    AddLabel(Rect("Greeting", canvas, {0.5f, 1}, {0, -275}, {900, 40}),
             "Olá, " + profile->GetPlayerData().playerName + "!", 28, TextAlignment::Center, kGold);
  auto* play = Rect("Play", canvas, {0.5f, 1}, {0, -350}, {340, 90});
  AddButton(play, "UI/button_wide.svg", "Jogar", Engine::Bind(menu, &Core::MenuManager::PlayGame));
  // A row below for the buttons that open the popups.
  auto* row = Rect("Menu Buttons", canvas, {0.5f, 1}, {0, -480}, {1180, 76});
  auto* layout = row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
  layout->SetSpacing(24);
  layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
  // With size control and forced expansion off, each button keeps the size its builder gave it and
  // the group only places them. Four buttons of 260 need 4 x 260 + 3 x 24 = 1112 of the row's 1180
  // units.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);

  // The side panel: music, sound and credits.
  SidePanel side = BuildSidePanel(canvas, menu);
  auto* credits = Rect("Credits", side.area, {0.5f, 1}, {0, -250}, {260, 64});
  AddButton(credits, "UI/button_wide_alt.svg", "Créditos", Engine::Callback<void()>::Lambda([] {
              // The credits load on top of the menu, so without this check a second click would
              // stack another copy.
              if (!Engine::SceneManager::GetSceneByName(kCreditsScene))
                Core::SceneLoading::SceneLoader::LoadAdditiveScene(kCreditsScene);
            }));
  // Credits starts 250 down and is 64 high, so it ends at 314; this area starts 16 units below it.
  auto* more = Rect("More", side.area, {0.5f, 1}, {0, -330}, {280, 300});
  MainMenuParts parts{canvas, row, more, menu};
  // Runs on every build of the menu, so a builder must be able to run repeatedly and must not keep
  // pointers from an earlier menu.
  for (const auto& [name, build] : MainMenuPartList()) build(parts);
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  // Weak references, since the scope's callback must not reach a menu or panel that has been
  // destroyed.
  Engine::Ref<Core::MenuManager> menuRef = menu;
  Engine::Ref<Engine::GameObject> areaRef = side.area->gameObject();
  // Escape closes the side panel.
  scope->OnBack().Add(Engine::Callback<void()>::Lambda([menuRef, areaRef] {
    // ToggleMenu would open a closed panel, so Escape acts only while it is open.
    if (menuRef && areaRef && Core::MenuManager::IsOpen(areaRef.Get()))
      menuRef->ToggleMenu(areaRef.Get());
  }));
}

// ---- loading ----

void BuildLoadingScene(Engine::Scene&) {
  RectTransform* canvas = Screen("Loading");
  Title(canvas, "Juros", 0.62f, 96);
  Engine::Image* fill = ProgressBar(canvas, "Carregando...");
  auto* bar = canvas->gameObject()->AddComponent<Core::SceneLoading::LoadingBar>();
  // The bar component gets the image to fill; nothing here drives it.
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
  // Clips the text to the view, which hides it while it waits below and after it has passed the
  // top.
  view->gameObject()->AddComponent<Engine::RectMask2D>();
  // The offset of 430 equals the view's height, so the text starts just under the visible part.
  auto* panel = Rect("Scroll", view, {0.5f, 1}, {0, -430}, {640, 700});
  AddLabel(panel, kCreditsText, 26, TextAlignment::Center, kInk);
  auto* credits = canvas->gameObject()->AddComponent<Core::UI::Screens::Credits>();
  credits->creditsPanel = panel;
  // 1130 is the view's 430 plus the panel's 700, the length the text has to cover to pass from
  // below the view to above it. Change it together with either height.
  credits->targetPosition = 1130;
  credits->tweenTime = 20;
  credits->easing = Engine::Ease::Linear;
  auto* skip = Rect("Skip", window, {0.5f, 0}, {0, 24}, {260, 64});
  AddButton(skip, "UI/button_wide.svg", "Pular",
            Engine::Bind(credits, &Core::UI::Screens::Credits::SkipCredits));
  auto* scope = canvas->gameObject()->AddComponent<Engine::FocusScope>();
  // Escape takes the same way out as the button.
  scope->OnBack().Add(Engine::Bind(credits, &Core::UI::Screens::Credits::SkipCredits));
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
  // The order of these calls is the build order, so a new scene in the middle shifts the ones
  // after it.
  Engine::SceneManager::RegisterScene(kSingletonsScene, BuildSingletonsScene);
  Engine::SceneManager::RegisterScene(kTermsScene, BuildTermsScene);
  Engine::SceneManager::RegisterScene(kLoginScene, BuildLoginScene);
  Engine::SceneManager::RegisterScene(kMainMenuScene, BuildMainMenuScene);
  Engine::SceneManager::RegisterScene(kLevelSelectionScene, BuildLevelSelectionScene);
  // Registers the play scene itself, and stands here to keep that scene between the level
  // selection and the loading screen.
  RegisterGameScene();
  Engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
  Engine::SceneManager::RegisterScene(kCreditsScene, BuildCreditsScene);
}

}  // namespace Scenes
