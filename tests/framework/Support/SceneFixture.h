#pragma once
// Tests that make scene objects start from, and leave behind, an empty world.

#include <gtest/gtest.h>

#include "engine/Core/World.h"

namespace FrameworkTests {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { Engine::World::Reset(); }
  void TearDown() override { Engine::World::Reset(); }
};

}  // namespace FrameworkTests
