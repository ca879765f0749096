// The cost of each contract standing on a level: a generated level (content
// made by this program: a 48 x 30 floor walled round, 1024 contract places)
// with 10, 100 or 1000 contracts at once, the ball rolled round by a turning
// tilt, each frame timed beside the reference world of bench/support/TmxWorld.h
// built from the same map with the same bodies (the contracts' sensors where
// the game's contracts stand). The goal for up to 100 contracts: the mean frame
// at most 3 times the reference's. 1000 (the most a level may hold) is a stress case, not a level:
// it is measured, with no goal.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/support/LevelRun.h"

namespace {

// Content of its own: the shipped content with one level for each number of
// contracts standing at once, all on the same map (a 48 x 30 floor walled round
// with 1024 contract places), with a goal out of reach and time that does not
// run out. The game loads its content once a run, so it is made once.
constexpr int kAtOnce[] = {10, 100, 1000};

std::filesystem::path StressContent() {
  const std::filesystem::path shipped = Engine::Resources::ShippedContentRoot();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "juros-bench-contracts-at-once";
  std::filesystem::remove_all(dir);
  std::filesystem::copy(shipped, dir, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(dir / "Maps");
  std::filesystem::create_directories(dir / "Maps");
  nlohmann::json list;
  std::ifstream(shipped / "Levels" / "levels.json") >> list;
  nlohmann::json levels = nlohmann::json::array();
  for (int atOnce : kAtOnce) {
    nlohmann::json level = list["levels"][0];
    level["maxConcurrentContracts"] = atOnce;
    level["levelDurationInSeconds"] = 86400;  // the longest a level may last
    level["moneyGoal"]["initialValue"] = 1e9;
    levels.push_back(level);
  }
  list["levels"] = levels;
  std::ofstream(dir / "Levels" / "levels.json") << list.dump(2);
  const int w = 48, h = 30;
  std::string floor, walls;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const bool edge = r == 0 || c == 0 || r == h - 1 || c == w - 1;
      floor += std::string(edge ? "0" : "1") + (r == h - 1 && c == w - 1 ? "" : ",");
      walls += std::string(edge ? "4" : "0") + (r == h - 1 && c == w - 1 ? "" : ",");
    }
  std::string places;
  int id = 10, made = 0;
  for (int r = 1; r < h - 1 && made < 1024; ++r)
    for (int c = 1; c < w - 1 && made < 1024; ++c) {
      if ((r * w + c) % 5 == 4 || (r == h / 2 && c == w / 2)) continue;
      places += "  <object id=\"" + std::to_string(id++) + "\" gid=\"102\" x=\"" +
                std::to_string(c * 100) + "\" y=\"" + std::to_string((r + 1) * 100) +
                "\" width=\"100\" height=\"100\"/>\n";
      ++made;
    }
  std::ostringstream map;
  map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
         "orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\""
      << w << "\" height=\"" << h
      << "\" tilewidth=\"100\" tileheight=\"100\" infinite=\"0\">\n"
         " <tileset firstgid=\"1\" source=\"../Tilesets/juros_tiles.tsx\"/>\n"
         " <tileset firstgid=\"101\" source=\"../Tilesets/juros_objects.tsx\"/>\n"
         " <layer id=\"1\" name=\"floor\" width=\""
      << w << "\" height=\"" << h << "\">\n  <data encoding=\"csv\">\n"
      << floor << "\n</data>\n </layer>\n <layer id=\"2\" name=\"walls\" width=\"" << w
      << "\" height=\"" << h
      << "\">\n  <properties>\n   <property name=\"gen_colliders\" type=\"bool\" value=\"true\"/>\n"
         "  </properties>\n  <data encoding=\"csv\">\n"
      << walls
      << "\n</data>\n </layer>\n <objectgroup id=\"3\" name=\"player\">\n  <object id=\"1\" "
         "gid=\"101\" x=\""
      << (w / 2) * 100 << "\" y=\"" << (h / 2 + 1) * 100
      << "\" width=\"100\" height=\"100\"/>\n </objectgroup>\n <objectgroup id=\"4\" "
         "name=\"contracts\">\n"
      << places << " </objectgroup>\n</map>\n";
  for (int i = 1; i <= 3; ++i)
    std::ofstream(dir / "Maps" / ("level_0" + std::to_string(i) + ".tmx")) << map.str();
  return dir;
}

void BM_ContractsAtOnce(benchmark::State& state) {
  static const std::filesystem::path content = StressContent();
  Engine::Resources::SetContentRoot(content);
  BootGame(false);
  const int index = static_cast<int>(state.range(0));
  RunLogic(state, index, false, 0, kAtOnce[index] <= 100 ? 3 : 0);
}

}  // namespace

// Argument: the level of the generated content (0: 10 contracts, 1: 100, 2: 1000, the most the
// level rules allow).
BENCHMARK(BM_ContractsAtOnce)->DenseRange(0, 2)->Iterations(600)->Unit(benchmark::kMicrosecond);
