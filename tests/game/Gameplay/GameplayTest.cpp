#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Render/Camera.h"
#include "engine/Runtime/TweenSystem.h"
#include "game/Camera/MapFrame.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Hazards/Hole.h"
#include "game/Gameplay/Hazards/Spikes.h"
#include "game/Gameplay/Hazards/Wall.h"
#include "game/Gameplay/Player/PlayerAnimation.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;
using Gameplay::Contract;
using Gameplay::Hazards::Hole;
using Gameplay::Hazards::Spikes;
using Gameplay::Hazards::Wall;
using Gameplay::Player::PlayerController;
using Gameplay::Player::PlayerMover;

namespace {
class GameplayTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    TweenSystem::Install();
    Physics2D::SetGravity({0, 0});
    Input::ResetState();
    Culture::SetDisplay(NumberCulture::Invariant);
  }
  void TearDown() override {
    WorldTest::TearDown();
    Culture::SetDisplay(NumberCulture::PtBR);
    Input::ResetState();
  }

  Contract* MakeContract(Vector3 at) {
    GameObject* go = GameObject::Create("Contract");
    go->transform()->SetPosition(at);
    go->AddComponent<SpriteRenderer>();
    auto* collider = go->AddComponent<CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.3f);
    GameObject* label = GameObject::Create("Label", go->transform());
    auto* text = label->AddComponent<TextRenderer>();
    auto* c = go->AddComponent<Contract>();
    c->m_valueDisplay = text;
    return c;
  }

  // A ball with the player's four components.
  PlayerController* MakePlayer(Vector3 at) {
    GameObject* go = GameObject::Create("Player");
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetLinearDrag(1);
    auto* collider = go->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.4f);
    GameObject* ball = GameObject::Create("Ball", go->transform());
    auto* sprite = ball->AddComponent<SpriteRenderer>();
    go->AddComponent<PlayerInput>();
    auto* mover = go->AddComponent<PlayerMover>();
    mover->m_ballSprites = {sprite};
    go->AddComponent<PlayerAnimation>();
    return go->AddComponent<PlayerController>();
  }
};

struct Journal {
  std::vector<int> collected, expired;
  void OnCollected(Contract* c) { collected.push_back(c->UpdateDays()); }
  void OnExpired(Contract* c) { expired.push_back(c->UpdateDays()); }
};
}  // namespace

TEST_F(GameplayTest, ContractTicksTenTimesHoldsTwoAndExpiresAtTheThirteenth) {
  Journal journal;
  Contract::ContractExpired.Add(Bind(&journal, &Journal::OnExpired));
  Contract* c = MakeContract({0, 0, 0});
  c->SetupContract(5.0f, 100, 0.1f, Data::FeeType::Compound);
  Ref<Contract> ref = c;
  std::vector<std::string> labels;
  FrameDriver tenth(0.1f);
  for (int frame = 0; frame < 700 && ref; ++frame) {
    tenth.Run(1);
    if (ref && (labels.empty() || labels.back() != ref->m_valueDisplay->Text()))
      labels.push_back(ref->m_valueDisplay->Text());
  }
  Contract::ContractExpired.Remove(Bind(&journal, &Journal::OnExpired));
  EXPECT_FALSE(ref);
  ASSERT_EQ(journal.expired.size(), 1u);
  EXPECT_EQ(journal.expired[0], 12);  // ticks counted before the expiring one
  ASSERT_EQ(labels.size(), 11u);      // the starting value, then ten more
  EXPECT_EQ(labels[1], "R$ 110.00");
  EXPECT_EQ(labels[3], "R$ 133.10");
  EXPECT_EQ(labels[10], "R$ 259.37");
  EXPECT_NEAR(Time::GameTime(), 65.0f, 0.8f);
}

