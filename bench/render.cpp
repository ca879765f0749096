// Cost of drawing a level-sized frame offscreen, of submitting items, and of
// text: laying out a console page, and an unchanged label (which should cost
// next to nothing).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

// Submitting and sorting without an output (the game running with no picture).
void BM_SubmitAndSortOnly(benchmark::State& state) {
  RenderServer server;
  std::shared_ptr<Texture> tiles = Texture::Solid(8, 8, 255, 255, 255, 255, "t");
  Sprite tile(tiles, Rect(0, 0, 8, 8));
  for (auto _ : state) {
    for (int i = 0; i < 600; ++i) {
      server.Submit(WorldDrawItem::ForSprite(&tile, {i * 0.1f, 0}, i % 5));
    }
    server.Render();
  }
}
BENCHMARK(BM_SubmitAndSortOnly);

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
