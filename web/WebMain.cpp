// The game in a web browser. The browser drives the frame loop (one frame per
// animation frame), the data folder lives in IndexedDB, and the page reads the
// game's state through juros_state() for its loading screen and its tests.
//
// The game starts as on the desktop: the start-up scene, then the terms on the
// first run or the main menu. The page's address may carry ?level=N to start
// level N at once instead (1 for the first, as the pupil counts) and ?seed=S
// (the contracts' places, for tests).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/PersistentStorage.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Debug.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderServer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/TextRenderer.h"
#include "engine/UI/Screen.h"
#include "engine/UI/UIQuery.h"
#include "engine/UI/UISystem.h"
#include "framework/Essentials/Persistence/SaveManager.h"
#include "game/Boot/GameBoot.h"
#include "game/Camera/MapFrame.h"
#include "game/Gameplay/Contract.h"
#include "game/Gameplay/Player/PlayerController.h"
#include "game/Managers/LevelManager.h"
#include "game/Scenes/GameAssets.h"

namespace {

constexpr int kTimedFrames = 120;  // frame times averaged over the last two seconds

Engine::RenderServer* s_server = nullptr;
double s_lastFrame = 0;
long s_frames = 0;
// The work of each frame and the time between frames, in milliseconds.
double s_workMs[kTimedFrames] = {};
double s_intervalMs[kTimedFrames] = {};
std::string s_state;  // the last juros_state() answer, kept so its text stays valid
std::string s_failure;
bool s_levelStarted = false;

// clang-format off
EM_JS(int, juros_page_number, (const char* name, int fallback), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  var n = value === null ? NaN : parseInt(value, 10);
  return isFinite(n) ? n : fallback;
});
// A finger, not a mouse, points on this screen (read each frame: a phone's
// emulation may change it while the page runs).
EM_JS(int, juros_touch_screen, (), {
  var q = Module.jurosCoarse || (Module.jurosCoarse = matchMedia('(pointer: coarse)'));
  return q.matches ? 1 : 0;
});
EM_JS(void, juros_page_event, (const char* name, const char* detail), {
  if (Module.onJurosEvent) Module.onJurosEvent(UTF8ToString(name), UTF8ToString(detail));
});
// clang-format on

void Fail(const std::string& why) {
  s_failure = why;
  Engine::Debug::LogError("Web: " + why);
  juros_page_event("failed", why.c_str());
}

// The level the page asked for starts once the level list and maps are in: at
// once from the packed content, after some frames from the file-hosting
// service (the browser runs the downloads between frames).
void StartLevelWhenLoaded() {
  if (s_levelStarted || !s_failure.empty() || !Boot::ContentFinished()) return;
  s_levelStarted = true;
  if (Boot::LevelCount() == 0) return Fail("no level list could be loaded");
  const int level = juros_page_number("level", 0);
  if (level == 0) return;  // no level asked for: the start-up scene goes on
  if (level < 1 || level > Boot::LevelCount())
    return Fail("there is no level " + std::to_string(level) + " (the game has " +
                std::to_string(Boot::LevelCount()) + ")");
  Boot::StartLevel(level - 1);
}

void Frame() {
  const double now = emscripten_get_now();
  const float dt = static_cast<float>((now - s_lastFrame) / 1000.0);
  const int slot = static_cast<int>(s_frames % kTimedFrames);
  s_intervalMs[slot] = now - s_lastFrame;
  s_lastFrame = now;
  try {
    Engine::Screen::SetTouchScreen(juros_touch_screen() != 0);
    StartLevelWhenLoaded();
    Engine::World::RunFrame(dt);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  s_workMs[slot] = emscripten_get_now() - now;
  if (++s_frames == 1) juros_page_event("first-frame", "");
}

void Start() {
  try {
    s_server = new Engine::RenderServer();  // lives as long as the page
    auto* render = new Engine::RenderSystem(*s_server);
    render->Install();
    Engine::InputSystem::Install().OpenDevices();
    Engine::UISystem::Install();
    // The page's canvas fills the window; SDL follows its size.
    s_server->OpenWindow("Juros", 1280, 720, true);

    Boot::BootOptions options;
    const int seed = juros_page_number("seed", -1);
    if (seed >= 0) options.seed = static_cast<std::uint64_t>(seed);
    Boot::Initialize(options);
    if (juros_page_number("level", 0) == 0) Boot::StartFlow();
    // Starts the downloader without waiting: a browser cannot wait inside a
    // frame, so the frame loop looks for the end.
    Boot::ContentWait noWait;
    noWait.maxSeconds = 0;
    Boot::LoadContent(noWait);
    StartLevelWhenLoaded();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    return Fail(e.what());
  }
  s_lastFrame = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, false);
}

