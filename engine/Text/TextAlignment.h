#pragma once
// Where lines sit inside a text rectangle: horizontally per line, vertically for
// the whole block.

namespace Engine {

enum class TextAlignment { Left, Center, Right };

enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace Engine
