// Mixer settings over the engine's audio mixer: the decibel conversion, mute,
// the settings view on real UI controls, and stored settings read back.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioPlayer.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "framework/Essentials/Audio/Settings/AudioChannels.h"
#include "framework/Essentials/Audio/Settings/AudioMixerController.h"
#include "framework/Essentials/Audio/Settings/GroupSettingsView.h"
#include "framework/Essentials/Audio/Settings/MixerGroupData.h"
#include "support/WorldFixture.h"

using Essentials::Audio::Settings::AudioChannels;
using Essentials::Audio::Settings::AudioMixerController;
using Essentials::Audio::Settings::GroupSettingsView;
using Essentials::Audio::Settings::MixerGroupData;
using Json = MixerGroupData::Json;

namespace {

// ---------------------------------------------------------------- conversion

struct ScaleCase {
  // Linear level handed to the conversion. The table also passes values outside 0 to 1, such as
  // -1.
  float volume;
  float scaler;
  float expected;
};

class ScaledVolumeTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledVolumeTest, IsTheScaledCommonLogarithmWithAFloor) {
  const ScaleCase& c = GetParam();
  EXPECT_NEAR(AudioMixerController::GetScaledVolume(c.volume, c.scaler), c.expected, 1e-4f)
      << "volume " << c.volume << ", scaler " << c.scaler;
}

// At scaler 20, volume 0.001 lands exactly on the floor, because its logarithm is -3. Volume
// 0.0005 would give about -66 and is raised to -60. Zero and -1 have no finite logarithm, so the
// floor is what gives them a usable result. The row with volume 0 and scaler 30 shows that the
// floor moves with the scaler.
INSTANTIATE_TEST_SUITE_P(Table, ScaledVolumeTest,
                         ::testing::Values(ScaleCase{1, 20, 0}, ScaleCase{0.5f, 20, -6.0206f},
                                           ScaleCase{0.1f, 20, -20}, ScaleCase{0.001f, 20, -60},
                                           ScaleCase{0.0005f, 20, -60}, ScaleCase{0, 20, -60},
                                           ScaleCase{-1, 20, -60}, ScaleCase{0, 30, -90},
                                           ScaleCase{0.5f, 1, -0.30103f},
                                           ScaleCase{0.25f, 30, -18.0618f}));

// ---------------------------------------------------------------- controller

class MixerTest : public WorldTest {
 protected:
  // Each group is exposed under a parameter name that differs from its group name. The records in
  // these tests are matched by the parameter name, "MusicVolume", and not by "Music". The mixer is
  // attached here because the controller's constructor throws for channels without one.
  MixerTest() {
    m_music = m_mixer->AddGroup("Music");
    m_effects = m_mixer->AddGroup("Effects");
    m_voice = m_mixer->AddGroup("Voice");
    m_mixer->ExposeParameter("MusicVolume", m_music);
    m_mixer->ExposeParameter("EffectsVolume", m_effects);
    m_mixer->ExposeParameter("VoiceVolume", m_voice);
    m_channels->SetMixer(m_mixer);
  }

  // Reads the level back from the mixer itself, so a test sees what was really written and not
  // just what the record says. The start value lies far outside the scale, so a failed read cannot
  // pass for a level. The check is EXPECT because gtest's fatal assertions need a function that
  // returns void.
  float Db(const std::string& parameter) const {
    float db = 12345;
    EXPECT_TRUE(m_mixer->GetFloat(parameter, db)) << parameter;
    return db;
  }

  // The initialisers of these members run before the constructor body, which already uses both the
  // mixer and the channels.
  std::shared_ptr<Engine::AudioMixer> m_mixer = std::make_shared<Engine::AudioMixer>();
  std::shared_ptr<Engine::AudioMixerGroup> m_music, m_effects, m_voice;
  std::shared_ptr<AudioChannels> m_channels = std::make_shared<AudioChannels>();
};

