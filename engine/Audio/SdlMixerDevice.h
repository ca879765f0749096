#pragma once
// Opens and closes the mixer library on the sound device, in the clips' one
// sample format. The mixer is also the clips' decoder (WAV, OGG), and it decodes
// only while open, so without a usable device it is opened on SDL's "dummy"
// driver: nothing is heard, but clips still load and know their length.

#include <memory>
#include <string>

namespace Engine {

class AudioClip;

class SdlMixerDevice {
 public:
  // `allowDevice` false goes straight to the dummy driver. Throws
  // std::runtime_error when not even that opens.
  explicit SdlMixerDevice(bool allowDevice);
  ~SdlMixerDevice();
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  // True when a real device plays what is mixed (not the dummy or disk driver).
  bool IsAudible() const { return m_audible; }
  const std::string& DriverName() const { return m_driver; }

  // Decodes a WAV or OGG file. Throws std::runtime_error naming the file when it
  // cannot be read or decoded.
  std::shared_ptr<AudioClip> Load(const std::string& path, std::string name) const;

 private:
  bool TryOpen();
  bool m_audible = false;
  std::string m_driver;
};

}  // namespace Engine
