#include "screenflow/UI/Popups/Menu/StudentArea/LessonView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Culture.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "screenflow/Utility/DoublingTime.h"

namespace Core::UI::Popups {

namespace {

using Engine::Color;
using Engine::Vector2;

const Color kInk = Color::FromRGBA8(0x1F, 0x2A, 0x44);
const Color kSimple = Color::FromRGBA8(0x2D, 0x7D, 0xD2);
const Color kCompound = Color::FromRGBA8(0xF2, 0xA9, 0x00);
const Color kAxis = Color::FromRGBA8(0x5A, 0x66, 0x7A);
const Color kGrid = Color::FromRGBA8(0xD5, 0xDB, 0xE3);

// The drawing's area inside the view (fractions of its rectangle).
constexpr float kLeft = 0.12f, kRight = 0.97f, kBottom = 0.24f, kTop = 0.92f;

std::string Plain(double value) {
  return Engine::Culture::Amount(value);
}

}  // namespace

double LessonView::AxisTop(double most) {
  static const double kSteps[] = {1, 2, 2.5, 4, 5, 6, 8, 10};
  if (!(most > 0) || !std::isfinite(most)) return 1;
  double scale = std::pow(10.0, std::floor(std::log10(most)));
  for (double step : kSteps)
    if (step * scale >= most * (1 - 1e-9)) return step * scale;
  return 10 * scale;
}

double LessonView::Compound(double capital, double rate, double t) {
  return capital * std::pow(1 + rate, t);
}

std::string LessonView::Money(double value) {
  return Engine::Culture::Money(value);
}

Engine::RectTransform* LessonView::Child(const std::string& name, Vector2 min, Vector2 max) {
  auto* rt = Engine::RectTransform::Create(name, transform());
  rt->SetAnchors(min, max);
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  return rt;
}

Engine::Label* LessonView::Text(const std::string& name, Vector2 min, Vector2 max,
                                const std::string& text, float size) {
  auto* label = Child(name, min, max)->gameObject()->AddComponent<Engine::Label>(text);
  label->SetFontSize(size);
  label->SetColor(kInk);
  label->SetRaycastTarget(false);
  label->SetWrap(true);
  return label;
}

void LessonView::Configure(const LessonEntry& lesson) {
  m_lesson = lesson;
  if (!m_built) {
    m_built = true;
    if (lesson.lesson == PopupsContent::kStepsLesson) {
      BuildSteps();
    } else if (lesson.lesson == PopupsContent::kPlotLesson) {
      BuildPlot();
    } else {
      BuildExample();
    }
  }
  Play();
}

void LessonView::Play() {
  m_time = 0;
  m_playing = true;
  m_shownStep = -1;
  ShowAt(0);
}

float LessonView::Duration() const {
  if (m_lesson.lesson == PopupsContent::kStepsLesson)
    return kStepSeconds * static_cast<float>(m_lesson.periods + 1);
  if (m_lesson.lesson == PopupsContent::kPlotLesson) return kPlotSeconds;
  return kLineSeconds * static_cast<float>(m_lines.size());
}

void LessonView::Update() {
  if (!m_playing) return;
  m_time += Engine::Time::UnscaledDeltaTime();
  if (m_time >= Duration()) {
    m_time = Duration();
    m_playing = false;
  }
  ShowAt(m_time);
}

void LessonView::RemapReferences(const Engine::CloneMap& map) {
  for (Bar& bar : m_bars) bar.rect.Remap(map);
  for (auto& line : m_lines) line.Remap(map);
  for (auto& label : m_valueLabels) label.Remap(map);
  m_caption.Remap(map);
}

void LessonView::ShowAt(float seconds) {
  if (!m_built) return;
  if (m_lesson.lesson == PopupsContent::kStepsLesson) {
    ShowSteps(seconds);
  } else if (m_lesson.lesson == PopupsContent::kPlotLesson) {
    ShowPlot(seconds);
  } else {
    ShowExample(seconds);
  }
}

std::string LessonView::Caption() const {
  Engine::Label* caption = m_caption.Get();
  return caption ? caption->Text() : std::string();
}

float LessonView::PlotY(double value) const {
  return kBottom + (kTop - kBottom) * static_cast<float>(value / m_maxValue);
}

// Two bars per day: simple interest grows by the same amount every day
// (always on the capital), compound interest by the rate of the day before's sum.
void LessonView::BuildSteps() {
  const int n = m_lesson.periods;
  m_maxValue = Compound(m_lesson.capital, m_lesson.rate, n) * 1.12;
  Child("Axis", {kLeft, kBottom - 0.005f}, {kRight, kBottom + 0.005f})
      ->gameObject()
      ->AddComponent<Engine::Image>()
      ->SetColor(kAxis);
  const float groupWidth = (kRight - kLeft) / static_cast<float>(n + 1);
  for (int k = 0; k <= n; ++k) {
    float x = kLeft + groupWidth * static_cast<float>(k);
    for (int rule = 0; rule < 2; ++rule) {
      Bar bar;
      bar.x0 = x + groupWidth * (rule == 0 ? 0.12f : 0.5f);
      bar.x1 = bar.x0 + groupWidth * 0.38f;
      bar.value = rule == 0 ? Simple(m_lesson.capital, m_lesson.rate, k)
                            : Compound(m_lesson.capital, m_lesson.rate, k);
      auto* rt = Child((rule == 0 ? "Simple " : "Compound ") + std::to_string(k), {bar.x0, kBottom},
                       {bar.x1, kBottom});
      rt->gameObject()->AddComponent<Engine::Image>()->SetColor(rule == 0 ? kSimple : kCompound);
      bar.rect = rt;
      m_bars.push_back(bar);
    }
    auto* month = Text("Day " + std::to_string(k), {x, kBottom - 0.09f},
                       {x + groupWidth, kBottom - 0.01f}, std::to_string(k), 16);
    month->SetAlignment(Engine::TextAlignment::Center);
  }
  Text("Days", {0, kBottom - 0.09f}, {kLeft, kBottom - 0.01f}, "dia", 16);
  for (int rule = 0; rule < 2; ++rule) {
    auto* value = Text(rule == 0 ? "Simple Value" : "Compound Value", {0, 0}, {0, 0}, "", 15);
    value->SetAlignment(Engine::TextAlignment::Center);
    value->SetBold(true);
    value->SetWrap(false);
    m_valueLabels.emplace_back(value);
  }
  auto* legendSimple = Child("Legend Simple", {0.02f, 0.93f}, {0.05f, 0.98f});
  legendSimple->gameObject()->AddComponent<Engine::Image>()->SetColor(kSimple);
  Text("Legend Simple Text", {0.06f, 0.9f}, {0.5f, 1.0f}, "esquerda: juros simples", 17);
  auto* legendCompound = Child("Legend Compound", {0.5f, 0.93f}, {0.53f, 0.98f});
  legendCompound->gameObject()->AddComponent<Engine::Image>()->SetColor(kCompound);
  Text("Legend Compound Text", {0.54f, 0.9f}, {1.0f, 1.0f}, "direita: juros compostos", 17);
  m_caption = Text("Caption", {0.02f, 0.0f}, {0.98f, kBottom - 0.1f}, "", 17);
}

void LessonView::ShowSteps(float seconds) {
  const int n = m_lesson.periods;
  int step = std::min(n, static_cast<int>(seconds / kStepSeconds));
  float grow = std::clamp(
      (seconds - kStepSeconds * static_cast<float>(step)) / (kStepSeconds * 0.6f), 0.0f, 1.0f);
  if (!m_playing && seconds >= Duration()) grow = 1;
  for (std::size_t b = 0; b < m_bars.size(); ++b) {
    int k = static_cast<int>(b / 2);
    Engine::RectTransform* rt = m_bars[b].rect.Get();
    if (!rt) continue;
    float share = k < step ? 1.0f : (k == step ? grow : 0.0f);
    float top = kBottom + (PlotY(m_bars[b].value) - kBottom) * share;
    rt->SetAnchors({m_bars[b].x0, kBottom}, {m_bars[b].x1, top});
    rt->gameObject()->SetActive(share > 0);
  }
  for (int rule = 0; rule < 2; ++rule) {
    Engine::Label* label = m_valueLabels[static_cast<std::size_t>(rule)].Get();
    const Bar& bar = m_bars[static_cast<std::size_t>(step * 2 + rule)];
    if (!label) continue;
    // Day 0: both rules hold the capital, one number over the pair. The last
    // day: each number ends at its bar's right edge, the compound one (the
    // larger) above the simple one, so the two never meet however narrow the
    // drawing.
    float y = PlotY(bar.value);
    Engine::RectTransform* rt = label->rectTransform();
    if (step == 0) {
      const Bar& left = m_bars[0];
      const Bar& right = m_bars[1];
      float mid = (left.x0 + right.x1) / 2;
      rt->SetAnchors({mid - 0.1f, y}, {mid + 0.1f, y + 0.07f});
      label->SetAlignment(Engine::TextAlignment::Center);
    } else {
      if (rule == 1)
        y = std::max(y, PlotY(m_bars[static_cast<std::size_t>(step * 2)].value) + 0.07f);
      rt->SetAnchors({bar.x1 - 0.2f, y}, {bar.x1, y + 0.07f});
      label->SetAlignment(Engine::TextAlignment::Right);
    }
    rt->SetOffsetMin({0, 2});
    rt->SetOffsetMax({0, 2});
    label->gameObject()->SetActive(step == n || (step == 0 && rule == 0));
    if (step != m_shownStep) label->SetText(Plain(bar.value));
  }
  if (step == m_shownStep) return;
  m_shownStep = step;
  if (Engine::Label* caption = m_caption.Get()) {
    double simple = Simple(m_lesson.capital, m_lesson.rate, step);
    double compound = Compound(m_lesson.capital, m_lesson.rate, step);
    if (step == 0) {
      caption->SetText("Começamos com " + Money(m_lesson.capital) + " e juros de " +
                       Engine::Culture::Percent(m_lesson.rate) + " ao dia.");
    } else {
      caption->SetText("Dia " + std::to_string(step) + ": simples " + Money(simple) + " (+" +
                       Money(m_lesson.capital * m_lesson.rate) + " todo dia), compostos " +
                       Money(compound) + " (+" + Engine::Culture::Percent(m_lesson.rate) +
                       " do dia anterior, " + Core::Utility::DoublesIn(m_lesson.rate) + ").");
    }
  }
}

// Both curves point by point: simple interest on a straight line, compound
// interest bending away above it.
void LessonView::BuildPlot() {
  const int n = m_lesson.periods;
  // The value axis runs from 0 to a round number above the compound curve's
  // end, with a line and its number every quarter: each number stands where
  // its value is drawn.
  m_maxValue = AxisTop(Compound(m_lesson.capital, m_lesson.rate, n));
  for (int q = 1; q <= 4; ++q) {
    float y = PlotY(m_maxValue * q / 4);
    Child("Y Grid " + std::to_string(q), {kLeft, y - 0.002f}, {kRight, y + 0.002f})
        ->gameObject()
        ->AddComponent<Engine::Image>()
        ->SetColor(kGrid);
  }
  Child("X Axis", {kLeft, kBottom - 0.004f}, {kRight, kBottom + 0.004f})
      ->gameObject()
      ->AddComponent<Engine::Image>()
      ->SetColor(kAxis);
  Child("Y Axis", {kLeft - 0.003f, kBottom}, {kLeft + 0.003f, kTop})
      ->gameObject()
      ->AddComponent<Engine::Image>()
      ->SetColor(kAxis);
  const int samples = n * 4;
  for (int rule = 0; rule < 2; ++rule) {
    for (int s = 0; s <= samples; ++s) {
      double t = static_cast<double>(s) / 4.0;
      Bar point;
      point.value = rule == 0 ? Simple(m_lesson.capital, m_lesson.rate, t)
                              : Compound(m_lesson.capital, m_lesson.rate, t);
      point.x0 = kLeft + (kRight - kLeft) * static_cast<float>(t / n);
      float y = PlotY(point.value);
      auto* rt = Child((rule == 0 ? "Simple Point " : "Compound Point ") + std::to_string(s),
                       {point.x0, y}, {point.x0, y});
      // Compound points are larger: the curves differ in shape and size, not only colour.
      float size = rule == 0 ? 7.0f : 11.0f;
      rt->SetOffsetMin({-size / 2, -size / 2});
      rt->SetOffsetMax({size / 2, size / 2});
      rt->gameObject()->AddComponent<Engine::Image>()->SetColor(rule == 0 ? kSimple : kCompound);
      point.rect = rt;
      m_bars.push_back(point);
    }
  }
  // The axis's numbers stay on one line, running left of a narrow plot (a
  // phone held upright).
  for (int q = 0; q <= 4; ++q) {
    double value = m_maxValue * q / 4;
    float y = PlotY(value);
    Engine::Label* number =
        Text("Y " + std::to_string(q), {0, y - 0.03f}, {kLeft - 0.01f, y + 0.03f},
             Engine::Culture::General(static_cast<float>(value)), 14);
    number->SetAlignment(Engine::TextAlignment::Right);
    number->SetWrap(false);
  }
  Text("Y Title", {0, kTop + 0.035f}, {kLeft - 0.01f, kTop + 0.095f}, "R$", 14)
      ->SetAlignment(Engine::TextAlignment::Right);
  Text("X End", {kRight - 0.2f, kBottom - 0.09f}, {kRight, kBottom - 0.01f},
       std::to_string(n) + " dias", 15)
      ->SetAlignment(Engine::TextAlignment::Right);
  double simpleEnd = Simple(m_lesson.capital, m_lesson.rate, n);
  auto* simpleName = Text("Simple Name", {0.55f, PlotY(simpleEnd) - 0.2f},
                          {0.97f, PlotY(simpleEnd) - 0.12f}, "simples: reta (linear)", 16);
  simpleName->SetAlignment(Engine::TextAlignment::Right);
  simpleName->SetColor(kSimple);
  simpleName->SetBold(true);
  auto* compoundName =
      Text("Compound Name", {0.2f, 0.84f}, {0.75f, 0.92f}, "compostos: curva (exponencial)", 16);
  compoundName->SetColor(Color::FromRGBA8(0xA8, 0x6F, 0x00));
  compoundName->SetBold(true);
  m_caption = Text("Caption", {0.02f, 0.0f}, {0.98f, kBottom - 0.1f}, "", 17);
}

void LessonView::ShowPlot(float seconds) {
  float share = std::clamp(seconds / kPlotSeconds, 0.0f, 1.0f);
  if (!m_playing && seconds >= Duration()) share = 1;
  const std::size_t perCurve = m_bars.size() / 2;
  std::size_t shown = static_cast<std::size_t>(std::ceil(share * static_cast<float>(perCurve)));
  for (std::size_t b = 0; b < m_bars.size(); ++b)
    if (auto* rt = m_bars[b].rect.Get()) rt->gameObject()->SetActive(b % perCurve < shown);
  int step = share >= 1 ? 1 : 0;
  if (step == m_shownStep) return;
  m_shownStep = step;
  if (Engine::Label* caption = m_caption.Get()) {
    const int n = m_lesson.periods;
    caption->SetText(step == 0
                         ? "Veja as duas dívidas crescerem dia a dia..."
                         : "Em " + std::to_string(n) + " dias: simples " +
                               Money(Simple(m_lesson.capital, m_lesson.rate, n)) + ", compostos " +
                               Money(Compound(m_lesson.capital, m_lesson.rate, n)) +
                               ". Quanto mais tempo, maior a diferença!");
  }
}

// The formulas with the lesson's numbers, one line at a time.
void LessonView::BuildExample() {
  const double c = m_lesson.capital, i = m_lesson.rate;
  const int t = m_lesson.periods;
  const double simple = Simple(c, i, t), compound = Compound(c, i, t);
  const std::string ts = std::to_string(t);
  const std::vector<std::string> lines = {
      "<b>Capital</b> C = " + Money(c) + "   <b>taxa</b> i = " + Engine::Culture::Percent(i) +
          " ao dia   <b>tempo</b> t = " + ts + " dias",
      "<b>Juros simples:</b> M = C·(1 + i·t)",
      "M = " + Plain(c) + " × (1 + " + Plain(i) + " × " + ts + ") = <b>" + Money(simple) + "</b>",
      "<b>Juros compostos:</b> M = C·(1 + i)<sup>t</sup>",
      "M = " + Plain(c) + " × " + Plain(1 + i) + "<sup>" + ts + "</sup> = <b>" + Money(compound) +
          "</b>",
      "Nos compostos a dívida fica " + Money(compound - simple) + " maior: são juros sobre juros!",
  };
  const float lineHeight = 1.0f / static_cast<float>(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    float top = 1.0f - lineHeight * static_cast<float>(k);
    auto* label = Text("Line " + std::to_string(k), {0.03f, top - lineHeight}, {0.97f, top},
                       lines[k], k == 0 ? 18 : 21);
    label->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    m_lines.emplace_back(label);
  }
}

void LessonView::ShowExample(float seconds) {
  std::size_t shown = static_cast<std::size_t>(seconds / kLineSeconds) + 1;
  if (!m_playing && seconds >= Duration()) shown = m_lines.size();
  for (std::size_t k = 0; k < m_lines.size(); ++k)
    if (Engine::Label* line = m_lines[k].Get()) line->gameObject()->SetActive(k < shown);
}

}  // namespace Core::UI::Popups
