/*
 * Drives the physics world directly through its body and collider handles, without scene objects.
 * The maze tests push one ball towards a tile wall with a steady force, collect the contact
 * reports and compare both with positions worked out by hand. Reports reach subscribers during
 * Step, so a change made between steps shows up only after the next one. The remaining tests build
 * small worlds of their own for mass, drag, body types, stale handles, rejected numbers, point
 * queries and switching a trigger to solid.
 */
#include "engine/Physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Debug.h"

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;  // 50 steps a second

// A top-down maze: no gravity, a ball left of a tile-map wall at x = 5..6.
class MazeTest : public ::testing::Test {
 protected:
  MazeTest() : world({0, 0}) {
    // Records every report from the first step on. Tests that add a subscriber of their own are
    // called in addition to this one.
    world.ContactEvents().Add(Callback<void(const ContactEvent2D&)>::Lambda(
        [this](const ContactEvent2D& e) { events.push_back(e); }));
    // The wall's body stays at the origin, so cell coordinates are world coordinates: cell (5, y)
    // covers x from 5 to 6.
    walls = world.CreateBody({.type = RigidbodyType2D::Static});
    TilemapShape2D wallCells;
    for (int y = -3; y <= 3; ++y) wallCells.cells.push_back({5, y});
    // The tag's address is what identifies the object in a report; the int's value is never read.
    wallCollider = world.CreateTilemapCollider(walls, wallCells, {.userData = &wallTag});

    BodyDef2D ballDef;
    ballDef.position = {0, 0.5f};
    ballDef.userData = &ballTag;
    ball = world.CreateBody(ballDef);
    ballCollider = world.CreateCircleCollider(ball, {.radius = 0.25f}, {.userData = &ballTag});
  }

  // Pushes the ball right with a continuous force for `steps` steps.
  void Push(int steps, Vector2 force = {2, 0}) {
    // The force is added anew in each round because the world clears it after a step.
    for (int i = 0; i < steps; ++i) {
      // Runs before step i, so the hook sees the positions and reports that step i - 1 left
      // behind.
      if (pushed) pushed(i);
      world.AddForce(ball, force);
      world.Step(kStep);
    }
  }

  // Checks both sides, because a collider may be reported as A or as B.
  std::vector<ContactEvent2D> EventsOf(ColliderId collider) const {
    std::vector<ContactEvent2D> out;
    for (const auto& e : events)
      if (e.colliderA == collider || e.colliderB == collider) out.push_back(e);
    return out;
  }

  PhysicsWorld2D world;
  int wallTag = 0, ballTag = 0, triggerTag = 0;
  BodyId walls, ball;
  ColliderId wallCollider, ballCollider;
  std::vector<ContactEvent2D> events;
  // Optional hook for Push; left empty, it is skipped.
  std::function<void(int)> pushed;
};

TEST_F(MazeTest, TileMapWallStopsBallPushedByForce) {
  EXPECT_EQ(world.ShapeCount(wallCollider), 1u);  // seven cells in a column, one box
  Push(300);  // 6 seconds: unobstructed the ball would be 36 units away
  const Vector2 p = world.Position(ball);
  // The ball touches at 5 - 0.25 = 4.75, with 0.01 allowed for overlap.
  EXPECT_LT(p.x, 5.0f - 0.25f + 0.01f);
  EXPECT_GT(p.x, 4.5f);
  EXPECT_NEAR(world.Velocity(ball).x, 0, 0.05f);
  const auto hits = EventsOf(wallCollider);
  // The ball presses on the wall for many steps, yet there is one report: an enter marks the start
  // of a contact and is not repeated while it lasts.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].kind, ContactKind2D::CollisionEnter);
}

