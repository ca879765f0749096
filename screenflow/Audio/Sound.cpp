#include "screenflow/Audio/Sound.h"

#include <random>

namespace Core::Audio {

namespace {
float Spread(float width) {
  static std::minstd_rand s_random{std::random_device{}()};
  if (!(width > 0)) return 0;
  return std::uniform_real_distribution<float>(0, width)(s_random) - width / 2;
}
}  // namespace

void Sound::Configure() {
  Engine::AudioSource* s = source.Get();
  if (!s) return;
  s->SetClip(audioFile);
  s->SetPitch(pitch);
  s->SetVolume(volume);
  s->SetLoop(loop);
}

void Sound::Play() {
  Engine::AudioSource* s = source.Get();
  if (!s) return;
  if (!IsBGM) {
    s->SetVolume(volume + Spread(RandomVolume));
    s->SetPitch(pitch + Spread(RandomPitch));
  }
  s->Play();
}

}  // namespace Core::Audio
