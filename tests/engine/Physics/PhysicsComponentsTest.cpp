// The physics components on scene objects, driven frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Writes every contact its object hears about: "<kind> <other object>".
class ContactProbe : public Component {
  JUROS_COMPONENT(ContactProbe)
 public:
  // The journal belongs to the fixture and must outlive the probe. A null journal turns the noting
  // off.
  explicit ContactProbe(std::vector<std::string>* journal = nullptr) : m_journal(journal) {}
  void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter2D(Collider2D* other) override { Note("CollisionEnter", other); }
  void OnCollisionExit2D(Collider2D* other) override { Note("CollisionExit", other); }

 private:
  // Writes one line per call, led by the object that was told: "ball: TriggerEnter zone".
  void Note(const char* kind, Collider2D* other) {
    if (m_journal)
      m_journal->push_back(gameObject()->Name() + ": " + kind + " " + other->gameObject()->Name());
  }
  std::vector<std::string>* m_journal;
};

// Each contact is told to both sides, in an order of the world's choosing:
// sort the two lines of each report so reports compare in sequence.
std::vector<std::string> Paired(std::vector<std::string> journal) {
  // Relies on the two lines of a report being neighbours: "wall: CollisionEnter ball", "ball:
  // CollisionEnter wall" becomes ball first, then wall. The order of the reports themselves is
  // kept, and an odd last line stays where it is.
  for (std::size_t i = 0; i + 1 < journal.size(); i += 2)
    if (journal[i + 1] < journal[i]) std::swap(journal[i], journal[i + 1]);
  return journal;
}

