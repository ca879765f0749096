/*
 * Checks the console settings from their defaults through clamping to the JSON they are stored in
 * below the data folder. The tests either write that JSON by hand and let a settings object load
 * it, or change an object and compare the text it writes. Loading runs through OnEnable or the
 * lookup of a registered asset, writing through StoreSettings or the application's quit notice. A
 * stored file therefore has to be in place before the object is enabled, and a warning collector
 * has to be alive before the load it observes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DebuggingTestSupport.h"
#include "framework/Essentials/Debugging/Settings/DebugSettingsPersistence.h"

namespace {

using DebuggingTests::DebuggingTest;
using DebuggingTests::ReadFile;
using DebuggingTests::WriteFile;
using Essentials::Debugging::Settings::DebugSettings;
using Essentials::Debugging::Settings::DebugSettingsPersistence;

class DebugSettingsTest : public DebuggingTest {
 protected:
  // Spelled out by hand instead of asking persistenceFilePath, so that the defaults test can
  // compare the two.
  std::filesystem::path SettingsFile() const {
    return DataFolder() / "Debug Console" / "console settings.json";
  }
};

// Collects the engine's warnings.
class WarningCollector {
 public:
  WarningCollector() {
    // The binding holds a raw pointer to this collector, so the collector must not outlive its
    // registration or be moved while registered.
    Engine::Debug::MessageReceived().Add(Engine::Bind(this, &WarningCollector::On));
  }
  ~WarningCollector() {
    // Removal works by building an equal binding from the same object and method. Without it a
    // later message would call into a destroyed collector.
    Engine::Debug::MessageReceived().Remove(Engine::Bind(this, &WarningCollector::On));
  }
  void On(const std::string& message, const std::string&, Engine::LogType type) {
    if (type == Engine::LogType::Warning) warnings.push_back(message);
  }
  std::vector<std::string> warnings;
};

TEST_F(DebugSettingsTest, ANewInstanceHoldsTheDefaults) {
  DebugSettings settings;
  EXPECT_FALSE(settings.CreateLogFile());
  EXPECT_EQ(settings.LogSubFolder(), "Logs");
  EXPECT_EQ(settings.LogFileName(), "log");
  EXPECT_EQ(settings.FileExtension(), ".log");
  EXPECT_EQ(settings.SelectedColor(), Engine::Color(1, 0.65f, 0, 1));
  EXPECT_EQ(settings.UnselectedColor(), Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(settings.UserEntryColor(), Engine::Color(0, 1, 1, 1));
  EXPECT_EQ(settings.ConsoleMessageColor(), Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(settings.ErrorMessageColor(), Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(settings.WarningMessageColor(), Engine::Color(1, 0.65f, 0, 1));
  EXPECT_EQ(settings.ConsolePosition(), Engine::Vector2(2.5f, 2.5f));
  EXPECT_EQ(settings.ConsoleSize(), Engine::Vector2(400, 200));
  EXPECT_EQ(settings.LogBufferSize(), 256);
  EXPECT_EQ(settings.FontSize(), 13.5f);
  EXPECT_TRUE(settings.StoreConsoleSettingsOnDisk());
  // The folder is the data folder joined with the default sub folder "Logs".
  EXPECT_EQ(settings.FolderPath(), DataFolder() / "Logs");
  EXPECT_EQ(DebugSettingsPersistence::persistenceFilePath(), SettingsFile());
}

TEST_F(DebugSettingsTest, WritesTheConsoleSettingsAsIndentedJson) {
  DebugSettings settings;
  // The values cover the number format: -3 has to appear as -3.0, and 200.65f, which a float
  // cannot hold exactly, has to come out as 200.65 and not as a long run of digits.
  settings.OverwriteConsolePosition({12.25f, -3});
  settings.OverwriteConsoleSize({640, 200.65f});
  settings.SetFontSize(15);
  settings.StoreSettings();
  EXPECT_EQ(ReadFile(SettingsFile()),
            "{\n"
            "  \"fontSize\": 15.0,\n"
            "  \"position\": {\n"
            "    \"x\": 12.25,\n"
            "    \"y\": -3.0\n"
            "  },\n"
            "  \"size\": {\n"
            "    \"x\": 640.0,\n"
            "    \"y\": 200.65\n"
            "  }\n"
            "}");
}

TEST_F(DebugSettingsTest, EnablingAppliesTheStoredFileAndQuittingWritesIt) {
  WriteFile(SettingsFile(),
            R"({"fontSize": 16, "position": {"x": 10.5, "y": 20}, "size": {"x": 500, "y": 300}})");
  auto settings = std::make_shared<DebugSettings>();
  // Registering makes the lookup below return this very object. The stored file already exists by
  // then, so its values replace the defaults.
  Engine::Resources::RegisterAsset(SettingsPath(), settings);
  auto loaded = DebugSettings::GetDebugSettings();
  ASSERT_EQ(loaded, settings);
  EXPECT_EQ(settings->FontSize(), 16.0f);
  EXPECT_EQ(settings->ConsolePosition(), Engine::Vector2(10.5f, 20));
  EXPECT_EQ(settings->ConsoleSize(), Engine::Vector2(500, 300));

  settings->SetFontSize(17.5f);
  // StoreSettings is not called here, so the new font size can reach the disk only through the
  // quit notice.
  Engine::Application::Quit();
  EXPECT_THAT(ReadFile(SettingsFile()), ::testing::HasSubstr("\"fontSize\": 17.5,\n"));
}

TEST_F(DebugSettingsTest, WithStorageOffTheFileIsNeitherReadNorWritten) {
  const std::string stored =
      R"({"fontSize": 30, "position": {"x": 1, "y": 1}, "size": {"x": 1, "y": 1}})";
  WriteFile(SettingsFile(), stored);
  auto settings = std::make_shared<DebugSettings>();
  // Has to come before OnEnable, which would otherwise load the stored font size of 30.
  settings->SetStoreConsoleSettingsOnDisk(false);
  settings->OnEnable();
  EXPECT_EQ(settings->FontSize(), 13.5f);
  settings->SetFontSize(20);
  // Both ways of writing are tried, the direct call and the quit notice. The full text is compared
  // afterwards, so even a rewrite with equal values in another layout would fail.
  settings->StoreSettings();
  Engine::Application::Quit();
  EXPECT_EQ(ReadFile(SettingsFile()), stored);
}

TEST_F(DebugSettingsTest, ABrokenFileIsReportedAndChangesNothing) {
  // In turn: text that does not parse, a missing "size", a font size of the wrong type, and an
  // array where an object is expected. The middle two also hold usable values, such as the
  // position (1, 2), which must not be applied on their own.
  const std::vector<std::string> broken = {
      "{ not json",
      R"({"fontSize": 16, "position": {"x": 1, "y": 2}})",
      R"({"fontSize": "big", "position": {"x": 1, "y": 2}, "size": {"x": 3, "y": 4}})",
      R"([1, 2, 3])",
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    WriteFile(SettingsFile(), text);
    // A new collector for each text starts the count at zero, so exactly one warning per load can
    // be demanded.
    WarningCollector collector;
    DebugSettings settings;
    settings.OnEnable();
    EXPECT_EQ(settings.FontSize(), 13.5f);
    EXPECT_EQ(settings.ConsolePosition(), Engine::Vector2(2.5f, 2.5f));
    EXPECT_EQ(settings.ConsoleSize(), Engine::Vector2(400, 200));
    // Asserted, not merely expected, because the next line reads element 0.
    ASSERT_EQ(collector.warnings.size(), 1u);
    EXPECT_THAT(collector.warnings[0], ::testing::HasSubstr("console settings.json was ignored"));
  }
}

// Numbers the console window cannot show are brought within range when read,
// reported, and so written back sound.
TEST_F(DebugSettingsTest, StoredNumbersBeyondWhatTheWindowCanShowAreClamped) {
  // Four of the five numbers are out of range: font size 1e30 becomes 72, position x -1e9 becomes
  // -3840, width -640 becomes 160 and height 1e38 becomes 2160. Position y 20 is kept and gives no
  // warning.
  WriteFile(
      SettingsFile(),
      R"({"fontSize": 1e30, "position": {"x": -1e9, "y": 20}, "size": {"x": -640, "y": 1e38}})");
  WarningCollector collector;
  auto settings = std::make_shared<DebugSettings>();
  Engine::Resources::RegisterAsset(SettingsPath(), settings);
  DebugSettings::GetDebugSettings();
  EXPECT_EQ(settings->FontSize(), 72.0f);
  EXPECT_EQ(settings->ConsolePosition(), Engine::Vector2(-3840, 20));
  EXPECT_EQ(settings->ConsoleSize(), Engine::Vector2(160, 2160));
  ASSERT_EQ(collector.warnings.size(), 4u);
  EXPECT_THAT(collector.warnings[0],
              ::testing::HasSubstr("\"fontSize\" 1e+30 is outside 6.0 to 72.0"));
  // Index 2 because the warnings follow the order font size, position, size, and position y raised
  // none.
  EXPECT_THAT(collector.warnings[2], ::testing::HasSubstr("\"size.x\" -640"));
  Engine::Application::Quit();
  const std::string written = ReadFile(SettingsFile());
  EXPECT_THAT(written, ::testing::HasSubstr("\"fontSize\": 72.0"));
  EXPECT_THAT(written, ::testing::HasSubstr("\"y\": 2160.0"));

  // Not a number at all: the file is ignored as a whole.
  WriteFile(SettingsFile(),
            R"({"fontSize": 12, "position": {"x": 1, "y": 2}, "size": {"x": 1e400, "y": 3}})");
  // 1e400 is beyond even a double, unlike 1e38 above, which still fits a float and is clamped.
  DebugSettings fresh;
  fresh.OnEnable();
  EXPECT_EQ(fresh.ConsoleSize(), Engine::Vector2(400, 200));
}

// The console's own controls (the font size buttons, the resizer) go through
// the same bounds, so a size pressed below zero is never shown or written back.
TEST_F(DebugSettingsTest, SizesSetWhileRunningStayWithinWhatTheWindowCanShow) {
  DebugSettings settings;
  // From 13.5 the seventh press gives 6.5 and the eighth would give 5.5, so the lower bound of 6
  // holds from there on. Unbounded, 40 presses would end at -26.5.
  for (int press = 0; press < 40; ++press) settings.SetFontSize(settings.FontSize() - 1);
  EXPECT_EQ(settings.FontSize(), DebugSettings::kMinFontSize);
  settings.SetFontSize(1e30f);
  EXPECT_EQ(settings.FontSize(), DebugSettings::kMaxFontSize);
  // NaN compares false with both bounds, so it needs its own rule: the previous value, here the
  // maximum, stays.
  settings.SetFontSize(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(settings.FontSize(), DebugSettings::kMaxFontSize);
  settings.OverwriteConsoleSize({-5, 1e9f});
  EXPECT_EQ(settings.ConsoleSize(), Engine::Vector2(160, 2160));
  // Infinity still has a direction and goes to the nearest bound, unlike NaN.
  settings.OverwriteConsolePosition({std::numeric_limits<float>::infinity(), -1e9f});
  EXPECT_EQ(settings.ConsolePosition(), Engine::Vector2(3840, -2160));
  // Each axis is judged alone: x keeps the earlier 3840 while y takes the 7.
  settings.OverwriteConsolePosition({std::numeric_limits<float>::quiet_NaN(), 7});
  EXPECT_EQ(settings.ConsolePosition(), Engine::Vector2(3840, 7));
  settings.StoreSettings();
  const std::string written = ReadFile(SettingsFile());
  EXPECT_THAT(written, ::testing::HasSubstr("\"fontSize\": 72.0"));
  EXPECT_THAT(written, ::testing::HasSubstr("\"x\": 160.0"));
}

TEST_F(DebugSettingsTest, WithoutARegisteredAssetEveryLookupIsANewDefaultInstance) {
  auto a = DebugSettings::GetDebugSettings();
  auto b = DebugSettings::GetDebugSettings();
  // Both pointers are held at once, so a reused address cannot make two instances look like one.
  ASSERT_NE(a, b);
  a->SetFontSize(30);
  EXPECT_EQ(b->FontSize(), 13.5f);
  // A released instance no longer listens for the quit notice.
  a.reset();
  b.reset();
  EXPECT_NO_THROW(Engine::Application::Quit());
  // Storage is on by default, so an instance still listening at quit would have created the file.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

}  // namespace
