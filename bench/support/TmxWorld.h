#pragma once
// The reference the level frame's physics is measured against: a Box2D world of
// its own, built straight from a level's .tmx file by the small reader below
// (none of the game's loader, map or physics code), holding what the level's
// physics holds: the walls of every tile layer marked "gen_colliders" as boxes
// (runs of a row, stacked over rows), a solid box per door, a sensor box per
// trap and a sensor circle per hole from the object groups, the contracts'
// sensor circles, and the ball. Sizes are those the level's pieces use (ball
// 0.34, contract 0.32, hole 0.25, trap 0.7, door 1 world unit; one tile is one
// unit).
//
// It follows the played level rather than playing on its own: before every
// frame (outside the timed part) its ball is put where the game's ball is, with
// the same velocity; its contracts' sensors are put where the game's contracts
// stand; the doors and traps are switched as the game's are. Then it steps as
// many times as the game's frame did, with the same push and speed cap.

#include <box2d/box2d.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

class TmxWorld {
 public:
  struct Object {
    b2Vec2 centre{};
    b2Body* body = nullptr;
  };

  explicit TmxWorld(const std::string& tmxPath) : m_world(b2Vec2(0, 0)) {
    pugi::xml_document doc;
    if (!doc.load_file(tmxPath.c_str())) throw std::runtime_error("cannot read " + tmxPath);
    pugi::xml_node map = doc.child("map");
    m_width = map.attribute("width").as_int();
    m_height = map.attribute("height").as_int();
    m_tileW = map.attribute("tilewidth").as_float();
    m_tileH = map.attribute("tileheight").as_float();
    for (pugi::xml_node layer : map.children("layer")) {
      bool solid = false;
      for (pugi::xml_node p : layer.child("properties").children("property"))
        if (std::string(p.attribute("name").value()) == "gen_colliders")
          solid = std::string(p.attribute("value").value()) == "true";
      if (solid) AddWalls(layer.child("data").text().get());
    }
    for (pugi::xml_node group : map.children("objectgroup")) {
      const std::string name = group.attribute("name").value();
      for (pugi::xml_node o : group.children("object")) {
        // A tile object's (x, y) is its bottom-left corner, in map pixels.
        const float x = o.attribute("x").as_float(), y = o.attribute("y").as_float();
        const float w = o.attribute("width").as_float(), h = o.attribute("height").as_float();
        const b2Vec2 c{WorldX(x + w / 2), WorldY(y - h / 2)};
        if (name == "doors") m_doors.push_back({c, AddBox(c, 0.5f, false)});
        if (name == "spikes") m_traps.push_back({c, AddBox(c, 0.35f, true)});
        if (name == "holes") m_holes.push_back({c, AddCircle(c, 0.25f)});
      }
    }
    for (Object& trap : m_traps) trap.body->SetEnabled(false);  // traps start retracted
    b2BodyDef ball;
    ball.type = b2_dynamicBody;
    ball.fixedRotation = true;
    ball.bullet = true;
    ball.linearDamping = 1.2f;
    ball.gravityScale = 0;
    m_ball = m_world.CreateBody(&ball);
    b2CircleShape circle;
    circle.m_radius = 0.34f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 0.2f;
    m_ball->CreateFixture(&fd);
  }

  std::size_t BodyCount() const { return static_cast<std::size_t>(m_world.GetBodyCount()); }
  int WallBoxes() const { return m_wallBoxes; }
  const std::vector<Object>& Doors() const { return m_doors; }
  const std::vector<Object>& Traps() const { return m_traps; }
  // The walls' bounds in world units (x0, y0, x1, y1): the game's must match.
  b2AABB WallBounds() const { return m_bounds; }

  // Before a frame: the ball where the game's is; the contracts' sensors where
  // the game's contracts stand (made or taken away as their number changes).
  void PlaceBall(b2Vec2 position, b2Vec2 velocity) {
    m_ball->SetTransform(position, 0);
    m_ball->SetLinearVelocity(velocity);
    m_ball->SetAwake(true);
  }
  void PlaceContracts(const std::vector<b2Vec2>& at) {
    while (m_contracts.size() > at.size()) {
      m_world.DestroyBody(m_contracts.back().body);
      m_contracts.pop_back();
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
      if (i == m_contracts.size()) m_contracts.push_back({at[i], AddCircle(at[i], 0.32f)});
      Object& c = m_contracts[i];
      if (c.centre.x != at[i].x || c.centre.y != at[i].y) {
        c.centre = at[i];
        c.body->SetTransform(at[i], 0);
      }
    }
  }
  // Doors are solid while closed, traps are sensed while out.
  static void Switch(Object& o, bool on) {
    if (o.body->IsEnabled() != on) o.body->SetEnabled(on);
  }
  Object& Door(std::size_t i) { return m_doors[i]; }
  Object& Trap(std::size_t i) { return m_traps[i]; }