// Pushes its body with a continuous force every physics step.
class Pusher : public Component {
  JUROS_COMPONENT(Pusher)
 public:
  // Public, so that a test can turn the push round, as the one that moves the ball past the wall
  // does.
  Vector2 force{2, 0};
  void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

// Builds balls, walls and zones whose probes all write to one journal, so a test can compare the
// whole sequence of contacts.
class PhysicsComponentsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Gravity is static and shared by the whole process, hence the reset in TearDown. Without it
    // here, balls would drop out of the row they are pushed along.
    Physics2D::SetGravity({0, 0});  // a maze seen from above
  }
  void TearDown() override {
    WorldTest::TearDown();
    Physics2D::SetGravity({0, -9.81f});
  }

  // With a radius of 0.25, the ball meets a surface at x = 5 when its centre is at 4.75. Most
  // position limits in the tests follow from this.
  GameObject* MakeBall(Vector2 at) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({at.x, at.y, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    ball->AddComponent<ContactProbe>(&m_journal);
    return ball;
  }
  // A wall column of tiles at x = 5..6.
  GameObject* MakeWall() {
    // The wall gets no Rigidbody2D: a collider without one still takes part in contacts, standing
    // still.
    GameObject* wall = GameObject::Create("wall");
    std::vector<Vector2Int> cells;
    for (int y = -3; y <= 3; ++y) cells.push_back({5, y});
    wall->AddComponent<TilemapCollider2D>()->SetTiles(cells);
    wall->AddComponent<ContactProbe>(&m_journal);
    return wall;
  }
  // A trigger 1 wide and 4 high, centred on `at`: at (2.5, 0) it covers x from 2 to 3 and y from
  // -2 to 2.
  GameObject* MakeZone(Vector2 at) {
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({at.x, at.y, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({1, 4});
    box->SetIsTrigger(true);
    zone->AddComponent<ContactProbe>(&m_journal);
    return zone;
  }
  float X(GameObject* o) const { return o->transform()->Position().x; }
};

TEST_F(PhysicsComponentsTest, PushedBallStopsAtTileWallAndItsTransformFollows) {
  GameObject* wall = MakeWall();
  GameObject* ball = MakeBall({0, 0.5f});
  ball->AddComponent<Pusher>();
  EXPECT_EQ(wall->GetComponent<TilemapCollider2D>()->ShapeCount(), 1u);
  m_driver.RunSeconds(6);
  // The centre stops at 5 - 0.25 = 4.75; the extra 0.01 allows for the solver's small overlap.
  EXPECT_LT(X(ball), 4.76f);
  EXPECT_GT(X(ball), 4.5f);
  // Compared exactly, because the transform must hold the body's own position and not a value
  // worked out separately.
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->Position().x, X(ball));
  EXPECT_EQ(Paired(m_journal),
            (std::vector<std::string>{"ball: CollisionEnter wall", "wall: CollisionEnter ball"}));
}

TEST_F(PhysicsComponentsTest, TriggerTellsBothObjectsOfEnterAndExit) {
  MakeWall();
  MakeZone({2.5f, 0});
  GameObject* ball = MakeBall({0, 0.5f});
  ball->AddComponent<Pusher>();
  // The ball's centre passes 1.75 on entering the zone, 3.25 on leaving it and stops at 4.75,
  // which fixes the order of the three reports.
  m_driver.RunSeconds(6);
  EXPECT_EQ(Paired(m_journal),
            (std::vector<std::string>{"ball: TriggerEnter zone", "zone: TriggerEnter ball",
                                      "ball: TriggerExit zone", "zone: TriggerExit ball",
                                      "ball: CollisionEnter wall", "wall: CollisionEnter ball"}));
}

TEST_F(PhysicsComponentsTest, DisabledColliderOrInactiveWallLetsBallPass) {
  // Runs the same push twice: first with only the collider component disabled, then with the whole
  // object inactive.
  for (bool deactivateObject : {false, true}) {
    // Removes the first round's ball and wall, which would otherwise still be there in the second
    // round.
    World::Reset();
    m_journal.clear();
    GameObject* wall = MakeWall();
    if (deactivateObject)
      wall->SetActive(false);
    else
      wall->GetComponent<TilemapCollider2D>()->SetEnabled(false);
    GameObject* ball = MakeBall({0, 0.5f});
    ball->AddComponent<Pusher>();
    m_driver.RunSeconds(6);
    // The ball is clear of the wall's right side once its centre is beyond 6 + 0.25 = 6.25.
    EXPECT_GT(X(ball), 6.5f) << deactivateObject;
    EXPECT_TRUE(m_journal.empty()) << deactivateObject;
  }
}

TEST_F(PhysicsComponentsTest, TriggerSwitchedOnUnderTheBallReportsAtOnceAndOffReportsExit) {
  // A trap that extends while the ball rests on it.
  GameObject* ball = MakeBall({2.5f, 0.5f});
  GameObject* trap = MakeZone({2.5f, 0});
  auto* trigger = trap->GetComponent<BoxCollider2D>();
  trigger->SetEnabled(false);
  // The ball is at rest inside the zone's area, so an enabled trigger would have reported by now.
  m_driver.Run(3);
  EXPECT_TRUE(m_journal.empty());
  trigger->SetEnabled(true);
  m_driver.Run(1);
  EXPECT_EQ(Paired(m_journal),
            (std::vector<std::string>{"ball: TriggerEnter zone", "zone: TriggerEnter ball"}));
  trigger->SetEnabled(false);
  m_driver.Run(1);
  // Two lines for the enter and two for the exit. It is an ASSERT because the next line reads
  // index 2, the first line of the second pair.
  ASSERT_EQ(m_journal.size(), 4u);
  EXPECT_EQ(Paired(m_journal)[2], "ball: TriggerExit zone");
  (void)ball;
}

TEST_F(PhysicsComponentsTest, TransformMovedByCodeMovesTheBody) {
  MakeWall();
  GameObject* ball = MakeBall({0, 0.5f});
  m_driver.Run(2);
  // The move is a jump, not a sweep: the wall lying between 0 and 8 does not hold the ball back.
  ball->transform()->SetPosition({8, 0.5f, 0});  // past the wall, like a respawn point
  m_driver.Run(1);
  EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->Position().x, 8);
  // Pushes back to the left, so the ball meets the wall's right side at x = 6 and rests at 6 +
  // 0.25 = 6.25.
  ball->AddComponent<Pusher>()->force = {-2, 0};
  m_driver.RunSeconds(4);
  EXPECT_GT(X(ball), 6.2f);  // stopped by the wall's right side
  EXPECT_LT(X(ball), 6.3f);
}

TEST_F(PhysicsComponentsTest, PausedTimeRunsNoStep) {
  GameObject* ball = MakeBall({0, 0.5f});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Time::SetTimeScale(0);
  m_driver.RunSeconds(1);
  // The ball has a velocity of 1, so any physics step run during the pause would have moved it.
  EXPECT_EQ(X(ball), 0.0f);
  Time::SetTimeScale(1);
  m_driver.RunSeconds(1);
  // One second at 1 unit a second; the tolerance of 0.05 covers a difference of about two steps of
  // 0.02 units.
  EXPECT_NEAR(X(ball), 1.0f, 0.05f);
}

