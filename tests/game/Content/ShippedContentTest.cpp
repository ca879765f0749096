// The shipped content read with the game's own readers: the level list, every
// map, the tile and sprite pictures and the sounds, and the rules the levels
// keep so that each one teaches its lesson, can be won and can be lost.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Texture.h"
#include "engine/Tilemap/Grid.h"
#include "engine/Tilemap/Tilemap.h"
#include "game/Data/LevelTiles.h"
#include "game/Data/Levels/LevelListJson.h"
#include "game/Fees/Fee.h"
#include "game/Gameplay/Levels/Map.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using Data::FeeType;
using Data::Levels::FeeData;
using Data::Levels::LevelData;
using Engine::Vector3;
using Gameplay::Levels::Map;

// The contract rules the numbers are weighed against: a tick every 5 s, ten
// growing ticks, gone at the thirteenth.
constexpr int kGrowingTicks = 10;

std::unique_ptr<Fees::Fee> MakeFee(const FeeData& data) {
  if (data.type == FeeType::Compound)
    return std::make_unique<Fees::CompoundFee>(data.initialValue, data.interestRate);
  return std::make_unique<Fees::SimpleFee>(data.initialValue, data.interestRate);
}

float ValueAfter(const FeeData& data, int steps) {
  auto fee = MakeFee(data);
  for (int k = 0; k < steps; ++k) fee->UpdateFee();
  return fee->CurrentFee();
}

// The debt at the end of the level: the level's growth rule run at 60 frames a
// second over its whole duration.
float FinalDebt(const LevelData& level) {
  auto debt = MakeFee(level.moneyGoal);
  const float dt = 1.0f / 60.0f;
  float last = 0;
  for (int frame = 1; frame * dt < level.levelDurationInSeconds; ++frame) {
    float t = frame * dt;
    if (t >= level.timeToStartIncreaseGoal && t - last > level.timeBetweenGoalIncrease) {
      debt->UpdateFee();
      last = t;
    }
  }
  return debt->CurrentFee();
}

float BestContract(const LevelData& level) {
  float best = 0;
  for (const auto& kind : level.levelContracts)
    best = std::max(best, ValueAfter(kind, kGrowingTicks));
  return best;
}

bool HasKind(const std::vector<FeeData>& pool, FeeType type) {
  for (const auto& kind : pool)
    if (kind.type == type) return true;
  return false;
}

struct Cell {
  int x, y;
  auto operator<=>(const Cell&) const = default;
};
Cell CellOf(const Vector3& position) {
  return {static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
}

class ShippedContentTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const fs::path root = Engine::Resources::ContentRoot();
    m_tiles = Data::LevelTiles::FromFolder(root / "Tiles");
    auto lists = Engine::Resources::LoadAllText("Levels");
    ASSERT_EQ(lists.size(), 1u) << "content/Levels/ holds the level list and nothing else";
    m_levels = Data::Levels::LevelListJson::Parse(lists.front().text, "levels.json").levels;
    m_maps = Engine::Resources::LoadAllText("Maps");
  }

  // Builds map k on a unit grid at the origin, as the level does.
  std::unique_ptr<Map> Build(std::size_t k) {
    auto* gridObject = Engine::GameObject::Create("Grid " + std::to_string(k));
    auto* grid = gridObject->AddComponent<Engine::Grid>();
    auto map = std::make_unique<Map>(m_maps[k].text, m_tiles, grid, m_maps[k].name);
    map->LoadMap();
    return map;
  }

  static std::set<Cell> WallCells(const Map& map) {
    std::set<Cell> walls;
    const auto size = map.MapSize();
    for (const auto& layer : map.Layers()) {
      if (!layer.colliders) continue;
      auto* tiles = layer.object->GetComponent<Engine::Tilemap>();
      for (int x = -size.x / 2; x < size.x - size.x / 2; ++x)
        for (int y = -1 - size.y / 2; y <= size.y - 2 - size.y / 2; ++y)
          if (tiles->HasTile({x, y, 0})) walls.insert({x, y});
    }
    return walls;
  }

  static std::set<Cell> HazardCells(const Map& map) {
    std::set<Cell> cells;
    for (const auto& spike : map.SpikesData()) cells.insert(CellOf(spike.position));
    for (const auto& hole : map.HolesSpawnPoints()) cells.insert(CellOf(hole));
    return cells;
  }

  std::shared_ptr<Data::LevelTiles> m_tiles;
  std::vector<LevelData> m_levels;
  std::vector<Engine::TextAsset> m_maps;
};