double Average(const double* values) {
  const long n = s_frames < kTimedFrames ? s_frames : kTimedFrames;
  if (n == 0) return 0;
  double sum = 0;
  for (long i = 0; i < n; ++i) sum += values[i];
  return sum / static_cast<double>(n);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

// A world point in output pixels from the top-left corner.
std::string OnScreen(const Engine::Camera& camera, Engine::Vector3 world) {
  const Engine::Vector3 p = camera.WorldToScreenPoint(world);
  return "[" + Number(p.x) + "," + Number(camera.PixelHeight() - p.y) + "]";
}

// The texts drawn in the maze (the contracts' labels) that show on the
// screen: each with its place (output pixels from the top-left corner) and
// its em size in output pixels as drawn.
std::string WorldTexts(const Engine::Camera& camera) {
  const double pixelsPerUnit = camera.PixelHeight() / (2.0 * camera.OrthographicSize());
  std::string json = "[";
  bool first = true;
  for (Engine::TextRenderer* text : Engine::World::FindObjectsOfType<Engine::TextRenderer>()) {
    if (!text->IsActiveAndEnabled() || text->Text().empty() || text->GetColor().a <= 0.01f)
      continue;
    const Engine::Vector3 world = text->transform()->Position();
    const Engine::Vector3 p = camera.WorldToScreenPoint(world);
    if (p.x < 0 || p.y < 0 || p.x > camera.PixelWidth() || p.y > camera.PixelHeight()) continue;
    const double em = text->FontSize() * text->UnitsPerPixel() * pixelsPerUnit *
                      std::fabs(text->transform()->LossyScale().y);
    json += std::string(first ? "" : ",") + "{\"text\":\"" +
            Escaped(Engine::UIQuery::Plain(text->Text())) + "\",\"at\":" + OnScreen(camera, world) +
            ",\"em\":" + Number(em) + "}";
    first = false;
  }
  return json + "]";
}

}  // namespace

