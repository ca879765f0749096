#include "engine/Render/StaticLayer.h"

namespace Engine {

std::uint64_t StaticLayer::NewVersion() {
  static std::uint64_t s_last = 0;
  return ++s_last;
}

}  // namespace Engine
