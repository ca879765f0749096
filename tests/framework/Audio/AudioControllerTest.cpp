// The audio controller playing through the engine's audio (silent back end),
// with time driven frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/FrameDriver.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "framework/Essentials/Audio/AudioController.h"
#include "framework/Essentials/Audio/AudioData.h"
#include "framework/Essentials/Audio/AudioTrack.h"
#include "framework/Essentials/Audio/GameTracks.h"
#include "support/WorldFixture.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Vector3;
using Essentials::Audio::AudioController;
using Essentials::Audio::AudioData;
using Essentials::Audio::AudioTrack;
using Essentials::Audio::GameTracks;
using Lib::Utils::MinMax;

namespace {

// 1/32 s adds up exactly in binary, so "after 0.5 s" is exactly 16 frames.
constexpr float kFrame = 1.0f / 32.0f;

std::shared_ptr<AudioClip> QuietClip(float seconds, const std::string& name = "quiet") {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * AudioClip::kSampleRate));
  return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(frames * 2, 0));
}

std::shared_ptr<AudioTrack> Track(std::vector<AudioData> audios) {
  return std::make_shared<AudioTrack>("track", std::move(audios));
}

class AudioControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Engine::AudioServer::Reset(Engine::AudioServer::Mode::Silent);
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    WorldTest::TearDown();
    Engine::AudioServer::Shutdown();
  }

  // Live scene objects with that name.
  static int Objects(const std::string& name) {
    int n = 0;
    for (Engine::Scene* scene : Engine::World::LoadedScenes())
      for (const auto& object : scene->Objects())
        n += !object->IsDestroyRequested() && object->Name() == name;
    return n;
  }
  static std::size_t Playing() { return Engine::AudioServer::Instance().PlayingCount(); }

  void Frames(int n) { m_frames.Run(n); }

  Engine::FrameDriver m_frames{kFrame};
};

// ---------------------------------------------------------------- tables

struct BadTracksCase {
  const char* what;
  std::vector<std::string> musics;
  std::vector<std::vector<std::string>> collections;
  bool nullSlot;
};

class AudioControllerTablesTest : public ::testing::TestWithParam<BadTracksCase> {};

TEST_P(AudioControllerTablesTest, RefusesConfigurationThatIsNotUnique) {
  const BadTracksCase& c = GetParam();
  GameTracks tracks;
  std::vector<AudioData> musics;
  for (const auto& id : c.musics) musics.emplace_back(id, QuietClip(0.1f));
  tracks.SetBackgroundMusics(Track(musics));
  for (const auto& ids : c.collections) {
    std::vector<AudioData> effects;
    for (const auto& id : ids) effects.emplace_back(id, QuietClip(0.1f));
    tracks.AddCollection(Track(effects));
  }
  if (c.nullSlot) tracks.AddCollection(nullptr);
  EXPECT_THROW(AudioController{tracks}, std::invalid_argument) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioControllerTablesTest,
    ::testing::Values(BadTracksCase{"two musics", {"theme", "menu", "theme"}, {}, false},
                      BadTracksCase{"one collection", {}, {{"hit", "jump", "hit"}}, false},
                      BadTracksCase{"across collections", {}, {{"hit"}, {"jump", "hit"}}, false},
                      BadTracksCase{"empty collection slot", {}, {{"hit"}}, true}));

TEST_F(AudioControllerTest, MusicAndEffectTablesAreSeparateAndExact) {
  GameTracks tracks;
  tracks.SetBackgroundMusics(Track({AudioData("Theme", QuietClip(3)).SetLoop(true)}));
  tracks.AddCollection(Track({AudioData("Theme", QuietClip(1))}));
  tracks.AddCollection(Track({AudioData("click", QuietClip(0.5f))}));
  AudioController controller(tracks);

  AudioSource* effect = controller.PlaySound("Theme");
  EXPECT_FALSE(effect->Loop());  // the effect's entry, not the music's
  controller.PlayBackgroundMusic("Theme", 0);
  ASSERT_NE(controller.CurrentBgm(), nullptr);
  EXPECT_TRUE(controller.CurrentBgm()->Loop());
  EXPECT_EQ(Objects("Sound_Theme"), 2);

  // Exact ids; a caller error plays nothing and creates nothing.
  EXPECT_THROW(controller.PlaySound("Click"), std::invalid_argument);
  EXPECT_THROW(controller.PlaySound("theme"), std::invalid_argument);
  EXPECT_THROW(controller.PlayBackgroundMusic("click", 0), std::invalid_argument);
  EXPECT_THROW(controller.PlaySound(std::vector<std::string>{}), std::invalid_argument);
  EXPECT_THROW(controller.PlaySoundAtLocation("nope", {1, 2, 3}), std::invalid_argument);
  EXPECT_EQ(Objects("Sound_Click") + Objects("Sound_click") + Objects("Sound_nope"), 0);
  EXPECT_EQ(Playing(), 2u);
}