TEST_F(MazeTest, TriggerReportsBallEnteringAndLeavingOnce) {
  const BodyId zoneBody = world.CreateBody({.type = RigidbodyType2D::Static});
  // The body is at the origin, so the offset alone places the zone: x from 2 to 3, y from -2 to 2.
  const ColliderId zone = world.CreateBoxCollider(zoneBody, {.size = {1, 4}, .offset = {2.5f, 0}},
                                                  {.isTrigger = true, .userData = &triggerTag});
  // -1 means that nothing has been reported yet, so only the first report sets the position.
  int enterStep = -1;
  float xAtEnter = 0;
  pushed = [&](int i) {
    // The hook runs before the next step moves the ball, so the position read here is the one at
    // which the enter was reported.
    if (enterStep < 0 && !EventsOf(zone).empty()) {
      enterStep = i;
      xAtEnter = world.Position(ball).x;
    }
  };
  Push(300);

  const auto reports = EventsOf(zone);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, ContactKind2D::TriggerEnter);
  EXPECT_EQ(reports[1].kind, ContactKind2D::TriggerExit);
  const ContactEvent2D& e = reports[0];
  // Which collider is A is up to the world, so the checks below pick the side by comparing
  // handles.
  const bool zoneIsA = e.colliderA == zone;
  EXPECT_EQ(zoneIsA ? e.colliderB : e.colliderA, ballCollider);
  EXPECT_EQ(zoneIsA ? e.userDataA : e.userDataB, &triggerTag);
  EXPECT_EQ(zoneIsA ? e.userDataB : e.userDataA, &ballTag);
  EXPECT_EQ(zoneIsA ? e.bodyB : e.bodyA, ball);
  EXPECT_TRUE(e.IsTrigger());
  // Reported on the step on which the ball reached the zone's left side.
  EXPECT_GT(xAtEnter, 2.0f - 0.25f - 0.2f);
  // Contact is due at 2 - 0.25 = 1.75. The ball then moves at about 2.6 units a second, some 0.05
  // a step, so 0.2 allows for about four steps.
  EXPECT_LT(xAtEnter, 2.0f - 0.25f + 0.2f);
  // A trigger stops nothing: the ball still reaches the wall behind it.
  EXPECT_GT(world.Position(ball).x, 4.5f);
}

TEST_F(MazeTest, DisabledWallLetsBallPass) {
  world.SetColliderEnabled(wallCollider, false);
  EXPECT_FALSE(world.IsColliderEnabled(wallCollider));
  Push(300);
  // Past the wall's right side at 6 and clear of it by the ball's radius of 0.25.
  EXPECT_GT(world.Position(ball).x, 6.5f);
  EXPECT_TRUE(EventsOf(wallCollider).empty());
}

TEST_F(MazeTest, WallDisabledWhileTouchedReportsExitAndReleasesBall) {
  // The ball covers the 4.75 units in a little over two seconds, so after five it has long been
  // resting against the wall.
  Push(250);
  ASSERT_EQ(EventsOf(wallCollider).size(), 1u);
  world.SetColliderEnabled(wallCollider, false);
  // Two seconds from rest at 2 units/s² take the ball about 4 units further, well through the
  // place where the wall stood.
  Push(100);
  const auto reports = EventsOf(wallCollider);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].kind, ContactKind2D::CollisionExit);
  EXPECT_GT(world.Position(ball).x, 6.5f);

  // Enabled again around the ball: the wall now overlaps it and pushes it out.
  world.SetPosition(ball, {5.5f, 0.5f});
  // Without this the ball would keep the speed it gained after its release and might not be inside
  // the wall for the step.
  world.SetVelocity(ball, {0, 0});
  world.SetColliderEnabled(wallCollider, true);
  world.Step(kStep);
  // Takes the last report, since the list already holds the first enter and the exit.
  EXPECT_EQ(EventsOf(wallCollider).back().kind, ContactKind2D::CollisionEnter);
}

TEST_F(MazeTest, TriggerEnabledOverBallReportsEnterAndDisabledReportsExit) {
  const BodyId zoneBody = world.CreateBody({.type = RigidbodyType2D::Static});
  // The zone covers x from -1 to 1 and y from -0.5 to 1.5, so the resting ball is inside it from
  // the start and only the enabled flag decides whether it is reported.
  const ColliderId zone = world.CreateBoxCollider(zoneBody, {.size = {2, 2}, .offset = {0, 0.5f}},
                                                  {.isTrigger = true, .enabled = false});
  world.Step(kStep);
  EXPECT_TRUE(EventsOf(zone).empty());

  world.SetColliderEnabled(zone, true);  // like a trap extending under the ball
  EXPECT_TRUE(EventsOf(zone).empty());   // reports come after a step, not inside the call
  world.Step(kStep);
  ASSERT_EQ(EventsOf(zone).size(), 1u);
  EXPECT_EQ(EventsOf(zone)[0].kind, ContactKind2D::TriggerEnter);

  world.SetColliderEnabled(zone, false);
  // The exit needs a step as well, although the ball has not moved.
  world.Step(kStep);
  ASSERT_EQ(EventsOf(zone).size(), 2u);
  EXPECT_EQ(EventsOf(zone)[1].kind, ContactKind2D::TriggerExit);
}

