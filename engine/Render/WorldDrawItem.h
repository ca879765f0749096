#pragma once
// One thing to draw in the world this frame, seen through the camera: a sprite,
// a plain coloured rectangle, a text block or a whole static layer of pictures
// (see StaticLayer.h). Items are drawn by sorting layer,
// then sorting order, then submission order. Pointers must stay valid until the
// frame is rendered.

#include <cstdint>

#include "engine/Math/Math.h"

namespace Engine {

class Sprite;
class StaticLayer;
class TextBlock;

struct WorldDrawItem {
  enum class Kind : std::uint8_t { Sprite, Rectangle, Text, Layer };

  Kind kind = Kind::Sprite;
  const Sprite* sprite = nullptr;      // Kind::Sprite (null draws nothing)
  TextBlock* text = nullptr;           // Kind::Text
  const StaticLayer* layer = nullptr;  // Kind::Layer
  std::uint64_t layerVersion = 0;      // Kind::Layer: the layer's version this frame
  Vector2 position;                    // world position of the pivot
  float rotation = 0;                  // degrees, counter-clockwise
  Vector2 scale{1, 1};                 // a negative scale mirrors like a flip
  Vector2 size{1, 1};                  // Kind::Rectangle: world units
  Vector2 pivot{0.5f, 0.5f};           // Rectangle and Text (sprites carry their own)
  float unitsPerPixel = 0.01f;         // Kind::Text: world units per text pixel
  float textWidth = 0;                 // Kind::Text: box width in text pixels (0: no wrap)
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::uint32_t sequence = 0;  // set by the server: submission order

  static WorldDrawItem ForSprite(const Sprite* sprite, Vector2 position, int sortingOrder = 0) {
    WorldDrawItem item;
    item.kind = Kind::Sprite;
    item.sprite = sprite;
    item.position = position;
    item.sortingOrder = sortingOrder;
    return item;
  }
  static WorldDrawItem ForLayer(const StaticLayer* layer, std::uint64_t version,
                                int sortingOrder = 0) {
    WorldDrawItem item;
    item.kind = Kind::Layer;
    item.layer = layer;
    item.layerVersion = version;
    item.sortingOrder = sortingOrder;
    return item;
  }
  static WorldDrawItem ForRectangle(Vector2 position, Vector2 size, Color color,
                                    int sortingOrder = 0) {
    WorldDrawItem item;
    item.kind = Kind::Rectangle;
    item.position = position;
    item.size = size;
    item.color = color;
    item.sortingOrder = sortingOrder;
    return item;
  }
};

}  // namespace Engine