// The game's state as JSON, for the page and its tests: frames run, the active
// scene, the level, the money, the ball's and the contracts' places (world
// units, and output pixels on the screen), how many output pixels a world unit
// (a maze tile) takes and the camera's turn, the texts with their places and
// sizes (on the screen's layers and in the maze), whether the data folder is
// still being written, and frame times.
extern "C" EMSCRIPTEN_KEEPALIVE const char* juros_state() {
  std::string json = "{\"frames\":" + std::to_string(s_frames);
  if (!s_failure.empty()) json += ",\"failure\":\"" + Escaped(s_failure) + "\"";
  if (Engine::Scene* scene = Engine::SceneManager::GetActiveScene())
    json += ",\"scene\":\"" + Escaped(scene->Name()) + "\"";
  json += ",\"screen\":[" + std::to_string(Engine::Screen::Width()) + "," +
          std::to_string(Engine::Screen::Height()) + "]";
  if (s_frames > 0) {
    const auto& assets = Scenes::GameAssets::Get();
    json += ",\"level\":" + std::to_string(Managers::LevelManager::levelIndex + 1);
    json += ",\"money\":" + Number(assets.moneyCollected->Value());
    json += ",\"goal\":" + Number(assets.moneyGoal->Value());
    json += ",\"day\":" + std::to_string(assets.levelTimeCountdown->Value());
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera && camera->OrthographicSize() <= 0) camera = nullptr;
    if (auto* player = Engine::World::FindObjectOfType<Gameplay::Player::PlayerController>()) {
      const Engine::Vector3 p = player->transform()->Position();
      json += ",\"ball\":[" + Number(p.x) + "," + Number(p.y) + "]";
      if (camera) json += ",\"ballOnScreen\":" + OnScreen(*camera, p);
    }
    if (camera) {
      json +=
          ",\"unitPixels\":" + Number(camera->PixelHeight() / (2.0 * camera->OrthographicSize()));
      json += ",\"turn\":" + Number(camera->transform()->EulerAngles().z);
    }
    std::string onScreen;
    json += ",\"contracts\":[";
    bool first = true;
    if (auto* manager = Engine::World::FindObjectOfType<Managers::LevelManager>())
      if (auto* controller = manager->LevelController())
        for (Gameplay::Contract* contract : controller->ContractObjects()) {
          if (!contract) continue;
          const Engine::Vector3 p = contract->transform()->Position();
          json += std::string(first ? "" : ",") + "[" + Number(p.x) + "," + Number(p.y) + "]";
          if (camera) onScreen += std::string(first ? "" : ",") + OnScreen(*camera, p);
          first = false;
        }
    json += "]";
    if (camera) json += ",\"contractsOnScreen\":[" + onScreen + "]";
    if (auto* manager = Engine::World::FindObjectOfType<Managers::LevelManager>();
        camera && manager && manager->LevelController()) {
      // The maze's cells on the screen: the box around its turned corners.
      const auto size = manager->LevelController()->GetMap().MapSize();
      const Engine::Vector2 c = MapFrame::MapCentre(size.x, size.y);
      const float hw = static_cast<float>(size.x) / 2, hh = static_cast<float>(size.y) / 2;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (Engine::Vector2 corner : {Engine::Vector2{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}}) {
        const Engine::Vector3 p = camera->WorldToScreenPoint({c.x + corner.x, c.y + corner.y, 0});
        const float y = static_cast<float>(camera->PixelHeight()) - p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      json += ",\"mazeOnScreen\":[" + Number(x0) + "," + Number(y0) + "," + Number(x1 - x0) + "," +
              Number(y1 - y0) + "]";
    }
    if (camera) json += ",\"worldTexts\":" + WorldTexts(*camera);
  }
  // What the pupil can read and press; rectangles in output pixels from the
  // top-left corner, as the page's pointer events count them (times the
  // device pixel ratio).
  if (s_frames > 0) {
    json += ",\"texts\":[";
    bool first = true;
    for (const std::string& text : Engine::UIQuery::VisibleTexts()) {
      json += std::string(first ? "" : ",") + "\"" + Escaped(Engine::UIQuery::Plain(text)) + "\"";
      first = false;
    }
    json += "],\"textBoxes\":[";
    first = true;
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    for (const Engine::UIQuery::TextBox& box : Engine::UIQuery::VisibleTextBoxes()) {
      const Engine::Rect& r = box.screen;
      json += std::string(first ? "" : ",") + "{\"text\":\"" + Escaped(box.text) +
              "\",\"name\":\"" + Escaped(box.name) + "\",\"rect\":[" + Number(r.x) + "," +
              Number(screenHeight - r.y - r.height) + "," + Number(r.width) + "," +
              Number(r.height) + "],\"em\":" + Number(box.em) + "}";
      first = false;
    }
    json += "],\"controls\":[";
    first = true;
    const float height = static_cast<float>(Engine::Screen::Height());
    for (const Engine::UIQuery::Control& c : Engine::UIQuery::VisibleControls()) {
      const Engine::Rect& r = c.screen;
      json += std::string(first ? "" : ",") + "{\"label\":\"" + Escaped(c.label) + "\",\"rect\":[" +
              Number(r.x) + "," + Number(height - r.y - r.height) + "," + Number(r.width) + "," +
              Number(r.height) + "],\"reachable\":" + (c.reachable ? "true" : "false") + "}";
      first = false;
    }
    json += "]";
  }
  // A save the writer still holds has not reached the data folder yet.
  const bool saving = Essentials::Persistence::SaveManager::HasInstance() &&
                      Essentials::Persistence::SaveManager::Instance().Writing();
  json += ",\"storageBusy\":" +
          std::string(saving || Engine::PersistentStorage::Busy() ? "true" : "false");
  json += ",\"frameWorkMs\":" + Number(Average(s_workMs));
  json += ",\"frameIntervalMs\":" + Number(Average(s_intervalMs));
  json += "}";
  s_state = std::move(json);
  return s_state.c_str();
}

int main() {
  // Warnings and errors reach the browser's console; the game's own lines go
  // to its console window (F3).
  Engine::Debug::SetEcho(Engine::Debug::Echo::WarningsAndErrors);
  Engine::PersistentStorage::Mount(&Start);
  return 0;
}