TEST_F(AudioControllerTest, SoundWithoutClipIsRefusedBeforeAnythingIsCreated) {
  GameTracks tracks;
  tracks.SetBackgroundMusics(Track({AudioData("theme", nullptr)}));
  tracks.AddCollection(Track({AudioData("hit", nullptr)}));
  AudioController controller(tracks);
  EXPECT_THROW(controller.PlaySound("hit"), std::invalid_argument);
  EXPECT_THROW(controller.PlayBackgroundMusic("theme", 0.5f), std::invalid_argument);
  EXPECT_EQ(Objects("Sound_hit") + Objects("Sound_theme"), 0);
  EXPECT_EQ(controller.CurrentBgm(), nullptr);
}

// ---------------------------------------------------------------- sounds

TEST_F(AudioControllerTest, CreateSoundSetsUpASourceThatDoesNotPlayYet) {
  Engine::AudioMixer mixer;
  auto effects = mixer.AddGroup("Effects");
  mixer.ExposeParameter("EffectsVolume", effects);
  ASSERT_TRUE(mixer.SetFloat("EffectsVolume", -6.0206f));  // half the amplitude

  auto clip = QuietClip(1);
  AudioData data("coin", clip);
  data.SetVolume(0.4f).SetPitch(1.5f).SetMixerGroup(effects).SetLoop(true);
  GameTracks tracks;
  tracks.AddCollection(Track({data}));
  AudioController controller(tracks);

  AudioSource* source = controller.CreateSound(data);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject()->Name(), "Sound_coin");
  EXPECT_EQ(source->transform()->Position(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->PlayOnAwake());
  EXPECT_EQ(source->Clip(), clip);
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
  EXPECT_TRUE(source->Loop());
  EXPECT_EQ(source->OutputAudioMixerGroup(), effects);

  source->Play();
  EXPECT_NEAR(source->Player().EffectiveVolume(), 0.2f, 1e-4f);  // routed through the group
}

