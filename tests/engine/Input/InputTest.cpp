#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/Core/Application.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/TiltEmulator.h"
#include "support/WorldFixture.h"

using namespace Engine;

class InputTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InputSystem::Install();
    Input::ResetState();
  }
  void Frames(int n) { m_driver.Run(n); }  // 0.02 s each
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Input::InjectKeyDown(KeyCode::F3);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F3)) << "injected input arrives with the next frame";
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
  EXPECT_TRUE(Input::GetKey(KeyCode::F3));
  Input::InjectKeyDown(KeyCode::F3, true);  // key repeat
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F3));
  EXPECT_TRUE(Input::GetKey(KeyCode::F3));
  Input::InjectKeyUp(KeyCode::F3);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::F3));
  EXPECT_FALSE(Input::GetKey(KeyCode::F3));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::F3));

  // Pressed and released within one frame still counts as a press.
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectKeyUp(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));

  // A disabled keyboard reads as nothing (a text field is being typed in).
  Input::SetKeyboardEnabled(false);
  Input::InjectKeyDown(KeyCode::F3);
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F3));
  EXPECT_FALSE(Input::GetKey(KeyCode::F3));
  ASSERT_EQ(Input::KeyboardEvents().size(), 1u) << "the UI still gets the events";
  Input::SetKeyboardEnabled(true);
  EXPECT_TRUE(Input::GetKey(KeyCode::F3));
}

TEST_F(InputTest, ArrowKeysTiltTheEmulatedDeviceSmoothlyToHalfAG) {
  EXPECT_TRUE(Input::AccelerometerAvailable());
  EXPECT_FALSE(Input::HasAccelerometerSensor());
  Frames(1);
  EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1)) << "flat on a table";

  Input::InjectKeyDown(KeyCode::RightArrow);
  Frames(1);  // 0.02 s at 10 g/s
  EXPECT_NEAR(Input::Acceleration().x, 0.2f, 1e-5);
  Frames(1);
  EXPECT_NEAR(Input::Acceleration().x, 0.4f, 1e-5);
  EXPECT_TRUE(Input::AccelerationEmulated());
  Frames(1);
  Vector3 a = Input::Acceleration();
  EXPECT_FLOAT_EQ(a.x, 0.5f);
  EXPECT_FLOAT_EQ(a.y, 0);
  EXPECT_NEAR(a.z, -std::sqrt(0.75f), 1e-6);
  EXPECT_NEAR(a.Magnitude(), 1, 1e-5) << "one g, like a real reading";

  // W is up as well; the diagonal keeps half a g.
  Input::InjectKeyDown(KeyCode::W);
  Frames(30);
  a = Input::Acceleration();
  EXPECT_NEAR(a.x, 0.5f / std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(a.y, 0.5f / std::sqrt(2.0f), 1e-5);

  Input::InjectKeyUp(KeyCode::RightArrow);
  Input::InjectKeyUp(KeyCode::W);
  Frames(1);
  EXPECT_GT(Input::Acceleration().Magnitude() - std::fabs(Input::Acceleration().z), 0)
      << "it eases back, it does not jump";
  Frames(30);
  EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
}

TEST_F(InputTest, StickAndEitherMouseButtonsDragTiltTooWithinTheSameLimit) {
  Input::InjectControllerStick({0.1f, 0});  // inside the dead zone
  Frames(20);
  EXPECT_EQ(Input::Acceleration().x, 0);
  Input::InjectControllerStick({0, -1});  // pulled back
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().y, -0.5f);
  Input::InjectControllerStick({});
  Frames(20);

  Input::InjectRightButtonDown({100, 100});
  Input::InjectMouseMove({100 + TiltEmulator::kMouseFullTiltPixels / 2, 100});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.25f);
  EXPECT_TRUE(Input::GetMouseButton(1));
  Input::InjectMouseMove({1000, 100});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.5f) << "never past the limit";
  Input::InjectRightButtonUp({1000, 100});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0);

  // The left button drags the same way (a touchpad's drag); a click alone does not tilt.
  Input::InjectPointerDown({300, 300});
  Input::InjectPointerUp({300, 300});
  Frames(20);
  EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
  Input::InjectPointerDown({300, 300});
  Input::InjectPointerMove({300 - TiltEmulator::kMouseFullTiltPixels / 2, 300});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, -0.25f);
  // The other button does not end the left one's drag.
  Input::InjectRightButtonDown({10, 10});
  Input::InjectRightButtonUp({10, 10});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, -0.25f);
  Input::InjectPointerUp({300 - TiltEmulator::kMouseFullTiltPixels / 2, 300});
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0);
}

