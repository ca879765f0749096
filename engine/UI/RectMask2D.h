#pragma once
// Clips everything below it to its rectangle: what lies outside is neither
// drawn nor hit by the pointer. A scroll view's viewport carries one.

#include "engine/Core/Component.h"

namespace Engine {

class RectMask2D : public Component {
  JUROS_COMPONENT(RectMask2D)
};

}  // namespace Engine
