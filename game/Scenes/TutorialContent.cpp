#include "game/Scenes/TutorialContent.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/CutoutOverlay.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Unmask.h"
#include "game/Scenes/UIBuilder.h"
#include "game/Tutorial/DynamicTutorialStepExtension.h"
#include "game/Tutorial/TutorialContractRelay.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/Tutorial/TutorialPointer.h"
#include "game/Tutorial/TutorialShowWhileActive.h"
#include "game/Tutorial/TutorialStepDispatcher_Event.h"
#include "game/Tutorial/TutorialStepKeys.h"
#include "game/Tutorial/TutorialStepWaitCompoundContract.h"
#include "game/Tutorial/TutorialStepWaitContractModal.h"
#include "game/Tutorial/TutorialSubManager.h"
#include "game/Tutorial/TutorialUnmaskContract.h"
#include "game/Tutorial/TutorialUnmaskHole.h"

namespace Scenes {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::TextAlignment;
using Engine::Vector2;
using Event = SharedData::Events::Event;
using namespace UIBuilder;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
constexpr int kTutorialSortingOrder = 40;

// What a step shows and what ends it.
enum class Light { None, Contracts, CompoundContracts, Hole };
// `Nothing`: the step stays until the part is skipped or the scene is left.
enum class EndsWhen {
  Continue,
  ContractCollected,
  CompoundContractAppears,
  ContractsModalOpen,
  Nothing
};
enum class Level { Keep, Resume, ResumeThenPause };

struct StepSpec {
  std::string text;
  EndsWhen end = EndsWhen::Continue;
  Light light = Light::None;
  bool dim = true;
  Level level = Level::Keep;
  // UI rectangles of the screen cut out of the dimmed layer (found by name).
  std::vector<std::string> cutOut;
  bool boxAtTop = false;
  RectTransform* cutRect = nullptr;  // a rectangle cut out besides those named
  // Controls of the screen beneath that the keyboard reaches while the step
  // shows (those the step asks the pupil to use).
  std::vector<Engine::GameObject*> reach;
  // Of those, the one focused when the step shows: Enter presses it at once.
  Engine::GameObject* first = nullptr;
  // A one-line banner at the top edge instead of the box, above a window that
  // fills the screen; shown only while `window` is open.
  bool banner = false;
  Engine::GameObject* window = nullptr;

  StepSpec& Ends(EndsWhen e) {
    end = e;
    return *this;
  }
  StepSpec& Lights(Light l) {
    light = l;
    return *this;
  }
  StepSpec& Cut(std::vector<std::string> names) {
    cutOut = std::move(names);
    return *this;
  }
  StepSpec& Top() {
    boxAtTop = true;
    return *this;
  }
  StepSpec& Then(Level l) {
    level = l;
    return *this;
  }
  // The screen stays clear: the pupil plays while the step waits.
  StepSpec& Clear() {
    dim = false;
    return *this;
  }
};

StepSpec Say(std::string text) {
  StepSpec step;
  step.text = std::move(text);
  return step;
}

struct PartSpec {
  int number;
  bool finishOnLastStep;
  std::vector<StepSpec> steps;
};

// Searches the scene being built, then the loaded ones, for a UI rectangle
// called `name`.
RectTransform* FindRect(const std::string& name) {
  std::vector<Engine::Scene*> scenes{Engine::World::CreationScene()};
  for (Engine::Scene* scene : Engine::World::LoadedScenes()) scenes.push_back(scene);
  for (Engine::Scene* scene : scenes)
    for (auto& object : scene->Objects())
      if (!object->IsDestroyRequested() && object->Name() == name)
        if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) return rt;
  return nullptr;
}

Engine::Unmask* AddCut(RectTransform* parent, const std::string& name, bool ellipse) {
  auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* unmask = rt->gameObject()->AddComponent<Engine::Unmask>();
  unmask->SetEllipse(ellipse);
  return unmask;
}

struct Built {
  TutorialManager* manager = nullptr;
  std::vector<TutorialSubManager*> parts;
};

