#pragma once
// An orthographic camera on a scene object: it looks from its object's world
// position, turned like the object about the view axis, and shows
// `OrthographicSize` world units above and below its centre. The main camera is
// the first enabled camera tagged "MainCamera", else the first enabled one.
//
// Screen points follow the usual engine convention: pixels from the bottom-left
// corner, y up (the render server's own pixels start at the top-left).

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Render/CameraView.h"

namespace Engine {

class Camera : public Component {
  JUROS_COMPONENT(Camera)
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  float OrthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float size) { m_orthographicSize = size; }
  Color BackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(Color color) { m_backgroundColor = color; }

  // The output's size in pixels (the render system's server; 0 without one).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  CameraView View() const;
  // z of the result: the point's distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  static Camera* Main();
  static const std::vector<Camera*>& AllCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();

  float m_orthographicSize = 5.0f;
  Color m_backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  bool m_registered = false;
};

}  // namespace Engine