TEST_F(MixerTest, ConstructionBringsTheMixerInLineWithTheRecords) {
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.5f));
  m_channels->AddGroup(MixerGroupData("EffectsVolume", 0.1f, true));
  // The arguments are parameter name, volume, mute and scaler. Volume 1 gives 0 dB with any
  // scaler, as its logarithm is 0.
  m_channels->AddGroup(MixerGroupData("VoiceVolume", 1, false, 30));
  // Moves the mixer away from what the record says before the controller exists, so the 0 dB read
  // below has to come from the constructor.
  ASSERT_TRUE(m_mixer->SetFloat("VoiceVolume", -40));
  AudioMixerController controller(m_channels);
  EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-4f);
  EXPECT_FLOAT_EQ(Db("EffectsVolume"), -60);  // muted: the lowest, the volume kept
  EXPECT_FLOAT_EQ(controller.GetGroupData("EffectsVolume").Volume(), 0.1f);
  EXPECT_FLOAT_EQ(Db("VoiceVolume"), 0);
  // The group's gain is the linear form of the decibels: 10^(-6.0206 / 20) is about 0.5, the
  // volume the record started with.
  EXPECT_NEAR(m_music->Gain(), 0.5f, 1e-5f);
}

TEST_F(MixerTest, SetVolumeZeroAndOneGiveTheEndsOfTheScale) {
  // Starts between the two ends, so both calls below have to change the level.
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.7f));
  AudioMixerController controller(m_channels);
  EXPECT_TRUE(controller.SetVolume("MusicVolume", 0));
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -60);
  EXPECT_FLOAT_EQ(controller.GetGroupData("MusicVolume").Volume(), 0);
  EXPECT_TRUE(controller.SetVolume("MusicVolume", 1));
  EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
  // Above the slider's end is its end, not an amplification.
  EXPECT_TRUE(controller.SetVolume("MusicVolume", 1.5f));
  // Without the limit 1.5 would give 20 x log10(1.5), about +3.5 dB. The record is limited too and
  // holds 1, not 1.5.
  EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
  EXPECT_FLOAT_EQ(controller.GetGroupData("MusicVolume").Volume(), 1);
}

// The returned bool says whether the mixer took a value, not whether the record changed. While
// muted, SetVolume returns false and still stores the new volume, which SetMute(false) later
// converts and writes.
TEST_F(MixerTest, MuteStoresVolumeChangesAndUnmuteAppliesThem) {
  m_channels->AddGroup(MixerGroupData("MusicVolume", 1, false, 20));
  m_channels->AddGroup(MixerGroupData("EffectsVolume", 1, false, 30));
  AudioMixerController controller(m_channels);

  EXPECT_TRUE(controller.SetMute("MusicVolume", true));
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -60);  // -3 x 20
  EXPECT_FALSE(controller.SetVolume("MusicVolume", 0.5f));
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -60);  // untouched while muted
  EXPECT_FLOAT_EQ(controller.GetGroupData("MusicVolume").Volume(), 0.5f);
  EXPECT_TRUE(controller.GetGroupData("MusicVolume").Mute());
  EXPECT_TRUE(controller.SetMute("MusicVolume", false));
  EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-4f);
  EXPECT_FALSE(controller.GetGroupData("MusicVolume").Mute());

  // With scaler 30 the muted value is -90, which the mixer holds as silence.
  EXPECT_TRUE(controller.SetMute("EffectsVolume", true));
  EXPECT_FLOAT_EQ(Db("EffectsVolume"), -80);
  // At the mixer's -80 the gain is exactly 0, while a group muted at -60 keeps a small gain of
  // 0.001.
  EXPECT_FLOAT_EQ(m_effects->Gain(), 0);
  EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-4f);  // groups are independent
}