// The keyboard: while a step shows, Tab reaches its buttons and what it asks
// for, Escape skips the part (never the screen's own back action, such as the
// pause menu), and the arrow keys tilt the ball where the pupil plays.
void AddStepScope(Engine::GameObject* go, TutorialSubManager* part, const StepSpec& spec) {
  auto* scope = go->AddComponent<Engine::FocusScope>();
  scope->SetArrows(spec.end == EndsWhen::Continue);
  scope->OnBack().Add(Engine::Bind(part, &TutorialSubManager::SkipTutorial));
  for (Engine::GameObject* root : spec.reach) scope->AlsoReach(root);
  if (spec.first) scope->SetFirstFocus(spec.first);
}

void BuildBanner(Engine::GameObject* go, RectTransform* stepRect, TutorialSubManager* part,
                 const StepSpec& spec, ::UI::ShapeLayout* shapes) {
  auto* box = Rect("Box", stepRect, {0.5f, 1}, {0, -2}, {1200, 46});
  AddImage(box, "UI/panel.svg");
  auto* text = Rect("Text", box, {0.5f, 0.5f}, {50, 0}, {760, 40});
  auto* label = AddLabel(text, spec.text, 20, TextAlignment::Center, kInk);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
  AddStepScope(go, part, spec);
  auto* skip = Rect("Skip", box, {0, 0.5f}, {6, 0}, {230, 40});
  AddButton(skip, "UI/button_wide_alt.svg", "Pular tutorial",
            Engine::Bind(part, &TutorialSubManager::SkipTutorial));
  auto* keys = AddLabel(Rect("Keys", box, {1, 0.5f}, {-10, 0}, {110, 28}), "Esc: pular", 16,
                        TextAlignment::Right, Color::FromRGBA8(0x5A, 0x66, 0x80));
  // On a phone: a finger's button, no keyboard hint; upright, the text above
  // the button.
  shapes->ShowOnly(keys->gameObject(), true);
  const ::UI::ScreenShape wide = ::UI::ScreenShape::CompactLandscape;
  shapes->Place(box, wide, {{0.5f, 1}, {0, -2}, {840, 76}});
  shapes->Place(text, wide, {{0.5f, 0.5f}, {128, 0}, {560, 68}});
  shapes->Place(skip, wide, {{0, 0.5f}, {6, 0}, {250, 64}});
  const ::UI::ScreenShape tall = ::UI::ScreenShape::CompactPortrait;
  shapes->Place(box, tall, {{0.5f, 1}, {0, -2}, {460, 146}});
  shapes->Place(text, tall, {{0.5f, 1}, {0, -6}, {440, 62}});
  shapes->Place(skip, tall, {{0.5f, 0}, {0, 8}, {260, 64}});
  if (spec.window) {
    auto* show = go->AddComponent<TutorialShowWhileActive>();
    show->target = spec.window;
    show->shown = box->gameObject();
  }
}