TEST_F(PhysicsComponentsTest, HandlerMayDestroyThePickupItTouched) {
  struct Collector : Component {
    int collected = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
      ++collected;
      // Destroys the other side while contacts are still being reported; both probes must still
      // get their enter line, as the journal check below shows.
      Object::Destroy(other->gameObject());
    }
  };
  GameObject* ball = MakeBall({0, 0.5f});
  auto* collector = ball->AddComponent<Collector>();
  ball->AddComponent<Pusher>();
  GameObject* pickup = MakeZone({2, 0.5f});
  // The Ref turns false once the object is destroyed, whereas the plain pointer would dangle.
  Ref<GameObject> pickupRef = pickup;
  m_driver.RunSeconds(3);
  EXPECT_EQ(collector->collected, 1);
  EXPECT_FALSE(pickupRef);
  // The pickup covers x from 1.5 to 2.5, so the ball has left its area by now and an exit would
  // have been due.
  EXPECT_GT(X(ball), 3);
  // The destroyed pickup's exit reaches nobody.
  EXPECT_EQ(Paired(m_journal),
            (std::vector<std::string>{"ball: TriggerEnter zone", "zone: TriggerEnter ball"}));
}

TEST_F(PhysicsComponentsTest, ColliderAddedBeforeTheBodyJoinsIt) {
  GameObject* ball = GameObject::Create("ball");
  auto* circle = ball->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  auto* body = ball->AddComponent<Rigidbody2D>();
  EXPECT_EQ(circle->AttachedRigidbody(), body);
  // Before the Rigidbody2D came, the circle stood on a body of its own; now both components name
  // the same one.
  EXPECT_EQ(circle->Body(), body->Body());
  // Removing the body alone leaves the collider standing on its own again.
  Object::Destroy(body);
  // Gives the destruction a frame to take effect before the collider is examined.
  m_driver.Run(1);
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  // The circle has to get a body again, or it would drop out of the simulation together with the
  // removed component.
  EXPECT_FALSE(circle->Body().IsNull());
  EXPECT_TRUE(circle->OverlapPoint({0.2f, 0}));
}

TEST_F(PhysicsComponentsTest, ChildColliderSitsWhereTheChildIsAndReportsToTheBodyObject) {
  GameObject* player = GameObject::Create("player");
  player->transform()->SetPosition({0, 0.5f, 0});
  player->AddComponent<Rigidbody2D>();
  player->AddComponent<ContactProbe>(&m_journal);
  player->AddComponent<Pusher>();
  GameObject* ballPart = GameObject::Create("part", player->transform());
  // The child has no Rigidbody2D, so its circle becomes part of the player's body, one unit to the
  // right of its centre.
  ballPart->transform()->SetLocalPosition({1, 0, 0});
  ballPart->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  MakeWall();
  m_driver.RunSeconds(6);
  // The child's circle touches the wall, one unit ahead of the body.
  EXPECT_NEAR(X(player), 3.75f, 0.02f);
  // The two sides name different objects: the probe on the body's object hears of the child's
  // contact, while the wall is given the collider that touched it, which sits on "part".
  EXPECT_EQ(Paired(m_journal),
            (std::vector<std::string>{"player: CollisionEnter wall", "wall: CollisionEnter part"}));
}

TEST_F(PhysicsComponentsTest, CopiesGetBodiesOfTheirOwnAndSettings) {
  GameObject* ball = MakeBall({0, 0.5f});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetLinearDrag(3);
  rb->SetMass(2);
  GameObject* copy = Instantiate(ball);
  auto* copyRb = copy->GetComponent<Rigidbody2D>();
  // With a shared body, moving or destroying the copy would affect the original too.
  EXPECT_NE(copyRb->Body(), rb->Body());
  EXPECT_FLOAT_EQ(copyRb->LinearDrag(), 3);
  // Asks the physics world itself, because a setting copied only into the component's field would
  // pass the check above without affecting the motion.
  EXPECT_FLOAT_EQ(Physics2D::PhysicsWorld().LinearDrag(copyRb->Body()), 3);
  EXPECT_FLOAT_EQ(Physics2D::PhysicsWorld().Mass(copyRb->Body()), 2);
  EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->AttachedRigidbody(), copyRb);
  EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->Radius(), 0.25f);
}

TEST_F(PhysicsComponentsTest, DestroyedObjectsLeaveNoBodiesBehind) {
  MakeWall();
  MakeZone({2, 0});
  GameObject* ball = MakeBall({0, 0});
  m_driver.Run(1);
  // Wall, zone and ball have one body each, although only the ball has a Rigidbody2D.
  EXPECT_EQ(Physics2D::PhysicsWorld().BodyCount(), 3u);
  Object::Destroy(ball);
  m_driver.Run(1);
  EXPECT_EQ(Physics2D::PhysicsWorld().BodyCount(), 2u);
  World::Reset();
  // Destroying the whole scene must empty the physics world too, or leftover bodies would collide
  // with the next scene's objects.
  EXPECT_EQ(Physics2D::PhysicsWorld().BodyCount(), 0u);
  EXPECT_EQ(Physics2D::PhysicsWorld().ColliderCount(), 0u);
}

}  // namespace
