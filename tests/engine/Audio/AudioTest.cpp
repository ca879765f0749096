// Audio under the silent back end, driven by frame times: no device, no sleeping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioPlayer.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Audio/Decibels.h"
#include "engine/Audio/SdlMixerBackend.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Debug.h"

using namespace Engine;

namespace {

const std::string kFixtures = std::string(JUROS_TEST_FIXTURES) + "/audio/";
constexpr float kFrame = 1.0f / 60.0f;

// A clip of `seconds` whose left channel counts up and right channel counts down.
std::shared_ptr<AudioClip> RampClip(float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  std::vector<std::int16_t> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i * 2] = static_cast<std::int16_t>(i % 30000);
    samples[i * 2 + 1] = static_cast<std::int16_t>(-static_cast<int>(i % 30000));
  }
  return std::make_shared<AudioClip>("ramp", std::move(samples));
}

class SilentAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<SilentAudioBackend>();
    silent = backend.get();
    server = &AudioServer::Reset(std::move(backend));
  }
  void TearDown() override { AudioServer::Shutdown(); }

  // Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) server->Update(kFrame);
  }
  // Frames until the player stops, at most `limit`.
  int FramesUntilStopped(const AudioPlayer& player, int limit = 10000) {
    int frames = 0;
    while (player.IsPlaying() && frames < limit) {
      server->Update(kFrame);
      ++frames;
    }
    return frames;
  }

  SilentAudioBackend* silent = nullptr;
  AudioServer* server = nullptr;
};

struct DecibelCase {
  float linear;
  float db;
};

class DecibelsTest : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(DecibelsTest, ConvertsBothWays) {
  const auto& c = GetParam();
  EXPECT_NEAR(Decibels::FromLinear(c.linear), c.db, 1e-3f);
  EXPECT_NEAR(Decibels::ToLinear(c.db), c.linear, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, DecibelsTest,
                         ::testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.0206f},
                                           DecibelCase{0.1f, -20.0f}, DecibelCase{10.0f, 20.0f},
                                           DecibelCase{0.0f, -80.0f}));

TEST(DecibelsEdgeTest, ClampsAndTreatsTheFloorAsSilence) {
  EXPECT_EQ(Decibels::ToLinear(-80), 0.0f);
  EXPECT_EQ(Decibels::ToLinear(-200), 0.0f);
  EXPECT_GT(Decibels::ToLinear(-79), 0.0f);
  EXPECT_NEAR(Decibels::ToLinear(40), 10.0f, 1e-4f);  // clamped at +20 dB
  EXPECT_EQ(Decibels::FromLinear(-1), Decibels::kSilence);
  EXPECT_EQ(Decibels::FromLinear(std::numeric_limits<float>::quiet_NaN()), Decibels::kSilence);
  EXPECT_EQ(Decibels::FromLinear(1e-9f), Decibels::kSilence);
}

TEST_F(SilentAudioTest, LoadsWavAndOggWithTheirLengths) {
  struct {
    const char* file;
    const char* name;
    float seconds;
  } cases[] = {{"tone-0.5s.wav", "tone-0.5s", 0.5f}, {"tone-1s.ogg", "tone-1s", 1.0f}};
  for (const auto& c : cases) {
    auto clip = server->LoadClip(kFixtures + c.file);
    ASSERT_TRUE(clip) << c.file;
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_NEAR(clip->Length(), c.seconds, 0.01f) << c.file;
  }
}