// The panel of one step: its text, and the buttons that end it or skip the
// whole part. Returns the step's object.
void BuildStep(RectTransform* partRect, TutorialSubManager* part, int index, const StepSpec& spec,
               const std::shared_ptr<Event>& contractCollected, Engine::GameObject* modal,
               ::UI::ShapeLayout* shapes) {
  auto* stepRect = Fill(fmt::format("Step {}", index + 1), partRect);
  Engine::GameObject* go = stepRect->gameObject();

  AbstractTutorialStep* step = nullptr;
  DynamicTutorialStep* dynamic = nullptr;
  if (spec.light == Light::Contracts)
    step = dynamic = go->AddComponent<DynamicTutorialStep>();
  else if (spec.light == Light::CompoundContracts)
    step = dynamic = go->AddComponent<DynamicTutorialStepExtension>();
  else
    step = go->AddComponent<BaseTutorialStep>();
  auto* base = static_cast<BaseTutorialStep*>(step);
  base->resumeGame = spec.level != Level::Keep;
  base->pauseGame = spec.level == Level::ResumeThenPause;
  step->index = index;
  step->endStepEvent = std::make_shared<Event>();
  step->onEndStepEvent = part->onEndStep;

  // The dimmed screen with its cuts; pointer events pass through the cuts.
  RectTransform* overlay = nullptr;
  if (spec.dim) {
    overlay = Fill("Overlay", stepRect);
    overlay->gameObject()->AddComponent<Engine::CutoutOverlay>();
    std::vector<RectTransform*> targets;
    for (const std::string& name : spec.cutOut)
      if (RectTransform* target = FindRect(name)) targets.push_back(target);
    if (spec.cutRect) targets.push_back(spec.cutRect);
    for (RectTransform* target : targets) {
      Engine::Unmask* cut = AddCut(overlay, "Cut " + target->gameObject()->Name(), false);
      cut->SetFitTarget(target);
      cut->SetFitOnLateUpdate(true);
    }
    if (dynamic) {
      Engine::Unmask* light = AddCut(overlay, "Highlight", true);
      light->gameObject()->SetActive(false);  // the template of one highlight
      dynamic->_prefab = light->gameObject();
      dynamic->_highlightsHolder = overlay->gameObject();
      dynamic->_targets = {"Contract"};
      dynamic->_highlightsSizeFactor = 1.8f;  // a contract is one world unit
    }
    if (spec.light == Light::Hole) {
      Engine::Unmask* cut = AddCut(overlay, "Hole Cut", true);
      cut->SetEnabled(false);
      go->AddComponent<TutorialUnmaskHole>();
    }
    if (!targets.empty() || spec.light != Light::None) {
      auto* hand = Rect("Hand", stepRect, {0, 0}, {0, 0}, {64, 64});
      hand->SetPivot({0.5f, 0.5f});
      AddImage(hand, "UI/tutorial_hand.svg")->SetRaycastTarget(false);
      hand->gameObject()->SetActive(false);
      auto* pointer = go->AddComponent<TutorialPointer>();
      pointer->overlay = overlay->gameObject();
      pointer->hand = hand;
    }
  }

  switch (spec.end) {
    case EndsWhen::Continue:
    case EndsWhen::Nothing:
      break;
    case EndsWhen::ContractCollected: {
      auto* relay = go->AddComponent<TutorialStepDispatcher_Event>();
      relay->dispatchEvent = contractCollected;
      relay->endStepEvent = step->endStepEvent;
      break;
    }
    case EndsWhen::CompoundContractAppears:
      go->AddComponent<TutorialStepWaitCompoundContract>()->endTutorialStep = step->endStepEvent;
      break;
    case EndsWhen::ContractsModalOpen: {
      auto* wait = go->AddComponent<TutorialStepWaitContractModal>();
      wait->endTutorialStep = step->endStepEvent;
      wait->contract = modal;
      break;
    }
  }

  if (spec.banner) {
    BuildBanner(go, stepRect, part, spec, shapes);
    return;
  }
  // The text box, with its buttons.
  Vector2 anchor = spec.boxAtTop ? Vector2{0.5f, 1} : Vector2{0.5f, 0};
  Vector2 offset = spec.boxAtTop ? Vector2{0, -110} : Vector2{0, 20};
  bool small = spec.end != EndsWhen::Continue && !spec.dim;  // the pupil plays meanwhile
  auto* box = Rect("Box", stepRect, anchor, offset, {820, small ? 120.0f : 190.0f});
  AddImage(box, "UI/panel.svg");
  auto* text = Rect("Text", box, {0.5f, 1}, {0, -14}, {770, small ? 56.0f : 110.0f});
  auto* label = AddLabel(text, spec.text, 24, TextAlignment::Center, kInk);
  label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);

  AddStepScope(go, part, spec);
  auto* keys = go->AddComponent<TutorialStepKeys>();
  auto* skipRect = Rect("Skip", box, {0, 0}, {16, 12}, {230, 48});
  AddButton(skipRect, "UI/button_wide_alt.svg", "Pular tutorial",
            Engine::Bind(part, &TutorialSubManager::SkipTutorial));
  std::string hint = "Esc: pular";
  RectTransform* nextRect = nullptr;
  if (spec.end == EndsWhen::Continue) {
    nextRect = Rect("Continue", box, {1, 0}, {-16, 12}, {230, 48});
    auto* next = AddButton(nextRect, "UI/button_wide.svg", "Continuar",
                           Engine::Bind(step->endStepEvent.get(), &Event::Raise));
    keys->continueButton = next;
    hint = "Enter: continuar  ·  Esc: pular";
  }
  auto* hintRect = Rect("Keys", box, {0.5f, 0}, {0, 22}, {300, 28});
  AddLabel(hintRect, hint, 16, TextAlignment::Center, Color::FromRGBA8(0x5A, 0x66, 0x80));

  // On a phone: a finger's buttons and no keyboard hint; upright, a narrower
  // and taller box, below the display's two rows when it sits at the top.
  shapes->ShowOnly(hintRect->gameObject(), true);
  const float height = small ? 120.0f : 190.0f, textHeight = small ? 56.0f : 110.0f;
  const ::UI::ScreenShape wide = ::UI::ScreenShape::CompactLandscape;
  shapes->Place(box, wide, {anchor, offset, {820, height + 24}});
  shapes->Place(text, wide, {{0.5f, 1}, {0, -12}, {770, textHeight}});
  shapes->Place(skipRect, wide, {{0, 0}, {16, 12}, {240, 64}});
  const ::UI::ScreenShape tall = ::UI::ScreenShape::CompactPortrait;
  const Vector2 tallOffset = spec.boxAtTop ? Vector2{0, -206} : Vector2{0, 20};
  shapes->Place(box, tall, {anchor, tallOffset, {460, height + 70}});
  shapes->Place(text, tall, {{0.5f, 1}, {0, -12}, {430, textHeight + 46}});
  shapes->Place(skipRect, tall, {{0, 0}, {12, 12}, {212, 64}});
  if (nextRect) {
    shapes->Place(nextRect, wide, {{1, 0}, {-16, 12}, {240, 64}});
    shapes->Place(nextRect, tall, {{1, 0}, {-12, 12}, {212, 64}});
  }
}

