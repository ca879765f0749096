#pragma once
// Services of the device the game runs on, each a small interface with the
// desktop implementation and a test double. The game asks `Platform::Current()`.
//
//   URL opener   links and "mailto:" addresses: SDL_OpenURL, never a shell
//   clipboard    the share sheet's stand-in on a desktop: the text is copied
//   brightness   the game picture's brightness (a phone's screen setting), with a floor
//   sleep        whether the display may dim while the game runs

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Opens a web or mail link with the system's handler; false when refused.
  // Only http, https and mailto links are passed on.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual bool SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  // 0..1; false when the device cannot change it.
  virtual bool SetBrightness(float brightness) = 0;
  virtual float Brightness() = 0;
  virtual void SetKeepAwake(bool keepAwake) = 0;
  virtual bool KeepAwake() const = 0;
};

// Whether `url` is a link the game may hand to the system (http, https, mailto),
// with no control characters.
bool IsOpenableURL(const std::string& url);

// SDL on a desktop.
class DesktopPlatform final : public PlatformServices {
 public:
  // At brightness 0 the picture is darkened this much (0..1), no more.
  static constexpr float kMaxDimming = 0.75f;

  bool OpenURL(const std::string& url) override;
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  bool SetBrightness(float brightness) override;
  float Brightness() override { return m_brightness; }
  void SetKeepAwake(bool keepAwake) override;
  bool KeepAwake() const override { return m_keepAwake; }

 private:
  float m_brightness = 1.0f;
  bool m_keepAwake = false;
};

// Records what the game asked, for tests.
class RecordingPlatform final : public PlatformServices {
 public:
  bool OpenURL(const std::string& url) override {
    if (!IsOpenableURL(url)) return false;
    openedUrls.push_back(url);
    return true;
  }
  bool SetClipboardText(const std::string& text) override {
    clipboard = text;
    return true;
  }
  std::string ClipboardText() override { return clipboard; }
  bool SetBrightness(float brightness) override;
  float Brightness() override { return brightness; }
  void SetKeepAwake(bool keepAwake) override { awake = keepAwake; }
  bool KeepAwake() const override { return awake; }

  std::vector<std::string> openedUrls;
  std::string clipboard;
  float brightness = 1.0f;
  bool awake = false;
};

class Platform {
 public:
  // The services in use: the desktop ones unless a test set others.
  static PlatformServices& Current();
  static void Set(std::unique_ptr<PlatformServices> services);
};

}  // namespace Engine