TEST_F(SilentAudioTest, UnreadableClipsThrowNamingTheFile) {
  for (const char* file : {"broken.wav", "no-such-file.ogg"}) {
    try {
      server->LoadClip(kFixtures + file);
      ADD_FAILURE() << file << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  }
}

TEST(AudioClipTest, ResamplesForPitchForwardsAndBackwards) {
  auto clip = RampClip(0.1f);  // 4410 frames
  const auto& base = *clip->Resampled(1);
  ASSERT_EQ(base.Frames(), 4410u);

  const auto& fast = *clip->Resampled(2);
  ASSERT_EQ(fast.Frames(), 2205u);
  for (std::size_t i = 0; i < fast.Frames(); i += 97) {
    EXPECT_EQ(fast.samples[i * 2], base.samples[i * 4]);
    EXPECT_EQ(fast.samples[i * 2 + 1], base.samples[i * 4 + 1]);
  }

  const auto& slow = *clip->Resampled(0.5f);
  ASSERT_EQ(slow.Frames(), 8820u);
  EXPECT_EQ(slow.samples[2 * 10], base.samples[2 * 5]);
  EXPECT_EQ(slow.samples[2 * 11], (base.samples[2 * 5] + base.samples[2 * 6] + 1) / 2);

  const auto& backwards = *clip->Resampled(-1);
  ASSERT_EQ(backwards.Frames(), base.Frames());
  EXPECT_EQ(backwards.samples[0], base.samples[(base.Frames() - 1) * 2]);
  EXPECT_EQ(backwards.samples[(base.Frames() - 1) * 2], base.samples[0]);
}

TEST(AudioClipTest, PitchBuffersAreCachedAndBounded) {
  auto clip = RampClip(0.05f);
  EXPECT_EQ(clip->Resampled(1.5f), clip->Resampled(1.5f));
  EXPECT_EQ(clip->Resampled(1.5f), clip->Resampled(1.501f));  // same hundredth
  EXPECT_NE(clip->Resampled(1.5f), clip->Resampled(-1.5f));
  auto kept = clip->Resampled(1.5f);
  for (int i = 0; i < 40; ++i) clip->Resampled(0.2f + 0.05f * static_cast<float>(i));
  // Evicted from the cache, yet still whole for whoever holds it.
  EXPECT_NE(clip->Resampled(1.5f), kept);
  EXPECT_EQ(kept->Frames(), clip->Resampled(1.5f)->Frames());
}

TEST(AudioClipTest, PitchRateIsClampedAndRounded) {
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(2), 2);
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(-2), 2);
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(10), 3);
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(0), AudioClip::kMinPitch);
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_FLOAT_EQ(AudioClip::ClampPitchMagnitude(1.234f), 1.23f);
  EXPECT_THROW(AudioClip("odd", {1, 2, 3}), std::invalid_argument);
}

TEST_F(SilentAudioTest, PlaysForClipLengthOverPitch) {
  auto clip = server->LoadClip(kFixtures + "tone-0.5s.wav");
  EXPECT_TRUE(server->IsSilent());
  struct {
    float pitch;
    float seconds;
  } cases[] = {{1, 0.5f}, {2, 0.25f}, {0.5f, 1.0f}, {-1, 0.5f}, {3, 0.5f / 3}};
  for (const auto& c : cases) {
    AudioPlayer player;
    player.SetClip(clip);
    player.SetPitch(c.pitch);
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << c.pitch;
    const int frames = FramesUntilStopped(player);
    EXPECT_NEAR(frames * kFrame, c.seconds, kFrame + 1e-4f) << "pitch " << c.pitch;
    EXPECT_EQ(server->PlayingCount(), 0u);
  }
}

TEST_F(SilentAudioTest, LoopPlaysUntilStoppedAndPlayRestarts) {
  AudioPlayer player;
  player.SetClip(RampClip(0.5f));
  player.SetLoop(true);
  player.Play();
  RunFor(10);
  EXPECT_TRUE(player.IsPlaying());
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(server->PlayingCount(), 0u);

  player.SetLoop(false);
  player.Play();
  RunFor(0.4f);
  player.Play();  // from the start again: another full half second
  RunFor(0.4f);
  EXPECT_TRUE(player.IsPlaying());
  RunFor(0.15f);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SilentAudioTest, MutedPlayerStillPlaysAndEndsOnTime) {
  AudioPlayer player;
  player.SetClip(RampClip(0.5f));
  player.SetVolume(0.8f);
  player.SetMute(true);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.EffectiveVolume(), 0.0f);
  EXPECT_EQ(silent->Gain(player.Voice()), 0.0f);
  player.SetMute(false);  // heard at once, not from the next play
  EXPECT_FLOAT_EQ(silent->Gain(player.Voice()), 0.8f);
  EXPECT_NEAR(FramesUntilStopped(player) * kFrame, 0.5f, kFrame + 1e-4f);
}

TEST_F(SilentAudioTest, SettingsAreClampedAndNaNRejected) {
  AudioPlayer player;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  player.SetVolume(1.5f);
  EXPECT_EQ(player.Volume(), 1.0f);
  player.SetVolume(-0.2f);
  EXPECT_EQ(player.Volume(), 0.0f);
  player.SetPitch(5);
  EXPECT_EQ(player.Pitch(), 3.0f);
  player.SetPitch(-5);
  EXPECT_EQ(player.Pitch(), -3.0f);
  EXPECT_THROW(player.SetVolume(nan), std::invalid_argument);
  EXPECT_THROW(player.SetPitch(nan), std::invalid_argument);
  EXPECT_EQ(player.Volume(), 0.0f);
  EXPECT_EQ(player.Pitch(), -3.0f);
}

