#pragma once
// A lesson the game plays itself, drawn from numbers inside its rectangle:
//
//   passo-a-passo  a sum of money growing day by day under each rule, as
//                  pairs of bars (simple on the left, compound on the right)
//   grafico        the two growth curves drawn point by point: a straight line
//                  for simple interest, a curve bending upwards for compound
//   exemplo        a worked example, line by line: M = C·(1 + i·t) and
//                  M = C·(1 + i)^t with the lesson's numbers
//
// Play() starts it from the beginning; it runs on real time (menus also run
// while the game is paused) and stays on its last picture when done.

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "screenflow/UI/Popups/Content/PopupsContent.h"

namespace Core::UI::Popups {

class LessonView : public Engine::Component {
  JUROS_COMPONENT(LessonView)
 public:
  static constexpr float kStepSeconds = 0.9f;
  static constexpr float kPlotSeconds = 4.0f;
  static constexpr float kLineSeconds = 1.2f;

  // Builds the lesson's drawing (once) and plays it.
  void Configure(const LessonEntry& lesson);
  void Play();
  bool IsPlaying() const { return m_playing; }
  float Duration() const;
  // Shows the lesson at `seconds` from its start.
  void ShowAt(float seconds);
  const LessonEntry& Lesson() const { return m_lesson; }
  // The caption under the drawing, as now shown.
  std::string Caption() const;

  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // Amounts after `t` periods.
  static double Simple(double capital, double rate, double t) { return capital * (1 + rate * t); }
  static double Compound(double capital, double rate, double t);
  // "R$ 1.161,05"
  static std::string Money(double value);
  // The top of a value axis: a round number (1, 2, 2.5, 4, 5, 6 or 8 times a
  // power of ten) at or above `most`.
  static double AxisTop(double most);

 private:
  struct Bar {
    Engine::Ref<Engine::RectTransform> rect;
    double value = 0;
    float x0 = 0, x1 = 0;
  };
  Engine::RectTransform* Child(const std::string& name, Engine::Vector2 min, Engine::Vector2 max);
  Engine::Label* Text(const std::string& name, Engine::Vector2 min, Engine::Vector2 max,
                      const std::string& text, float size);
  void BuildSteps();
  void BuildPlot();
  void BuildExample();
  void ShowSteps(float seconds);
  void ShowPlot(float seconds);
  void ShowExample(float seconds);
  float PlotY(double value) const;

  LessonEntry m_lesson;
  bool m_built = false;
  bool m_playing = false;
  float m_time = 0;
  int m_shownStep = -1;
  double m_maxValue = 1;
  std::vector<Bar> m_bars;  // steps: simple and compound per period; plot: points
  std::vector<Engine::Ref<Engine::Label>> m_lines;
  std::vector<Engine::Ref<Engine::Label>> m_valueLabels;
  Engine::Ref<Engine::Label> m_caption;
};

}  // namespace Core::UI::Popups