TEST_F(InputTest, SimulatedReadingGoesThroughTheGamesReadPath) {
  Input::SetSimulatedAcceleration({0.3f, -0.2f, -0.9f});
  EXPECT_EQ(Input::Acceleration(), Vector3(0.3f, -0.2f, -0.9f));
  Input::InjectKeyDown(KeyCode::LeftArrow);
  Frames(20);
  EXPECT_EQ(Input::Acceleration(), Vector3(0.3f, -0.2f, -0.9f)) << "the simulated device wins";
  Input::ClearSimulatedAcceleration();
  EXPECT_FLOAT_EQ(Input::Acceleration().x, -0.5f) << "back to the emulation, which kept easing";

  Input::SetTiltEmulation(false);
  EXPECT_FALSE(Input::AccelerometerAvailable());
  EXPECT_EQ(Input::Acceleration(), Vector3());
  Input::SetSimulatedAcceleration({0, 0, -1});
  EXPECT_TRUE(Input::AccelerometerAvailable());
}

TEST_F(InputTest, GyroscopeIntegratesTurnRatesAndTakesASimulatedAttitude) {
  EXPECT_FALSE(Input::GyroscopeAvailable());
  EXPECT_EQ(Input::Gyro().Attitude(), Quaternion::Identity());

  Gyroscope gyro;
  gyro.SetEnabled(true);
  for (int i = 0; i < 100; ++i) gyro.Integrate({0, 0, Mathf::PI / 2}, 0.01f, {});
  Vector3 x = gyro.Attitude() * Vector3{1, 0, 0};
  EXPECT_NEAR(x.x, 0, 1e-4);
  EXPECT_NEAR(x.y, 1, 1e-4) << "a quarter turn about z in one second";

  Input::SetSimulatedAttitude(Quaternion::Euler(0, 0, 30));
  EXPECT_TRUE(Input::GyroscopeAvailable());
  EXPECT_EQ(Input::Gyro().Attitude(), Quaternion::Identity()) << "disabled until enabled";
  Input::Gyro().SetEnabled(true);
  EXPECT_NEAR(Input::Gyro().Attitude().EulerAngles().z, 30, 1e-3);
}

TEST_F(InputTest, SdlEventsArriveThroughThePoll) {
  InputSystem& system = InputSystem::Install();
  ASSERT_TRUE(system.OpenDevices());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F3;
  SDL_PushEvent(&e);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "ç");
  SDL_PushEvent(&text);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
  ASSERT_EQ(Input::KeyboardEvents().size(), 2u);
  EXPECT_EQ(Input::KeyboardEvents()[1].Text(), "ç");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frames(1);
  EXPECT_TRUE(Application::IsQuitting());
  system.CloseDevices();
  Application::ResetForTests();
}

TEST_F(InputTest, LongTypedTextIsSplitAtCharacterBoundaries) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "ã";  // 40 bytes
  Input::InjectText(text);
  Frames(1);
  std::string joined;
  for (const KeyboardInput& k : Input::KeyboardEvents()) {
    ASSERT_EQ(k.kind, KeyboardInput::Kind::Text);
    ASSERT_EQ(k.length % 2, 0) << "no character cut in two";
    joined += k.Text();
  }
  EXPECT_EQ(joined, text);
  EXPECT_GT(Input::KeyboardEvents().size(), 1u);
}

TEST(SdlKeyTest, MapsLettersDigitsAndFunctionKeys) {
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_a), KeyCode::A);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_z), KeyCode::Z);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_F3), KeyCode::F3);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_KP_ENTER), KeyCode::KeypadEnter);
  EXPECT_EQ(InputSystem::FromSdlKey(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(InputTest, AFingersDragTiltsAsTheMouseDoesAndASecondFingerLeavesIt) {
  const float half = TiltEmulator::kMouseFullTiltPixels / 2;
  // A tap does not tilt.
  Input::InjectPointerDown({300, 300}, 1);
  Input::InjectPointerUp({300, 300}, 1);
  Frames(20);
  EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
  // A drag up the screen tips the top edge down (y positive).
  Input::InjectPointerDown({300, 300}, 1);
  Input::InjectPointerMove({300, 300 + half}, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().y, 0.25f);
  EXPECT_EQ(Input::TouchCount(), 1);
  // A second finger neither moves nor ends the first one's tilt.
  Input::InjectPointerDown({600, 300}, 2);
  Input::InjectPointerMove({900, 300}, 2);
  Input::InjectPointerUp({900, 300}, 2);
  Frames(20);
  EXPECT_FLOAT_EQ(Input::Acceleration().x, 0);
  EXPECT_FLOAT_EQ(Input::Acceleration().y, 0.25f);
  Input::InjectPointerUp({300, 300 + half}, 1);
  Frames(20);
  EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
}