Built BuildTutorial(const std::string& name, const std::vector<PartSpec>& parts,
                    Engine::GameObject* modal, bool initOnAwake, int key) {
  RectTransform* canvas = Canvas(name, kTutorialSortingOrder);
  ::UI::ShapeLayout* shapes = CompactLayout(canvas);
  auto contractCollected = std::make_shared<Event>();
  canvas->gameObject()->AddComponent<TutorialContractRelay>()->contractCollected =
      contractCollected;
  Built built;
  for (const PartSpec& spec : parts) {
    auto* partRect = Fill(fmt::format("Tutorial Part {}", spec.number), canvas);
    auto* part = partRect->gameObject()->AddComponent<TutorialSubManager>();
    part->tutorialPartNumber = spec.number;
    part->finishTutorialOnLastStep = spec.finishOnLastStep;
    part->onEndStep = std::make_shared<Event>();
    for (std::size_t i = 0; i < spec.steps.size(); ++i)
      BuildStep(partRect, part, static_cast<int>(i), spec.steps[i], contractCollected, modal,
                shapes);
    partRect->gameObject()->SetActive(false);
    built.parts.push_back(part);
  }
  // The manager goes on last: it collects the parts below it when it wakes,
  // which is once the whole scene is built.
  auto* manager = canvas->gameObject()->AddComponent<TutorialManager>();
  manager->initOnAwake = initOnAwake;
  manager->useHardCodedKey = initOnAwake;
  manager->keyValue = key;
  built.manager = manager;
  return built;
}

