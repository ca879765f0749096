// Per-frame cost of the UI: laying out and drawing a screen of a scroll list
// with 60 rows (image, label, button each) under a scaled canvas, and hit
// testing it. Steady-state frames must not allocate: every benchmark reports
// the heap allocations per iteration counted by the replaced operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/RenderServer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/UITree.h"
#include "engine/UI/VerticalLayoutGroup.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace Engine;

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_iter"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

// A 1080 x 1920 portrait screen laid out for 540 x 960.
void BuildScreen() {
  World::Reset();
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject()->AddComponent<Canvas>();
  auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({540, 960});
  scaler->SetMatchWidthOrHeight(0.5f);

  RectTransform* view = RectTransform::Create("View", root);
  view->StretchToParent();
  view->gameObject()->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 1});
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);

  RectTransform* content = RectTransform::Create("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  scroll->SetContent(content);
  auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(8);
  list->SetChildForceExpandHeight(false);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);

  for (int i = 0; i < 60; ++i) {
    RectTransform* row = RectTransform::Create("Row" + std::to_string(i), content);
    row->gameObject()->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    row->gameObject()->AddComponent<Button>();
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(60);
    RectTransform* text = RectTransform::Create("Text", row);
    text->StretchToParent();
    auto* label = text->gameObject()->AddComponent<Label>("Contrato <b>" + std::to_string(i) +
                                                          "</b>: $ 100,00");
    label->SetFontSize(24);
    label->SetColor(Color::Black());
  }
}

void BM_LayoutAndDrawScrollList(benchmark::State& state) {
  BuildScreen();
  RenderServer server;
  server.OpenHeadless(1080, 1920);
  // The screen size the canvas scales to.
  Screen::SetSimulatedSize(1080, 1920);
  for (int i = 0; i < 5; ++i) {  // warm up: glyph runs rendered, lists grown
    LayoutRebuilder::UpdateAllCanvases();
    UITree::Draw(server);
    server.Render();
  }
  const long long before = g_allocations.load();
  for (auto _ : state) {
    LayoutRebuilder::UpdateAllCanvases();
    UITree::Draw(server);
    server.Render();
  }
  ReportAllocations(state, before);
  World::Reset();
  Screen::SetSimulatedSize(0, 0);
}
BENCHMARK(BM_LayoutAndDrawScrollList)->Unit(benchmark::kMillisecond);

void BM_LayoutScrollList(benchmark::State& state) {
  BuildScreen();
  Screen::SetSimulatedSize(1080, 1920);
  LayoutRebuilder::UpdateAllCanvases();
  const long long before = g_allocations.load();
  for (auto _ : state) LayoutRebuilder::UpdateAllCanvases();
  ReportAllocations(state, before);
  World::Reset();
  Screen::SetSimulatedSize(0, 0);
}
BENCHMARK(BM_LayoutScrollList)->Unit(benchmark::kMicrosecond);

void BM_RaycastScrollList(benchmark::State& state) {
  BuildScreen();
  Screen::SetSimulatedSize(1080, 1920);
  LayoutRebuilder::UpdateAllCanvases();
  float y = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    y = y > 1900 ? 0 : y + 37;
    benchmark::DoNotOptimize(EventSystem::Raycast({540, y}));
  }
  ReportAllocations(state, before);
  World::Reset();
  Screen::SetSimulatedSize(0, 0);
}
BENCHMARK(BM_RaycastScrollList)->Unit(benchmark::kMicrosecond);

}  // namespace
