// The game's sound player under the silent back end: sounds by name, the two
// switches kept in the profile, game events making sounds, music changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"
#include "screenflow/Audio/AudioManager.h"
#include "screenflow/Audio/ButtonSounds.h"
#include "screenflow/SaveSystem/JsonSaveLoader.h"
#include "screenflow/SaveSystem/SaveSystemManager.h"
#include "screenflow/Scenes/ScreenflowTemplates.h"
#include "screenflow/Scenes/SoundTable.h"
#include "screenflow/Utility/Events/EventsManager.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"
#include "tests/screenflow/SaveSystem/ProfileTestSupport.h"

using namespace Engine;
using Core::Audio::AudioManager;
using Core::Audio::Sound;
using Core::SaveSystem::JsonSaveLoader;
using Core::SaveSystem::PlayerData;
using Core::SaveSystem::SaveSystemManager;

namespace {

// Makes a clip of a given length with two samples for each frame. The samples have a constant
// value, since the tests look at timing and gain and not at the sound itself.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(frames * 2, 1000));
}

// Builds one row of the sound table. The `music` flag sets both the kind and the looping, so music
// goes on until it is stopped while an effect ends with its clip.
Sound Entry(const std::string& name, float seconds, bool music, float volume = 0.5f) {
  Sound s;
  s.name = name;
  s.audioFile = Clip(name, seconds);
  s.volume = volume;
  s.IsBGM = music;
  s.loop = music;
  return s;
}

// A 16-bit mono PCM WAV file of `seconds` of a quiet square wave.
void WriteWav(const std::filesystem::path& path, float seconds) {
  const int rate = 22050;
  // 0.1 s gives 2205 samples of two bytes each, so 4410 bytes of data.
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::string data;
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The sign flips every 50 samples, so a full wave takes 100 samples, or about 220 Hz at this
    // rate.
    const std::int16_t v = (i / 50) % 2 ? 2000 : -2000;
    // WAV samples are stored low byte first: 2000 is 0x07D0 and is written as D0 07.
    data += static_cast<char>(v & 0xFF);
    data += static_cast<char>((v >> 8) & 0xFF);
  }
  // Writes the low byte first whatever the byte order of the machine, as each cast to char keeps
  // just the lowest eight bits.
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // The RIFF size leaves out its own 8-byte header. It counts 4 bytes for "WAVE", 24 for the
  // format chunk and 8 for the data chunk's header, which makes 36, plus the data. For 4410 bytes
  // of data it is 4446.
  std::string wav = "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE";
  // In order: chunk length, PCM format, one channel, sample rate, bytes per second, bytes per
  // frame and bits per sample. A change to the channels or the sample size must also change the
  // bytes per second and per frame.
  wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  wav += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be loaded right after. Binary mode keeps bytes that look like line ends unchanged.
  std::ofstream(path, std::ios::binary) << wav;
}