std::vector<PartSpec> LevelParts() {
  const std::vector<std::string> money{"Money"};
  const std::vector<std::string> days{"Days"};
  const std::vector<std::string> debtButton{"Money", "Debt Button"};
  return {
      {1,
       true,
       {
           Say("<b>Bem-vindo ao Juros!</b>\nIncline o celular para rolar a bola pelo labirinto. "
               "No computador, use as setas, WASD ou arraste com o mouse."),
           Say("Estes são <b>contratos</b>: dinheiro que devem a <b>você</b>. Enquanto ficam no "
               "mapa, o valor cresce com os juros a cada dia e aparece sobre eles. Pegue-os para "
               "receber, antes que sumam!")
               .Lights(Light::Contracts),
           Say("Aqui está o que você já <b>coletou</b> e a sua <b>dívida</b>. Junte dinheiro até "
               "pagar a dívida antes que os dias acabem.")
               .Cut(money)
               .Top(),
           Say("Esta barra conta os <b>dias</b>. A marca sobre ela é o dia do <b>vencimento</b>: "
               "dali em diante a barra muda de cor e a dívida cresce a cada dia.")
               .Cut(days)
               .Top(),
           Say("Agora é com você: pegue um contrato!")
               .Ends(EndsWhen::ContractCollected)
               .Clear()
               .Then(Level::Resume),
       }},
      {2,
       true,
       {
           Say("Repare na sua <b>dívida</b>: depois do dia do vencimento, ela cresce a cada "
               "dia com os juros. Quanto antes você pagar, menos vai pagar.")
               .Cut(money)
               .Top(),
           Say("Toque no botão <b>i</b> para ver a regra da dívida: se os juros são simples ou "
               "compostos, a taxa, o dia do vencimento e a fórmula.")
               .Cut(debtButton)
               .Top(),
       }},
      {3,
       true,
       {
           Say("Fique de olho: um contrato diferente vai aparecer no labirinto...")
               .Ends(EndsWhen::CompoundContractAppears)
               .Clear()
               .Then(Level::Resume),
           Say("Este contrato tem <b>juros compostos</b> (C): os juros de cada dia entram na "
               "conta do dia seguinte, então ele cresce cada vez mais rápido.")
               .Lights(Light::CompoundContracts)
               .Then(Level::ResumeThenPause),
       }},
      {4,
       true,
       {
           // Shown only while no compound contract is on the map: the next
           // step points at one.
           Say("Fique de olho: um contrato <b>composto</b> (C) vai aparecer no labirinto...")
               .Ends(EndsWhen::CompoundContractAppears)
               .Clear()
               .Then(Level::Resume),
           Say("Um contrato <b>composto</b> vale cada vez mais enquanto fica no mapa. Às vezes "
               "vale a pena deixá-lo crescer antes de pegar.")
               .Lights(Light::CompoundContracts)
               .Then(Level::ResumeThenPause),
           Say("Mas cuidado: todo contrato some quando vence. Espere, mas não demais!"),
       }},
      {5,
       true,
       {
           Say("Cuidado com os <b>buracos</b>! Se a bola cair em um, ela volta para o começo e "
               "você perde tempo.")
               .Lights(Light::Hole),
       }},
      {6,
       true,
       {
           Say("Agora a <b>dívida</b> tem juros compostos: a cada dia ela cresce sobre o valor "
               "que já tem. Quanto mais você demora, mais rápido ela sobe.")
               .Cut(money)
               .Top(),
           Say("A fórmula é M = C·(1 + i)<sup>t</sup>: a cada dia o valor é multiplicado por "
               "(1 + i). Pague o quanto antes!")
               .Cut(debtButton)
               .Top(),
       }},
  };
}

}  // namespace

TutorialManager* BuildLevelTutorial() {
  return BuildTutorial("Tutorial", LevelParts(), nullptr, false, 0).manager;
}

TutorialManager* BuildLevelSelectionTutorial(Engine::RectTransform* levelButton,
                                             Engine::GameObject* modal,
                                             Engine::GameObject* playButton) {
  StepSpec findLevel = Say("Este é o caminho das fases. Toque na <b>fase 1</b> para ver a "
                           "dívida e os contratos dela.")
                           .Ends(EndsWhen::ContractsModalOpen);
  findLevel.cutRect = levelButton;
  findLevel.reach = {levelButton->gameObject()};
  findLevel.first = levelButton->gameObject();
  StepSpec play = Say("Veja a dívida e os contratos da fase. Toque em <b>Jogar</b> para começar!")
                      .Ends(EndsWhen::Nothing)
                      .Clear();
  play.reach = {modal, levelButton->gameObject()};
  play.first = playButton;
  play.banner = true;
  play.window = modal;
  std::vector<PartSpec> parts{
      {1,
       false,
       {
           findLevel,
           play,
       }},
  };
  // The last step waits for nothing: the part stays open until the pupil plays level 1, whose own
  // part 1 finishes it, or skips it. Skipped, it leaves part 1 to level 1.
  Built built = BuildTutorial("Level Selection Tutorial", parts, modal, true, 0);
  for (TutorialSubManager* part : built.parts) part->recordsDone = false;
  return built.manager;
}

}  // namespace Scenes