TEST_F(SilentAudioTest, GroupVolumeInDecibelsScalesRoutedPlayers) {
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music");
  auto effects = mixer.AddGroup("Effects");
  auto ui = mixer.AddGroup("UI", effects);
  mixer.ExposeParameter("MusicVolume", music);
  mixer.ExposeParameter("EffectsVolume", effects);
  mixer.ExposeParameter("MasterVolume", mixer.Master());

  AudioPlayer song, click, plain;
  song.SetVolume(0.8f);
  song.SetOutputAudioMixerGroup(music);
  click.SetOutputAudioMixerGroup(ui);
  plain.SetVolume(0.5f);

  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
  EXPECT_NEAR(song.EffectiveVolume(), 0.4f, 1e-4f);
  EXPECT_NEAR(click.EffectiveVolume(), 1.0f, 1e-6f);
  ASSERT_TRUE(mixer.SetFloat("EffectsVolume", -20));
  EXPECT_NEAR(click.EffectiveVolume(), 0.1f, 1e-5f);  // through its parent group
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
  EXPECT_NEAR(song.EffectiveVolume(), 0.2f, 1e-4f);
  EXPECT_NEAR(click.EffectiveVolume(), 0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(plain.EffectiveVolume(), 0.5f);  // routed nowhere: straight out

  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80));  // the floor is silence
  EXPECT_EQ(song.EffectiveVolume(), 0.0f);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", 35));
  float db = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 20.0f);
}

TEST_F(SilentAudioTest, GroupChangeReachesAPlayingVoiceOnTheNextUpdate) {
  AudioMixer mixer;
  auto music = mixer.AddGroup("Music");
  mixer.ExposeParameter("MusicVolume", music);
  AudioPlayer song;
  song.SetClip(RampClip(1));
  song.SetVolume(0.5f);
  song.SetOutputAudioMixerGroup(music);
  song.Play();
  EXPECT_FLOAT_EQ(silent->Gain(song.Voice()), 0.5f);
  mixer.SetFloat("MusicVolume", -20);
  server->Update(kFrame);
  EXPECT_NEAR(silent->Gain(song.Voice()), 0.05f, 1e-5f);
}

TEST(AudioMixerTest, UnknownParametersAndBadGroupsAreRefused) {
  AudioMixer mixer, other;
  auto music = mixer.AddGroup("Music");
  mixer.ExposeParameter("MusicVolume", music);
  float db = 7;
  EXPECT_FALSE(mixer.SetFloat("musicvolume", -3));  // names are exact
  EXPECT_FALSE(mixer.GetFloat("Nope", db));
  EXPECT_EQ(db, 7.0f);
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(music->VolumeDecibels(), 0.0f);
  EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
  EXPECT_THROW(mixer.AddGroup("Master"), std::invalid_argument);
  EXPECT_THROW(mixer.AddGroup(""), std::invalid_argument);
  EXPECT_THROW(mixer.AddGroup("X", other.Master()), std::invalid_argument);
  EXPECT_THROW(mixer.ExposeParameter("MusicVolume", music), std::invalid_argument);
  EXPECT_THROW(mixer.ExposeParameter("Other", other.Master()), std::invalid_argument);
  EXPECT_EQ(mixer.FindGroup("Music"), music);
  EXPECT_EQ(mixer.FindGroup("music"), nullptr);
}

TEST_F(SilentAudioTest, PlayerLetsGoWhenClipChangesOrPlayerDies) {
  auto clip = RampClip(1);
  {
    AudioPlayer player;
    player.SetClip(clip);
    player.Play();
    EXPECT_EQ(server->PlayingCount(), 1u);
    player.SetClip(RampClip(1));  // another clip stops the current one
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    AudioPlayer copy(player);  // settings only
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.Clip(), player.Clip());
  }
  EXPECT_EQ(server->PlayingCount(), 0u);
  server->Update(kFrame);  // nothing left pointing at the dead players
}

TEST_F(SilentAudioTest, PlayWithoutClipWarnsAndPlaysNothing) {
  std::vector<std::string> warnings;
  auto listener =
      Debug::MessageHandler::Lambda([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
      });
  Debug::MessageReceived().Add(listener);
  const auto echo = Debug::GetEcho();
  Debug::SetEcho(Debug::Echo::None);
  AudioPlayer player;
  player.Play();
  Debug::SetEcho(echo);
  Debug::MessageReceived().Remove(listener);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SilentAudioTest, ShutdownStopsPlayersWhichPlayAgainOnANewServer) {
  AudioPlayer player;
  player.SetClip(RampClip(1));
  player.Play();
  AudioServer::Shutdown();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(AudioServer::IsRunning());
  server = &AudioServer::Reset(AudioServer::Mode::Silent);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(server->PlayingCount(), 1u);
}

