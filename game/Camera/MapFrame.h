#pragma once
// Frames the level's maze: centres the camera on it once the map is loaded
// (maps are centred on the grid origin with their rows shifted by one, so the
// centre depends on the map's size), and gives the camera's MatchWidth a width
// that shows the whole maze on this screen's shape, with room at the top for
// the display. On a phone's compact layout the display takes a share of the
// screen instead (two rows of it when the phone is upright): the maze then
// fills what is left below the display's band, centred there, and follows the
// phone as it turns. Where the maze shows larger turned by a quarter (a wide
// maze on a phone held upright), the camera turns with the phone: the maze
// keeps its place on the device, its left side at the top of the screen.

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"
#include "game/Camera/MatchWidth.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/ShapeLayout.h"

class MapFrame : public Engine::Component {
  JUROS_COMPONENT(MapFrame)
 public:
  // The world centre of a map of w x h cells on a unit grid at the origin.
  static Engine::Vector2 MapCentre(int w, int h) {
    float left = static_cast<float>(-(w / 2));
    float bottom = static_cast<float>(-1 - h / 2);
    return {left + static_cast<float>(w) / 2.0f, bottom + static_cast<float>(h) / 2.0f};
  }

  Managers::LevelManager* m_levelManager = nullptr;
  // The strip at the top of the screen that the display covers.
  Engine::RectTransform* m_displayBand = nullptr;

  // World units kept free above the maze for the display.
  float m_topMargin = 1.2f;
  float m_sideMargin = 0.5f;

  // The camera's turn (degrees, counter-clockwise) when the maze is turned.
  static constexpr float kTurn = 90;
  // A turn must show the maze this much larger to be taken, so that a screen
  // near the point of balance keeps its way.
  static constexpr float kTurnGain = 1.1f;

  // The width MatchWidth must keep so that w x h cells and the margins fit a
  // screen of the given aspect (width / height).
  static float WidthToShow(int w, int h, float aspect, float side, float top) {
    return std::max(static_cast<float>(w) + 2 * side,
                    (static_cast<float>(h) + top + side) * aspect);
  }

  // The visible height (world units) that shows w x h cells with `side` units
  // around them below a band covering `covered` (0..1) of the screen's height,
  // on a screen of the given aspect.
  static float HeightToShow(int w, int h, float aspect, float side, float covered) {
    return std::max((static_cast<float>(h) + 2 * side) / (1 - covered),
                    (static_cast<float>(w) + 2 * side) / aspect);
  }

  // Whether a maze of w x h cells shows larger turned by a quarter (seen as
  // h x w) below the band, by at least kTurnGain.
  static bool TurnShowsLarger(int w, int h, float aspect, float side, float covered) {
    return HeightToShow(w, h, aspect, side, covered) >
           kTurnGain * HeightToShow(h, w, aspect, side, covered);
  }

  // The camera's turn now: 0, or kTurn while the maze is turned.
  float Turn() const { return m_turn; }

  void LateUpdate() override {
    if (!m_levelManager || !m_levelManager->LevelController()) return;
    auto size = m_levelManager->LevelController()->GetMap().MapSize();
    auto* camera = GetComponent<Engine::Camera>();
    auto* match = GetComponent<MatchWidth>();
    if (camera && match && camera->PixelHeight() > 0 && m_displayBand &&
        UI::CurrentShape(m_displayBand) != UI::ScreenShape::Regular) {
      const float screenHeight = static_cast<float>(Engine::Screen::Height());
      const float covered =
          std::clamp((screenHeight - m_displayBand->ScreenRect().y) / screenHeight, 0.0f, 0.5f);
      const float aspect = camera->Aspect();
      const bool turned = TurnShowsLarger(size.x, size.y, aspect, m_sideMargin, covered);
      const float height = turned ? HeightToShow(size.y, size.x, aspect, m_sideMargin, covered)
                                  : HeightToShow(size.x, size.y, aspect, m_sideMargin, covered);
      match->sceneWidth = height * aspect;
      SetTurn(turned ? kTurn : 0);
      // The maze's centre, moved down the screen by half the band: along the
      // world's y, or along its x when turned (the screen's up is the world's
      // left then).
      Engine::Vector2 c = MapCentre(size.x, size.y);
      const float shift = height * covered / 2;
      Engine::Vector3 p = transform()->Position();
      transform()->SetPosition({turned ? c.x - shift : c.x, turned ? c.y : c.y + shift, p.z});
      m_framed = false;  // framed anew when the screen is regular again
      return;
    }
    SetTurn(0);
    if (camera && match && camera->PixelHeight() > 0)
      match->sceneWidth = WidthToShow(size.x, size.y, camera->Aspect(), m_sideMargin, m_topMargin);
    if (m_framed) return;
    Engine::Vector2 c = MapCentre(size.x, size.y);
    Engine::Vector3 p = transform()->Position();
    transform()->SetPosition({c.x, c.y + (m_topMargin - m_sideMargin) / 2, p.z});
    m_framed = true;
  }
  void RemapReferences(const Engine::CloneMap& map) override {
    m_levelManager = map.Remap(m_levelManager);
    m_displayBand = map.Remap(m_displayBand);
  }

 private:
  void SetTurn(float turn) {
    if (turn == m_turn) return;
    m_turn = turn;
    transform()->SetEulerAngles({0, 0, turn});
  }

  bool m_framed = false;
  float m_turn = 0;
};
