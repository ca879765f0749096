// The audio source component, with frames driven by the frame driver.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

std::shared_ptr<AudioClip> SilentClip(float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  return std::make_shared<AudioClip>("quiet", std::vector<std::int16_t>(frames * 2, 0));
}

class AudioSourceTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    AudioServer::Reset(AudioServer::Mode::Silent);
  }
  void TearDown() override {
    WorldTest::TearDown();
    AudioServer::Shutdown();
  }
};

TEST_F(AudioSourceTest, PlaysOnEnableAndEndsAfterClipLengthEvenWhilePaused) {
  GameObject* holder = GameObject::Create("music");
  holder->SetActive(false);
  auto* source = holder->AddComponent<AudioSource>();
  source->SetClip(SilentClip(1));
  EXPECT_FALSE(source->IsPlaying());
  holder->SetActive(true);  // plays by itself when it comes on
  EXPECT_TRUE(source->IsPlaying());
  Time::SetTimeScale(0);  // sound follows real time, not the game's
  m_driver.RunSeconds(0.9f);
  EXPECT_TRUE(source->IsPlaying());
  m_driver.RunSeconds(0.2f);
  EXPECT_FALSE(source->IsPlaying());
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStops) {
  GameObject* holder = GameObject::Create("effect");
  auto* source = holder->AddComponent<AudioSource>();
  source->SetClip(SilentClip(5));
  source->SetPlayOnAwake(false);
  source->Play();
  ASSERT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);  // PlayOnAwake is off: stays silent
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_EQ(AudioServer::Instance().PlayingCount(), 1u);
  Object::Destroy(holder);
  m_driver.Run(1);
  EXPECT_EQ(AudioServer::Instance().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, DisabledSourceWarnsInsteadOfPlaying) {
  LogCapture log;
  GameObject* holder = GameObject::Create("effect");
  auto* source = holder->AddComponent<AudioSource>();
  source->SetClip(SilentClip(1));
  source->SetPlayOnAwake(false);
  holder->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count("Can not play a disabled audio source"), 1);
}

TEST_F(AudioSourceTest, CopyHasTheSettingsButNotTheSound) {
  GameObject* holder = GameObject::Create("effect");
  auto* source = holder->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(SilentClip(1));
  source->SetVolume(0.3f);
  source->SetPitch(1.5f);
  source->SetLoop(true);
  source->Play();
  GameObject* copy = Instantiate(holder);
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(copied->IsPlaying());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(copied->Clip(), source->Clip());
  EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(copied->Pitch(), 1.5f);
  EXPECT_TRUE(copied->Loop());
}

}  // namespace
