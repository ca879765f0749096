#include "game/Scenes/LevelTemplates.h"

#include "engine/Core/Resources.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "framework/Essentials/Persistence/Data/PrefabManagerElement.h"
#include "framework/Essentials/Persistence/GameObjects/PersistentGameObject.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/EnabledSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/SpriteRendererSurrogate.h"
#include "framework/Essentials/Persistence/GameObjects/Surrogates/TransformSurrogate.h"
#include "game/Camera/Upright.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Player/PlayerAnimation.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Scenes/ContentPictures.h"

namespace Scenes {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

// Sorting orders of the map pieces: tile layers use 0 and up.
constexpr int kHazardOrder = 4;
constexpr int kContractOrder = 6;
constexpr int kPlayerOrder = 8;
namespace Surrogates = Essentials::Persistence::GameObjects::Surrogates;
using Essentials::Persistence::GameObjects::PersistentGameObject;
constexpr int kDoorBarOrder = 9;
constexpr int kLabelOrder = 11;

SpriteRenderer* AddPicture(GameObject& go, const std::string& file, float worldSize, int order) {
  auto* r = go.AddComponent<SpriteRenderer>(ContentSpriteSized(file, worldSize));
  r->SetSortingOrder(order);
  return r;
}

void BuildContract(GameObject& root) {
  root.SetTag("Contract");  // what the tutorial lights
  AddPicture(root, "contract_simple.svg", 1.0f, kContractOrder);
  // Its badge and label read upright when the maze turns with the phone.
  root.AddComponent<Upright>();
  auto* trigger = root.AddComponent<Engine::CircleCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.32f);
  // The value label sits above the contract: the value, and under it the rate
  // and what the last step added, in a bubble pointing down at it. The label's
  // root is scaled to stay legible on a small screen.
  GameObject* labelObject = GameObject::Create("Label", root.transform());
  labelObject->transform()->SetLocalPosition({0, 0.74f, 0});
  GameObject* bubble = GameObject::Create("Bubble", labelObject->transform());
  bubble->transform()->SetLocalScale({1.1f, 1.25f, 1});
  auto* background = AddPicture(*bubble, "value_label.svg", 1.9f, kLabelOrder);
  auto addText = [&](const char* name, float y, float size, bool bold) {
    GameObject* textObject = GameObject::Create(name, labelObject->transform());
    textObject->transform()->SetLocalPosition({0, y, 0});
    auto* text = textObject->AddComponent<Engine::TextRenderer>();
    text->SetFontSize(size);
    text->SetUnitsPerPixel(0.012f);
    text->Block().SetBold(bold);
    text->SetColor(Engine::Color::FromRGBA8(0x1F, 0x2A, 0x44));
    return text;
  };
  auto* text = addText("Value", 0.25f, 24, true);
  auto* detail = addText("Detail", -0.02f, 18, false);
  // The time left: a bar over its track along the contract's lower edge.
  GameObject* track = GameObject::Create("Time Track", root.transform());
  track->transform()->SetLocalPosition({0, -0.45f, 0});
  auto* trackPicture = AddPicture(*track, "timer_back.svg", 0.86f, kContractOrder + 1);
  GameObject* bar = GameObject::Create("Time Left", track->transform());
  auto* barPicture = AddPicture(*bar, "timer_fill.svg", 0.8f, kContractOrder + 2);
  auto* contract = root.AddComponent<Gameplay::Contract>();
  contract->m_valueDisplayer = background;
  contract->m_valueDisplay = text;
  contract->m_simpleContract = ContentSpriteSized("contract_simple.svg", 1.0f);
  contract->m_compoundContract = ContentSpriteSized("contract_compound.svg", 1.0f);
  contract->m_position = 0.12f;
  contract->m_detailDisplay = detail;
  contract->m_lifeBar = barPicture;
  contract->m_lifeBarBack = trackPicture;
  contract->m_labelRoot = labelObject->transform();
  contract->m_lifeBarWidth = 0.8f;
}

void BuildSpikes(GameObject& root) {
  auto* base = AddPicture(root, "spikes_base.svg", 1.0f, kHazardOrder);
  auto* trigger = root.AddComponent<Engine::BoxCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({0.7f, 0.7f});
  trigger->SetEnabled(false);  // the trap starts retracted
  GameObject* upper = GameObject::Create("Upper Spike", root.transform());
  upper->transform()->SetLocalPosition({0, 0.02f, 0});
  upper->transform()->SetLocalScale({1, 0, 1});
  GameObject* bottom = GameObject::Create("Bottom Spike", root.transform());
  bottom->transform()->SetLocalPosition({0, -0.02f, 0});
  bottom->transform()->SetLocalScale({1, 0, 1});
  auto* spikes = root.AddComponent<Gameplay::Hazards::Spikes>();
  spikes->m_collider2D = trigger;
  spikes->m_renderer = base;
  spikes->m_upperSpike = AddPicture(*upper, "spike_upper.svg", 1.0f, kHazardOrder + 1);
  spikes->m_bottomSpike = AddPicture(*bottom, "spike_bottom.svg", 1.0f, kHazardOrder + 1);
}

