// The binary object format (MS-NRBF): the profile's exact bytes, reading
// records our writer never makes, and damaged streams ending in errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "screenflow/SaveSystem/BinarySaveLoader.h"
#include "screenflow/SaveSystem/Serialization/BinaryFormatter.h"

using namespace Core::SaveSystem;
using namespace Core::SaveSystem::Serialization;

namespace {

// Builds streams byte by byte, as the format lays them out.
struct Bytes {
  std::string s;
  Bytes& U8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  // Length-prefixed string, 7 bits of length per byte.
  Bytes& Str(const std::string& text) {
    std::uint32_t n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
      U8(static_cast<int>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    U8(static_cast<int>(n));
    s += text;
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

const char* const kNames[] = {
    "firstTime", "playerName",        "playerAge",       "termsAccepted",  "_BGMOn",
    "_SFXOn",    "tutorialPartsDone", "spikesCardShown", "doorsCardShown", "compoundDebtCardShown"};

}  // namespace

TEST(BinaryFormatterTest, ANewProfileIsWrittenAsTheFormatLaysItOut) {
  Bytes expected;
  expected.Header();
  expected.U8(12).I32(2).Str(BinarySaveLoader::kLibraryName);       // BinaryLibrary
  expected.U8(5).I32(1).Str("Core.SaveSystem.PlayerData").I32(10);  // ClassWithMembersAndTypes
  for (const char* name : kNames) expected.Str(name);
  expected.U8(0).U8(1).U8(1).U8(0).U8(0).U8(0).U8(7).U8(0).U8(0).U8(
      0);  // primitive, string, string, ..., primitive array, primitive ...
  expected.U8(1).U8(1).U8(1).U8(1).U8(1).U8(1).U8(1).U8(1);  // each of them boolean
  expected.I32(2);                                           // library id
  expected.U8(1);                                            // firstTime
  expected.U8(6).I32(3).Str("");                             // playerName: a string object
  expected.U8(9).I32(3);                                     // playerAge: the same empty string
  expected.U8(0).U8(1).U8(1);                                // termsAccepted, _BGMOn, _SFXOn
  expected.U8(9).I32(5);                // tutorialPartsDone: written after the record
  expected.U8(0).U8(0).U8(0);           // the first-time cards' flags
  expected.U8(15).I32(5).I32(7).U8(1);  // ArraySinglePrimitive of 7 booleans
  for (int flag : {1, 0, 0, 0, 0, 0, 0}) expected.U8(flag);
  expected.U8(11);  // MessageEnd

  const std::string written = BinaryFormatter().Serialize(BinarySaveLoader::ToGraph(PlayerData{}));
  EXPECT_EQ(written, expected.s);
  EXPECT_EQ(BinarySaveLoader::FromGraph(BinaryFormatter().Deserialize(expected.s)), PlayerData{});
}

TEST(BinaryFormatterTest, ReadsRecordKindsTheWriterDoesNotUse) {
  const std::string longText(200, 'x');  // a two-byte length prefix
  Bytes b;
  b.Header(1);
  // A system class without member types: every member is a record.
  b.U8(2).I32(1).Str("System.Collections.Holder").I32(4);
  b.Str("count").Str("label").Str("items").Str("grid");
  b.U8(8).U8(8).I32(-42);        // MemberPrimitiveTyped Int32
  b.U8(6).I32(2).Str(longText);  // BinaryObjectString
  b.U8(9).I32(3);                // MemberReference, defined later
  b.U8(9).I32(4);
  // An object array: a library in the middle, two classes sharing metadata,
  // a run of nulls, a reference back to the first string.
  b.U8(16).I32(3).I32(6);
  b.U8(12).I32(20).Str("Game, Version=1.0.0.0");
  b.U8(5).I32(5).Str("Game.Point").I32(2).Str("x").Str("y").U8(0).U8(0).U8(11).U8(11).I32(20);
  b.s += std::string("\x00\x00\x80\x3f\x00\x00\x00\x40", 8);  // 1.0f, 2.0f
  b.U8(1).I32(6).I32(5);                                      // ClassWithId reusing Game.Point
  b.s += std::string("\x00\x00\x40\x40\x00\x00\x80\x40", 8);  // 3.0f, 4.0f
  b.U8(13).U8(3);                                             // ObjectNullMultiple256: three nulls
  b.U8(9).I32(2);
  // A rectangular 2x2 array of Int16.
  b.U8(7).I32(4).U8(2).I32(2).I32(2).I32(2).U8(0).U8(7);
  for (int v : {1, -2, 300, -32768}) b.U8(v & 0xFF).U8((v >> 8) & 0xFF);
  b.U8(11);

  const NrbfGraph graph = BinaryFormatter().Deserialize(b.s);
  const auto& root = std::get<NrbfClass>(*graph.Root());
  EXPECT_EQ(root.name, "System.Collections.Holder");
  EXPECT_EQ(root.library, "");
  ASSERT_EQ(root.members.size(), 4u);
  EXPECT_EQ(root.members[0].value, NrbfValue{NrbfPrimitive::Int32(-42)});
  EXPECT_EQ(std::get<std::string>(*graph.Resolve(root.members[1].value)), longText);

  const auto& items = std::get<NrbfArray>(*graph.Resolve(*root.Find("items")));
  ASSERT_EQ(items.elements.size(), 6u);
  const auto& p1 = std::get<NrbfClass>(*graph.Resolve(items.elements[0]));
  const auto& p2 = std::get<NrbfClass>(*graph.Resolve(items.elements[1]));
  EXPECT_EQ(p1.library, "Game, Version=1.0.0.0");
  EXPECT_EQ(p2.name, "Game.Point");
  EXPECT_EQ(std::get<NrbfPrimitive>(*p1.Find("y")).real, 2.0);
  EXPECT_EQ(std::get<NrbfPrimitive>(*p2.Find("x")).real, 3.0);
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(std::holds_alternative<NrbfNull>(items.elements[i]));
  EXPECT_EQ(std::get<std::string>(*graph.Resolve(items.elements[5])), longText);

  const auto& grid = std::get<NrbfArray>(*graph.Resolve(*root.Find("grid")));
  EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 2}));
  std::vector<std::int64_t> cells;
  for (auto& e : grid.elements) cells.push_back(std::get<NrbfPrimitive>(e).integer);
  EXPECT_EQ(cells, (std::vector<std::int64_t>{1, -2, 300, -32768}));
}