TEST_F(AudioControllerTest, SoundAtLocationIsMovedThereAndPlays) {
  GameTracks tracks;
  tracks.AddCollection(Track({AudioData("boom", QuietClip(1)).SetIs3d(true)}));
  AudioController controller(tracks);
  AudioSource* flat = controller.PlaySound("boom");
  AudioSource* placed = controller.PlaySoundAtLocation("boom", {4, -2, 1});
  EXPECT_TRUE(flat->IsPlaying());
  EXPECT_TRUE(placed->IsPlaying());
  EXPECT_EQ(flat->transform()->Position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(placed->transform()->Position(), (Vector3{4, -2, 1}));
  EXPECT_NE(flat->gameObject(), placed->gameObject());  // one object per played sound
}

TEST_F(AudioControllerTest, OneShotLeavesNoObjectBehindOnceItHasPlayedWhileALoopStays) {
  GameTracks tracks;
  tracks.AddCollection(
      Track({AudioData("shot", QuietClip(2)), AudioData("engine", QuietClip(2)).SetLoop(true)}));
  AudioController controller(tracks);
  AudioSource* shot = controller.PlaySound("shot");
  AudioSource* loop = controller.PlaySound("engine");

  Frames(62);  // 1.9375 s
  EXPECT_EQ(Objects("Sound_shot"), 1);
  EXPECT_TRUE(shot->IsPlaying());
  Frames(2);  // 2 s
  EXPECT_EQ(Objects("Sound_shot"), 0);
  EXPECT_EQ(Objects("Sound_engine"), 1);

  Frames(32 * 8);
  EXPECT_EQ(Objects("Sound_engine"), 1);
  EXPECT_TRUE(loop->IsPlaying());
  Engine::Object::Destroy(loop->gameObject());  // its owner removes it
  Frames(1);
  EXPECT_EQ(Objects("Sound_engine"), 0);
  EXPECT_EQ(Playing(), 0u);
}

TEST_F(AudioControllerTest, OneShotIsRemovedWhenItHasPlayedOutAtItsPitchEvenWhilePaused) {
  GameTracks tracks;
  // Half speed: the 1 s clip sounds for 2 s and must not be cut off at 1 s.
  tracks.AddCollection(Track({AudioData("slow", QuietClip(1)).SetPitch(0.5f)}));
  AudioController controller(tracks);
  AudioSource* slow = controller.PlaySound("slow");
  Engine::Time::SetTimeScale(0);  // the sound follows real time, and so does its removal

  Frames(48);  // 1.5 s
  EXPECT_EQ(Objects("Sound_slow"), 1);
  EXPECT_TRUE(slow->IsPlaying());
  Frames(16);  // 2 s
  EXPECT_EQ(Objects("Sound_slow"), 0);
  EXPECT_EQ(Playing(), 0u);
}

TEST_F(AudioControllerTest, ClipLoadedFromFileIsRemovedAfterItsLength) {
  auto clip = Engine::AudioServer::Instance().LoadClip(std::string(JUROS_TEST_FIXTURES) +
                                                       "/audio/tone-0.5s.wav");
  ASSERT_NEAR(clip->Length(), 0.5f, 0.01f);
  GameTracks tracks;
  tracks.AddCollection(Track({AudioData("tone", clip)}));
  AudioController controller(tracks);
  controller.PlaySound("tone");
  Frames(15);
  EXPECT_EQ(Objects("Sound_tone"), 1);
  Frames(2);
  EXPECT_EQ(Objects("Sound_tone"), 0);
}

// ---------------------------------------------------------------- randomness

struct PitchCase {
  float pitch;
  MinMax range;
  float low, high;  // where every played pitch must lie
};

class AudioControllerPitchTest : public AudioControllerTest,
                                 public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioControllerPitchTest, RandomPitchStaysWithinThePlayableRange) {
  const PitchCase& c = GetParam();
  GameTracks tracks;
  tracks.AddCollection(
      Track({AudioData("blip", QuietClip(0.05f)).SetPitch(c.pitch).SetRandomPitch(c.range)}));
  AudioController controller(tracks, 1234);
  float lowest = std::numeric_limits<float>::max();
  float highest = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 300; ++i) {
    const float pitch = controller.PlaySound("blip")->Pitch();
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
  }
  EXPECT_GE(lowest, c.low);
  EXPECT_LE(highest, c.high);
  // The draws reach across the range: both ends are approached.
  EXPECT_LT(lowest, c.low + 0.02f);
  EXPECT_GT(highest, c.high - 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioControllerPitchTest,
                         ::testing::Values(PitchCase{2.8f, {0, 0.5f}, 2.8f, 3.0f},  // clamped above
                                           PitchCase{
                                               -2.8f, {-0.5f, 0}, -3.0f, -2.8f},  // clamped below
                                           PitchCase{1.0f, {-1, 1}, 0.0f, 2.0f},
                                           PitchCase{1.0f, {-0.2f, 0.3f}, 0.8f, 1.3f}));

TEST_F(AudioControllerTest, PitchAboveThreeIsClampedEvenWithoutRandomness) {
  GameTracks tracks;
  // The authored pitch is at the top; the offset would take it past it.
  tracks.AddCollection(
      Track({AudioData("high", QuietClip(0.1f)).SetPitch(3).SetRandomPitch({0.5f, 0.5f})}));
  AudioController controller(tracks, 7);
  EXPECT_FLOAT_EQ(controller.PlaySound("high")->Pitch(), 3.0f);
}

TEST_F(AudioControllerTest, SeededControllersRepeatTheirRandomRanges) {
  GameTracks tracks;
  AudioController first(tracks, 99);
  AudioController second(tracks, 99);
  AudioController other(tracks, 100);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const float a = first.RandomRange({-1, 1});
    EXPECT_EQ(a, second.RandomRange({-1, 1}));
    EXPECT_GE(a, -1.0f);
    EXPECT_LT(a, 1.0f);  // u is below 1
    differs |= a != other.RandomRange({-1, 1});
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(first.RandomRange({0.25f, 0.25f}), 0.25f);
}

