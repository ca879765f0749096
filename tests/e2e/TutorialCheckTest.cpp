// `juros check` knows what each level's tutorial part talks about: a level
// whose part shows something the level lacks is reported.

#include <gtest/gtest.h>

#include <unistd.h>
#include "support/ToolRun.h"

#include <filesystem>
#include <fstream>

#include "game/Scenes/TutorialContent.h"

namespace {

namespace fs = std::filesystem;
using Data::FeeType;
using Data::Levels::FeeData;
using Data::Levels::LevelData;

TEST(TutorialCheck, EachPartNeedsWhatItPointsAt) {
  LevelData plain;
  plain.moneyGoal = {FeeType::Simple, 100, 0.1f};
  plain.levelContracts = {{FeeType::Simple, 10, 0.1f}};
  LevelData compound = plain;
  compound.moneyGoal.type = FeeType::Compound;
  compound.levelContracts.push_back({FeeType::Compound, 10, 0.2f});
  LevelData flat = plain;
  flat.moneyGoal.interestRate = 0;
  struct Case {
    int index;
    const LevelData* level;
    bool holes;
    bool problem;
  };
  const Case cases[] = {
      {0, &plain, false, false}, {1, &plain, false, false},     {1, &flat, false, true},
      {2, &plain, false, true},  {2, &compound, false, false},  {3, &plain, true, true},
      {4, &flat, false, false},  {5, &plain, false, true},      {5, &plain, true, false},
      {10, &plain, true, true},  {10, &compound, false, false}, {11, &flat, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scenes::TutorialRequirementProblem(c.index, *c.level, c.holes).has_value(), c.problem)
        << "level " << c.index + 1;
}

TEST(TutorialCheck, TheCheckToolReportsALevelWhoseTutorialHasNothingToShow) {
  fs::path root =
      fs::temp_directory_path() / ("juros-tutorial-check-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::copy(JUROS_CONTENT_DIR, root, fs::copy_options::recursive);
  // Level 3's part lights compound contracts: give it simple ones only.
  fs::path list = root / "Levels" / "levels.json";
  std::ifstream in(list);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::size_t level3 = 0;
  for (int k = 0; k < 3; ++k) level3 = text.find("\"levelContracts\"", level3 + 1);
  std::size_t compound = text.find("\"compound\"", level3);
  ASSERT_NE(compound, std::string::npos);
  text.replace(compound, 10, "\"simple\"");
  std::ofstream(list) << text;

  ToolRun run = Juros("check --content '" + root.string() + "'");
  fs::remove_all(root);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("(level 3): its tutorial shows compound contracts, but it has no compound "
                         "contract kind"),
            std::string::npos)
      << run.out;
}

}  // namespace
