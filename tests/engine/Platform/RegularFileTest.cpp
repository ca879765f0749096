#include "engine/Platform/RegularFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempFolder.h"

using namespace Engine;
using ::testing::HasSubstr;

TEST(RegularFileTest, ReadsAPlainFileWhole) {
  TempFolder dir("regular-file");
  std::string bytes("juros\0simples\ncompostos", 23);
  auto file = dir.Write("plain.txt", bytes);
  EXPECT_EQ(ReadRegularFile(file, 1024), bytes);
  EXPECT_EQ(ReadRegularFile(dir.Write("empty", ""), 0), "");
  EXPECT_EQ(KindOfFile(file), FileKind::Regular);
}

// A pipe is refused at once (never waited on), and so is everything else that
// is not a plain file; the message names the path and says what it is.
TEST(RegularFileTest, WhatIsNotARegularFileIsRefusedByNameWithoutWaiting) {
  TempFolder dir("regular-file");
  struct Case {
    std::filesystem::path path;
    FileKind kind;
    const char* words;
  } cases[] = {
      {dir.Fifo("player.data"), FileKind::Pipe, "is a named pipe (FIFO), not a file"},
      {dir.Folder("folder"), FileKind::Folder, "is a folder, not a file"},
      {dir.LinkLoop("loop.tmx"), FileKind::BrokenLink, "symbolic link that loops"},
      {"/dev/zero", FileKind::Device, "is a device, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(KindOfFile(c.path), c.kind);
    try {
      ReadRegularFile(c.path, 1 << 20);
      ADD_FAILURE() << "read";
    } catch (const FileReadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.path.string()));
      EXPECT_THAT(e.what(), HasSubstr(c.words));
    }
  }
  EXPECT_EQ(KindOfFile(dir / "absent"), FileKind::Missing);
  EXPECT_THROW(ReadRegularFile(dir / "absent", 10), FileReadError);
}

TEST(RegularFileTest, AFileLargerThanTheLimitIsRefusedWithTheFigures) {
  TempFolder dir("regular-file");
  auto file = dir.Write("big.json", std::string(101, 'x'));
  EXPECT_EQ(ReadRegularFile(file, 101).size(), 101u);
  try {
    ReadRegularFile(file, 100);
    ADD_FAILURE() << "read";
  } catch (const FileReadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("101 bytes"));
    EXPECT_THAT(e.what(), HasSubstr("at most 100"));
  }
}