TEST(BinaryFormatterTest, AGraphOfEveryKindReadsBackEqual) {
  NrbfGraph graph;
  graph.rootId = 7;
  NrbfClass root{"Test.Root", "Tests, Version=1.0.0.0", {}};
  using P = NrbfPrimitive;
  using T = PrimitiveType;
  root.members = {
      {"b", P::Boolean(true)},
      {"u8", P::Unsigned(T::Byte, 255)},
      {"c", P::Text(T::Char, "ç")},
      {"m", P::Text(T::Decimal, "12.50")},
      {"d", P::Real(T::Double, 0.1)},
      {"i16", P::Signed(T::Int16, -300)},
      {"i64", P::Signed(T::Int64, std::int64_t{-1} << 40)},
      {"s8", P::Signed(T::SByte, -128)},
      {"f", P::Real(T::Single, 2.5)},
      {"ts", P::Signed(T::TimeSpan, 123456789)},
      {"dt", P::Signed(T::DateTime, 637000000000000000)},
      {"u16", P::Unsigned(T::UInt16, 65535)},
      {"u32", P::Unsigned(T::UInt32, 4000000000u)},
      {"u64", P::Unsigned(T::UInt64, ~std::uint64_t{0})},
      {"none", NrbfNull{}},
      {"text", NrbfReference{8}},
      {"again", NrbfReference{8}},
      {"child", NrbfReference{9}},
      {"strings", NrbfReference{10}},
      {"sparse", NrbfReference{11}},
      {"matrix", NrbfReference{12}},
      {"self", NrbfReference{7}},
  };
  graph.objects[7] = root;
  graph.objects[8] = std::string("texto com acentuação");
  graph.objects[9] =
      NrbfClass{"System.Version", "", {{"major", NrbfValue{NrbfPrimitive::Int32(4)}}}};
  NrbfArray strings;
  strings.elementType = BinaryType::String;
  strings.lengths = {3};
  strings.elements = {NrbfReference{8}, NrbfNull{}, NrbfReference{13}};
  graph.objects[10] = strings;
  graph.objects[13] = std::string("outro");
  NrbfArray sparse;
  sparse.lengths = {302};
  sparse.elements.assign(302, NrbfNull{});
  sparse.elements[0] = NrbfPrimitive::Int32(1);
  sparse.elements[301] = NrbfReference{9};
  graph.objects[11] = sparse;
  NrbfArray matrix;
  matrix.elementType = BinaryType::Primitive;
  matrix.primitiveType = PrimitiveType::Int32;
  matrix.lengths = {2, 3};
  for (int i = 0; i < 6; ++i) matrix.elements.push_back(NrbfPrimitive::Int32(i * i));
  graph.objects[12] = matrix;

  const std::string bytes = BinaryFormatter().Serialize(graph);
  EXPECT_EQ(BinaryFormatter().Deserialize(bytes), graph);
}

