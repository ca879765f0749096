// `juros map`, run as a content author runs it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "support/ToolRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = JUROS_TEST_FIXTURES;
// Built from kFixtures, so it has to stay below it: globals in one file are initialised from top
// to bottom.
const std::string kContent = "--content '" + kFixtures + "/levels/content-good'";

TEST(MapTool, PrintsTheSmallMapAsTheLoaderBuiltIt) {
  ToolRun run = Juros("map '" + kFixtures + "/maps/six-by-four.tmx' " + kContent);
  ASSERT_EQ(run.status, 0) << run.err;
  // The ordered type keeps the keys as printed. Plain nlohmann::json would sort them by name,
  // putting "contracts" first, and the order check below would be meaningless. Any log line on
  // stdout would make this parse throw.
  nlohmann::ordered_json printed = nlohmann::ordered_json::parse(run.out);
  // The first layer fills all 6 x 4 = 24 cells; the second, with 16 tiles, leaves 8 empty.
  nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
    "mapSize": [6, 4],
    "tileSize": [32, 32],
    "layers": [
      {"id": 1, "name": "tile_0", "colliders": false, "tiles": 24},
      {"id": 2, "name": "tile_1", "colliders": true, "tiles": 16}
    ],
    "doors": [{"timeOpen": 2.5, "timeClosed": 1.0, "position": [-0.5, -0.5, 0.0]}],
    "spikes": [{"timeActive": 1.5, "timeInactive": 3.0, "position": [-1.5, -1.5, 0.0]}],
    "holes": [[1.5, -0.5, 0.0]],
    "contracts": [[0.5, -0.5, 0.0], [1.5, -1.5, 0.0], [-0.5, -1.5, 0.0]],
    "player": [[-1.5, -0.5, 0.0]]
  })");
  EXPECT_EQ(printed, expected) << run.out;
  // The keys come in this order, and what the loader logs is on stderr only.
  std::vector<std::string> keys;
  for (auto it = printed.begin(); it != printed.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"mapSize", "tileSize", "layers", "doors", "spikes",
                                            "holes", "contracts", "player"}));
  EXPECT_NE(run.err.find("Gen colliders for layer: 1? False"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Gen colliders for layer: 2? True"), std::string::npos) << run.err;
  // An object group of an unknown name is logged and passed over: the status above is still 0.
  EXPECT_NE(run.err.find("Invalid object group: decor"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Gen colliders"), std::string::npos);
}

TEST(MapTool, ARefusedMapPrintsTheReasonOnStderrAndExitsWithOne) {
  // The process id keeps test programs running at the same time from sharing one file.
  fs::path broken =
      fs::temp_directory_path() / ("juros-broken-" + std::to_string(::getpid()) + ".tmx");
  std::ofstream(broken)
      << "<map width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">\n"
         " <layer id=\"1\"><data encoding=\"csv\">1,9</data></layer>\n"
         " <objectgroup name=\"player\"><object x=\"0\" y=\"32\"/></objectgroup>\n"
         "</map>\n";
  ToolRun run = Juros("map '" + broken.string() + "' " + kContent);
  // Removed before the checks, so a failing one leaves no file behind; the tool has already
  // finished with it.
  fs::remove(broken);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(broken.string() + ": line 2: layer id 1 tile number 9 at row 0, column 1 "
                                           "has no picture (there are 3 tile pictures)"),
            std::string::npos)
      << run.err;
}

TEST(MapTool, SaysWhatIsWrongWithTheCommandLine) {
  // Status 2 is for a command line without a map, while a map that cannot be opened or is refused
  // gives 1.
  EXPECT_EQ(Juros("map").status, 2);
  ToolRun missing = Juros("map /no/such/map.tmx " + kContent);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot open /no/such/map.tmx"), std::string::npos) << missing.err;
}

}  // namespace
