#include "engine/Platform/PlatformServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Log/Debug.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <exception>
#include <utility>
#include <vector>

// In a browser the screen stays awake through the Screen Wake Lock, where the
// browser has it. The browser drops the lock whenever the page is hidden, so
// it is asked for again each time the page shows while it is wanted.
// Module.jurosWake shows the state to the page and its tests.
// clang-format off
EM_JS(void, juros_keep_awake, (int on), {
  var w = Module.jurosWake || (Module.jurosWake = { want: false, lock: null, error: null });
  w.want = !!on;
  var acquire = function() {
    if (!w.want || w.lock || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock.request('screen').then(function(lock) {
      w.lock = lock;
      w.error = null;
      lock.addEventListener('release', function() { w.lock = null; });
      if (!w.want) lock.release();
    }).catch(function(e) { w.error = String(e); });
  };
  if (!w.listening) {
    w.listening = true;
    document.addEventListener('visibilitychange', acquire);
  }
  if (w.want) acquire();
  else if (w.lock) w.lock.release();
});
// Sharing in a browser: the share sheet of the Web Share API where the browser
// has one (phones), else the clipboard API, else the old copy command. The
// page hears the outcome (0 shared, 1 cancelled, 2 copied, 3 failed) through
// juros_share_done; Module.jurosShares keeps what was offered, for tests.
EM_JS(void, juros_share, (const char* title, const char* text, int token), {
  var t = UTF8ToString(title), s = UTF8ToString(text);
  var offers = Module.jurosShares || (Module.jurosShares = []);
  var offer = { title: t, text: s, outcome: null, how: null };
  offers.push(offer);
  var done = function(outcome, how) {
    offer.outcome = ['shared', 'cancelled', 'copied', 'failed'][outcome];
    offer.how = how;
    ccall('juros_share_done', null, ['number', 'number'], [token, outcome]);
  };
  var oldCopy = function() {
    var area = document.createElement('textarea');
    area.value = s;
    area.readOnly = true;
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
    area.remove();
    done(copied ? 2 : 3, 'execCommand');
  };
  var copy = function() {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(s).then(function() { done(2, 'clipboard'); }, oldCopy);
    } else {
      oldCopy();
    }
  };
  var data = { title: t, text: s };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    navigator.share(data).then(function() { done(0, 'share'); }, function(e) {
      if (e && e.name === 'AbortError') done(1, 'share');
      else copy();  // refused (no recent tap, a policy): the clipboard instead
    });
  } else {
    copy();
  }
});
// clang-format on

namespace {
// The shares waiting for the browser's answer, by token.
std::vector<std::pair<int, std::function<void(Engine::ShareOutcome)>>> s_shares;
int s_nextShare = 1;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void juros_share_done(int token, int outcome) {
  for (auto it = s_shares.begin(); it != s_shares.end(); ++it) {
    if (it->first != token) continue;
    auto done = std::move(it->second);
    s_shares.erase(it);
    try {
      done(static_cast<Engine::ShareOutcome>(outcome));
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
    return;
  }
}
#endif

namespace Engine {

bool IsOpenableURL(const std::string& url) {
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
         lower.rfind("mailto:", 0) == 0;
}

bool DesktopPlatform::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Debug::LogWarning("Refused to open a link that is not http, https or mailto");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogWarning(std::string("Cannot open the link: ") + SDL_GetError());
    return false;
  }
  return true;
}

void PlatformServices::Share(const std::string&, const std::string& text,
                             std::function<void(ShareOutcome)> done) {
  done(SetClipboardText(text) ? ShareOutcome::Copied : ShareOutcome::Failed);
}

void DesktopPlatform::Share(const std::string& title, const std::string& text,
                            std::function<void(ShareOutcome)> done) {
#ifdef __EMSCRIPTEN__
  const int token = s_nextShare++;
  s_shares.emplace_back(token, std::move(done));
  juros_share(title.c_str(), text.c_str(), token);
#else
  PlatformServices::Share(title, text, std::move(done));
#endif
}

bool DesktopPlatform::SetClipboardText(const std::string& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_SetClipboardText(text.c_str()) != 0) {
    Debug::LogWarning("No clipboard on this display; the text was not copied");
    return false;
  }
  return true;
}

std::string DesktopPlatform::ClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool DesktopPlatform::SetBrightness(float brightness) {
  if (!std::isfinite(brightness)) return false;
  m_brightness = std::clamp(brightness, 0.0f, 1.0f);
  // The game's own picture is darkened, never the display's gamma (which would
  // darken every window of a school computer). Never fully black: a pupil must
  // still see the screen to turn it up again.
  RenderSystem* render = RenderSystem::Current();
  if (!render) return false;
  render->Server().SetDimming(kMaxDimming * (1.0f - m_brightness));
  return true;
}

void DesktopPlatform::SetKeepAwake(bool keepAwake) {
  m_keepAwake = keepAwake;
#ifdef __EMSCRIPTEN__
  juros_keep_awake(keepAwake ? 1 : 0);
#endif
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (keepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool RecordingPlatform::SetBrightness(float value) {
  if (!std::isfinite(value)) return false;
  brightness = std::clamp(value, 0.0f, 1.0f);
  return true;
}

namespace {
std::unique_ptr<PlatformServices>& Slot() {
  static std::unique_ptr<PlatformServices> s_services = std::make_unique<DesktopPlatform>();
  return s_services;
}
}  // namespace

PlatformServices& Platform::Current() {
  return *Slot();
}
void Platform::Set(std::unique_ptr<PlatformServices> services) {
  Slot() = services ? std::move(services) : std::make_unique<DesktopPlatform>();
}

}  // namespace Engine
