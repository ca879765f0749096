// Content folders that once crashed, stalled or fooled the game and its
// checker: each one is now refused by name, and only where it matters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test spoils its own copy of this folder and leaves the folder itself alone, so one test's
// damage cannot reach the next.
const fs::path kGood = fs::path(JUROS_TEST_FIXTURES) / "levels" / "content-good";

// Binary mode brings PNG bytes and line ends through unchanged. A file that cannot be opened gives
// an empty string, not an error.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the sound two-level content folder, to be spoiled.
struct Content {
  // As a member, the folder is made before the constructor's body runs, so the copy already has
  // somewhere to go.
  TempFolder dir{"hostile-content"};
  Content() { fs::copy(kGood, dir.Path(), fs::copy_options::recursive); }
  fs::path operator/(const std::string& name) const { return dir / name; }
  // Changes the first match only. A missing `from` is a fatal failure, because a file left sound
  // would make the test prove nothing; it ends this helper but not the test that called it.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Slurp(dir / file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The unnamed stream closes at the end of the statement, so the whole text is on disk before
    // the tool is run.
    std::ofstream(dir / file, std::ios::binary) << text;
  }
  ToolRun Check() const { return Juros("check --content '" + dir.Path().string() + "'"); }
  // The player's data goes inside the temporary folder too. `options` is added unquoted, so it may
  // hold several arguments.
  ToolRun Play(const std::string& options) const {
    return Juros("play --headless --content '" + dir.Path().string() + "' --data-dir '" +
                 (dir / "data").string() + "' " + options);
  }
};

// Only the declared size grows with the arguments; the drawing stays a 9 x 9 rectangle, so a tiny
// file can ask for a huge picture.
std::string Svg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\"><rect width=\"9\" height=\"9\"/></svg>";
}

TEST(HostileContent, AMapSlotThatIsNotAFileIsAProblemOfThatLevelOnly) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    void (*make)(const TempFolder&, const std::string&);
    const char* words;
  } cases[] = {
      {"pipe", [](const TempFolder& d, const std::string& f) { d.Fifo(f); }, "named pipe"},
      {"folder", [](const TempFolder& d, const std::string& f) { d.Folder(f); }, "is a folder"},
      {"loop", [](const TempFolder& d, const std::string& f) { d.LinkLoop(f); }, "loops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Content content;
    // The sound map has to go first, to free its name for the pipe, folder or link.
    fs::remove(content / "Maps/level_01.tmx");
    c.make(content.dir, "Maps/level_01.tmx");
    ToolRun run = content.Check();
    EXPECT_EQ(run.status, 1);
    // One problem, for level 1: level 2 still reads its own map, which is sound.
    ASSERT_EQ(run.Lines().size(), 1u) << run.out << run.err;
    EXPECT_THAT(run.Lines()[0], HasSubstr((content / "Maps/level_01.tmx").string()));
    EXPECT_THAT(run.Lines()[0], HasSubstr(c.words));
    EXPECT_THAT(run.Lines()[0], HasSubstr("(level 1)"));
    // The game plays level 2 with its own map.
    ToolRun play = content.Play("--level 2 --frames 10");
    EXPECT_EQ(play.status, 0) << play.err;
    // `Not` needs no using line: its argument is a gmock type, so lookup by argument finds it in
    // `testing`.
    EXPECT_THAT(play.err, Not(HasSubstr("Level 2 cannot be built")));
  }
}

TEST(HostileContent, TheCheckerRefusesWhatTheGameRefusesNamingTheFileAndTheKey) {
  struct Case {
    const char* name;
    // The text to replace includes the key, so the edit cannot land on the same number elsewhere.
    // 1e400 is valid JSON grammar, but a double ends near 1.8e308.
    std::string from, to;
    std::string says;
  } cases[] = {
      {"number beyond a double", "\"initialValue\": 100", "\"initialValue\": 1e400",
       "levels.json: not valid JSON"},
      {"negative drag", "\"linearDrag\": 0.5", "\"linearDrag\": -0.5",
       "key \"playerMovementData.linearDrag\" must not be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Content content;
    content.Replace("Levels/levels.json", c.from, c.to);
    ToolRun run = content.Check();
    EXPECT_EQ(run.status, 1) << run.out;
    ASSERT_FALSE(run.Lines().empty()) << run.err;
    EXPECT_THAT(run.Lines()[0], HasSubstr((content / "Levels/levels.json").string()));
    EXPECT_THAT(run.Lines()[0], HasSubstr(c.says));
    // "terminate" is what the C++ runtime prints when an exception goes uncaught; the refusal has
    // to be an ordinary message instead.
    EXPECT_THAT(run.err, Not(HasSubstr("terminate")));
  }
}

// 123 bytes that ask for a 24000 x 24000 picture, and a PNG header that asks
// for 20000 x 20000: both refused by name in the checker; the game shows the
// other tiles and plays.
TEST(HostileContent, AHugePictureIsRefusedByNameAndTheGameStillPlays) {
  Content content;
  content.dir.Write("Tiles/tile_02_wall.svg", Svg(24000, 24000));
  // Leaves the SVG without a PNG of the same name beside it.
  fs::remove(content / "Tiles/tile_02_wall.png");
  std::string png = Slurp(content / "Tiles/tile_03_edge.png");
  // In a PNG the width starts at byte 16 and the height at byte 20, four bytes each, high byte
  // first: 0x4e20 is 78 * 256 + 32 = 20000. The length 8 is given because the text starts with a
  // zero byte, which would otherwise end it at once.
  png.replace(16, 8, std::string("\0\0\x4e\x20\0\0\x4e\x20", 8));  // 20000 x 20000
  std::ofstream(content / "Tiles/tile_03_edge.png", std::ios::binary) << png;

  ToolRun run = content.Check();
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.Lines().size(), 2u) << run.out << run.err;
  EXPECT_THAT(run.Lines()[0], HasSubstr((content / "Tiles/tile_02_wall.svg").string()));
  EXPECT_THAT(run.Lines()[0], HasSubstr("24000 x 24000 pixels"));
  EXPECT_THAT(run.Lines()[1], HasSubstr((content / "Tiles/tile_03_edge.png").string()));
  EXPECT_THAT(run.Lines()[1], HasSubstr("20000 x 20000 pixels"));

  ToolRun play = content.Play("--level 1 --frames 30");
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_THAT(play.err, HasSubstr("tile_02_wall.svg"));
  EXPECT_THAT(play.err, HasSubstr("at most 4096 x 4096"));
}

TEST(HostileContent, MapErrorsDuringPlayNameTheFile) {
  Content content;
  // The lowest 32-bit integer: the message must quote it whole, which shows that it was read as a
  // number and then failed the range check.
  content.Replace("Maps/level_01.tmx", "<layer id=\"1\"", "<layer id=\"-2147483648\"");
  ToolRun play = content.Play("--level 1 --frames 5");
  // The text stops after "line ", so the test does not depend on where the layer stands in the
  // map.
  EXPECT_THAT(play.err, HasSubstr("Level 1 cannot be built: " +
                                  (content / "Maps/level_01.tmx").string() + ": line "));
  EXPECT_THAT(play.err, HasSubstr("layer id -2147483648 is outside 1 to 1000000"));
}

}  // namespace