TEST_F(ShippedContentTest, EveryLevelHasAMapForAPhoneScreenThatTheGameLoads) {
  ASSERT_GE(m_levels.size(), 11u);
  ASSERT_EQ(m_maps.size(), m_levels.size()) << "one map per level, paired by file name order";
  ASSERT_EQ(m_tiles->TileSprites().size(), 4u);
  for (std::size_t k = 0; k < m_maps.size(); ++k) {
    SCOPED_TRACE(m_maps[k].name);
    EXPECT_EQ(m_maps[k].name, (k < 9 ? "level_0" : "level_") + std::to_string(k + 1));
    std::unique_ptr<Map> map;
    ASSERT_NO_THROW(map = Build(k));
    EXPECT_EQ(map->MapSize(), (Engine::Vector2Int{20, 12}));  // landscape, a unit a cell
    EXPECT_EQ(map->TileSize(), (Engine::Vector2Int{100, 100}));
    ASSERT_EQ(map->Layers().size(), 2u);
    EXPECT_FALSE(map->Layers()[0].colliders) << "the floor";
    EXPECT_TRUE(map->Layers()[1].colliders) << "the walls";
  }
}

TEST_F(ShippedContentTest, ContractsAndStartsHaveRoomAndEveryContractCanBeReachedSafely) {
  for (std::size_t k = 0; k < m_maps.size(); ++k) {
    SCOPED_TRACE(m_maps[k].name);
    auto map = Build(k);
    const LevelData& level = m_levels[k];
    const std::set<Cell> walls = WallCells(*map);
    std::set<Cell> blocked = HazardCells(*map);
    for (const auto& door : map->WallsData()) blocked.insert(CellOf(door.position));

    std::set<Cell> contracts;
    for (const auto& point : map->ContractsSpawnPoints()) contracts.insert(CellOf(point));
    EXPECT_EQ(contracts.size(), map->ContractsSpawnPoints().size()) << "one contract a cell";
    EXPECT_GE(static_cast<int>(contracts.size()), level.maxConcurrentContracts + 1);
    ASSERT_FALSE(map->PlayerSpawnPoints().empty());

    for (const Cell& c : contracts) {
      EXPECT_FALSE(walls.count(c)) << "contract on a wall at " << c.x << ", " << c.y;
      EXPECT_FALSE(blocked.count(c)) << "hazard on a contract at " << c.x << ", " << c.y;
    }
    // Nothing harmful on a start point or next to it: a ball coming back from
    // a hazard must not meet another at once.
    for (const auto& start : map->PlayerSpawnPoints()) {
      Cell s = CellOf(start);
      EXPECT_FALSE(walls.count(s));
      for (const Cell& h : blocked)
        EXPECT_TRUE(std::abs(h.x - s.x) > 1 || std::abs(h.y - s.y) > 1)
            << "hazard at " << h.x << ", " << h.y << " beside the start " << s.x << ", " << s.y;
    }
    // Every contract and every start is reachable from the first start without
    // crossing a spike trap, a hole or a door: hazards are only ever short cuts.
    const auto size = map->MapSize();
    std::set<Cell> seen{CellOf(map->PlayerSpawnPoints().front())};
    std::deque<Cell> queue(seen.begin(), seen.end());
    while (!queue.empty()) {
      Cell c = queue.front();
      queue.pop_front();
      for (Cell n :
           {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) {
        if (n.x < -size.x / 2 || n.x >= size.x - size.x / 2 || n.y < -1 - size.y / 2 ||
            n.y > size.y - 2 - size.y / 2)
          continue;
        if (walls.count(n) || blocked.count(n) || !seen.insert(n).second) continue;
        queue.push_back(n);
      }
    }
    for (const Cell& c : contracts) EXPECT_TRUE(seen.count(c)) << c.x << ", " << c.y;
    for (const auto& start : map->PlayerSpawnPoints()) EXPECT_TRUE(seen.count(CellOf(start)));
  }
}

TEST_F(ShippedContentTest, EveryLevelCanBeWonAndCanBeLost) {
  for (std::size_t k = 0; k < m_levels.size(); ++k) {
    const LevelData& level = m_levels[k];
    SCOPED_TRACE("level " + std::to_string(k + 1));
    const float finalDebt = FinalDebt(level);
    const float best = BestContract(level);
    EXPECT_GT(finalDebt, level.moneyGoal.initialValue) << "the debt grows during the level";
    // Won: a pupil who reaches a contract every 8 s and lets it grow can pay
    // the debt even at its end.
    EXPECT_GE(std::floor(level.levelDurationInSeconds / 8) * best, finalDebt);
    // Lost: one who takes 30 s for each and so collects them near their first
    // worth cannot (whether waiting pays is the bot's to show: it plays the
    // real level), and no single contract, however grown, pays the starting debt.
    float firstBest = 0;
    for (const auto& kind : level.levelContracts)
      firstBest = std::max(firstBest, kind.initialValue);
    EXPECT_LT(std::floor(level.levelDurationInSeconds / 30) * firstBest, finalDebt);
    EXPECT_LT(best, level.moneyGoal.initialValue);
    // A day is one step of a contract (5 s), so that "dias" mean the same for
    // the debt and the contracts; contracts live 65 s.
    EXPECT_EQ(level.timeBetweenGoalIncrease, 5.0f);
    EXPECT_GE(level.levelDurationInSeconds, 2 * 65.0f);
  }
}

TEST_F(ShippedContentTest, LessonsComeInTeachingOrder) {
  ASSERT_GE(m_levels.size(), 11u);
  auto firstLevel = [&](auto&& has) {
    for (std::size_t k = 0; k < m_levels.size(); ++k)
      if (has(k)) return k;
    return m_levels.size();
  };
  const std::size_t compoundContract = firstLevel(
      [&](std::size_t k) { return HasKind(m_levels[k].levelContracts, FeeType::Compound); });
  const std::size_t compoundDebt =
      firstLevel([&](std::size_t k) { return m_levels[k].moneyGoal.type == FeeType::Compound; });
  // Waiting pays: a compound contract that starts below the best simple one
  // and ends, grown, at twice its worth.
  const std::size_t waitingPays = firstLevel([&](std::size_t k) {
    float simpleStart = 0, simpleBest = 0;
    for (const auto& kind : m_levels[k].levelContracts)
      if (kind.type == FeeType::Simple) {
        simpleStart = std::max(simpleStart, kind.initialValue);
        simpleBest = std::max(simpleBest, ValueAfter(kind, kGrowingTicks));
      }
    for (const auto& kind : m_levels[k].levelContracts)
      if (kind.type == FeeType::Compound && kind.initialValue < simpleStart &&
          ValueAfter(kind, kGrowingTicks) > 2 * simpleBest)
        return true;
    return false;
  });
  EXPECT_EQ(compoundContract, 2u) << "simple contracts alone in levels 1 and 2";
  EXPECT_GT(waitingPays, compoundContract);
  EXPECT_GT(compoundDebt, waitingPays);
  EXPECT_LT(compoundDebt, m_levels.size());

  // Hazards one kind at a time: spikes, then holes, then doors, each first met
  // on a level that brings nothing else new.
  std::vector<std::set<int>> kinds;  // 0 spikes, 1 holes, 2 doors
  for (std::size_t k = 0; k < m_maps.size(); ++k) {
    auto map = Build(k);
    std::set<int> found;
    if (!map->SpikesData().empty()) found.insert(0);
    if (!map->HolesSpawnPoints().empty()) found.insert(1);
    if (!map->WallsData().empty()) found.insert(2);
    kinds.push_back(found);
  }
  std::size_t first[3];
  for (int kind = 0; kind < 3; ++kind)
    first[kind] = firstLevel([&](std::size_t k) { return kinds[k].count(kind) > 0; });
  EXPECT_GT(first[0], waitingPays) << "no hazard before the first lessons";
  EXPECT_LT(first[0], first[1]);
  EXPECT_LT(first[1], first[2]);
  EXPECT_LT(first[2], m_levels.size());
  for (int kind = 0; kind < 3; ++kind) {
    if (first[kind] < kinds.size()) {
      EXPECT_EQ(kinds[first[kind]].size(), 1u) << kind;
    }
  }

  // The tutorial's parts point at things on levels 3 (a compound contract) and
  // 6 (a hole).
  EXPECT_TRUE(HasKind(m_levels[2].levelContracts, FeeType::Compound));
  EXPECT_TRUE(kinds[5].count(1));
}

// Reads a canonical 16-bit PCM WAV file; false when it is not one.
struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};
bool ReadWav(const fs::path& path, Wav& wav) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
      std::string(bytes.data() + 8, 4) != "WAVE")
    return false;
  bool format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::string id(bytes.data() + at, 4);
    std::size_t size = u32(at + 4);
    if (at + 8 + size > bytes.size()) return false;
    if (id == "fmt ") {
      if (u16(at + 8) != 1) return false;  // PCM
      wav.channels = u16(at + 10);
      wav.rate = static_cast<int>(u32(at + 12));
      wav.bits = u16(at + 22);
      format = true;
    } else if (id == "data" && format) {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)));
      return true;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