// Follows a mute down to a playing sound: SetMute writes the parameter, the group's gain follows,
// and the player multiplies its own volume by that gain. Before muting this is 0.8 x 0.5 = 0.4.
TEST_F(MixerTest, MutingTurnsTheSoundsRoutedToTheGroupDownToTheFloor) {
  // Pairs with Shutdown at the end of the test. The checks in between are non-fatal, so a failed
  // one still reaches that Shutdown.
  Engine::AudioServer::Reset(Engine::AudioServer::Mode::Silent);
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.5f));
  AudioMixerController controller(m_channels);
  Engine::AudioPlayer player;
  player.SetClip(std::make_shared<Engine::AudioClip>("quiet", std::vector<std::int16_t>(8820, 0)));
  player.SetOutputAudioMixerGroup(m_music);
  player.SetVolume(0.8f);
  player.Play();
  EXPECT_NEAR(player.EffectiveVolume(), 0.4f, 1e-4f);
  controller.SetMute("MusicVolume", true);  // -60 dB with scaler 20: a thousandth
  EXPECT_NEAR(player.EffectiveVolume(), 0.8f * 0.001f, 1e-6f);
  // Muting only lowers the level. The clip plays on, so unmuting needs no new Play call.
  EXPECT_TRUE(player.IsPlaying());
  controller.SetMute("MusicVolume", false);
  EXPECT_NEAR(player.EffectiveVolume(), 0.4f, 1e-4f);
  player.Stop();
  Engine::AudioServer::Shutdown();
}

TEST_F(MixerTest, UnknownGroupIsACallerErrorAndUnexposedNameOnlyUpdatesTheRecord) {
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.5f));
  m_channels->AddGroup(MixerGroupData("Ambience", 0.5f));  // the mixer has no such parameter
  AudioMixerController controller(m_channels);
  // Taken after the constructor has written the level, so it can show that the refused calls below
  // leave the mixer alone.
  const float before = Db("MusicVolume");

  // Names are compared with case, so this spelling is an unknown group and not a match for
  // "MusicVolume".
  EXPECT_THROW(controller.SetVolume("musicvolume", 1), std::invalid_argument);
  EXPECT_THROW(controller.SetMute("Nope", true), std::invalid_argument);
  EXPECT_THROW(controller.GetGroupData("Nope"), std::invalid_argument);
  // NaN fails every ordered comparison, so limiting to a range need not catch it. It is refused
  // before the record or the mixer changes, as the two checks below confirm.
  EXPECT_THROW(controller.SetVolume("MusicVolume", std::nanf("")), std::invalid_argument);
  EXPECT_FLOAT_EQ(Db("MusicVolume"), before);
  EXPECT_FLOAT_EQ(controller.GetGroupData("MusicVolume").Volume(), 0.5f);

  // False here means the mixer has no parameter to write. The record still takes the volume and
  // the mute, so this is no error, unlike a name that has no record at all.
  EXPECT_FALSE(controller.SetVolume("Ambience", 0.25f));
  EXPECT_FALSE(controller.SetMute("Ambience", true));
  EXPECT_FLOAT_EQ(controller.GetGroupData("Ambience").Volume(), 0.25f);
  EXPECT_TRUE(controller.GetGroupData("Ambience").Mute());
}

TEST_F(MixerTest, BrokenChannelsAreRefused) {
  EXPECT_THROW(AudioMixerController(nullptr), std::invalid_argument);
  auto noMixer = std::make_shared<AudioChannels>();
  noMixer->AddGroup(MixerGroupData("MusicVolume"));
  // The braces matter: with parentheses the statement would declare a new variable called noMixer
  // instead of passing the existing one.
  EXPECT_THROW(AudioMixerController{noMixer}, std::invalid_argument);
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.5f));
  // AddGroup accepts the second record of the same name. The duplicate is refused only when a
  // controller is built over the channels.
  m_channels->AddGroup(MixerGroupData("MusicVolume", 0.1f));
  EXPECT_THROW(AudioMixerController{m_channels}, std::invalid_argument);
}

TEST_F(MixerTest, RecordsAreSharedWithTheAsset) {
  auto music = m_channels->AddGroup(MixerGroupData("MusicVolume", 0.5f));
  AudioMixerController controller(m_channels);
  controller.SetVolume("MusicVolume", 0.2f);
  EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
  // Comparing addresses proves that the controller works on the asset's own record and not on an
  // equal copy. Saving relies on this, since the channels write out what the controller changed.
  EXPECT_EQ(&controller.GetGroupData("MusicVolume"), music.get());
}

// ---------------------------------------------------------------- stored settings