void BuildHole(GameObject& root) {
  root.SetTag("Hole");
  AddPicture(root, "hole.svg", 1.0f, kHazardOrder);
  auto* trigger = root.AddComponent<Engine::CircleCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.25f);  // the ball falls when its centre is over the hole
  root.AddComponent<Gameplay::Hazards::Hole>();
}

void BuildDoor(GameObject& root) {
  auto* base = AddPicture(root, "door_base.svg", 1.0f, kHazardOrder);
  auto* solid = root.AddComponent<Engine::BoxCollider2D>();
  solid->SetSize({1.0f, 1.0f});
  // The bar's picture turns about its centre, its hinge: placed off centre, it
  // spans the cell when closed and lies along the wall when open.
  GameObject* bar = GameObject::Create("Gate Bar", root.transform());
  bar->transform()->SetLocalPosition({-0.38f, 0, 0});
  auto* wall = root.AddComponent<Gameplay::Hazards::Wall>();
  wall->m_collider2D = solid;
  wall->m_renderer = base;
  wall->m_cancela = AddPicture(*bar, "gate_bar.svg", 1.76f, kDoorBarOrder);
}

void BuildPlayer(GameObject& root) {
  auto* body = root.AddComponent<Engine::Rigidbody2D>();
  body->SetGravityScale(0);
  // Tuned for a phone held in the hands: a tilt of 0.3 g rolls the ball at about
  // 2 cells a second, a steep one reaches the cap of 6.
  body->SetLinearDrag(1.2f);
  body->SetFreezeRotation(true);
  body->SetContinuousCollision(true);
  auto* collider = root.AddComponent<Engine::CircleCollider2D>();
  collider->SetRadius(0.34f);
  collider->SetMaterial(0.0f, 0.2f);
  GameObject* ball = GameObject::Create("Ball", root.transform());
  auto* ballPicture = AddPicture(*ball, "ball.svg", 0.72f, kPlayerOrder);
  GameObject* shine = GameObject::Create("Shine", root.transform());
  AddPicture(*shine, "ball_shine.svg", 0.72f, kPlayerOrder + 1);
  shine->AddComponent<Upright>();  // lit from the screen's top left, turned or not
  root.AddComponent<PlayerInput>();
  auto* mover = root.AddComponent<Gameplay::Player::PlayerMover>();
  mover->SetMovementForce(8.0f);
  mover->SetMAXSpeedMagnitude(6.0f);
  mover->m_ballSprites = {ballPicture};
  root.AddComponent<PlayerAnimation>();
  root.AddComponent<Gameplay::Player::PlayerController>();
  // Saved with the level: placement, active flag and the ball's look.
  ball->AddComponent<Surrogates::SpriteRendererSurrogate>();
  root.AddComponent<Surrogates::TransformSurrogate>();
  root.AddComponent<Surrogates::EnabledSurrogate>();
  auto* persistent = root.AddComponent<PersistentGameObject>();
  persistent->SetObjectId("Player");
  persistent->SetPrefabManagerElement(
      Engine::Resources::Load<Essentials::Persistence::Data::PrefabManagerElement>(
          kPlayerPrefabElement));
}

}  // namespace

void RegisterLevelTemplates() {
  // Saved objects name their templates through these elements.
  using Essentials::Persistence::Data::PrefabManagerElement;
  Engine::Resources::RegisterAsset(
      kPlayerPrefabElement, std::make_shared<PrefabManagerElement>("Player", kPlayerTemplate));
  // The level manager lives in the play scene: it has no template to be re-created from.
  Engine::Resources::RegisterAsset(kLevelManagerPrefabElement,
                                   std::make_shared<PrefabManagerElement>("LevelManager", ""));
  Engine::Resources::RegisterTemplate(kContractTemplate, BuildContract);
  Engine::Resources::RegisterTemplate(kSpikesTemplate, BuildSpikes);
  Engine::Resources::RegisterTemplate(kHoleTemplate, BuildHole);
  Engine::Resources::RegisterTemplate(kDoorTemplate, BuildDoor);
  Engine::Resources::RegisterTemplate(kPlayerTemplate, BuildPlayer);
}

std::shared_ptr<Data::LevelPrefabs> LoadLevelPrefabs() {
  return std::make_shared<Data::LevelPrefabs>(Engine::Resources::LoadTemplate(kDoorTemplate),
                                              Engine::Resources::LoadTemplate(kContractTemplate),
                                              Engine::Resources::LoadTemplate(kSpikesTemplate),
                                              Engine::Resources::LoadTemplate(kHoleTemplate));
}

}  // namespace Scenes