TEST_F(MazeTest, TileMapTriggerOverlappingTwoOfItsBoxesEntersAndExitsOnce) {
  const BodyId zoneBody = world.CreateBody({.type = RigidbodyType2D::Static});
  // Cells (10, 0) and (11, 1) touch at a corner only: two boxes.
  const ColliderId zone =
      world.CreateTilemapCollider(zoneBody, {.cells = {{10, 0}, {11, 1}}}, {.isTrigger = true});
  ASSERT_EQ(world.ShapeCount(zone), 2u);
  // The ball's radius of 0.25 reaches into cell (10, 0) below left and into cell (11, 1) above
  // right.
  world.SetPosition(ball, {11, 1});  // over the shared corner, inside both boxes
  world.Step(kStep);
  // A second step in the same place must add nothing: the contact is already open.
  world.Step(kStep);
  world.SetPosition(ball, {20, 1});
  world.Step(kStep);
  const auto reports = EventsOf(zone);
  // Reports count pairs of colliders, not pairs of shapes; otherwise there would be two enters and
  // two exits.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, ContactKind2D::TriggerEnter);
  EXPECT_EQ(reports[1].kind, ContactKind2D::TriggerExit);
}

TEST_F(MazeTest, SubscriberMayDestroyWhatItWasToldAbout) {
  // A pickup that is removed the moment the ball touches it.
  const BodyId pickupBody = world.CreateBody({.type = RigidbodyType2D::Static});
  // The pickup is touched when the centres are 0.3 + 0.25 = 0.55 apart, so at a ball position of
  // about x = 1.45.
  const ColliderId pickup = world.CreateCircleCollider(
      pickupBody, {.radius = 0.3f, .offset = {2, 0.5f}}, {.isTrigger = true});
  int collected = 0;
  // Subscribed after the fixture's recorder, which still gets the enter. The lambda holds
  // references to locals, and the world is not stepped after the test body ends.
  world.ContactEvents().Add(
      Callback<void(const ContactEvent2D&)>::Lambda([&](const ContactEvent2D& e) {
        if (e.kind == ContactKind2D::TriggerEnter &&
            (e.colliderA == pickup || e.colliderB == pickup)) {
          // Counts the calls, so a second enter for the pickup would show in the check below.
          ++collected;
          // Destroying the body takes its collider along, in the middle of the reporting.
          world.DestroyBody(pickupBody);
        }
      }));
  Push(300);
  EXPECT_EQ(collected, 1);
  // Both handles turn invalid, although only the body was destroyed by name.
  EXPECT_FALSE(world.IsValid(pickup));
  EXPECT_FALSE(world.IsValid(pickupBody));
  // The exit of a destroyed collider is not reported: there is nothing to tell it to.
  EXPECT_EQ(EventsOf(pickup).size(), 1u);
  EXPECT_GT(world.Position(ball).x, 4.5f);
}

// A checkerboard layer cannot be merged: every wall cell is a shape of its
// own. Destroying its body (as a level's end does) takes every shape at once,
// with the contacts it had, and leaves a world that goes on working.
TEST_F(MazeTest, ABodyWithManyShapesIsTornDownInOneStep) {
  const BodyId board = world.CreateBody({.type = RigidbodyType2D::Static});
  // Keeps every second cell of a 256 by 256 square, so neighbours meet at corners only and no two
  // can form one box. The board lies at x from -300 to -44, far to the left of the ball.
  TilemapShape2D cells;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if ((x + y) % 2 == 0) cells.cells.push_back({x - 300, y - 128});
  const ColliderId boardCollider = world.CreateTilemapCollider(board, cells);
  // Half of the 65536 cells, so 32768 shapes.
  EXPECT_EQ(world.ShapeCount(boardCollider), 256u * 128u);
  // Wall, ball and board: the board counts as one collider however many shapes it has.
  EXPECT_EQ(world.ColliderCount(), 3u);
  Push(40);  // the ball touches the wall on the right meanwhile
  world.DestroyBody(board);
  world.DestroyBody(walls);  // while the ball touches it
  EXPECT_FALSE(world.IsValid(boardCollider));
  EXPECT_FALSE(world.IsValid(wallCollider));
  // Only the ball and its circle are left.
  EXPECT_EQ(world.ColliderCount(), 1u);
  EXPECT_EQ(world.BodyCount(), 1u);
  // Drops the earlier reports, so anything found below was produced after the bodies were
  // destroyed.
  events.clear();
  Push(200);
  // Nothing is left to report about, and the wall no longer stops the ball.
  EXPECT_TRUE(events.empty());
  EXPECT_GT(world.Position(ball).x, 6.0f);
  // The freed slots serve new colliders that report as usual.
  const BodyId again = world.CreateBody({.type = RigidbodyType2D::Static});
  // Centred on the ball's present position. The ball moves by about 0.2 in the next step, less
  // than the half width of 0.5, so it is still inside when the step reports.
  const ColliderId trigger = world.CreateBoxCollider(
      again, {.size = {1, 1}, .offset = {world.Position(ball).x, 0.5f}}, {.isTrigger = true});
  world.Step(kStep);
  ASSERT_EQ(EventsOf(trigger).size(), 1u);
  EXPECT_EQ(EventsOf(trigger)[0].kind, ContactKind2D::TriggerEnter);
}

