#include "engine/Audio/AudioServer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioPlayer.h"
#include "engine/Audio/SdlMixerBackend.h"
#include "engine/Audio/SdlMixerDevice.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/RegularFile.h"

namespace Engine {

namespace {
// Never destroyed by static destruction: players in other static objects may
// outlive any order we could pick. Shutdown() ends it explicitly.
AudioServer* s_instance = nullptr;
AudioServer::Mode s_startMode = AudioServer::Mode::Auto;

// SDL_AUDIODRIVER=dummy (tests, CI) asks for no sound device.
bool DummyDriverAsked() {
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

constexpr std::size_t kMaxClipBytes = std::size_t{256} << 20;

std::uint32_t Little32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
std::uint32_t Little16(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

}  // namespace

std::optional<std::size_t> WavFramesFromHeader(const std::string& start, std::size_t fileSize) {
  // RIFF, its size covering the whole file, WAVE, then chunks up to "data".
  if (start.size() < 12 || start.compare(0, 4, "RIFF") != 0 || start.compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  if (static_cast<std::uint64_t>(Little32(start, 4)) + 8 != fileSize) return std::nullopt;
  std::size_t at = 12;
  std::uint32_t channels = 0;
  while (at + 8 <= start.size()) {
    const std::uint32_t size = Little32(start, at + 4);
    const std::size_t body = at + 8;
    if (start.compare(at, 4, "fmt ") == 0) {
      if (channels != 0 || (size != 16 && size != 18) || body + size > start.size())
        return std::nullopt;
      if (size == 18 && Little16(start, body + 16) != 0) return std::nullopt;
      // Plain PCM, 16 bits, one or two channels at the clips' rate: the decoded
      // clip has exactly the file's frames.
      const std::uint32_t format = Little16(start, body);
      channels = Little16(start, body + 2);
      const std::uint32_t rate = Little32(start, body + 4);
      const std::uint32_t byteRate = Little32(start, body + 8);
      const std::uint32_t block = Little16(start, body + 12);
      const std::uint32_t bits = Little16(start, body + 14);
      if (format != 1 || (channels != 1 && channels != 2) ||
          rate != static_cast<std::uint32_t>(AudioClip::kSampleRate) || bits != 16 ||
          block != channels * 2 || byteRate != rate * block)
        return std::nullopt;
    } else if (start.compare(at, 4, "data") == 0) {
      if (channels == 0 || size == 0 || size % (channels * 2) != 0 ||
          static_cast<std::uint64_t>(body) + size > fileSize)
        return std::nullopt;
      return size / (channels * 2);
    } else if (start.compare(at, 4, "LIST") != 0) {
      return std::nullopt;  // chunks the game's clips do not have
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

namespace {

// A WAV file decoded the way the mixer decodes it (SDL's WAV reader, then SDL's
// converter to the clips' format); null when the file is not a WAV file.
std::shared_ptr<AudioClip> DecodeWav(const std::string& path, std::string name) {
  std::string bytes;
  try {
    bytes = ReadRegularFile(path, kMaxClipBytes);
  } catch (const FileReadError& e) {
    throw std::runtime_error("audio clip \"" + path + "\" could not be loaded: " + e.what());
  }
  if (bytes.size() < 12 || (bytes.compare(0, 4, "RIFF") != 0 && bytes.compare(0, 4, "WAVE") != 0))
    return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length))
    throw std::runtime_error("audio clip \"" + path + "\" could not be loaded: " + SDL_GetError());
  std::vector<std::int16_t> samples;
  if (spec.format == AUDIO_S16SYS && spec.channels == AudioClip::kChannels &&
      spec.freq == AudioClip::kSampleRate) {
    samples.resize(length / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer, samples.size() * sizeof(std::int16_t));
    SDL_FreeWAV(buffer);
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          AudioClip::kChannels, AudioClip::kSampleRate) < 0) {
      SDL_FreeWAV(buffer);
      throw std::runtime_error("audio clip \"" + path +
                               "\" could not be converted: " + SDL_GetError());
    }
    // Converted in place in the clip's own buffer, made large enough for it.
    const Uint32 frameBytes = ((spec.format & 0xFF) / 8) * spec.channels;
    cvt.len = static_cast<int>(length & ~(frameBytes - 1));
    const std::size_t room = static_cast<std::size_t>(cvt.len) * cvt.len_mult;
    samples.resize((room + 1) / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer, static_cast<std::size_t>(cvt.len));
    SDL_FreeWAV(buffer);
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    if (SDL_ConvertAudio(&cvt) < 0)
      throw std::runtime_error("audio clip \"" + path +
                               "\" could not be converted: " + SDL_GetError());
    samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    samples.shrink_to_fit();
  }
  samples.resize(samples.size() - samples.size() % 2);
  return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::string ClipNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}
}  // namespace

AudioServer::AudioServer(Mode mode, std::unique_ptr<AudioBackend> backend) {
  if (backend) {
    m_backend = std::move(backend);
    return;  // the decoder opens with the first clip
  }
  if (mode == Mode::Silent || (mode == Mode::Auto && DummyDriverAsked())) {
    m_backend = std::make_unique<SilentAudioBackend>();
    return;  // no device; WAV clips decode without one
  }
  try {
    m_device = std::make_unique<SdlMixerDevice>(mode != Mode::Silent);
  } catch (const std::exception& e) {
    m_deviceError = e.what();
    Debug::LogWarning(std::string("Audio is silent and clips cannot be loaded: ") + e.what());
  }
  const bool useChannels =
      m_device && (mode == Mode::Device || (mode == Mode::Auto && m_device->IsAudible()));
  if (useChannels)
    m_backend = std::make_unique<SdlMixerBackend>(m_device->IsAudible());
  else
    m_backend = std::make_unique<SilentAudioBackend>();
}

AudioServer::~AudioServer() {
  for (AudioPlayer* p : m_playing) p->Detach();
  m_playing.clear();
  m_backend->StopAll();
  m_backend.reset();
  m_device.reset();
}

AudioServer& AudioServer::Instance() {
  if (!s_instance) s_instance = new AudioServer(s_startMode, nullptr);
  return *s_instance;
}

void AudioServer::SetStartMode(Mode mode) {
  s_startMode = mode;
}

AudioServer::Mode AudioServer::StartMode() {
  return s_startMode;
}

AudioServer& AudioServer::Reset(Mode mode) {
  Shutdown();
  s_instance = new AudioServer(mode, nullptr);
  return *s_instance;
}

AudioServer& AudioServer::Reset(std::unique_ptr<AudioBackend> backend) {
  if (!backend) throw std::invalid_argument("audio server needs a back end");
  Shutdown();
  s_instance = new AudioServer(Mode::Silent, std::move(backend));
  return *s_instance;
}

void AudioServer::Shutdown() {
  delete s_instance;
  s_instance = nullptr;
}

bool AudioServer::IsRunning() {
  return s_instance != nullptr;
}

void AudioServer::OpenDecoder() {
  if (m_device || !m_deviceError.empty()) return;
  try {
    m_device = std::make_unique<SdlMixerDevice>(false);
  } catch (const std::exception& e) {
    m_deviceError = e.what();
  }
}

std::shared_ptr<AudioClip> AudioServer::LoadClip(const std::string& path) {
  if (!m_device && m_backend->IsSilent()) {
    // Nothing is heard: a clip whose length its header gives exactly keeps
    // only that length until its samples are asked for.
    std::size_t fileSize = 0;
    std::string start;
    try {
      start = ReadRegularFileStart(path, kMaxClipBytes, 4096, fileSize);
    } catch (const FileReadError& e) {
      throw std::runtime_error("audio clip \"" + path + "\" could not be loaded: " + e.what());
    }
    if (std::optional<std::size_t> frames = WavFramesFromHeader(start, fileSize)) {
      std::string name = ClipNameOf(path);
      return std::make_shared<AudioClip>(name, *frames, [path, name] {
        std::shared_ptr<AudioClip> decoded = DecodeWav(path, name);
        if (!decoded) throw std::runtime_error("\"" + path + "\" is no longer a WAV file");
        return decoded->Resampled(1)->samples;
      });
    }
  }
  if (!m_device) {
    if (auto clip = DecodeWav(path, ClipNameOf(path))) return clip;
  }
  OpenDecoder();
  if (!m_device)
    throw std::runtime_error("audio clip \"" + path + "\" cannot be decoded: " + m_deviceError);
  return m_device->Load(path, ClipNameOf(path));
}

void AudioServer::Track(AudioPlayer* player) {
  if (std::find(m_playing.begin(), m_playing.end(), player) == m_playing.end())
    m_playing.push_back(player);
}

void AudioServer::Untrack(AudioPlayer* player) {
  m_playing.erase(std::remove(m_playing.begin(), m_playing.end(), player), m_playing.end());
}

void AudioServer::Update(float unscaledDeltaTime) {
  m_backend->Update(unscaledDeltaTime);
  std::size_t kept = 0;
  for (AudioPlayer* p : m_playing) {
    if (!m_backend->IsPlaying(p->m_voice)) {
      p->Detach();
      continue;
    }
    p->ApplyGain();  // a group's volume may have changed
    m_playing[kept++] = p;
  }
  m_playing.resize(kept);
}

}  // namespace Engine
