// Which level holds which tutorial part follows the level list: each part goes
// to the first level that has what it talks about, so a re-tuned list moves
// the parts with its ideas, and `juros check` has nothing to refuse.

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "game/Tutorial/TutorialManager.h"

namespace {

namespace fs = std::filesystem;
using Facts = TutorialManager::LevelFacts;

TEST(TutorialParts, EachPartGoesToTheFirstLevelThatHasItsIdea) {
  const Facts plain{true, false, false, false};
  const Facts flat{false, false, false, false};
  const Facts compoundContracts{true, true, false, false};
  const Facts holes{true, false, true, false};
  const Facts compoundDebt{true, true, false, true};
  const Facts everything{true, true, true, true};
  struct Case {
    const char* what;
    std::vector<Facts> levels;
    std::map<int, int> parts;  // level index -> part, the others none
  };
  const Case cases[] = {
      {"the shipped order",
       {plain, plain, compoundContracts, compoundContracts, compoundContracts, holes, holes,
        compoundContracts, compoundDebt, compoundDebt, compoundDebt},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 5}, {8, 6}}},
      {"a flat debt on level 2 moves part 2 on",
       {plain, flat, plain, compoundContracts},
       {{0, 1}, {2, 2}, {3, 3}}},
      {"the first compound debt comes before the first holes",
       {plain, plain, compoundDebt, compoundContracts, holes},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {"a level holds one part; the next idea waits for the next level",
       {plain, plain, everything, everything, everything, everything},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
      {"ideas no level has are not told", {flat, flat}, {{0, 1}}},
      {"no levels", {}, {}},
  };
  for (const Case& c : cases) {
    std::map<int, int> parts = TutorialManager::PartsForLevels(c.levels);
    for (int k = 0; k < static_cast<int>(c.levels.size()); ++k) {
      auto want = c.parts.find(k);
      EXPECT_EQ(parts[k], want == c.parts.end() ? 0 : want->second)
          << c.what << ", level " << k + 1;
    }
  }
}

// Level 3 given simple contracts only: the check has nothing against it, and
// the part on compound contracts opens level 4, where they first appear.
TEST(TutorialParts, ALevelListWithoutAnIdeaMovesItsPartToWhereItAppears) {
  fs::path root =
      fs::temp_directory_path() / ("juros-tutorial-parts-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(JUROS_CONTENT_DIR, root, fs::copy_options::recursive);
  fs::path list = root / "Levels" / "levels.json";
  std::ifstream in(list);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::size_t level3 = 0;
  for (int k = 0; k < 3; ++k) level3 = text.find("\"levelContracts\"", level3 + 1);
  std::size_t level4 = text.find("\"levelContracts\"", level3 + 1);
  for (std::size_t at = text.find("\"compound\"", level3); at < level4;
       at = text.find("\"compound\"", at))
    text.replace(at, 10, "\"simple\"  ");
  std::ofstream(list) << text;

  ToolRun check = Juros("check --content '" + root.string() + "'");
  EXPECT_EQ(check.status, 0) << check.out;
  fs::path script = root / "level4.txt";
  // Seed 3 draws a compound contract among the first: the part points at it.
  std::ofstream(script) << "expect Este contrato tem juros compostos\n";
  ToolRun play = Juros("play --headless --seed 3 --content '" + root.string() + "' --data-dir '" +
                       (root / "data").string() + "' --level 4 --script '" + script.string() + "'");
  EXPECT_EQ(play.status, 0) << play.err;
  fs::remove_all(root);
}

}  // namespace