TEST_F(AudioControllerTest, RandomIdFormsPickEveryIdAndPlayThePick) {
  GameTracks tracks;
  tracks.AddCollection(Track({AudioData("step1", QuietClip(0.05f)),
                              AudioData("step2", QuietClip(0.05f)).SetVolume(0.5f)}));
  tracks.AddCollection(Track({AudioData("step3", QuietClip(0.05f))}));
  AudioController controller(tracks, 42);
  const std::vector<std::string> ids{"step1", "step2", "step3"};
  std::map<std::string, int> picks;
  for (int i = 0; i < 90; ++i) {
    AudioSource* source =
        i % 2 ? controller.PlaySound(ids) : controller.PlaySoundAtLocation(ids, {1, 1, 0});
    EXPECT_TRUE(source->IsPlaying());
    const std::string name = source->gameObject()->Name();
    ++picks[name];
    EXPECT_FLOAT_EQ(source->Volume(), name == "Sound_step2" ? 0.5f : 1.0f);
  }
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& [name, count] : picks) EXPECT_GE(count, 15) << name;

  const std::vector<std::string> withUnknown{"step1", "missing"};
  EXPECT_THROW(for (int i = 0; i < 40; ++i) controller.PlaySound(withUnknown),
               std::invalid_argument);
}

// ---------------------------------------------------------------- music

class AudioControllerMusicTest : public AudioControllerTest {
 protected:
  AudioControllerMusicTest() {
    m_tracks.SetBackgroundMusics(
        Track({AudioData("day", QuietClip(30)).SetVolume(0.8f).SetLoop(true),
               AudioData("night", QuietClip(30)).SetVolume(0.6f).SetLoop(true),
               AudioData("boss", QuietClip(30)).SetLoop(true)}));
  }
  GameTracks m_tracks;
};

TEST_F(AudioControllerMusicTest, FadeOutThenFadeInEachOverTheFadeTime) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0.5f);  // nothing plays: starts at once, fully
  AudioSource* day = controller.CurrentBgm();
  ASSERT_NE(day, nullptr);
  EXPECT_TRUE(day->IsPlaying());
  EXPECT_FLOAT_EQ(day->Volume(), 0.8f);

  controller.PlayBackgroundMusic("night", 0.5f);
  Frames(8);  // 0.25 s: half way out, on the default ease (out-quad: 3/4 of the way)
  EXPECT_EQ(controller.CurrentBgm(), day);
  EXPECT_NEAR(day->Volume(), 0.2f, 1e-4f);
  EXPECT_EQ(Objects("Sound_night"), 0);
  Frames(7);  // just before 0.5 s
  EXPECT_TRUE(day->IsPlaying());
  EXPECT_GT(day->Volume(), 0.0f);
  EXPECT_EQ(Objects("Sound_night"), 0);

  Frames(1);  // 0.5 s: the old music is gone, the new one starts silent
  EXPECT_EQ(Objects("Sound_day"), 0);
  AudioSource* night = controller.CurrentBgm();
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->gameObject()->Name(), "Sound_night");
  EXPECT_TRUE(night->IsPlaying());
  EXPECT_FLOAT_EQ(night->Volume(), 0.0f);
  EXPECT_EQ(Playing(), 1u);

  Frames(8);  // 0.75 s
  EXPECT_NEAR(night->Volume(), 0.45f, 1e-4f);
  Frames(7);
  EXPECT_LT(night->Volume(), 0.6f);
  Frames(1);  // 1 s: the change took twice the fade time
  EXPECT_FLOAT_EQ(night->Volume(), 0.6f);
  Frames(32);
  EXPECT_FLOAT_EQ(night->Volume(), 0.6f);
  EXPECT_EQ(Objects("Sound_night"), 1);
}

TEST_F(AudioControllerMusicTest, FadeStandsStillWhileTheGameIsPaused) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0);
  AudioSource* day = controller.CurrentBgm();
  controller.PlayBackgroundMusic("night", 0.5f);
  Frames(8);
  const float halfWay = day->Volume();
  Engine::Time::SetTimeScale(0);
  Frames(64);
  EXPECT_FLOAT_EQ(day->Volume(), halfWay);
  EXPECT_EQ(Objects("Sound_night"), 0);
  Engine::Time::SetTimeScale(1);
  Frames(24);
  ASSERT_NE(controller.CurrentBgm(), day);
  EXPECT_FLOAT_EQ(controller.CurrentBgm()->Volume(), 0.6f);
}

struct ImmediateCase {
  float fadeTime;
};

