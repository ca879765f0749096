// Cost of drawing a level-sized frame offscreen, of submitting items, and of
// text: laying out a console page, and an unchanged label (which should cost
// next to nothing).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Render/RenderServer.h"
#include "engine/Render/Sprite.h"
#include "engine/Text/RichTextParser.h"
#include "engine/Text/TextBlock.h"

namespace {

using namespace Engine;

std::string ConsolePage(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "<color=#FFFFFF>> Linha " + std::to_string(i) +
            " do console com acentuação: ação, você</color>\n";
  }
  return text;
}

// A 30 x 20 tile map, a ball, a HUD of three texts and a bar.
void BM_HeadlessLevelFrame(benchmark::State& state) {
  RenderServer server;
  server.OpenHeadless(640, 360);
  CameraView camera;
  camera.orthographicSize = 10;
  server.SetCamera(camera);
  std::shared_ptr<Texture> tiles = Texture::Solid(64, 64, 200, 180, 120, 255, "tiles");
  Sprite tile(tiles, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32);
  TextBlock money, goal, day;
  money.SetText("<b>$ 120,50</b>");
  goal.SetText("$ 300,00");
  day.SetText("Dia: 4");
  for (auto _ : state) {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) {
        server.Submit(WorldDrawItem::ForSprite(&tile, {x - 15.0f, y - 10.0f}));
      }
    }
    server.Submit(WorldDrawItem::ForRectangle({0, 0}, {0.8f, 0.8f}, Color(1, 0, 0), 5));
    server.Submit(UIDrawItem::Text(Rect(10, 10, 200, 40), &money));
    server.Submit(UIDrawItem::Text(Rect(230, 10, 200, 40), &goal));
    server.Submit(UIDrawItem::Text(Rect(450, 10, 180, 40), &day));
    server.Submit(UIDrawItem::Filled(Rect(10, 320, 620, 20), nullptr, Color(0, 1, 0),
                                     FillMethod::Horizontal, FillOrigin::Left, 0.4f));
    server.Render();
  }
}
BENCHMARK(BM_HeadlessLevelFrame)->Unit(benchmark::kMillisecond);

// Submitting a level's worth of items in the order components hand them over
// (tile layers, hazards, contracts with their labels, the ball, effects, the
// display's images and texts: sorting layers and orders mixed, unsorted) and
// sorting them into drawing order.
void BM_SubmitAndSortOnly(benchmark::State& state) {
  RenderServer server;
  std::shared_ptr<Texture> tiles = Texture::Solid(8, 8, 255, 255, 255, 255, "t");
  Sprite tile(tiles, Rect(0, 0, 8, 8));
  TextBlock label;
  std::mt19937 random(16);
  std::vector<WorldDrawItem> world;
  std::vector<UIDrawItem> screen;
  const int kWorld = static_cast<int>(state.range(0));
  for (int i = 0; i < kWorld; ++i) {
    WorldDrawItem item = WorldDrawItem::ForSprite(&tile, {i * 0.1f, 0});
    item.sortingLayer = std::uniform_int_distribution<int>(-1, 2)(random);
    item.sortingOrder = std::uniform_int_distribution<int>(-5, 20)(random);
    world.push_back(item);
  }
  for (int i = 0; i < kWorld / 4; ++i) {
    UIDrawItem item = i % 3 == 0 ? UIDrawItem::Text(Rect(i, 0, 40, 20), &label)
                                 : UIDrawItem::Image(Rect(i, 0, 40, 20), &tile);
    item.order = std::uniform_int_distribution<int>(0, 40)(random);
    screen.push_back(item);
  }
  std::shuffle(world.begin(), world.end(), random);
  std::shuffle(screen.begin(), screen.end(), random);
  auto drawingOrder = [](const WorldDrawItem& a, const WorldDrawItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sequence < b.sequence;
  };
  bool checked = false;
  for (auto _ : state) {
    for (const WorldDrawItem& item : world) server.Submit(item);
    for (const UIDrawItem& item : screen) server.Submit(item);
    server.Sort();
    benchmark::DoNotOptimize(server.WorldItems().data());
    benchmark::DoNotOptimize(server.UIItems().data());
    if (!checked) {
      checked = true;
      const auto& sorted = server.WorldItems();
      if (!std::is_sorted(sorted.begin(), sorted.end(), drawingOrder) ||
          std::is_sorted(
              world.begin(), world.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
                return a.sortingLayer < b.sortingLayer ||
                       (a.sortingLayer == b.sortingLayer && a.sortingOrder < b.sortingOrder);
              })) {
        state.SkipWithError("the items were not put in drawing order, or were sorted already");
        break;
      }
    }
    server.Render();  // no output: only empties the lists
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(world.size() + screen.size()));
}
BENCHMARK(BM_SubmitAndSortOnly)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLayoutConsolePage(benchmark::State& state) {
  std::string text = ConsolePage(static_cast<int>(state.range(0)));
  ParsedText parsed;
  TextLayout layout;
  TextStyle base;
  base.size = 14;
  for (auto _ : state) {
    RichTextParser::Parse(text, base, parsed);
    layout.Build(parsed, FontLibrary::Default(), 600, true);
    benchmark::DoNotOptimize(layout.Size());
  }
}
BENCHMARK(BM_ParseAndLayoutConsolePage)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_UnchangedLabel(benchmark::State& state) {
  TextBlock label;
  label.SetText("Taxa aplicada: 5% <b>(composto)</b>");
  label.Layout(300);
  for (auto _ : state) {
    label.SetText("Taxa aplicada: 5% <b>(composto)</b>");
    benchmark::DoNotOptimize(&label.Layout(300));
  }
}
BENCHMARK(BM_UnchangedLabel);

}  // namespace