TEST_F(MazeTest, ThrowingSubscriberIsLoggedAndReportingGoesOn) {
  // Removes the fixture's recorder, so the subscriber below is the only one called.
  world.ContactEvents().Clear();
  std::vector<std::string> logged;
  // Kept in a variable, because the same handler has to be passed to Remove afterwards.
  auto listener = Debug::MessageHandler::Lambda(
      [&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Exception) logged.push_back(message);
      });
  Debug::MessageReceived().Add(listener);
  // The echo setting is shared by the whole process: it is saved, switched off for the expected
  // exceptions and put back after the push.
  const auto echo = Debug::GetEcho();
  Debug::SetEcho(Debug::Echo::None);
  int calls = 0;
  world.ContactEvents().Add(
      Callback<void(const ContactEvent2D&)>::Lambda([&](const ContactEvent2D&) {
        ++calls;
        // Stepping from inside a report throws. The exception must be caught and logged by the
        // world, because Push has no handler and would end the test.
        world.Step(kStep);  // not allowed from here
      }));
  const BodyId zoneBody = world.CreateBody({.type = RigidbodyType2D::Static});
  world.CreateBoxCollider(zoneBody, {.size = {1, 4}, .offset = {2.5f, 0}}, {.isTrigger = true});
  Push(300);
  Debug::SetEcho(echo);
  // The listener refers to the local `logged`, so it must be gone before the test returns.
  Debug::MessageReceived().Remove(listener);
  EXPECT_EQ(calls, 3);  // trigger enter, trigger exit, wall hit
  // One logged exception per call: the first failure neither removes the subscriber nor stops
  // later reports.
  EXPECT_EQ(logged.size(), 3u);
  EXPECT_GT(world.Position(ball).x, 4.5f);
}

TEST(PhysicsWorld2DTest, MassIsTheBodysOwnAndForceIsContinuousForOneStep) {
  PhysicsWorld2D world({0, 0});
  // The tests below use named fields of the definition, and whatever is not named keeps its
  // default.
  const BodyId body = world.CreateBody({.mass = 2});
  // A large collider does not change the mass the body was given.
  world.CreateBoxCollider(body, {.size = {3, 3}});
  EXPECT_FLOAT_EQ(world.Mass(body), 2);
  // 50 steps of 0.02 s make one second.
  for (int i = 0; i < 50; ++i) {
    world.AddForce(body, {4, 0});
    world.Step(kStep);
  }
  EXPECT_NEAR(world.Velocity(body).x, 2.0f, 1e-4f);  // a = F / m = 2 for one second
  // The force is cleared after each step: without a new push the speed holds.
  world.Step(kStep);
  // A force that was kept would have added another 2 * 0.02 = 0.04, far more than the tolerance.
  EXPECT_NEAR(world.Velocity(body).x, 2.0f, 1e-4f);
}

TEST(PhysicsWorld2DTest, LinearDragSlowsTheBodyEachStep) {
  PhysicsWorld2D world({0, 0});
  const BodyId body = world.CreateBody({.velocity = {1, 0}, .linearDrag = 1});
  world.Step(kStep);
  // Drag divides the speed by 1 + step * drag: 1 / 1.02, about 0.9804 after one step.
  EXPECT_NEAR(world.Velocity(body).x, 1.0f / (1.0f + kStep * 1.0f), 1e-6f);
  world.SetLinearDrag(body, 0);
  const float v = world.Velocity(body).x;
  world.Step(kStep);
  // With the drag set to 0 the divisor is 1 and the speed stays as it was.
  EXPECT_FLOAT_EQ(world.Velocity(body).x, v);
}

