#pragma once
// Shared by the fuzz harnesses: one quiet set-up per process. Every harness
// feeds the bytes libFuzzer makes to one of the game's readers the way the game
// does, and accepts exactly the failures that reader documents (its own error
// type); anything else — a crash, a sanitizer report, another exception, a
// hang — is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log/Debug.h"

namespace Fuzz {

inline void Quiet() {
  static const bool s_done = [] {
    Engine::Debug::SetEcho(Engine::Debug::Echo::None);
    return true;
  }();
  (void)s_done;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace Fuzz