TEST_F(GameplayTest, AContractShowsItsRateWhatItsLastStepAddedAndTheTimeItHasLeft) {
  struct Case {
    Data::FeeType type;
    const char* atStart;
    const char* afterOne;
    const char* afterTwo;
  };
  for (const Case& k : {Case{Data::FeeType::Compound, "10% ao dia", "10%  +10.00", "10%  +11.00"},
                        Case{Data::FeeType::Simple, "10% ao dia", "10%  +10.00", "10%  +10.00"}}) {
    Contract* c = MakeContract({0, 0, 0});
    c->SetupContract(5.0f, 100, 0.1f, k.type);
    FrameDriver tenth(0.1f);
    tenth.Run(1);
    EXPECT_EQ(c->DetailText(), k.atStart);
    EXPECT_EQ(c->m_valueDisplay->Text(), "R$ 100.00");
    EXPECT_NEAR(c->LifeLeft(), 1.0f, 0.01f);
    tenth.Run(50);
    EXPECT_EQ(c->DetailText(), k.afterOne);
    tenth.Run(50);
    EXPECT_EQ(c->DetailText(), k.afterTwo);
    EXPECT_NEAR(c->SecondsLeft(), 65.0f - 10.1f, 0.3f);
    Object::Destroy(c->gameObject());
    tenth.Run(1);
  }
}

TEST_F(GameplayTest, AContractsLabelGrowsOnlyWhereItWouldBeTooSmallToRead) {
  // A label 0.216 units high: on a desktop view (58 px a unit) it is 12.5
  // points, on a phone held sideways (24 points a unit at 3 pixels a point) 5.
  EXPECT_FLOAT_EQ(Contract::LegibleScale(0.216f, 58, 1), 1.0f);
  EXPECT_NEAR(Contract::LegibleScale(0.216f, 72, 3), 12.0f / (0.216f * 24), 1e-4);
  EXPECT_FLOAT_EQ(Contract::LegibleScale(0.216f, 0, 3), 1.0f);  // no camera yet
  // The value's digits, 0.729 of its em of 0.288 units: 12 points on a view
  // of 30 points a unit (a phone upright, the maze turned) at a scale of 1.905.
  EXPECT_NEAR(Contract::LegibleScale(0.288f, 90, 3, Contract::kDigitHeight),
              12.0f / (0.288f * 0.729f * 30), 1e-4);
}

TEST_F(GameplayTest, PauseDelaysEveryContractTick) {
  Contract* c = MakeContract({0, 0, 0});
  c->SetupContract(5.0f, 100, 0.1f, Data::FeeType::Simple);
  FrameDriver tenth(0.1f);
  tenth.Run(45);
  Time::SetTimeScale(0);
  tenth.Run(100);
  EXPECT_EQ(c->UpdateDays(), 0);
  Time::SetTimeScale(1);
  tenth.Run(10);
  EXPECT_EQ(c->UpdateDays(), 1);
  EXPECT_FLOAT_EQ(c->Fee()->CurrentFee(), 110);
}

TEST_F(GameplayTest, TouchingAContractHandsItOverOnceAndRemovesIt) {
  Journal journal;
  Contract::ContractCollected.Add(Bind(&journal, &Journal::OnCollected));
  Contract* c = MakeContract({2, 0, 0});
  c->SetupContract(5.0f, 100, 0.1f, Data::FeeType::Simple);
  Ref<Contract> ref = c;
  Contract* unset = MakeContract({-2, 0, 0});
  LogCapture log;
  PlayerController* player = MakePlayer({0, 0, 0});
  Input::SetSimulatedAcceleration({0.5f, 0, -0.8f});
  m_driver.RunUntil([&] { return !ref; }, 300);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.collected.size(), 1u);
  // The unset contract on the other side cannot be collected.
  Input::SetSimulatedAcceleration({-0.5f, 0, -0.8f});
  m_driver.Run(300);
  Contract::ContractCollected.Remove(Bind(&journal, &Journal::OnCollected));
  EXPECT_EQ(journal.collected.size(), 1u);
  EXPECT_TRUE(IsAlive(unset));
  EXPECT_GE(log.Count("Trying to Pickup a contract without setting it!"), 1);
  EXPECT_TRUE(IsAlive(player));
}