class AudioControllerImmediateTest : public AudioControllerMusicTest,
                                     public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(AudioControllerImmediateTest, ShortOrNoFadeSwitchesAtOnce) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0);
  AudioSource* day = controller.CurrentBgm();
  controller.PlayBackgroundMusic("night", GetParam().fadeTime);
  AudioSource* night = controller.CurrentBgm();
  ASSERT_NE(night, nullptr);
  EXPECT_NE(night, day);
  EXPECT_FALSE(day->IsPlaying());
  EXPECT_TRUE(night->IsPlaying());
  EXPECT_FLOAT_EQ(night->Volume(), 0.6f);
  Frames(1);
  EXPECT_EQ(Objects("Sound_day"), 0);
  EXPECT_EQ(Playing(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioControllerImmediateTest,
                         ::testing::Values(ImmediateCase{0.01f}, ImmediateCase{0},
                                           ImmediateCase{-1}));

TEST_F(AudioControllerMusicTest, SameMusicTwiceWithoutFadeLeavesOneMusicPlaying) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("boss", 0);
  controller.PlayBackgroundMusic("boss", 0);
  Frames(1);
  EXPECT_EQ(Objects("Sound_boss"), 1);
  EXPECT_EQ(Playing(), 1u);
  EXPECT_TRUE(controller.CurrentBgm()->IsPlaying());
  EXPECT_FLOAT_EQ(controller.CurrentBgm()->Volume(), 1.0f);
}

TEST_F(AudioControllerMusicTest, NewChangeDuringAFadeDropsTheOldChange) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0);
  AudioSource* day = controller.CurrentBgm();

  // During the fade-out: the half-faded music is the one that goes.
  controller.PlayBackgroundMusic("night", 0.5f);
  Frames(8);
  controller.PlayBackgroundMusic("boss", 0.5f);
  EXPECT_EQ(controller.CurrentBgm(), day);
  Frames(16);
  EXPECT_EQ(Objects("Sound_day"), 0);
  EXPECT_EQ(Objects("Sound_night"), 0);
  AudioSource* boss = controller.CurrentBgm();
  ASSERT_EQ(boss->gameObject()->Name(), "Sound_boss");

  // During the fade-in, switching at once: only the last music is left.
  Frames(4);
  EXPECT_GT(boss->Volume(), 0.0f);
  EXPECT_LT(boss->Volume(), 1.0f);
  controller.PlayBackgroundMusic("day", 0);
  Frames(64);
  EXPECT_EQ(Objects("Sound_boss"), 0);
  EXPECT_EQ(Objects("Sound_night"), 0);
  EXPECT_EQ(Objects("Sound_day"), 1);
  EXPECT_FLOAT_EQ(controller.CurrentBgm()->Volume(), 0.8f);
  EXPECT_EQ(Playing(), 1u);
}

TEST_F(AudioControllerMusicTest, MusicDestroyedByOthersDuringTheFadeIsLeftAlone) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0);
  AudioSource* day = controller.CurrentBgm();
  controller.PlayBackgroundMusic("night", 0.5f);
  Frames(4);
  Engine::Object::Destroy(day->gameObject());  // say, the scene went away
  Frames(28);
  ASSERT_NE(controller.CurrentBgm(), nullptr);
  EXPECT_EQ(controller.CurrentBgm()->gameObject()->Name(), "Sound_night");
  EXPECT_FLOAT_EQ(controller.CurrentBgm()->Volume(), 0.6f);

  // The current music gone: the next music starts at once, fade or not.
  Engine::Object::Destroy(controller.CurrentBgm()->gameObject());
  Frames(1);
  EXPECT_EQ(controller.CurrentBgm(), nullptr);
  controller.PlayBackgroundMusic("boss", 0.5f);
  ASSERT_NE(controller.CurrentBgm(), nullptr);
  EXPECT_FLOAT_EQ(controller.CurrentBgm()->Volume(), 1.0f);
}

TEST_F(AudioControllerMusicTest, ControllerGoneDuringAFadeStopsTheChange) {
  AudioSource* day = nullptr;
  {
    AudioController controller(m_tracks);
    controller.PlayBackgroundMusic("day", 0);
    day = controller.CurrentBgm();
    controller.PlayBackgroundMusic("night", 0.5f);
    Frames(8);
  }
  const float left = day->Volume();
  Frames(64);
  EXPECT_EQ(Objects("Sound_night"), 0);
  EXPECT_TRUE(day->IsPlaying());
  EXPECT_FLOAT_EQ(day->Volume(), left);
}

TEST_F(AudioControllerMusicTest, FadeTimeMustBeANumber) {
  AudioController controller(m_tracks);
  controller.PlayBackgroundMusic("day", 0);
  EXPECT_THROW(controller.PlayBackgroundMusic("night", std::nanf("")), std::invalid_argument);
  EXPECT_THROW(controller.PlayBackgroundMusic("night", std::numeric_limits<float>::infinity()),
               std::invalid_argument);
  EXPECT_EQ(controller.CurrentBgm()->gameObject()->Name(), "Sound_day");
  EXPECT_TRUE(controller.CurrentBgm()->IsPlaying());
}

}  // namespace
