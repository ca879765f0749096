/*
 * Opens the mixer through TryOpen, first on the system's own driver if allowed, then on the dummy
 * driver. The constructor returns only with an open mixer, which Load needs for decoding, and the
 * destructor closes it and gives back the audio subsystem.
 */
#include "engine/Audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Log/Debug.h"

namespace Engine {

namespace {
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
}

bool SdlMixerDevice::TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts to the device, and every chunk the
  // mixer decodes comes out as 16-bit stereo at the clips' rate.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames,
                          nullptr, 0) != 0) {
    // Undoes the init above, so a failed attempt leaves nothing behind and the constructor can try
    // again on another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  m_driver = driver ? driver : "";
  m_audible = m_driver != "dummy" && m_driver != "disk";
  return true;
}

SdlMixerDevice::SdlMixerDevice(bool allowDevice) {
  Mix_Init(MIX_INIT_OGG);
  if (allowDevice && TryOpen()) return;
  if (allowDevice)
    Debug::LogWarning(std::string("No sound device, audio is silent: ") + SDL_GetError());
  // SDL picks its driver while the audio subsystem starts, so the hint must be set before TryOpen.
  // It is reset straight after, so it does not steer a later start.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool opened = TryOpen();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!opened)
    throw std::runtime_error(std::string("the audio mixer could not be opened: ") + SDL_GetError());
  m_audible = false;
}

SdlMixerDevice::~SdlMixerDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlMixerDevice::Load(const std::string& path, std::string name) const {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk)
    throw std::runtime_error("audio clip \"" + path + "\" could not be loaded: " + Mix_GetError());
  std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
  // Stereo samples come in pairs; a stray last one is dropped, so 7 samples become 6, or 3 frames.
  samples.resize(samples.size() - samples.size() % 2);
  std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace Engine
