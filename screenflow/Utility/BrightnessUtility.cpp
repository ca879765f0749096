#include "screenflow/Utility/BrightnessUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"

namespace Core::Utility {

float BrightnessUtility::GetScreenBrightness() {
  return std::clamp(Engine::Platform::Current().Brightness(), 0.0f, 1.0f);
}

void BrightnessUtility::SetScreenBrightness(float value) {
  if (!std::isfinite(value)) {
    Engine::Debug::LogWarning("Brightness must be a number; it was left as it is");
    return;
  }
  if (!Engine::Platform::Current().SetBrightness(std::clamp(value, 0.0f, 1.0f)))
    Engine::Debug::LogWarning("The brightness cannot be changed here");
}

}  // namespace Core::Utility