TEST_F(MixerTest, StoredSettingsReadBackIntoAFreshAssetAndMixer) {
  m_channels->AddGroup(MixerGroupData("MusicVolume", 1, false, 20));
  m_channels->AddGroup(MixerGroupData("EffectsVolume", 1, false, 30));
  {
    // The controller is gone before the settings are written out, so the text has to come from the
    // records in the channels.
    AudioMixerController controller(m_channels);
    controller.SetVolume("MusicVolume", 0.35f);
    controller.SetVolume("EffectsVolume", 0.5f);
    controller.SetMute("EffectsVolume", true);
  }
  const std::string text = m_channels->GroupsToJson().dump();
  // The exact text fixes the order of the keys and the short form of the numbers. The float 0.35
  // widened to a double would print as 0.3499999940395355.
  EXPECT_EQ(text, R"([{"parameterName":"MusicVolume","mute":false,"volume":0.35,"scaler":20.0},)"
                  R"({"parameterName":"EffectsVolume","mute":true,"volume":0.5,"scaler":30.0}])");

  // The next run: the authored asset, then the player's stored choices.
  auto mixer = std::make_shared<Engine::AudioMixer>();
  mixer->ExposeParameter("MusicVolume", mixer->AddGroup("Music"));
  mixer->ExposeParameter("EffectsVolume", mixer->AddGroup("Effects"));
  auto fresh = std::make_shared<AudioChannels>();
  fresh->SetMixer(mixer);
  fresh->AddGroup(MixerGroupData("MusicVolume", 1, false, 20));
  fresh->AddGroup(MixerGroupData("EffectsVolume", 1, false, 30));
  fresh->AddGroup(MixerGroupData("VoiceVolume", 0.9f));  // new in this build
  // Stored entries are matched to records by parameter name, and the result counts the records
  // updated. VoiceVolume has no stored entry and keeps its authored 0.9. This runs before the
  // controller is built, because its constructor is what carries the records into the mixer.
  EXPECT_EQ(fresh->ApplyStoredGroups(Json::parse(text)), 2u);

  AudioMixerController controller(fresh);
  EXPECT_FLOAT_EQ(controller.GetGroupData("MusicVolume").Volume(), 0.35f);
  EXPECT_FLOAT_EQ(controller.GetGroupData("EffectsVolume").Volume(), 0.5f);
  EXPECT_TRUE(controller.GetGroupData("EffectsVolume").Mute());
  EXPECT_FLOAT_EQ(controller.GetGroupData("VoiceVolume").Volume(), 0.9f);
  // The Db helper reads the fixture's mixer, so the fresh one has to be read directly.
  float db = 0;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_NEAR(db, 20 * std::log10(0.35f), 1e-4f);
  ASSERT_TRUE(mixer->GetFloat("EffectsVolume", db));
  // The stored mute is in force from the start: -3 x 30 is -90, which the mixer holds as -80.
  EXPECT_FLOAT_EQ(db, -80);
  controller.SetMute("EffectsVolume", false);
  ASSERT_TRUE(mixer->GetFloat("EffectsVolume", db));
  // The scaler belongs to the record: 30 x log10(0.5) is about -9.03 dB, where scaler 20 would
  // give -6.02.
  EXPECT_NEAR(db, 30 * std::log10(0.5f), 1e-4f);
}

TEST(MixerGroupDataTest, RecordRoundTripsAndKeepsItsRanges) {
  const MixerGroupData record("UIVolume", 0.65f, true, 12.5f);
  const MixerGroupData back = MixerGroupData::FromJson(Json::parse(record.ToJson().dump()));
  EXPECT_EQ(back.ParameterName(), "UIVolume");
  EXPECT_FLOAT_EQ(back.Volume(), 0.65f);
  EXPECT_TRUE(back.Mute());
  EXPECT_FLOAT_EQ(back.Scaler(), 12.5f);

  // Numbers out of range are limited, not refused: scaler 100 becomes 30 and volume -2 becomes 0.
  // The keys may come in any order.
  const MixerGroupData outside = MixerGroupData::FromJson(
      Json::parse(R"({"scaler": 100, "volume": -2, "mute": false, "parameterName": "X"})"));
  EXPECT_FLOAT_EQ(outside.Volume(), 0);
  EXPECT_FLOAT_EQ(outside.Scaler(), 30);
}

