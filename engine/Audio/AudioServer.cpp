#include "engine/Audio/AudioServer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioPlayer.h"
#include "engine/Audio/SdlMixerBackend.h"
#include "engine/Audio/SdlMixerDevice.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Debug.h"

namespace Engine {

namespace {
// Never destroyed by static destruction: players in other static objects may
// outlive any order we could pick. Shutdown() ends it explicitly.
AudioServer* s_instance = nullptr;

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
  if (!s_instance) s_instance = new AudioServer(Mode::Auto, nullptr);
  return *s_instance;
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
