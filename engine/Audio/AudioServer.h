#pragma once
// The audio server: owns the mixer device and the back end that makes sound,
// loads clips, and keeps the players that are playing in step with their
// settings. One per process, because the sound device is; it starts on first
// use. The frame loop calls Update once a frame with the unscaled frame time.
//
// Without a sound device (CI, SDL_AUDIODRIVER=dummy, or a device that does not
// open) the server uses the silent back end: nothing is heard, but clips load,
// know their length, and play for exactly as long as they would be heard, so
// game logic that waits for a sound behaves the same. A silent server opens no
// device at all, not even SDL's dummy one: it decodes WAV clips itself into the
// very samples the mixer would make (other formats open the mixer on the dummy
// driver to decode them). A silent server keeps a WAV clip whose header gives
// its length exactly as that length alone, and decodes it only if its samples
// are asked for.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace Engine {

class AudioClip;
class AudioPlayer;
class SdlMixerDevice;

// The frames a WAV file decodes into, read from its first bytes (`start`) and
// its size, when that is exact: plain 16-bit PCM, one or two channels, at
// AudioClip::kSampleRate, its chunks whole. Otherwise nothing.
std::optional<std::size_t> WavFramesFromHeader(const std::string& start, std::size_t fileSize);

class AudioServer {
 public:
  enum class Mode {
    Auto,    // the device when there is one that is heard, else silent
    Device,  // the mixer's channels even on the dummy driver (tools and tests)
    Silent,  // never the device
  };

  // The running server; starts one in the start mode when none runs.
  static AudioServer& Instance();
  // The mode Instance() starts a server in: Auto unless set. Headless runs and
  // tools set Silent; the windowed game sets Auto once its window is open.
  static void SetStartMode(Mode mode);
  static Mode StartMode();
  // Stops the running server, if any, and starts a new one.
  static AudioServer& Reset(Mode mode);
  // The same with a back end of the caller's (a test double); clips still
  // decode through the mixer.
  static AudioServer& Reset(std::unique_ptr<AudioBackend> backend);
  // Stops every sound and closes the device; players keep their settings.
  static void Shutdown();
  static bool IsRunning();

  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  AudioBackend& Backend() { return *m_backend; }
  bool IsSilent() const { return m_backend->IsSilent(); }

  // Loads a WAV or OGG file into a clip named after the file (without folder
  // and extension). Throws std::runtime_error naming the file on failure.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  // Once a frame: advances the back end, lets finished players go and applies
  // changed group volumes. Allocates nothing.
  void Update(float unscaledDeltaTime);

  std::size_t PlayingCount() const { return m_playing.size(); }

 private:
  friend class AudioPlayer;
  AudioServer(Mode mode, std::unique_ptr<AudioBackend> backend);
  void Track(AudioPlayer* player);
  void Untrack(AudioPlayer* player);
  void OpenDecoder();

  std::unique_ptr<SdlMixerDevice> m_device;
  std::string m_deviceError;
  std::unique_ptr<AudioBackend> m_backend;
  std::vector<AudioPlayer*> m_playing;
};

}  // namespace Engine