TEST(BinaryFormatterTest, UnwritableGraphsAreRefused) {
  NrbfGraph noRoot;
  EXPECT_THROW(BinaryFormatter().Serialize(noRoot), std::invalid_argument);
  NrbfGraph dangling;
  dangling.objects[1] = NrbfClass{"A", "", {{"x", NrbfReference{2}}}};
  EXPECT_THROW(BinaryFormatter().Serialize(dangling), std::invalid_argument);
  NrbfGraph overflow;
  overflow.objects[1] =
      NrbfClass{"A", "", {{"x", NrbfPrimitive::Signed(PrimitiveType::Int16, 70000)}}};
  EXPECT_THROW(BinaryFormatter().Serialize(overflow), std::invalid_argument);
  NrbfGraph lengths;
  lengths.objects[1] =
      NrbfArray::OfPrimitives(PrimitiveType::Boolean, {NrbfPrimitive::Boolean(true)});
  std::get<NrbfArray>(lengths.objects[1]).lengths = {2};
  EXPECT_THROW(BinaryFormatter().Serialize(lengths), std::invalid_argument);
}

TEST(BinaryFormatterTest, DamagedOrHostileStreamsEndInAFormatError) {
  auto prefix = [] { return Bytes().Header(); };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"no header", Bytes().U8(11).s},
      {"version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).s},
      {"no message end", Bytes().Header().U8(6).I32(1).Str("a").s},
      {"root missing", Bytes().Header(5).U8(6).I32(1).Str("a").U8(11).s},
      {"object defined twice", prefix().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).s},
      {"reference to nothing", prefix().U8(16).I32(1).I32(1).U8(9).I32(99).U8(11).s},
      {"huge primitive array", prefix().U8(15).I32(1).I32(0x7fffffff).U8(8).U8(11).s},
      {"huge object array of nulls",
       prefix().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).U8(11).s},
      {"null run past the array", prefix().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).s},
      {"negative length", prefix().U8(17).I32(1).I32(-1).U8(11).s},
      {"string longer than the stream", prefix().U8(6).I32(1).U8(0x90).U8(0x4e).s + "abc"},
      {"six-byte length prefix",
       prefix().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).s},
      {"bad primitive type", prefix().U8(15).I32(1).I32(1).U8(4).U8(0).U8(11).s},
      {"string as primitive", prefix().U8(15).I32(1).I32(1).U8(18).U8(0).U8(11).s},
      {"unknown library", prefix().U8(3).I32(1).Str("A").I32(0).I32(7).U8(11).s},
      {"unknown metadata", prefix().U8(1).I32(1).I32(4).U8(11).s},
      {"method call", prefix().U8(21).I32(0).U8(11).s},
      {"null at top level", prefix().U8(10).U8(11).s},
      {"bad record", prefix().U8(99).s},
  };
  for (const Case& c : cases)
    EXPECT_THROW(BinaryFormatter().Deserialize(c.bytes), NrbfFormatError) << c.what;

  // Arrays nested inside arrays, deeper than the reader goes.
  Bytes deep = prefix();
  for (int i = 0; i < BinaryFormatter::kMaxDepth + 2; ++i) deep.U8(16).I32(i + 1).I32(1);
  EXPECT_THROW(BinaryFormatter().Deserialize(deep.s), NrbfFormatError);
}

TEST(BinaryFormatterTest, EveryCutAndRandomDamageOfAProfileIsAnErrorOrAValidRead) {
  PlayerData data;
  data.playerName = "Maria";
  data.playerAge = "10";
  const std::string good = BinaryFormatter().Serialize(BinarySaveLoader::ToGraph(data));
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(BinaryFormatter().Deserialize(good.substr(0, n)), NrbfFormatError) << n;

  std::mt19937 random(1234);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int f = 0; f < flips; ++f)
      bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    try {
      const NrbfGraph graph = BinaryFormatter().Deserialize(bytes);
      try {
        BinarySaveLoader::FromGraph(graph);
      } catch (const std::runtime_error&) {
      }
    } catch (const NrbfFormatError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}
