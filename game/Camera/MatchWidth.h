#pragma once
// Keeps `sceneWidth` world units visible from side to side whatever the
// screen's shape: the maze always fills the screen's width.

#include "engine/Core/Component.h"
#include "engine/Render/Camera.h"

class MatchWidth : public Engine::Component {
  JUROS_COMPONENT(MatchWidth)
 public:
  // Half the visible height for a screen of width x height pixels.
  static float OrthographicSizeFor(float sceneWidth, float width, float height) {
    float size = sceneWidth / width;
    size = size * 0.5f;
    return size * height;
  }

  float sceneWidth = 10;

  void Start() override { _camera = GetComponent<Engine::Camera>(); }
  void Update() override {
    if (!_camera) _camera = GetComponent<Engine::Camera>();
    if (!_camera || _camera->PixelWidth() <= 0) return;
    _camera->SetOrthographicSize(OrthographicSizeFor(sceneWidth,
                                                     static_cast<float>(_camera->PixelWidth()),
                                                     static_cast<float>(_camera->PixelHeight())));
  }
  void RemapReferences(const Engine::CloneMap& map) override { _camera = map.Remap(_camera); }

 private:
  Engine::Camera* _camera = nullptr;
};
