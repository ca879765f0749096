#pragma once
// Runs the layout pass on demand. The UI system lays every canvas out before
// input and before drawing when something the layout reads has changed
// (LayoutInputs); code that needs the sizes at once (a console scrolling to its
// newest line after adding text) rebuilds a subtree itself.

namespace Engine {

class RectTransform;

class LayoutRebuilder {
 public:
  // Fitters and layout groups of `rect` and everything below it, now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Places every root canvas over the screen and, when one of the layout's
  // inputs changed since the last pass, lays them out.
  static void UpdateAllCanvases();
  // Only places the root canvases over the screen (cheap), so that code run
  // during the frame sees every canvas where it will be drawn.
  static void FitCanvasesToScreen();
};

}  // namespace Engine
