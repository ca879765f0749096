#pragma once
// Services of the device the game runs on, each a small interface with the
// desktop implementation and a test double. The game asks `Platform::Current()`.
//
//   URL opener   links and "mailto:" addresses: SDL_OpenURL, never a shell
//   share        the device's share sheet (the Web Share API in a browser that
//                has it), else the clipboard: the text is copied
//   brightness   the game picture's brightness (a phone's screen setting), with a floor
//   sleep        whether the display may dim while the game runs

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// How an offer to share a text ended.
enum class ShareOutcome {
  Shared,     // the device's share sheet took it
  Cancelled,  // the pupil closed the share sheet
  Copied,     // no share sheet: the text is on the clipboard
  Failed,     // neither: nothing was shared or copied
};

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // Offers `text` (under `title`) through the device's share sheet where it
  // has one, else copies it to the clipboard; `done` hears how it ended, at
  // once or, when the device answers later, on a later frame. This one copies.
  virtual void Share(const std::string& title, const std::string& text,
                     std::function<void(ShareOutcome)> done);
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
  // In a browser: the Web Share API where the browser has it, else the
  // page's clipboard (which SDL does not reach there).
  void Share(const std::string& title, const std::string& text,
             std::function<void(ShareOutcome)> done) override;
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
  // With `shareOutcome` set, a share sheet that ends that way; else none
  // (the text is copied).
  void Share(const std::string& title, const std::string& text,
             std::function<void(ShareOutcome)> done) override {
    shared.push_back(text);
    if (!shareOutcome) return PlatformServices::Share(title, text, std::move(done));
    done(*shareOutcome);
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
  std::vector<std::string> shared;
  std::optional<ShareOutcome> shareOutcome;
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