TEST(ShippedSounds, EveryNameTheGamePlaysHasAShortCleanWave) {
  const fs::path folder = Engine::Resources::ContentRoot() / "Sounds";
  struct Case {
    const char* name;
    double maxSeconds;
  } cases[] = {
      {"bgm", 17},          {"Hit", 1},          {"Collect", 1},
      {"Click", 0.2},       {"DebtIncrease", 1}, {"ContractDisappear", 1},
      {"ContractSpawn", 1}, {"LoseLevel", 2},    {"WinLevel", 2},
      {"PlayerSpiked", 1},  {"PlayerFall", 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wav wav;
    ASSERT_TRUE(ReadWav(folder / (std::string(c.name) + ".wav"), wav));
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    ASSERT_GE(wav.channels, 1);
    ASSERT_GT(wav.samples.size(), 100u);
    const double seconds = static_cast<double>(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_LE(seconds, c.maxSeconds);
    // Starts and ends in silence: no click when it starts, stops or loops.
    EXPECT_LE(std::abs(wav.samples.front()), 64);
    EXPECT_LE(std::abs(wav.samples.back()), 64);
    int peak = 0;
    for (auto s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 4000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipped";
  }
  // The music loops on a whole number of beats at 120 a minute.
  Wav music;
  ASSERT_TRUE(ReadWav(folder / "bgm.wav", music));
  EXPECT_EQ(music.samples.size() % (44100 / 2), 0u);
}

TEST(ShippedPictures, EveryPictureLoadsAtItsSizeAndShowsSomething) {
  const fs::path root = Engine::Resources::ContentRoot();
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"Tiles/01_floor.svg", 100, 100},
      {"Tiles/02_floor_start.svg", 100, 100},
      {"Tiles/03_wall.svg", 100, 100},
      {"Tiles/04_wall_border.svg", 100, 100},
      {"Sprites/ball.svg", 72, 72},
      {"Sprites/ball_shine.svg", 72, 72},
      {"Sprites/contract_simple.svg", 100, 100},
      {"Sprites/contract_compound.svg", 100, 100},
      {"Sprites/value_label.svg", 150, 64},
      {"Sprites/spikes_base.svg", 100, 100},
      {"Sprites/spike_upper.svg", 100, 100},
      {"Sprites/spike_bottom.svg", 100, 100},
      {"Sprites/hole.svg", 100, 100},
      {"Sprites/door_base.svg", 100, 100},
      {"Sprites/gate_bar.svg", 176, 24},
      {"Sprites/timer_back.svg", 86, 14},
      {"Sprites/timer_fill.svg", 80, 8},
      {"Sprites/UI/panel.svg", 128, 128},
      {"Sprites/UI/panel_dark.svg", 128, 128},
      {"Sprites/UI/days_bar_back.svg", 512, 48},
      {"Sprites/UI/days_bar_fill.svg", 512, 48},
      {"Sprites/UI/days_bar_frame.svg", 512, 48},
      {"Sprites/UI/button_pause.svg", 128, 128},
      {"Sprites/UI/button_restart.svg", 128, 128},
      {"Sprites/UI/button_back.svg", 128, 128},
      {"Sprites/UI/button_info.svg", 128, 128},
      {"Sprites/UI/button_wide.svg", 240, 96},
      {"Sprites/UI/button_wide_alt.svg", 240, 96},
      {"Sprites/UI/icon_money.svg", 96, 96},
      {"Sprites/UI/icon_day.svg", 96, 96},
      {"Sprites/UI/icon_debt.svg", 96, 96},
      {"Sprites/UI/icon_won.svg", 128, 128},
      {"Sprites/UI/icon_lost.svg", 128, 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<Engine::Texture> texture;
    ASSERT_NO_THROW(texture = Engine::Texture::Load((root / c.file).string()));
    EXPECT_EQ(texture->Width(), c.width);
    EXPECT_EQ(texture->Height(), c.height);
    // A picture whose shapes the renderer could not draw comes out empty.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(texture->Surface(), SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    int opaque = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x)
        if (pixels[y * rgba->pitch + x * 4 + 3] > 64) ++opaque;
    SDL_FreeSurface(rgba);
    EXPECT_GT(opaque, c.width * c.height / 50);
  }
}

// Every shipped SVG is rasterised only when its pixels are first needed, into
// the very pixels and the size that rasterising it at once gives, at its own
// size and at the width a tile is drawn.
TEST(ShippedPictures, SvgPicturesRasteriseWhenFirstNeededAsTheyWouldAtOnce) {
  const fs::path root = Engine::Resources::ShippedContentRoot();
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    for (int drawWidth : {0, Data::LevelTiles::kTilePixels}) {
      SCOPED_TRACE(entry.path().string() + " at " + std::to_string(drawWidth));
      std::unique_ptr<Engine::Texture> texture;
      ASSERT_NO_THROW(texture = Engine::Texture::Load(entry.path().string(), drawWidth));
      EXPECT_FALSE(texture->HasPixels());
      const int width = texture->Width(), height = texture->Height();
      SDL_RWops* file = SDL_RWFromFile(entry.path().c_str(), "rb");
      ASSERT_NE(file, nullptr);
      SDL_Surface* direct = IMG_LoadSizedSVG_RW(file, width, height);
      SDL_RWclose(file);
      ASSERT_NE(direct, nullptr);
      SDL_Surface* expected = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(direct);
      SDL_Surface* lazy = texture->Surface();
      ASSERT_NE(lazy, nullptr);
      EXPECT_TRUE(texture->HasPixels());
      ASSERT_EQ(lazy->w, expected->w);
      ASSERT_EQ(lazy->h, expected->h);
      EXPECT_EQ(lazy->w, width);
      EXPECT_EQ(lazy->h, height);
      bool same = true;
      for (int y = 0; y < height && same; ++y)
        same = std::memcmp(static_cast<const char*>(lazy->pixels) + y * lazy->pitch,
                           static_cast<const char*>(expected->pixels) + y * expected->pitch,
                           static_cast<std::size_t>(width) * 4) == 0;
      EXPECT_TRUE(same);
      SDL_FreeSurface(expected);
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);  // 62 pictures, two sizes each
}

}  // namespace

// A shipped SVG drawn at another size than its own is rasterised again at the
// size it is drawn. Beside the picture it stands for (rasterised at four times
// the size and averaged down) it is at least as near as its own-size raster
// scaled to that size (how every picture was drawn before) and covers the same
// area: the same picture, its edges sharper. Sizes at which the game draws its
// sprites and icons (a 1280 x 720 window, a phone's 2532 x 1170 picture).
TEST(ShippedPictures, SvgPicturesDrawnAtTheirSizeLookAsScaledOnes) {
  const fs::path root = Engine::Resources::ShippedContentRoot();
  // Colour weighed by coverage, so that see-through pixels' colours do not count.
  auto premultiplied = [](const SDL_Surface* s, int x, int y, int c) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return c == 3 ? p[3] : p[c] * p[3] / 255.0;
  };
  auto coverage = [&](const SDL_Surface* s) {
    double sum = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) sum += premultiplied(s, x, y, 3);
    return sum;
  };
  int checked = 0, sharper = 0;
  double worstSized = 0, worstScaled = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    std::unique_ptr<Engine::Texture> texture;
    ASSERT_NO_THROW(texture = Engine::Texture::Load(entry.path().string()));
    const SDL_Rect whole{0, 0, texture->Width(), texture->Height()};
    for (float scale : {0.52f, 0.6f, 1.15f, 1.6f}) {
      const int width = std::max(1, static_cast<int>(std::lround(whole.w * scale)));
      const int height = std::max(1, static_cast<int>(std::lround(whole.h * scale)));
      SCOPED_TRACE(entry.path().string() + " at " + std::to_string(width) + " x " +
                   std::to_string(height));
      SDL_Surface* sized = texture->MakeSized(whole, width, height);
      ASSERT_NE(sized, nullptr);
      ASSERT_EQ(sized->w, width);
      ASSERT_EQ(sized->h, height);
      SDL_Surface* scaled =
          SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_EQ(SDL_SoftStretchLinear(texture->Surface(), nullptr, scaled, nullptr), 0);
      SDL_Surface* fine = texture->MakeSized(whole, width * 4, height * 4);
      ASSERT_NE(fine, nullptr);
      double nearSized = 0, nearScaled = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          for (int c = 0; c < 4; ++c) {
            double ideal = 0;
            for (int j = 0; j < 16; ++j)
              ideal += premultiplied(fine, 4 * x + j % 4, 4 * y + j / 4, c);
            ideal /= 16;
            nearSized += std::fabs(premultiplied(sized, x, y, c) - ideal);
            nearScaled += std::fabs(premultiplied(scaled, x, y, c) - ideal);
          }
        }
      }
      const double covered = coverage(sized), coveredBefore = coverage(scaled);
      SDL_FreeSurface(sized);
      SDL_FreeSurface(scaled);
      SDL_FreeSurface(fine);
      const double pixels = 4.0 * width * height;
      EXPECT_LE(nearSized / pixels, 6.0) << "mean distance of a channel from the picture, of 255";
      worstSized = std::max(worstSized, nearSized / pixels);
      worstScaled = std::max(worstScaled, nearScaled / pixels);
      EXPECT_NEAR(covered, coveredBefore, 0.05 * coveredBefore) << "the area covered";
      sharper += nearSized < nearScaled;
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);  // 62 pictures, four sizes each
  EXPECT_GT(sharper, checked * 2 / 3);
  EXPECT_LE(worstSized, worstScaled);
  std::printf(
      "farthest from the picture: %.2f of 255 drawn at its size, %.2f scaled; nearer in "
      "%d of %d\n",
      worstSized, worstScaled, sharper, checked);
}