TEST_F(GameplayTest, InputDeadZoneAndSensitivity) {
  struct Case {
    Vector2 reading;
    float sensitivity;
    Vector2 sent;
  } cases[] = {
      {{0.02f, 0.01f}, 1, {0, 0}},        // length 0.022 is inside the 0.025 dead zone
      {{0.3f, -0.4f}, 2, {0.6f, -0.8f}},  // scaled by the sensitivity
      {{0.025f, 0}, 1, {0, 0}},           // exactly the dead zone: not greater, so zero
      {{0, 0.0251f}, 1, {0, 0.0251f}},
  };
  GameObject* go = GameObject::Create("p");
  auto* input = go->AddComponent<PlayerInput>();
  for (const auto& c : cases) {
    input->SetAccelerometerSensibility(c.sensitivity);
    Vector2 sent = input->DirectionFor(c.reading);
    EXPECT_NEAR(sent.x, c.sent.x, 1e-6);
    EXPECT_NEAR(sent.y, c.sent.y, 1e-6);
  }
}

TEST_F(GameplayTest, AWideMazeTurnsWithThePhoneOnlyWhereTurnedItShowsLarger) {
  // The levels' 20 x 12 maze below the display's band (its share of the
  // screen's height), with half a cell around it.
  struct Case {
    const char* screen;
    float aspect, covered;
    bool turned;
  } cases[] = {
      {"phone sideways, 844 x 390", 844.0f / 390, 0.21f, false},
      {"phone upright, 390 x 844", 390.0f / 844, 0.18f, true},
      {"tablet upright, 800 x 1280", 800.0f / 1280, 0.15f, true},
      {"square", 1.0f, 0.1f, false},
      // Turned it would show 2.5 % larger: under the gain asked for, it keeps its way.
      {"near the balance", 0.78f, 0.2f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapFrame::TurnShowsLarger(20, 12, c.aspect, 0.5f, c.covered), c.turned) << c.screen;
  // A maze taller than wide never turns upright.
  EXPECT_FALSE(MapFrame::TurnShowsLarger(12, 20, 390.0f / 844, 0.5f, 0.18f));
}

TEST_F(GameplayTest, ATiltTowardsASideOfTheScreenRollsTheBallThatWayOnTheTurnedMaze) {
  // Screen axes to the world's under a camera turned counter-clockwise.
  struct Case {
    Vector2 tilt;
    float turn;
    Vector2 world;
  } cases[] = {
      {{0.5f, 0}, 0, {0.5f, 0}},
      {{0.5f, 0}, 90, {0, 0.5f}},  // the screen's right is the world's top
      {{0, 0.5f}, 90, {-0.5f, 0}},
      {{0.3f, -0.4f}, -90, {-0.4f, -0.3f}},
  };
  for (const Case& c : cases) {
    Vector2 w = PlayerInput::OnTheView(c.tilt, c.turn);
    EXPECT_NEAR(w.x, c.world.x, 1e-5) << c.turn;
    EXPECT_NEAR(w.y, c.world.y, 1e-5) << c.turn;
  }
  // Through the frame loop: the camera turned as on a phone upright, the
  // phone tipped to the screen's right, and the ball rolls to the right of
  // the screen.
  GameObject* cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetEulerAngles({0, 0, MapFrame::kTurn});
  PlayerController* player = MakePlayer({0, 0, 0});
  m_driver.Run(1);
  // (Pixels of a view 390 x 844 large, y downwards.)
  auto onScreen = [&] {
    return camera->View().WorldToPixel(player->transform()->Position().XY(), 390, 844);
  };
  const Vector2 before = onScreen();
  Input::SetSimulatedAcceleration({0.5f, 0, -0.85f});
  m_driver.Run(30);
  const Vector2 after = onScreen();
  EXPECT_GT(after.x - before.x, 10 * std::fabs(after.y - before.y));
  EXPECT_GT(after.x - before.x, 0);
}

TEST_F(GameplayTest, MoverPushesCapsSpeedAndRollsClockwiseToTheRight) {
  PlayerController* player = MakePlayer({0, 0, 0});
  auto* body = player->GetComponent<Rigidbody2D>();
  body->SetLinearDrag(0);
  // A phone lying flat: the input sends nothing of its own.
  Input::SetSimulatedAcceleration({0, 0, -1});
  PlayerMover* mover = player->Mover();
  m_driver.Run(1);
  // The force of one step with direction (0.6, -0.8) and force 2 is (1.2, -1.6):
  // over 0.02 s on mass 1 the velocity changes by (0.024, -0.032).
  mover->MovementDirection({0.6f, -0.8f});
  m_driver.Run(1);
  EXPECT_NEAR(body->Velocity().x, 0.024f, 1e-4);
  EXPECT_NEAR(body->Velocity().y, -0.032f, 1e-4);
  // At the cap exactly: not scaled. Above it: cut to the cap.
  mover->MovementDirection({0, 0});
  body->SetVelocity({10, 0});
  Transform* ball = mover->m_ballSprites[0]->transform();
  float before = ball->LocalEulerAngles().z;
  m_driver.Run(1);
  EXPECT_NEAR(body->Velocity().Magnitude(), 10, 1e-3);
  float turned = ball->LocalEulerAngles().z - before;
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(turned, -7.0f, 0.01f);  // 10 x 0.7 degrees, clockwise
  body->SetVelocity({30, 0});
  m_driver.Run(1);
  EXPECT_NEAR(body->Velocity().Magnitude(), 10, 1e-3);
}

TEST_F(GameplayTest, NoAccelerometerWarnsOnceAndNeverMoves) {
  if (Input::HasAccelerometerSensor()) GTEST_SKIP() << "this machine has a real accelerometer";
  LogCapture log;
  Input::SetTiltEmulation(false);
  ASSERT_FALSE(Input::AccelerometerAvailable());
  PlayerController* player = MakePlayer({0, 0, 0});
  m_driver.Run(30);
  EXPECT_EQ(log.Count("Accelerometer NOT detected!"), 1);
  EXPECT_EQ(player->GetComponent<Rigidbody2D>()->Velocity().Magnitude(), 0);
  // Found later (the emulation switched on): detected once, then it moves.
  Input::SetTiltEmulation(true);
  Input::SetSimulatedAcceleration({0.5f, 0, -0.8f});
  m_driver.Run(30);
  EXPECT_EQ(log.Count("Accelerometer detected!"), 1);
  EXPECT_GT(player->GetComponent<Rigidbody2D>()->Velocity().x, 0);
}

TEST_F(GameplayTest, SpikesCycleOnTheirTimingWithColliderFollowingTheState) {
  GameObject* go = GameObject::Create("Spikes");
  auto* trigger = go->AddComponent<BoxCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetEnabled(false);
  GameObject* upper = GameObject::Create("Upper", go->transform());
  upper->transform()->SetLocalScale({1, 0, 1});
  auto* spikes = go->AddComponent<Spikes>();
  spikes->m_collider2D = trigger;
  spikes->m_upperSpike = upper->AddComponent<SpriteRenderer>();
  spikes->SetData(1, 3);  // active 1 s, inactive 3 s
  FrameDriver tenth(0.1f);
  std::string states;
  for (int i = 0; i < 80; ++i) {
    tenth.Run(1);
    if (i % 5 == 4) states += spikes->SpikesActive() ? 'X' : '.';
    EXPECT_EQ(trigger->Enabled(), spikes->SpikesActive());
  }
  // Every half second over 8 s: harmless 0-3, deadly 3-4, harmless 4-7, deadly 7-8.
  EXPECT_EQ(states, ".....XX......XX.");
}

TEST_F(GameplayTest, SpikeExtensionOvershootsAndRetractsFaster) {
  GameObject* go = GameObject::Create("Spikes");
  GameObject* upper = GameObject::Create("Upper", go->transform());
  upper->transform()->SetLocalScale({1, 0, 1});
  auto* spikes = go->AddComponent<Spikes>();
  spikes->m_upperSpike = upper->AddComponent<SpriteRenderer>();
  spikes->SetData(10, 10);  // its own cycle stays out of the way
  FrameDriver ms(0.005f);
  spikes->Activate();
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    ms.Run(1);
    peak = std::max(peak, upper->transform()->LocalScale().y);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(upper->transform()->LocalScale().y, 1.0f);
  spikes->Deactivate();
  ms.Run(32);  // just past 0.15 s
  EXPECT_FLOAT_EQ(upper->transform()->LocalScale().y, 0.0f);
}

TEST_F(GameplayTest, DoorStartsClosedThenCyclesAndTurnsItsBar) {
  GameObject* go = GameObject::Create("Door");
  auto* solid = go->AddComponent<BoxCollider2D>();
  GameObject* bar = GameObject::Create("Bar", go->transform());
  auto* wall = go->AddComponent<Wall>();
  wall->m_collider2D = solid;
  wall->m_cancela = bar->AddComponent<SpriteRenderer>();
  wall->SetData(2, 5);  // open 2 s, closed 5 s
  FrameDriver tenth(0.1f);
  tenth.Run(49);
  EXPECT_FALSE(wall->IsActive());
  EXPECT_TRUE(solid->Enabled());
  tenth.Run(5);
  EXPECT_TRUE(wall->IsActive());
  EXPECT_FALSE(solid->Enabled());
  EXPECT_NEAR(bar->transform()->LocalEulerAngles().z, 90.0f, 0.01f);
  tenth.Run(20);
  EXPECT_FALSE(wall->IsActive());
  EXPECT_TRUE(solid->Enabled());
}

TEST_F(GameplayTest, HazardsReportOnlyBodiesWithAPlayerController) {
  struct Counter {
    int spiked = 0, fell = 0;
    void OnSpiked(PlayerController*) { ++spiked; }
    void OnFell(PlayerController*) { ++fell; }
  } counter;
  Hole::PlayerWalkedOnHole.Add(Bind(&counter, &Counter::OnFell));
  GameObject* hole = GameObject::Create("Hole");
  hole->transform()->SetPosition({1.5f, 0, 0});
  auto* holeTrigger = hole->AddComponent<CircleCollider2D>();
  holeTrigger->SetIsTrigger(true);
  holeTrigger->SetRadius(0.3f);
  hole->AddComponent<Hole>();
  // A plain body rolling over the hole raises nothing.
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({0, 0, 0});
  auto* rockBody = rock->AddComponent<Rigidbody2D>();
  rockBody->SetGravityScale(0);
  rock->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  rockBody->SetVelocity({3, 0});
  m_driver.Run(60);
  EXPECT_EQ(counter.fell, 0);
  Object::Destroy(rock);
  MakePlayer({0, 0, 0})->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
  m_driver.Run(60);
  Hole::PlayerWalkedOnHole.Remove(Bind(&counter, &Counter::OnFell));
  EXPECT_EQ(counter.fell, 1);
}

TEST_F(GameplayTest, SecondDeathAnimationReplacesTheFirstAndRestoresColours) {
  PlayerController* player = MakePlayer({0, 0, 0});
  auto* anim = player->GetComponent<PlayerAnimation>();
  auto* sprite = player->Mover()->m_ballSprites[0];
  sprite->SetColor({0.5f, 0.5f, 0.5f, 1});
  int first = 0, second = 0;
  anim->RunDeathAnimation(player, [&] { ++first; });
  m_driver.Run(12);
  EXPECT_NE(sprite->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  anim->RunDeathAnimation(player, [&] { ++second; });
  m_driver.Run(60);  // 5 passes x 2 x 0.1 s = 1 s
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(sprite->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
  anim->flashCount = 2.5f;  // three passes: 0.6 s
  int third = 0;
  anim->RunInvulnerableAnimation(player, [&] { ++third; });
  m_driver.Run(29);
  EXPECT_EQ(third, 0);
  m_driver.Run(2);
  EXPECT_EQ(third, 1);
}

TEST_F(GameplayTest, RespawnWaitHidesThePlayerForItsTimeOnGameTime) {
  PlayerController* player = MakePlayer({0, 0, 0});
  auto* collider = player->GetComponent<Collider2D>();
  int done = 0;
  player->WaitRespawn([&] { ++done; });
  EXPECT_FALSE(collider->Enabled());
  m_driver.Run(100);  // 2 s
  Time::SetTimeScale(0);
  m_driver.Run(100);
  EXPECT_EQ(done, 0);
  Time::SetTimeScale(1);
  m_driver.Run(40);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(collider->Enabled());
}