// Starts four bodies at the same height under gravity, so the differences after one second come
// from their type and gravity scale alone.
TEST(PhysicsWorld2DTest, BodyTypesMoveAsTheirKindDoes) {
  PhysicsWorld2D world({0, -10});
  const BodyId dynamicBody = world.CreateBody({.position = {0, 10}});
  const BodyId kinematic = world.CreateBody(
      {.type = RigidbodyType2D::Kinematic, .position = {0, 10}, .velocity = {1, 0}});
  const BodyId fixed = world.CreateBody({.type = RigidbodyType2D::Static, .position = {0, 10}});
  const BodyId floating = world.CreateBody({.position = {0, 10}, .gravityScale = 0});
  for (int i = 0; i < 50; ++i) {
    // Pushed along y, while its own velocity is along x, so any effect of the force would show in
    // y.
    world.AddForce(kinematic, {0, 100});  // forces do not move kinematic bodies
    world.Step(kStep);
  }
  // Falling for one second at 10 units/s² covers about 5 units, so the body is near y = 5.
  EXPECT_LT(world.Position(dynamicBody).y, 6.0f);
  EXPECT_NEAR(world.Position(kinematic).x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(world.Position(kinematic).y, 10);
  EXPECT_EQ(world.Position(fixed), (Vector2{0, 10}));
  // A dynamic body like the first, but its gravity scale of 0 leaves it without any acceleration.
  EXPECT_EQ(world.Position(floating), (Vector2{0, 10}));
  EXPECT_EQ(world.BodyType(kinematic), RigidbodyType2D::Kinematic);
}

TEST(PhysicsWorld2DTest, DisabledBodyDoesNotMove) {
  PhysicsWorld2D world({0, -10});
  const BodyId body = world.CreateBody({.position = {0, 10}});
  world.SetBodyEnabled(body, false);
  world.Step(kStep);
  EXPECT_EQ(world.Position(body), (Vector2{0, 10}));
  world.SetBodyEnabled(body, true);
  world.Step(kStep);
  // One step of falling changes y by only about 10 * 0.02 * 0.02 = 0.004, enough for this
  // comparison.
  EXPECT_LT(world.Position(body).y, 10);
}

TEST(PhysicsWorld2DTest, StaleHandlesAreRecognisedAfterSlotsAreReused) {
  PhysicsWorld2D world;
  const BodyId first = world.CreateBody();
  const ColliderId firstCollider = world.CreateCircleCollider(first, {});
  // Also destroys the circle attached to the body.
  world.DestroyBody(first);
  const BodyId second = world.CreateBody();
  const ColliderId secondCollider = world.CreateBoxCollider(second, {});
  // The index alone cannot tell the two bodies apart; the handle must also differ in its
  // generation, or the old one would now name the new body.
  EXPECT_EQ(second.index, first.index);  // same slot, new generation
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_FALSE(world.IsValid(firstCollider));
  EXPECT_TRUE(world.IsValid(secondCollider));
  EXPECT_EQ(world.ColliderBody(secondCollider), second);
  // Reading or changing through a stale handle throws, while destroying through one, further down,
  // does nothing.
  EXPECT_THROW(world.Position(first), std::invalid_argument);
  EXPECT_THROW(world.SetColliderEnabled(firstCollider, false), std::invalid_argument);
  // A default handle names no body and is refused in the same way.
  EXPECT_THROW(world.CreateBoxCollider(BodyId{}, {}), std::invalid_argument);
  world.DestroyBody(first);  // stale: ignored
  world.DestroyCollider(firstCollider);
  // Had the stale calls gone by the slot index alone, they would have removed the second body and
  // its collider.
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.ColliderCount(), 1u);
  world.DestroyCollider(secondCollider);
  EXPECT_EQ(world.ColliderCount(), 0u);
}