// The mixer's own channels, on SDL's dummy driver: only what holds at once is
// checked, since the dummy driver consumes sound in real time.
TEST(SdlMixerBackendTest, StartsStopsAndSetsChannelVolume) {
  AudioServer& server = AudioServer::Reset(AudioServer::Mode::Device);
  auto* backend = dynamic_cast<SdlMixerBackend*>(&server.Backend());
  ASSERT_NE(backend, nullptr) << server.Backend().Name();
  auto clip = server.LoadClip(kFixtures + "tone-0.5s.wav");
  AudioPlayer player;
  player.SetClip(clip);
  player.SetLoop(true);
  player.SetVolume(0.5f);
  player.SetPitch(1.5f);
  player.Play();
  ASSERT_TRUE(player.IsPlaying());
  AudioPlayer other;
  other.SetClip(clip);
  other.SetLoop(true);
  other.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_TRUE(other.IsPlaying());
  EXPECT_EQ(server.PlayingCount(), 2u);
  EXPECT_EQ(backend->ChannelVolume(player.Voice()), 64);  // half of the mixer's 128
  EXPECT_EQ(backend->ChannelVolume(other.Voice()), 128);
  player.SetMute(true);
  EXPECT_EQ(backend->ChannelVolume(player.Voice()), 0);
  server.Update(kFrame);
  EXPECT_TRUE(player.IsPlaying());
  player.SetMute(false);
  EXPECT_EQ(backend->ChannelVolume(player.Voice()), 64);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(other.IsPlaying());
  AudioServer::Shutdown();
  EXPECT_FALSE(other.IsPlaying());
}

}  // namespace

namespace {

// A WAV file of `frames` frames of a wobbling tone in the given format.
std::string WriteWav(const std::string& name, int rate, int channels, int bits, int frames) {
  std::string data;
  for (int i = 0; i < frames * channels; ++i) {
    double v = std::sin(i * 0.05) * 0.6 + std::sin(i * 0.31) * 0.3;
    if (bits == 8) {
      data += static_cast<char>(static_cast<std::uint8_t>(128 + v * 120));
    } else {
      auto s = static_cast<std::int16_t>(v * 30000);
      data += static_cast<char>(s & 0xff);
      data += static_cast<char>((s >> 8) & 0xff);
    }
  }
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
  };
  const int block = channels * bits / 8;
  std::string file =
      "RIFF" + le(36 + static_cast<std::uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) +
      le(1, 2) + le(static_cast<std::uint32_t>(channels), 2) +
      le(static_cast<std::uint32_t>(rate), 4) + le(static_cast<std::uint32_t>(rate * block), 4) +
      le(static_cast<std::uint32_t>(block), 2) + le(static_cast<std::uint32_t>(bits), 2) + "data" +
      le(static_cast<std::uint32_t>(data.size()), 4) + data;
  // The output folder may not exist yet when this runs first.
  std::filesystem::create_directories(JUROS_TEST_OUTPUT);
  std::string path = std::string(JUROS_TEST_OUTPUT) + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write the test clip " + path);
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  return path;
}