  // The steps of one frame: the push, the speed cap, the step, as often as the
  // game stepped.
  void Steps(long long count, b2Vec2 force, float maxSpeed, float dt, int velocityIterations,
             int positionIterations) {
    for (long long i = 0; i < count; ++i) {
      m_ball->ApplyForceToCenter(force, true);
      const b2Vec2 v = m_ball->GetLinearVelocity();
      if (v.LengthSquared() > maxSpeed * maxSpeed)
        m_ball->SetLinearVelocity((maxSpeed / v.Length()) * v);
      m_world.Step(dt, velocityIterations, positionIterations);
    }
  }

 private:
  // Map pixels to world units: the map is centred on the origin, one tile a
  // unit, y upwards; the top row's tiles span y from h - 1 - h / 2 - 1 to
  // h - 1 - h / 2 (h / 2 rounded down, so an odd map sits half a tile low).
  float WorldX(float px) const { return px / m_tileW - static_cast<float>(m_width / 2); }
  float WorldY(float py) const {
    return static_cast<float>(m_height - 1 - m_height / 2) - py / m_tileH;
  }

  void AddWalls(const std::string& csv) {
    std::vector<char> solid(static_cast<std::size_t>(m_width * m_height), 0);
    std::stringstream in(csv);
    std::string cell;
    for (int i = 0; i < m_width * m_height && std::getline(in, cell, ','); ++i)
      solid[static_cast<std::size_t>(i)] = std::strtol(cell.c_str(), nullptr, 10) != 0;
    // Runs of each row, then runs with the same columns in the rows below
    // joined into one box.
    std::vector<char> used(solid.size(), 0);
    auto at = [&](int r, int c) { return static_cast<std::size_t>(r * m_width + c); };
    for (int r = 0; r < m_height; ++r) {
      for (int c = 0; c < m_width; ++c) {
        if (!solid[at(r, c)] || used[at(r, c)]) continue;
        int c1 = c;
        while (c1 + 1 < m_width && solid[at(r, c1 + 1)] && !used[at(r, c1 + 1)]) ++c1;
        int r1 = r;
        auto rowRun = [&](int row) {
          for (int k = c; k <= c1; ++k)
            if (!solid[at(row, k)] || used[at(row, k)]) return false;
          if (c > 0 && solid[at(row, c - 1)] && !used[at(row, c - 1)]) return false;
          if (c1 + 1 < m_width && solid[at(row, c1 + 1)] && !used[at(row, c1 + 1)]) return false;
          return true;
        };
        while (r1 + 1 < m_height && rowRun(r1 + 1)) ++r1;
        for (int rr = r; rr <= r1; ++rr)
          for (int k = c; k <= c1; ++k) used[at(rr, k)] = 1;
        const float x0 = WorldX(static_cast<float>(c) * m_tileW);
        const float x1 = WorldX(static_cast<float>(c1 + 1) * m_tileW);
        const float y0 = WorldY(static_cast<float>(r1 + 1) * m_tileH);
        const float y1 = WorldY(static_cast<float>(r) * m_tileH);
        b2BodyDef def;
        def.position = {(x0 + x1) / 2, (y0 + y1) / 2};
        b2Body* body = m_world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox((x1 - x0) / 2, (y1 - y0) / 2);
        body->CreateFixture(&box, 0);
        ++m_wallBoxes;
        if (m_wallBoxes == 1) m_bounds = {{x0, y0}, {x1, y1}};
        m_bounds.lowerBound = b2Min(m_bounds.lowerBound, {x0, y0});
        m_bounds.upperBound = b2Max(m_bounds.upperBound, {x1, y1});
      }
    }
  }

  b2Body* AddBox(b2Vec2 c, float half, bool sensor) {
    b2BodyDef def;
    def.position = c;
    b2Body* body = m_world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(half, half);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = sensor;
    body->CreateFixture(&fd);
    return body;
  }
  b2Body* AddCircle(b2Vec2 c, float radius) {
    b2BodyDef def;
    def.position = c;
    b2Body* body = m_world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    body->CreateFixture(&fd);
    return body;
  }

  b2World m_world;
  int m_width = 0, m_height = 0;
  float m_tileW = 1, m_tileH = 1;
  int m_wallBoxes = 0;
  b2AABB m_bounds{};
  b2Body* m_ball = nullptr;
  std::vector<Object> m_doors, m_traps, m_holes, m_contracts;
};

}  // namespace bench
