#pragma once

namespace Engine {

// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards, then forwards, and so on
  Incremental,  // carry on from where the last cycle ended (start += end - start)
};

}  // namespace Engine