// Runs the audio manager on a back end that makes no sound but still reports the gain of each
// voice. Both singletons are built from templates when first asked for, so a test must set its
// table, and any stored profile, before the first GetInstance. The profile lives in a temporary
// folder.
class AudioManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto backend = std::make_unique<SilentAudioBackend>();
    // Kept before the move, since the audio server owns the back end from the next line on. The
    // pointer must not be used after the server is shut down.
    m_silent = backend.get();
    AudioServer::Reset(std::move(backend));
    Resources::RegisterTemplate("Singletons/SaveSystemManager",
                                Core::Scenes::BuildSaveSystemManager);
  }
  void TearDown() override {
    // Event registrations are static. Left in place, they would make the manager of a later test
    // subscribe to them too.
    AudioManager::ClearEvents();
    WorldTest::TearDown();
    Resources::Clear();
    // Comes last, when the world and its audio sources are already gone.
    AudioServer::Shutdown();
  }

  // The audio manager template with a table of our own.
  void UseTable(std::vector<Sound> table) {
    // The lambda holds its own copy of the table, so a manager made after a restart begins with
    // unchanged entries and no sources.
    Resources::RegisterTemplate("Singletons/AudioManager", [table](GameObject& g) {
      g.AddComponent<AudioManager>()->sounds = table;
    });
  }
  std::vector<Sound> DefaultTable() {
    // Tests also address rows by position: 0 is bgm and 2 is Collect. Add new rows at the end.
    return {Entry("bgm", 3.0f, true, 0.4f), Entry("menu", 3.0f, true, 0.8f),
            Entry("Collect", 0.3f, false), Entry("Hit", 0.3f, false), Entry("Click", 0.1f, false)};
  }
  // Both singletons destroyed and made again, as on the next run.
  AudioManager* Restart() {
    // Instance() gives null when there is no manager and does not create one, unlike
    // GetInstance(), so nothing is built just to be destroyed.
    for (GameObject* g :
         {AudioManager::Instance() ? AudioManager::Instance()->gameObject() : nullptr,
          SaveSystemManager::Instance() ? SaveSystemManager::Instance()->gameObject() : nullptr})
      Object::Destroy(g);
    // The objects go away during this frame. Pointers to the old manager or its sounds are invalid
    // afterwards.
    m_driver.Run(1);
    return AudioManager::GetInstance();
  }
  static GameObject* Child(AudioManager* manager, const std::string& name) {
    Transform* t = manager->transform();
    // Looks at direct children only and returns the first with that name, or null if there is
    // none.
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
      if (t->GetChild(i)->gameObject()->Name() == name) return t->GetChild(i)->gameObject();
    return nullptr;
  }
  // Reads the file anew instead of asking the save manager, so a match proves that the change was
  // written. The file must already exist, as the result is dereferenced without a check.
  PlayerData ProfileOnDisk() const { return *JsonSaveLoader(true).Load(m_folder.Profile()); }

  TempDataFolder m_folder;
  SilentAudioBackend* m_silent = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, CreationReadsTheProfileAndStartsTheMusicOnItsOwnSource) {
  PlayerData stored;
  stored._BGMOn = false;
  // Saved before the audio manager exists, because the switches are read while it is being
  // created.
  JsonSaveLoader(true).Save(stored, m_folder.Profile());
  UseTable(DefaultTable());
  LogCapture log;
  AudioManager* audio = AudioManager::GetInstance();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_TRUE(audio->IsSoundPlaying());
  EXPECT_EQ(log.Count("running"), 2);  // the profile's manager was made inside
  EXPECT_EQ(log.Count("Playing bgm"), 1);

  Sound* bgm = audio->GetSound("bgm");
  ASSERT_TRUE(bgm->source);
  EXPECT_EQ(bgm->source->gameObject(), Child(audio, "bgm_Sound"));
  EXPECT_TRUE(bgm->source->IsPlaying());
  EXPECT_TRUE(bgm->source->Loop());
  EXPECT_TRUE(bgm->source->Mute());  // music is off: it plays unheard
  // Muting brings the effective volume to 0, while the set volume below stays at 0.4 and is ready
  // for unmuting.
  EXPECT_EQ(bgm->source->Player().EffectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(bgm->source->Volume(), 0.4f);
  // In this scene the manager, and with it the music, survives the loading of another scene.
  EXPECT_EQ(audio->gameObject()->scene(), World::DontDestroyOnLoadScene());
}

TEST_F(AudioManagerTest, EffectsPlayByNameForTheirClipsLengthOnOneSourceEach) {
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  Sound* collect = audio->PlayAudio("Collect");
  ASSERT_NE(collect, nullptr);
  // PlayAudio returns the table entry itself and not a copy, so its source can be followed
  // afterwards.
  EXPECT_EQ(collect, audio->GetSound("Collect"));
  GameObject* holder = Child(audio, "Collect_Sound");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(collect->source.Get(), holder->GetComponent<AudioSource>());
  EXPECT_TRUE(collect->source->IsPlaying());
  EXPECT_FLOAT_EQ(m_silent->Gain(collect->source->Player().Voice()), 0.5f);

  // The clip lasts 0.3 s: it still plays after 0.2 s and has ended after 0.4 s.
  m_driver.RunSeconds(0.2f);
  EXPECT_TRUE(collect->source->IsPlaying());
  m_driver.RunSeconds(0.2f);
  EXPECT_FALSE(collect->source->IsPlaying());

  // Counted after the first play, which made the holder. A second play must reuse it and add no
  // child.
  const std::size_t children = audio->transform()->ChildCount();
  audio->PlayAudio("Collect");
  EXPECT_EQ(audio->transform()->ChildCount(), children);
  EXPECT_TRUE(collect->source->IsPlaying());
}

TEST_F(AudioManagerTest, UnknownNamesAreReportedAndPlayNothing) {
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  const std::size_t children = audio->transform()->ChildCount();
  // Starts after the manager was made, so its start-up messages are not counted.
  LogCapture log;
  EXPECT_EQ(audio->PlayAudio("Nope"), nullptr);
  EXPECT_EQ(audio->PlayAudio("collect"), nullptr);  // names are matched exactly
  GameObject* speaker = GameObject::Create("Speaker");
  EXPECT_EQ(audio->PlayAudio("Nope", speaker), nullptr);
  EXPECT_EQ(log.Count("Sound: Nope not found!"), 2);
  EXPECT_EQ(log.Count("Sound: collect not found!"), 1);
  // One warning for each of the three failed plays so far. The failed switch below adds another.
  EXPECT_EQ(log.Messages(LogType::Warning).size(), 3u);
  EXPECT_EQ(audio->transform()->ChildCount(), children);
  // The name is looked up first, so a failed play leaves no audio source on the object.
  EXPECT_EQ(speaker->GetComponent<AudioSource>(), nullptr);
  // "Click" is a known name, so it is the null object that causes the exception.
  EXPECT_THROW(audio->PlayAudio("Click", nullptr), std::invalid_argument);
  audio->SwitchBGM("Nope", true);
  EXPECT_EQ(log.Count("Sound: Nope not found!"), 3);
  // An unknown track must not stop the one that is playing.
  EXPECT_TRUE(audio->GetSound("bgm")->source->IsPlaying());
}

TEST_F(AudioManagerTest, TheFirstOfTwoEntriesWithTheSameNameWins) {
  auto table = DefaultTable();
  // The volume of 0.9 differs from the first entry's 0.5, so the volume shows which of the two was
  // played.
  table.push_back(Entry("Collect", 0.3f, false, 0.9f));
  UseTable(table);
  AudioManager* audio = AudioManager::GetInstance();
  Sound* played = audio->PlayAudio("Collect");
  EXPECT_EQ(played, &audio->sounds[2]);
  EXPECT_FLOAT_EQ(played->source->Volume(), 0.5f);
  // The second entry is never reached, so it never gets a source.
  EXPECT_FALSE(audio->sounds.back().source);
}

TEST_F(AudioManagerTest, SwitchesMuteTheirKindAndPersistThroughTheProfile) {
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  EXPECT_TRUE(audio->IsMusicPlaying());
  EXPECT_TRUE(audio->IsSoundPlaying());
  // Played before the switch, so that a source exists for the switch to mute.
  Sound* hit = audio->PlayAudio("Hit");

  // The toggles return the new state, so false means that effects are now off.
  EXPECT_FALSE(audio->ToggleSounds());
  EXPECT_FALSE(audio->IsSoundPlaying());
  EXPECT_TRUE(hit->source->Mute());
  EXPECT_FALSE(audio->GetSound("bgm")->source->Mute());
  EXPECT_FALSE(ProfileOnDisk()._SFXOn);
  EXPECT_TRUE(ProfileOnDisk()._BGMOn);

  // An effect first played while effects are off still plays, muted.
  Sound* collect = audio->PlayAudio("Collect");
  EXPECT_TRUE(collect->source->IsPlaying());
  EXPECT_TRUE(collect->source->Mute());
  EXPECT_EQ(m_silent->Gain(collect->source->Player().Voice()), 0.0f);

  EXPECT_FALSE(audio->ToggleMusic());
  EXPECT_TRUE(audio->GetSound("bgm")->source->Mute());
  EXPECT_FALSE(ProfileOnDisk()._BGMOn);

  // The next run reads both switches back.
  audio = Restart();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_FALSE(audio->IsSoundPlaying());
  EXPECT_TRUE(audio->GetSound("bgm")->source->Mute());
  // Fetched again because the earlier pointer led into the table of the destroyed manager.
  collect = audio->PlayAudio("Collect");
  EXPECT_TRUE(collect->source->Mute());

  // Switching effects on unmutes the source that is already playing.
  EXPECT_TRUE(audio->ToggleSounds());
  EXPECT_FALSE(collect->source->Mute());
  EXPECT_FLOAT_EQ(m_silent->Gain(collect->source->Player().Voice()), 0.5f);
  EXPECT_TRUE(ProfileOnDisk()._SFXOn);
  // Turning effects on must not change the stored music switch, which is still off.
  EXPECT_FALSE(ProfileOnDisk()._BGMOn);
}

TEST_F(AudioManagerTest, EffectsSpreadVolumeAndPitchWithinTheirWidthsMusicDoesNot) {
  auto table = DefaultTable();
  // The random value is the full width around the base: 0.5 with a width of 0.2 gives 0.4 to 0.6.
  // Likewise a pitch of 1.0 with a width of 0.4 gives 0.8 to 1.2.
  table[2].RandomVolume = 0.2f;  // Collect at 0.5
  table[2].pitch = 1.0f;
  table[2].RandomPitch = 0.4f;
  table[0].RandomVolume = 0.3f;  // ignored for music
  UseTable(table);
  AudioManager* audio = AudioManager::GetInstance();
  std::set<float> volumes;
  std::set<float> pitches;
  for (int i = 0; i < 200; ++i) {
    Sound* s = audio->PlayAudio("Collect");
    volumes.insert(s->source->Volume());
    pitches.insert(s->source->Pitch());
  }
  // The sets are sorted, so the first element is the smallest and the last the largest. The small
  // margin allows for float rounding.
  EXPECT_GE(*volumes.begin(), 0.4f - 1e-6f);
  EXPECT_LE(*volumes.rbegin(), 0.6f + 1e-6f);
  EXPECT_GE(*pitches.begin(), 0.8f - 1e-6f);
  EXPECT_LE(*pitches.rbegin(), 1.2f + 1e-6f);
  // Many different values among 200 plays show a real spread, which a fixed volume inside the
  // limits would not.
  EXPECT_GT(volumes.size(), 20u);
  EXPECT_GT(pitches.size(), 20u);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(audio->PlayAudio("bgm")->source->Volume(), 0.4f);

  // On another object's source the sound plays without the spread.
  GameObject* speaker = GameObject::Create("Speaker");
  Sound* s = audio->PlayAudio("Collect", speaker);
  ASSERT_NE(speaker->GetComponent<AudioSource>(), nullptr);
  // The entry has one source at a time, and after this call it is the one on the speaker.
  EXPECT_EQ(s->source.Get(), speaker->GetComponent<AudioSource>());
  EXPECT_FLOAT_EQ(s->source->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(s->source->Pitch(), 1.0f);
  EXPECT_TRUE(s->source->IsPlaying());
}

TEST_F(AudioManagerTest, RegisteredGameEventsPlayTheirSoundsWhileTheManagerLives) {
  // Stand-ins for the game's static events, which outlive every manager.
  static Engine::CallbackList<void(int*)> spiked;
  static Engine::CallbackList<void(double*)> collected;
  // No manager exists yet. The pair is remembered, and the manager subscribes when it is created.
  AudioManager::PlayOnEvent(spiked, "Hit");
  AudioManager::PlayOnEvent(spiked, "Hit");  // once only
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  std::vector<std::string> order;
  // Added after the manager subscribed, so this stands for game code that listens to the same
  // event.
  spiked.Add(Callback<void(int*)>::Lambda([&](int*) { order.push_back("level"); }));
  LogCapture log;
  spiked.Invoke(nullptr);
  EXPECT_EQ(log.Count("Playing Hit"), 1);
  EXPECT_TRUE(audio->GetSound("Hit")->source->IsPlaying());
  EXPECT_EQ(order, std::vector<std::string>{"level"});

  // Registered while the manager lives: it subscribes at once.
  AudioManager::PlayOnEvent(collected, "Collect");
  collected.Invoke(nullptr);
  EXPECT_EQ(log.Count("Playing Collect"), 1);

  Object::Destroy(audio->gameObject());
  m_driver.Run(1);
  // The manager takes its own subscriptions away when destroyed. Otherwise the event would call
  // into a destroyed object.
  EXPECT_EQ(spiked.Count(), 1u);  // only the other subscriber is left
  EXPECT_EQ(collected.Count(), 0u);
  spiked.Invoke(nullptr);
  collected.Invoke(nullptr);
  // Both counts are still 1, so neither of the two calls above played anything.
  EXPECT_EQ(log.Count("Playing Hit"), 1);
  EXPECT_EQ(log.Count("Playing Collect"), 1);

  // A new manager subscribes again, before anyone who subscribes later.
  audio = AudioManager::GetInstance();
  ASSERT_NE(audio, nullptr);
  spiked.Invoke(nullptr);
  EXPECT_EQ(log.Count("Playing Hit"), 2);
  // The list is static, but its lambda refers to the local `order`, so it must not stay subscribed
  // after the test.
  spiked.Clear();
}

TEST_F(AudioManagerTest, SmoothSwitchFadesTheOldTrackOutAndTheNewOneIn) {
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  Sound* bgm = audio->GetSound("bgm");
  // A raw pointer, good only while the fade lasts. The check after the fade uses bgm->source
  // instead, which turns false once its object is destroyed.
  AudioSource* old = bgm->source.Get();

  audio->SwitchBGM("menu", true);
  Sound* menu = audio->GetSound("menu");
  ASSERT_TRUE(menu->source);
  EXPECT_TRUE(menu->source->IsPlaying());
  // The new track starts silent and rises to its table volume of 0.8, while the old one falls from
  // 0.4. During the fade both have a source.
  EXPECT_EQ(menu->source->Volume(), 0.0f);
  m_driver.RunSeconds(0.75f);
  EXPECT_GT(menu->source->Volume(), 0.0f);
  EXPECT_LT(menu->source->Volume(), 0.8f);
  EXPECT_GT(old->Volume(), 0.0f);
  EXPECT_LT(old->Volume(), 0.4f);
  // At 1.6 s in total the new track has reached its full volume. The old source gets until 2.1 s
  // to disappear.
  m_driver.RunSeconds(0.85f);
  EXPECT_FLOAT_EQ(menu->source->Volume(), 0.8f);
  m_driver.RunSeconds(0.5f);
  EXPECT_FALSE(bgm->source);  // faded out and destroyed
  EXPECT_EQ(Child(audio, "bgm_Sound"), nullptr);

  // The track that already plays goes on without a restart.
  const VoiceId voice = menu->source->Player().Voice();
  audio->SwitchBGM("menu", true);
  // A restart would have given a new voice, so the same id shows that the track simply went on.
  EXPECT_EQ(menu->source->Player().Voice(), voice);
  EXPECT_FLOAT_EQ(menu->source->Volume(), 0.8f);

  // Not smooth: the other track's source goes at once.
  audio->SwitchBGM("bgm", false);
  EXPECT_FALSE(menu->source);
  ASSERT_TRUE(bgm->source);
  EXPECT_TRUE(bgm->source->IsPlaying());
  EXPECT_FLOAT_EQ(bgm->source->Volume(), 0.4f);
  // The entry lost its source at once, but the holder object leaves the tree only with the next
  // frame.
  m_driver.Run(1);
  EXPECT_EQ(Child(audio, "menu_Sound"), nullptr);
}

TEST_F(AudioManagerTest, TheGameTemplatesHoldEveryNameTheGamePlays) {
  const auto content = m_folder.Path() / "content";
  std::filesystem::create_directories(content / "Sounds");
  // Each sound file except that of "Click" is written, so that exactly one is missing when the
  // manager loads its clips.
  for (const auto& entry : Core::Scenes::GameSoundTable())
    if (std::string(entry.name) != "Click") WriteWav(content / "Sounds" / entry.file, 0.1f);
  const std::filesystem::path previousContent = Resources::ContentRoot();
  Resources::SetContentRoot(content);
  Core::Scenes::RegisterScreenflowTemplates();

  LogCapture log;
  AudioManager* audio = AudioManager::GetInstance();
  // The content root is global. It is put back before the first ASSERT, because a failed ASSERT
  // leaves the test at once and would skip this.
  Resources::SetContentRoot(previousContent);
  ASSERT_NE(audio, nullptr);
  // The one missing file is reported; its entry stays, without a clip.
  ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogType::Error)[0].find("\"Click\""), std::string::npos);
  EXPECT_EQ(audio->GetSound("Click")->audioFile, nullptr);

  for (const char* name :
       {"bgm", "Hit", "Collect", "DebtIncrease", "ContractDisappear", "ContractSpawn", "LoseLevel",
        "WinLevel", "PlayerSpiked", "PlayerFall"}) {
    Sound* s = audio->GetSound(name);
    ASSERT_NE(s, nullptr) << name;
    ASSERT_NE(s->audioFile, nullptr) << name;
    EXPECT_NEAR(s->audioFile->Length(), 0.1f, 0.01f) << name;
  }
  EXPECT_TRUE(audio->GetSound("bgm")->IsBGM);
  EXPECT_TRUE(audio->GetSound("bgm")->source->IsPlaying());
  EXPECT_FALSE(audio->GetSound("Hit")->IsBGM);
  EXPECT_NE(audio->PlayAudio("Click"), nullptr);  // no clip: warned, nothing plays

  // The profile singleton of the templates keeps the switches encrypted.
  audio->ToggleMusic();
  EXPECT_FALSE(ProfileOnDisk()._BGMOn);
  EXPECT_NE(Core::Utility::Events::EventsManager::GetInstance(), nullptr);
}

