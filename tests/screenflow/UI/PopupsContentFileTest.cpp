// The popups' content file as hostile input: what is not a plain file, a number
// no double holds and a NUL byte are each one problem naming the file, never a
// wait or a crash, and the popups keep their built-in texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screenflow/UI/Popups/Content/PopupsContent.h"
#include "support/TempFolder.h"

namespace {

using Core::UI::Popups::PopupsContent;

TEST(PopupsContentFile, WhatIsNotAReadableTextFileIsOneProblemNamingIt) {
  struct Case {
    const char* name;
    void (*make)(const TempFolder&);
    const char* words;
  } cases[] = {
      {"named pipe", [](const TempFolder& d) { d.Fifo("popups.json"); }, "named pipe"},
      {"folder", [](const TempFolder& d) { d.Folder("popups.json"); }, "is a folder"},
      {"link loop", [](const TempFolder& d) { d.LinkLoop("popups.json"); }, "loops"},
      {"number beyond a double",
       [](const TempFolder& d) { d.Write("popups.json", R"({"share": {"appUrl": 1e400}})"); },
       "not valid JSON"},
      {"NUL byte",
       [](const TempFolder& d) {
         d.Write("popups.json", std::string("{\"share\": {}}\0{\"x\": 1}", 23));
       },
       "NUL byte"},
      {"too large",
       [](const TempFolder& d) {
         d.Write("popups.json", std::string(PopupsContent::kMaxFileBytes + 1, ' '));
       },
       "bytes long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("popups-file");
    c.make(folder);
    std::vector<std::string> problems;
    PopupsContent content = PopupsContent::Load(folder / "popups.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find((folder / "popups.json").string()), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find(c.words), std::string::npos) << problems[0];
    // Nothing of the file is taken: the defaults stand.
    EXPECT_EQ(content.appUrl, PopupsContent{}.appUrl);
  }
}

}  // namespace
