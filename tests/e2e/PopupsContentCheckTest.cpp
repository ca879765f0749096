// `juros check` on the popups' content file as a school edits it: each fault
// is one line naming the key; the shipped file has none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

TEST(PopupsContentCheck, EachFaultOfTheEditedFileIsOneLineNamingItsKey) {
  fs::path root = fs::path(JUROS_TEST_OUTPUT) / "popups-check";
  fs::remove_all(root);
  fs::copy(JUROS_CONTENT_DIR, root, fs::copy_options::recursive);
  ToolRun shipped = Juros("check --content '" + root.string() + "'");
  ASSERT_EQ(shipped.status, 0) << shipped.out << shipped.err;
  EXPECT_NE(shipped.out.find("3 lessons, 6 competences and 4 skills in the popups"),
            std::string::npos)
      << shipped.out;

  fs::path file = root / "Popups" / "popups.json";
  nlohmann::json content = nlohmann::json::parse(std::ifstream(file));
  content["maker"]["links"][0]["url"] = "javascript:alert(1)";
  content["teacher"]["skills"][1]["description"] = "  ";
  content["student"]["lessons"][0]["lesson"] = "desenho";
  content["student"]["lessons"][1]["rate"] = 3;
  content["share"]["colour"] = "azul";
  // A mail link that would copy others in or write the pupil's words for them.
  content["maker"]["links"][1]["url"] = "mailto:escola@example.org?subject=Oi&cc=x@example.org";
  content["maker"]["links"].push_back(
      {{"label", "E-mail"}, {"url", "MAILTO:a@example.org?BODY=texto&bcc=y@example.org"}});
  content["student"]["lessons"].push_back({{"title", "Vídeo"}, {"text", "Um vídeo"}});
  std::ofstream(file) << content.dump(2);
  ToolRun run = Juros("check --content '" + root.string() + "'");
  EXPECT_EQ(run.status, 1);
  for (const char* says : {
           "key \"maker.links[0].url\" holds \"javascript:alert(1)\", which is not an http, https "
           "or mailto link",
           "key \"teacher.skills[1].description\" is empty",
           "key \"student.lessons[0].lesson\" names \"desenho\"",
           "key \"student.lessons[1].rate\" must be from 0.001 to 1",
           "key \"share.colour\" is not known here",
           "key \"student.lessons[3]\" needs either \"lesson\"",
           "key \"maker.links[1].url\" holds "
           "\"mailto:escola@example.org?subject=Oi&cc=x@example.org\": "
           "a mailto link may give the address and a subject only, not cc=",
           "key \"maker.links[2].url\" holds "
           "\"MAILTO:a@example.org?BODY=texto&bcc=y@example.org\": "
           "a mailto link may give the address and a subject only, not body=, bcc=",
       })
    EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
  EXPECT_NE(run.err.find("8 problems"), std::string::npos) << run.err;

  std::ofstream(file) << "{ \"share\": ";
  ToolRun broken = Juros("check --content '" + root.string() + "'");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("popups.json: not valid JSON"), std::string::npos) << broken.out;
}