// A silent server opens no device and decodes WAV clips itself: into the very
// samples the mixer makes of them, in every format the game could ship (the
// shipped sounds are 16-bit mono at 44.1 kHz), so clips last exactly as long
// with sound and without.
TEST(SilentAudioDecoding, WavClipsDecodeWithoutADeviceAsTheMixerDecodesThem) {
  struct Case {
    const char* name;
    int rate, channels, bits, frames;
  };
  const Case cases[] = {
      {"mono16-44k.wav", 44100, 1, 16, 22050}, {"stereo16-44k.wav", 44100, 2, 16, 4410},
      {"mono8-22k.wav", 22050, 1, 8, 11025},   {"stereo16-48k.wav", 48000, 2, 16, 9600},
      {"mono16-11k.wav", 11025, 1, 16, 3001},
  };
  for (const Case& c : cases) {
    std::string path = WriteWav(c.name, c.rate, c.channels, c.bits, c.frames);
    AudioServer& silent = AudioServer::Reset(AudioServer::Mode::Silent);
    auto decoded = silent.LoadClip(path);
    EXPECT_TRUE(silent.IsSilent());
    AudioServer& mixer = AudioServer::Reset(AudioServer::Mode::Device);  // the dummy driver
    auto mixed = mixer.LoadClip(path);
    EXPECT_EQ(decoded->Name(), mixed->Name());
    EXPECT_EQ(decoded->Frames(), mixed->Frames()) << c.name;
    // 16-bit clips at the clips' rate wait to be decoded until asked.
    const bool deferred = c.bits == 16 && c.rate == AudioClip::kSampleRate;
    EXPECT_EQ(decoded->IsDecoded(), !deferred) << c.name;
    EXPECT_TRUE(decoded->Resampled(1)->samples == mixed->Resampled(1)->samples) << c.name;
    EXPECT_TRUE(decoded->IsDecoded());
  }
  // What is not a WAV file still goes to the mixer (on the dummy driver).
  AudioServer& silent = AudioServer::Reset(AudioServer::Mode::Silent);
  EXPECT_NEAR(silent.LoadClip(kFixtures + "tone-1s.ogg")->Length(), 1.0f, 0.01f);
  EXPECT_THROW(silent.LoadClip(kFixtures + "broken.wav"), std::runtime_error);
  EXPECT_THROW(silent.LoadClip(kFixtures + "no-such-file.wav"), std::runtime_error);
  // A clip whose file goes away before it is decoded keeps its length, silent.
  std::string gone = WriteWav("gone.wav", 44100, 1, 16, 4410);
  auto clip = AudioServer::Reset(AudioServer::Mode::Silent).LoadClip(gone);
  EXPECT_FALSE(clip->IsDecoded());
  std::filesystem::remove(gone);
  EXPECT_EQ(clip->Frames(), 4410u);
  const auto& samples = clip->Resampled(1)->samples;
  EXPECT_EQ(samples.size(), 4410u * 2);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t v) { return v == 0; }));
  AudioServer::Shutdown();
}

// The length is taken from a header only where it is exact; anything else is
// decoded at once, as the mixer would.
TEST(SilentAudioDecoding, HeaderLengthOnlyForPlainPcmAtTheClipRate) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
  };
  auto fmt = [&](std::uint32_t format, std::uint32_t channels, std::uint32_t rate,
                 std::uint32_t bits) {
    const std::uint32_t block = channels * bits / 8;
    return "fmt " + le(16, 4) + le(format, 2) + le(channels, 2) + le(rate, 4) +
           le(rate * block, 4) + le(block, 2) + le(bits, 2);
  };
  auto riff = [&](const std::string& chunks) {
    return "RIFF" + le(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
  };
  auto data = [&](std::uint32_t bytes) { return "data" + le(bytes, 4) + std::string(bytes, '\1'); };
  const std::string list = "LIST" + le(5, 4) + "INFOx" + std::string(1, '\0');  // padded
  struct Case {
    const char* what;
    std::string file;
    std::size_t declaredSize;  // 0: the file's own
    std::optional<std::size_t> frames;
  };
  const Case cases[] = {
      {"mono", riff(fmt(1, 1, 44100, 16) + data(400)), 0, 200},
      {"stereo", riff(fmt(1, 2, 44100, 16) + data(400)), 0, 100},
      {"a padded LIST chunk first", riff(list + fmt(1, 2, 44100, 16) + data(40)), 0, 10},
      {"8-bit", riff(fmt(1, 1, 44100, 8) + data(400)), 0, std::nullopt},
      {"48 kHz", riff(fmt(1, 2, 48000, 16) + data(400)), 0, std::nullopt},
      {"float", riff(fmt(3, 2, 44100, 32) + data(400)), 0, std::nullopt},
      {"extensible", riff(fmt(0xFFFE, 2, 44100, 16) + data(400)), 0, std::nullopt},
      {"three channels", riff(fmt(1, 3, 44100, 16) + data(384)), 0, std::nullopt},
      {"half a frame", riff(fmt(1, 2, 44100, 16) + data(402)), 0, std::nullopt},
      {"no samples", riff(fmt(1, 2, 44100, 16) + data(0)), 0, std::nullopt},
      {"data before fmt", riff(data(40) + fmt(1, 2, 44100, 16)), 0, std::nullopt},
      {"a fact chunk", riff(fmt(1, 2, 44100, 16) + "fact" + le(4, 4) + le(10, 4) + data(40)), 0,
       std::nullopt},
      {"cut short", riff(fmt(1, 2, 44100, 16) + data(400)).substr(0, 300), 300, std::nullopt},
      {"RIFF size off", riff(fmt(1, 2, 44100, 16) + data(400)), 500, std::nullopt},
      {"not RIFF", "RIFX" + riff(fmt(1, 2, 44100, 16) + data(40)).substr(4), 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::size_t size = c.declaredSize ? c.declaredSize : c.file.size();
    EXPECT_EQ(WavFramesFromHeader(c.file.substr(0, 4096), size), c.frames) << c.what;
  }
}

}  // namespace