class BrokenStoredGroupsTest : public ::testing::TestWithParam<const char*> {};

// Stored settings apply as a whole or not at all. In the second row of the table the first entry
// is valid and names this group, yet its mute and its 0.1 must not arrive because the next entry
// is broken. Entries therefore have to be checked before the first one is applied.
TEST_P(BrokenStoredGroupsTest, ChangeNoGroup) {
  AudioChannels channels;
  auto music = channels.AddGroup(MixerGroupData("MusicVolume", 0.5f));
  EXPECT_THROW(channels.ApplyStoredGroups(Json::parse(GetParam())), std::runtime_error)
      << GetParam();
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_FALSE(music->Mute());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStoredGroupsTest,
    ::testing::Values(
        R"({"parameterName":"MusicVolume","mute":true,"volume":0.1,"scaler":20})",  // not a list
        R"([{"parameterName":"MusicVolume","mute":true,"volume":0.1,"scaler":20},)"
        R"({"parameterName":"Other","volume":0.1,"scaler":20}])",  // second lacks "mute"
        R"([{"parameterName":"MusicVolume","mute":true,"volume":"loud","scaler":20}])",
        R"([{"parameterName":"MusicVolume","mute":1,"volume":0.1,"scaler":20}])",
        R"([{"parameterName":7,"mute":true,"volume":0.1,"scaler":20}])",
        R"([{"mute":true,"volume":0.1,"scaler":20}])", R"([["MusicVolume",true,0.1,20]])"));

// ---------------------------------------------------------------- view

class GroupSettingsViewTest : public MixerTest {
 protected:
  // The groups are added before the controller is built over them. Toggle and slider are children
  // of the row that carries the view, which is what lets a copy of the row bring its own controls.
  // The music record starts muted at 0.25, so showing it has to move both controls.
  void SetUp() override {
    MixerTest::SetUp();
    m_channels->AddGroup(MixerGroupData("MusicVolume", 0.25f, true));
    m_channels->AddGroup(MixerGroupData("EffectsVolume", 0.75f));
    m_controller = std::make_shared<AudioMixerController>(m_channels);
    Engine::GameObject* row = Engine::GameObject::Create("MusicRow");
    m_toggle = Engine::GameObject::Create("Mute", row->transform())->AddComponent<Engine::Toggle>();
    m_slider =
        Engine::GameObject::Create("Volume", row->transform())->AddComponent<Engine::Slider>();
    m_view = row->AddComponent<GroupSettingsView>();
    m_view->SetToggleMute(m_toggle);
    m_view->SetVolumeSlider(m_slider);
  }

  std::shared_ptr<AudioMixerController> m_controller;
  // Created through the engine's objects; the fixture only points at them and does not delete
  // them.
  Engine::Toggle* m_toggle = nullptr;
  Engine::Slider* m_slider = nullptr;
  GroupSettingsView* m_view = nullptr;
};

TEST_F(GroupSettingsViewTest, ShowsTheGroupWithoutRaisingHandlersThenDrivesIt) {
  int heard = 0;
  const auto listener = Engine::Callback<void(bool)>::Lambda([&](bool) { ++heard; });
  m_toggle->OnValueChanged().Add(listener);  // another listener, say a click sound

  m_view->SetGroupSettings(m_controller, "MusicVolume");
  EXPECT_TRUE(m_toggle->IsOn());
  EXPECT_FLOAT_EQ(m_slider->Value(), 0.25f);
  // Binding turned the toggle on without raising its event. An event here would reach other
  // listeners as if the player had clicked.
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(m_controller->GetGroupData("MusicVolume").Mute());
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -60);

  m_slider->SetValue(0.5f);  // muted: stored, mixer untouched
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("MusicVolume").Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Db("MusicVolume"), -60);
  // The change runs from the toggle through the view's handler to SetMute, which now applies the
  // 0.5 stored while muted.
  m_toggle->SetIsOn(false);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(m_controller->GetGroupData("MusicVolume").Mute());
  EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-4f);
  m_slider->SetValue(1);
  EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);
  EXPECT_NEAR(Db("EffectsVolume"), 20 * std::log10(0.75f), 1e-4f);  // the other row's group
}