TEST(PhysicsWorld2DTest, BadNumbersAreRejectedAndChangeNothing) {
  PhysicsWorld2D world;
  const BodyId body = world.CreateBody();
  // NaN compares false with every number, so a check such as "size <= 0" lets it through; it needs
  // cases of its own beside zero and negative values.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each call is paired with a name, which is printed if that call does not throw.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"zero box",
       [&] {
         world.CreateBoxCollider(body, {.size = {0, 1}});
       }},
      {"negative box",
       [&] {
         world.CreateBoxCollider(body, {.size = {1, -1}});
       }},
      {"nan box",
       [&] {
         world.CreateBoxCollider(body, {.size = {nan, 1}});
       }},
      {"zero radius", [&] { world.CreateCircleCollider(body, {.radius = 0}); }},
      {"infinite offset",
       [&] {
         world.CreateCircleCollider(body, {.offset = {inf, 0}});
       }},
      {"zero cell",
       [&] {
         world.CreateTilemapCollider(body, {.cells = {{0, 0}}, .cellSize = {0, 1}});
       }},
      {"negative friction", [&] { world.CreateBoxCollider(body, {}, {.friction = -1}); }},
      {"zero mass", [&] { world.CreateBody({.mass = 0}); }},
      {"negative drag", [&] { world.CreateBody({.linearDrag = -1}); }},
      {"nan position",
       [&] {
         world.SetPosition(body, {nan, 0});
       }},
      {"nan force",
       [&] {
         world.AddForce(body, {0, nan});
       }},
      {"zero step", [&] { world.Step(0); }},
      {"nan step", [&] { world.Step(nan); }},
      {"zero set mass", [&] { world.SetMass(body, 0); }},
  };
  // The calls share one world, so a partial change made by one of them would still be there for
  // the checks below.
  for (const auto& [name, call] : calls) EXPECT_THROW(call(), std::invalid_argument) << name;
  // The refused CreateBody calls must not leave a half-made body behind.
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.ColliderCount(), 0u);
  // A NaN that got into the position would fail here too, since it equals nothing.
  EXPECT_EQ(world.Position(body), (Vector2{0, 0}));
}

TEST(PhysicsWorld2DTest, OverlapPointFindsEnabledCollidersOnce) {
  PhysicsWorld2D world({0, 0});
  const BodyId body = world.CreateBody({.type = RigidbodyType2D::Static});
  // The cells meet at the corner (1, 1) only, so they stay two boxes of one collider.
  const ColliderId tiles = world.CreateTilemapCollider(body, {.cells = {{0, 0}, {1, 1}}});
  const ColliderId circle = world.CreateCircleCollider(body, {.radius = 0.5f, .offset = {1, 1}});
  ColliderId found[4];
  // The point touches both tile boxes and the circle: three shapes, but two colliders, and
  // colliders are what is counted.
  EXPECT_EQ(world.OverlapPoint({1, 1}, found, 4), 2u);  // the corner of both tile boxes
  // The circle's centre is about 0.94 away, beyond its radius of 0.5, so only the tiles are found.
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.2f}, found, 4), 1u);
  EXPECT_EQ(found[0], tiles);
  world.SetColliderEnabled(tiles, false);
  // The point still lies in cell (1, 1), so the tiles are missing only because they are disabled.
  ASSERT_EQ(world.OverlapPoint({1.1f, 1.1f}, found, 4), 1u);
  EXPECT_EQ(found[0], circle);
  EXPECT_EQ(world.OverlapPoint({5, 5}, found, 4), 0u);
}

TEST(PhysicsWorld2DTest, TriggerFlagChangeEndsContactsAsWhatTheyBegan) {
  PhysicsWorld2D world({0, 0});
  std::vector<ContactKind2D> kinds;
  world.ContactEvents().Add(Callback<void(const ContactEvent2D&)>::Lambda(
      [&](const ContactEvent2D& e) { kinds.push_back(e.kind); }));
  const BodyId zoneBody = world.CreateBody({.type = RigidbodyType2D::Static});
  const ColliderId zone = world.CreateBoxCollider(zoneBody, {.size = {2, 2}}, {.isTrigger = true});
  // Created at the default position, inside the zone, so the first step opens the trigger contact.
  const BodyId ball = world.CreateBody();
  world.CreateCircleCollider(ball, {.radius = 0.25f});
  world.Step(kStep);
  // The contact that is open at this moment began as a trigger, so it has to end with TriggerExit
  // before the solid one begins.
  world.SetTrigger(zone, false);
  EXPECT_FALSE(world.IsTrigger(zone));
  world.Step(kStep);
  // Only the first three reports matter here, so the count is a lower limit that guards the
  // indexing below.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], ContactKind2D::TriggerEnter);
  EXPECT_EQ(kinds[1], ContactKind2D::TriggerExit);
  EXPECT_EQ(kinds[2], ContactKind2D::CollisionEnter);
}

}  // namespace
