// The profile's JSON text: exact compact form, tolerant of absent and unknown
// keys, strict about types.

#include <gtest/gtest.h>

#include <stdexcept>

#include "screenflow/SaveSystem/JsonSaveLoader.h"

using Core::SaveSystem::JsonSaveLoader;
using Core::SaveSystem::PlayerData;

TEST(JsonSaveLoaderTest, WritesCompactJsonWithTheFieldsInDeclarationOrder) {
  EXPECT_EQ(JsonSaveLoader::ToJson(PlayerData{}),
            R"({"firstTime":true,"playerName":"","playerAge":"","termsAccepted":false,)"
            R"("_BGMOn":true,"_SFXOn":true,)"
            R"("tutorialPartsDone":[true,false,false,false,false,false,false],)"
            R"("spikesCardShown":false,"doorsCardShown":false,"compoundDebtCardShown":false})");
  PlayerData data;
  data.playerName = "Zé \"Bola\"\n";
  data.playerAge = "9";
  data._SFXOn = false;
  EXPECT_EQ(JsonSaveLoader::ToJson(data),
            R"({"firstTime":true,"playerName":"Zé \"Bola\"\n","playerAge":"9",)"
            R"("termsAccepted":false,"_BGMOn":true,"_SFXOn":false,)"
            R"("tutorialPartsDone":[true,false,false,false,false,false,false],)"
            R"("spikesCardShown":false,"doorsCardShown":false,"compoundDebtCardShown":false})");
  EXPECT_EQ(JsonSaveLoader::FromJson(JsonSaveLoader::ToJson(data)), data);

  // A name with broken UTF-8 is saved with a replacement character, not refused.
  data.playerName = "Ana\xff";
  EXPECT_EQ(JsonSaveLoader::FromJson(JsonSaveLoader::ToJson(data)).playerName, "Ana\xef\xbf\xbd");
}

TEST(JsonSaveLoaderTest, AbsentKeysKeepNewValuesAndUnknownKeysAreIgnored) {
  PlayerData expected;
  expected.playerName = "Ana";
  expected._BGMOn = false;
  EXPECT_EQ(JsonSaveLoader::FromJson(R"({ "playerName" : "Ana", "_BGMOn": false, "extra": [1] })"),
            expected);
  EXPECT_EQ(JsonSaveLoader::FromJson("{}"), PlayerData{});
}

TEST(JsonSaveLoaderTest, WrongTypesAndShapesAreRefused) {
  for (const char* text : {
           "",
           "null",
           "[]",
           R"({"firstTime":1})",
           R"({"playerAge":11})",
           R"({"termsAccepted":"true"})",
           R"({"tutorialPartsDone":true})",
           R"({"tutorialPartsDone":[true,false,false,false,false,false,false,false]})",
           R"({"tutorialPartsDone":[true,false,false,0,false,false,false]})",
           "{\"playerName\":\"\xff\"}",
       })
    EXPECT_THROW(JsonSaveLoader::FromJson(text), std::runtime_error) << text;
}