// Handler counts show whose handlers remain. A null controller takes off the view's own handler on
// each control and leaves the other listener in place.
TEST_F(GroupSettingsViewTest, UnbindingLeavesBothControlsWithoutTheViewsHandlers) {
  int heard = 0;
  const auto listener = Engine::Callback<void(float)>::Lambda([&](float) { ++heard; });
  m_slider->OnValueChanged().Add(listener);
  m_view->SetGroupSettings(m_controller, "EffectsVolume");
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 1u);
  EXPECT_EQ(m_slider->OnValueChanged().Count(), 2u);

  m_view->SetGroupSettings(nullptr, "EffectsVolume");
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 0u);
  EXPECT_EQ(m_slider->OnValueChanged().Count(), 1u);  // only the other listener is left
  m_slider->SetValue(0.1f);
  m_toggle->SetIsOn(true);
  // The one call comes from the slider change just above. Showing the group's 0.75 while binding
  // raised nothing.
  EXPECT_EQ(heard, 1);
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("EffectsVolume").Volume(), 0.75f);
  EXPECT_FALSE(m_controller->GetGroupData("EffectsVolume").Mute());

  m_view->SetGroupSettings(m_controller, "");  // no group name unbinds as well
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 0u);
}

// If the old handlers stayed on, each count would be 2 and one slider move would write to both
// groups.
TEST_F(GroupSettingsViewTest, RebindingMovesTheRowToTheNewGroupOnce) {
  m_view->SetGroupSettings(m_controller, "MusicVolume");
  m_view->SetGroupSettings(m_controller, "EffectsVolume");
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 1u);
  EXPECT_EQ(m_slider->OnValueChanged().Count(), 1u);
  EXPECT_FALSE(m_toggle->IsOn());
  EXPECT_FLOAT_EQ(m_slider->Value(), 0.75f);
  m_slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("EffectsVolume").Volume(), 0.5f);
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("MusicVolume").Volume(), 0.25f);

  // A stranger's name changes nothing: the row stays on its group.
  EXPECT_THROW(m_view->SetGroupSettings(m_controller, "Nope"), std::invalid_argument);
  EXPECT_EQ(m_view->GroupName(), "EffectsVolume");
  m_slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("EffectsVolume").Volume(), 0.4f);
}

TEST_F(GroupSettingsViewTest, DestroyedViewLeavesTheControlsAndCopiesAreUnbound) {
  m_view->SetGroupSettings(m_controller, "MusicVolume");
  // The copy's toggle reference is redirected to the copied child, but the controller is not
  // carried over, so the copy has to be bound by its own SetGroupSettings call.
  Engine::GameObject* copy = Engine::Instantiate(m_view->gameObject());
  auto* copiedView = copy->GetComponent<GroupSettingsView>();
  ASSERT_NE(copiedView, nullptr);
  EXPECT_EQ(copiedView->Controller(), nullptr);
  ASSERT_NE(copiedView->ToggleMute(), nullptr);
  EXPECT_NE(copiedView->ToggleMute(), m_toggle);  // points into the copy
  EXPECT_EQ(copiedView->ToggleMute()->gameObject()->transform()->Parent(), copy->transform());

  Engine::Object::Destroy(m_view);
  // One step of the driver runs before the counts are read, so the test does not depend on Destroy
  // acting at once.
  m_driver.Run(1);
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 0u);
  EXPECT_EQ(m_slider->OnValueChanged().Count(), 0u);
  m_slider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(m_controller->GetGroupData("MusicVolume").Volume(), 0.25f);
}

TEST_F(GroupSettingsViewTest, RowWithOnlyASliderStillBinds) {
  // The toggle object still exists, but the view no longer refers to it, so binding must skip it
  // and add no handler there.
  m_view->SetToggleMute(nullptr);
  m_view->SetGroupSettings(m_controller, "EffectsVolume");
  EXPECT_EQ(m_toggle->OnValueChanged().Count(), 0u);
  m_slider->SetValue(0.2f);
  EXPECT_NEAR(Db("EffectsVolume"), 20 * std::log10(0.2f), 1e-4f);
}

}  // namespace