TEST_F(AudioManagerTest, ButtonClicksAndToggleChangesPlayTheirSound) {
  UseTable(DefaultTable());
  AudioManager* audio = AudioManager::GetInstance();
  GameObject* buttonObject = GameObject::Create("Play Button");
  auto* button = buttonObject->AddComponent<Engine::Button>();
  // No name is set here, so this relies on the component's default, which is "Click".
  buttonObject->AddComponent<Core::Audio::BtnSound>();
  button->Press();
  Sound* click = audio->GetSound("Click");
  ASSERT_NE(click, nullptr);
  ASSERT_TRUE(click->source);
  EXPECT_TRUE(click->source->IsPlaying());
  // Longer than the 0.1 s clip, so the sound must have ended.
  m_driver.RunSeconds(0.3f);
  EXPECT_FALSE(click->source->IsPlaying());

  GameObject* toggleObject = GameObject::Create("Music Toggle");
  auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
  auto* sound = toggleObject->AddComponent<Core::Audio::ToggleSound>();
  // Set before the first change, since the sound is looked up by this name when the toggle
  // changes.
  sound->m_soundName = "Hit";
  toggle->SetIsOn(!toggle->IsOn());
  Sound* hit = audio->GetSound("Hit");
  ASSERT_NE(hit, nullptr);
  ASSERT_TRUE(hit->source);
  EXPECT_TRUE(hit->source->IsPlaying());
  // The 0.3 s clip has to be over here. Otherwise the last check could not tell an old sound from
  // a new one.
  m_driver.RunSeconds(0.4f);
  EXPECT_FALSE(hit->source->IsPlaying());
  // A removed sound component lets go of its toggle.
  Object::Destroy(sound);
  m_driver.Run(1);
  toggle->SetIsOn(!toggle->IsOn());
  EXPECT_FALSE(hit->source->IsPlaying());
}
