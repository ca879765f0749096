#include "engine/Render/SvgSafety.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Matrix Then(const Matrix& m) const {  // this, then m applied inside it
    return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  double LinearSize() const {
    return std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
  }
};

class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Numbers the way the rasteriser's reader cuts them out of a value: an optional
// sign, digits with one point, an optional exponent.
bool StartsNumber(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+';
}

// Reads one number at `at` (which StartsNumber); false when there is none
// there (a lone sign or point), with `at` moved past the character.
bool ReadNumber(std::string_view s, std::size_t& at, double& value, std::string_view what) {
  std::size_t start = at;
  if (s[start] == '+') ++start;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range)
    throw Refusal(std::string(what) + " holds a number out of range (" +
                  std::string(s.substr(at, 24)) + ")");
  if (ec != std::errc()) {
    at = start + 1;
    return false;
  }
  const std::string_view text(s.data() + start, static_cast<std::size_t>(end - (s.data() + start)));
  at = static_cast<std::size_t>(end - s.data());
  // The rasteriser multiplies the digits by ten to the power of the exponent
  // on its own: "0e99999" is 0 here but 0 times infinity, a NaN, there.
  if (std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    int exponent = 0;
    const char* first = text.data() + e + 1;
    if (first < text.data() + text.size() && *first == '+') ++first;
    auto [last, error] = std::from_chars(first, text.data() + text.size(), exponent);
    (void)last;
    if (error != std::errc() || exponent > SvgLimits::kMaxExponent ||
        exponent < -SvgLimits::kMaxExponent)
      throw Refusal(std::string(what) + " holds a number with an exponent out of range (" +
                    std::string(s.substr(start, 24)) + ")");
  }
  if (!std::isfinite(v) || std::abs(v) > SvgLimits::kMaxNumber) {
    std::ostringstream out;
    out << what << " holds the number " << v << "; numbers of at most " << SvgLimits::kMaxNumber
        << " are drawn";
    throw Refusal(out.str());
  }
  value = v;
  return true;
}

std::vector<double> Numbers(std::string_view s, std::string_view what) {
  std::vector<double> out;
  for (std::size_t at = 0; at < s.size();) {
    if (!StartsNumber(s[at])) {
      ++at;
      continue;
    }
    double v = 0;
    if (ReadNumber(s, at, v, what)) out.push_back(v);
  }
  return out;
}

// Numbers are handed to the rasteriser written anew, in the shortest form that
// reads back as the same number, one space apart: it cuts them out of the text
// its own way (it keeps 63 characters of a number, so "99999.000...e-30" with
// its exponent beyond them was 99999 to it and 1e-25 here; a sign alone ends a
// path command there), and what it reads must be what was counted here.
std::string Num(double v) {
  if (v == 0) return "0";
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  (void)ec;
  return std::string(buffer.data(), end);
}

std::string Join(const std::vector<double>& numbers) {
  std::string out;
  for (double v : numbers) out += (out.empty() ? "" : " ") + Num(v);
  return out;
}

// A length or coordinate as the rasteriser reads one: its first number with
// the unit right after it, if it knows the unit; empty without a number.
std::string Coordinate(std::string_view s, std::string_view what) {
  for (std::size_t at = 0; at < s.size();) {
    if (!StartsNumber(s[at])) {
      ++at;
      continue;
    }
    double v = 0;
    if (!ReadNumber(s, at, v, what)) continue;
    std::string out = Num(v);
    std::string_view unit = s.substr(at, 2);
    if (!unit.empty() && unit[0] == '%') return out + "%";
    for (std::string_view known : {"px", "pt", "pc", "mm", "cm", "in", "em", "ex"})
      if (unit == known) return out + std::string(known);
    return out;
  }
  return "";
}

// A transform, read (and, into `text`, written anew) function by function,
// each with the arguments the rasteriser takes for it.
Matrix ReadTransform(std::string_view s, std::string_view what, std::string* text = nullptr) {
  Matrix m;
  std::size_t at = 0;
  auto skip = [&] {
    while (at < s.size() && (std::isspace(static_cast<unsigned char>(s[at])) || s[at] == ',')) ++at;
  };
  for (skip(); at < s.size(); skip()) {
    std::size_t open = s.find('(', at), close = s.find(')', at);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
      throw Refusal(std::string(what) + " cannot be read");
    std::string_view name = s.substr(at, open - at);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
      name.remove_suffix(1);
    std::vector<double> n = Numbers(s.substr(open + 1, close - open - 1), what);
    auto arg = [&](std::size_t i, double fallback) { return i < n.size() ? n[i] : fallback; };
    Matrix t;
    std::vector<double> written;
    if (name == "matrix" && n.size() == 6) {
      t = {n[0], n[1], n[2], n[3], n[4], n[5]};
      written = n;
    } else if (name == "translate" && !n.empty()) {
      t.e = n[0];
      t.f = arg(1, 0);
      written = {t.e, t.f};
    } else if (name == "scale" && !n.empty()) {
      t.a = n[0];
      t.d = arg(1, n[0]);
      written = {t.a, t.d};
    } else if (name == "rotate" && !n.empty()) {
      double r = n[0] * kPi / 180, cx = arg(1, 0), cy = arg(2, 0);
      Matrix rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      t = Matrix{1, 0, 0, 1, cx, cy}.Then(rot).Then(Matrix{1, 0, 0, 1, -cx, -cy});
      // One argument or three: given two, the rasteriser used a third it never set.
      written = n.size() == 1 ? std::vector<double>{n[0]} : std::vector<double>{n[0], cx, cy};
    } else if (name == "skewX" && n.size() == 1) {
      t.c = std::tan(n[0] * kPi / 180);
      written = n;
    } else if (name == "skewY" && n.size() == 1) {
      t.b = std::tan(n[0] * kPi / 180);
      written = n;
    } else {
      throw Refusal(std::string(what) + " cannot be read (" + std::string(name) + ")");
    }
    if (text) *text += (text->empty() ? "" : " ") + std::string(name) + "(" + Join(written) + ")";
    m = m.Then(t);
    at = close + 1;
  }
  return m;
}

// A transform, with those it is inside of, may enlarge at most kMaxScale times.
void CheckEnlargement(const Matrix& m, const std::string& key) {
  if (!(m.LinearSize() <= SvgLimits::kMaxScale) ||
      !(std::abs(m.e) <= SvgLimits::kMaxNumber * SvgLimits::kMaxScale) ||
      !(std::abs(m.f) <= SvgLimits::kMaxNumber * SvgLimits::kMaxScale))
    throw Refusal(key + " enlarges by more than " +
                  std::to_string(static_cast<int>(SvgLimits::kMaxScale)) + " times");
}

// What the rasteriser makes of a shape's outline: about as many points as
// `vertices` (each curve flattened into up to 1024 lines, about two a pixel of
// its control polygon), with `corners` where a stroke may turn sharply (a join
// there costs up to a whole round cap) and `subpaths` (two caps each).
struct Outline {
  double length = 0;  // an upper bound, in the shape's own units
  double vertices = 0, corners = 0, subpaths = 0;
  // A curve of control polygon `polygon` (own units), drawn `pixels` a unit.
  void Curve(double polygon, double pixels, double pieces = 1) {
    length += polygon;
    vertices += std::min(1024 * pieces, 2 + 2 * polygon * pixels);
    corners += 3 * pieces;
  }
  void Line(double size) {
    length += size;
    vertices += 1;
    corners += 1;
  }
};

// The outline of path data, read as the rasteriser reads it once written
// anew: an upper bound of its length (control polygons for curves, the
// control point of a smooth curve reflected from the last curve's, whichever
// kind it was, a whole ellipse for an arc), including arc flags written
// without separators ("a1 1 0 00 1 1"). `text`, when given, receives the data
// written anew.
Outline PathOutline(std::string_view d, std::size_t& numbers, double pixels,
                    std::string* text = nullptr) {
  Outline out;
  double x = 0, y = 0, startX = 0, startY = 0, lastX = 0, lastY = 0;  // last: control point
  char command = 0;
  std::vector<double> args;
  auto need = [](char c) -> std::size_t {
    switch (c | 0x20) {
      case 'm':
      case 'l':
      case 't':
        return 2;
      case 'h':
      case 'v':
        return 1;
      case 'c':
        return 6;
      case 's':
      case 'q':
        return 4;
      case 'a':
        return 7;
      default:
        return 0;
    }
  };
  auto run = [&] {
    if (text) {  // each command with its arguments, whole
      *text += (text->empty() ? "" : " ") + std::string(1, command);
      for (double v : args) *text += " " + Num(v);
    }
    bool rel = command >= 'a';
    char c = static_cast<char>(command | 0x20);
    double ox = rel ? x : 0, oy = rel ? y : 0;
    auto to = [&](double px, double py, double controlX, double controlY) {
      x = px;
      y = py;
      lastX = controlX;
      lastY = controlY;
    };
    auto polygon = [](std::initializer_list<double> xy) {
      double sum = 0;
      for (auto p = xy.begin(); p + 3 < xy.end(); p += 2)
        sum += std::hypot(p[2] - p[0], p[3] - p[1]);
      return sum;
    };
    switch (c) {
      case 'm':
        to(ox + args[0], oy + args[1], ox + args[0], oy + args[1]);
        startX = x;
        startY = y;
        out.subpaths += 1;
        command = rel ? 'l' : 'L';  // later pairs are lines
        break;
      case 'l':
      case 'h':
      case 'v': {
        double px = c == 'v' ? x : ox + args[0];
        double py = c == 'v' ? oy + args[0] : c == 'h' ? y : oy + args[1];
        out.Line(std::hypot(px - x, py - y));
        to(px, py, px, py);
        break;
      }
      case 'c':
      case 's': {
        std::size_t k = c == 'c' ? 2 : 0;
        double c1x = c == 'c' ? ox + args[0] : 2 * x - lastX;
        double c1y = c == 'c' ? oy + args[1] : 2 * y - lastY;
        double c2x = ox + args[k], c2y = oy + args[k + 1], ex = ox + args[k + 2],
               ey = oy + args[k + 3];
        out.Curve(polygon({x, y, c1x, c1y, c2x, c2y, ex, ey}), pixels);
        to(ex, ey, c2x, c2y);
        break;
      }
      case 'q':
      case 't': {
        double cx = c == 'q' ? ox + args[0] : 2 * x - lastX;
        double cy = c == 'q' ? oy + args[1] : 2 * y - lastY;
        double ex = ox + args[c == 'q' ? 2 : 0], ey = oy + args[c == 'q' ? 3 : 1];
        out.Curve(polygon({x, y, cx, cy, ex, ey}), pixels);
        to(ex, ey, cx, cy);
        break;
      }
      case 'a': {
        double px = ox + args[5], py = oy + args[6];
        double chord = std::hypot(px - x, py - y);
        out.Curve(chord + 2 * kPi * std::max({std::abs(args[0]), std::abs(args[1]), chord}), pixels,
                  5);  // cut into up to 5 curves
        to(px, py, px, py);
        break;
      }
      default:
        break;
    }
    args.clear();
  };
  for (std::size_t at = 0; at < d.size();) {
    char ch = d[at];
    if (StartsNumber(ch)) {
      if (!command) {
        ++at;
        continue;
      }
      double v = 0;
      if ((command | 0x20) == 'a' && (args.size() == 3 || args.size() == 4) &&
          (ch == '0' || ch == '1')) {
        v = ch - '0';  // an arc flag is one digit
        ++at;
      } else if (!ReadNumber(d, at, v, "path data")) {
        continue;
      }
      if (++numbers > SvgLimits::kMaxPathNumbers)
        throw Refusal("path data holds more than " + std::to_string(SvgLimits::kMaxPathNumbers) +
                      " numbers");
      args.push_back(v);
      if (args.size() == need(command)) run();
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      args.clear();
      command = ch;
      if ((ch | 0x20) == 'z') {
        if (text) *text += (text->empty() ? "" : " ") + std::string(1, ch);
        out.Line(std::hypot(startX - x, startY - y));
        x = lastX = startX;
        y = lastY = startY;
        command = 0;
      } else if (need(ch) == 0) {
        command = 0;
      }
    }
    ++at;
  }
  if (!std::isfinite(out.length) || !std::isfinite(out.vertices))
    throw Refusal("path data draws a path too long to measure");
  return out;
}

// How many points the rasteriser puts in a round cap of `radius` pixels (the
// number it divides half a circle into, at its tolerance of a quarter pixel).
double RoundCapPoints(double radius) {
  if (!(radius > 0)) return 2;
  double angle = 2 * std::acos(radius / (radius + 0.25));
  return angle > 0 ? std::max(2.0, std::ceil(kPi / angle)) : 1e9;
}

const std::set<std::string_view> kElements = {
    "svg",  "g",        "defs",    "path",           "rect",           "circle", "ellipse",
    "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
// Attributes copied as they are (names, keywords), short.
const std::set<std::string_view> kWords = {
    "id",          "fill-rule",     "stroke-linecap", "stroke-linejoin",     "display",
    "visibility",  "gradientUnits", "spreadMethod",   "preserveAspectRatio", "xmlns",
    "xmlns:xlink", "version",       "clip-rule"};
const std::set<std::string_view> kColours = {"fill", "stroke", "stop-color"};
const std::set<std::string_view> kNumbers = {"x",
                                             "y",
                                             "width",
                                             "height",
                                             "rx",
                                             "ry",
                                             "cx",
                                             "cy",
                                             "r",
                                             "x1",
                                             "y1",
                                             "x2",
                                             "y2",
                                             "fx",
                                             "fy",
                                             "offset",
                                             "opacity",
                                             "fill-opacity",
                                             "stroke-opacity",
                                             "stop-opacity",
                                             "stroke-width",
                                             "stroke-miterlimit",
                                             "stroke-dashoffset",
                                             "viewBox",
                                             "points"};
const std::set<std::string_view> kStyleProperties = {"fill",
                                                     "fill-opacity",
                                                     "fill-rule",
                                                     "stroke",
                                                     "stroke-width",
                                                     "stroke-opacity",
                                                     "stroke-linecap",
                                                     "stroke-linejoin",
                                                     "stroke-miterlimit",
                                                     "stroke-dasharray",
                                                     "stroke-dashoffset",
                                                     "opacity",
                                                     "display",
                                                     "stop-color",
                                                     "stop-opacity",
                                                     "visibility"};

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Whether a value reaches the rasteriser as it is read here. It reads the
// text as written, without XML's escapes: a value holding '&', '<' or '"', or a
// control character (each written as an escape such as "&#18;"), would reach
// it as other characters ("&amp;" holds the path commands a and m), and it ends
// an element at the first '>', even within a value, so that what followed
// would be lost or read as something else.
bool Plain(std::string_view value) {
  for (char ch : value)
    if (ch == '&' || ch == '<' || ch == '>' || ch == '"' || static_cast<unsigned char>(ch) < 0x20)
      return false;
  return true;
}

struct Inherited {
  Matrix transform;
  double dashPeriod = 0;     // 0: no dashes
  std::string fill, stroke;  // as set by an enclosing element ("": not set)
  double strokeWidth = 1;
  bool roundJoins = false, roundCaps = false;
};

// A gradient as it is read: what it draws along, the gradient it takes its
// stops from when it has none of its own, and its own stops.
struct Gradient {
  std::string element;  // linearGradient or radialGradient
  std::string id;
  std::string href;  // the id it refers to ("": none)
  std::vector<std::pair<std::string, std::string>> geometry;
  std::vector<std::vector<std::pair<std::string, std::string>>> stops;
};

const std::set<std::string_view> kGradientGeometry = {"x1",
                                                      "y1",
                                                      "x2",
                                                      "y2",
                                                      "cx",
                                                      "cy",
                                                      "r",
                                                      "fx",
                                                      "fy",
                                                      "gradientUnits",
                                                      "gradientTransform",
                                                      "spreadMethod"};
const std::set<std::string_view> kStopAttributes = {"offset", "stop-color", "stop-opacity"};

// A shape whose transform shrinks its area to a millionth or less is painted
// without a gradient that spans the shape's box: the rasteriser does not
// invert such a transform and then measures the shape for the gradient with
// numbers it never set (NaN indexed its colour table). Twice its bound, for
// the rounding of its single-precision numbers.
constexpr double kMinGradientDeterminant = 2e-6;

// The largest side a picture is rasterised at (Texture's kMaxPictureSide).
constexpr double kLargestSide = 4096;

class Sanitiser {
 public:
  explicit Sanitiser(const pugi::xml_document& source) : m_source(source) {}

  std::size_t Shapes() const { return m_shapes; }

  std::string Run() {
    pugi::xml_node root = m_source.document_element();
    std::string_view name = root.name();
    if (name != "svg")
      throw Refusal("it is not an SVG file (its root is <" + std::string(name) + ">)");
    Copy(root, m_out, Inherited{}, 0);
    WriteGradients();
    // A count as a whole number, or "more than 10^15" beyond that.
    auto about = [](double n) {
      return n > 1e15 ? std::string("more than 10^15")
                      : "about " + std::to_string(static_cast<long long>(n));
    };
    if (m_dashes > SvgLimits::kMaxDashes)
      throw Refusal("draws " + about(m_dashes) + " dashes; at most " +
                    std::to_string(static_cast<long long>(SvgLimits::kMaxDashes)) + " are drawn");
    if (!(m_points <= SvgLimits::kMaxDrawnPoints))
      throw Refusal("would have the rasteriser make " + about(m_points) +
                    " points of outline at its largest; at most " +
                    std::to_string(static_cast<long long>(SvgLimits::kMaxDrawnPoints)) +
                    " are drawn");
    std::ostringstream out;
    m_out.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
  }

 private:
  // Gradients are handed to the rasteriser in a form that leaves it nothing
  // to resolve: each painted gradient is written once, first in the picture,
  // under a short id of its own, with its stops (or a reference straight to
  // the gradient that holds them); nothing else is written for a gradient.
  // A reference from a shape is resolved here as the rasteriser resolves it:
  // to the latest gradient of that id read before the shape, taking the stops
  // of the first gradient along its references that has any. Left to the
  // rasteriser, a reference could end at another definition than the one
  // checked (ids it cuts short, stops it gives to whichever gradient it read
  // last), and a gradient of one stop had it read 255 stops beyond its end.
  void ReadGradient(pugi::xml_node node) {
    Gradient g;
    g.element = node.name();
    for (auto& [key, value] : Attributes(node)) {
      if (key == "id") {
        g.id = value;
      } else if (key == "xlink:href" || key == "href") {
        g.href = value.size() > 1 && value[0] == '#' ? value.substr(1) : "";
      } else if (kGradientGeometry.count(key)) {
        if (key == "gradientTransform") {
          CheckEnlargement(ReadTransform(value, key), key);
        }
        g.geometry.emplace_back(key, value);
      }
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (++m_elements > SvgLimits::kMaxElements)
        throw Refusal("has more than " + std::to_string(SvgLimits::kMaxElements) + " elements");
      if (std::string_view(child.name()) != "stop") continue;
      std::vector<std::pair<std::string, std::string>> stop{{"offset", "0"}};
      for (auto& [key, value] : Attributes(child)) {
        if (!kStopAttributes.count(key) || (key == "stop-color" && value.rfind("url(", 0) == 0))
          continue;
        if (key == "offset")
          stop[0].second = value;
        else
          stop.emplace_back(key, value);
      }
      g.stops.push_back(std::move(stop));
    }
    if (!g.id.empty()) m_gradients.push_back(std::move(g));
  }

  // The latest gradient read so far with this id; npos when there is none.
  std::size_t Latest(const std::string& id) const {
    for (std::size_t i = m_gradients.size(); i-- > 0;)
      if (m_gradients[i].id == id) return i;
    return std::string::npos;
  }

  // A paint ("url(#id)") as the shape being read would be painted: the id of
  // the gradient written for it, or "none" when it paints nothing (no such
  // gradient, no stops along at most kMaxGradientChain references).
  std::string ResolvePaint(const std::string& paint, bool invertible) {
    std::size_t close = paint.find(')');
    std::string ref = Trim(paint.substr(4, close == std::string::npos ? 0 : close - 4));
    if (ref.size() < 2 || ref[0] != '#') return "none";
    std::size_t drawn = Latest(ref.substr(1));
    if (drawn == std::string::npos) return "none";
    if (!invertible && SpansTheShape(m_gradients[drawn])) return "none";
    std::size_t stops = drawn;
    for (int step = 0; m_gradients[stops].stops.empty(); ++step) {
      if (step == SvgLimits::kMaxGradientChain) return "none";
      stops = Latest(m_gradients[stops].href);
      if (stops == std::string::npos || stops == drawn) return "none";
    }
    return "url(#" + Written(drawn, stops) + ")";
  }

  static bool SpansTheShape(const Gradient& g) {
    for (auto& [key, value] : g.geometry)
      if (key == "gradientUnits") return value == "objectBoundingBox";
    return true;
  }

  // The id under which gradient `drawn`, with the stops of gradient `stops`,
  // is written.
  std::string Written(std::size_t drawn, std::size_t stops) {
    auto [it, added] = m_written.try_emplace({drawn, stops}, "");
    if (added) {
      if (drawn != stops) Written(stops, stops);  // what it refers to comes first
      it->second = "g" + std::to_string(m_order.size() + 1);
      m_order.push_back({drawn, stops});
    }
    return it->second;
  }

  void WriteGradients() {
    if (m_order.empty()) return;
    pugi::xml_node defs = m_out.document_element().prepend_child("defs");
    for (auto [drawn, stops] : m_order) {
      const Gradient& g = m_gradients[drawn];
      pugi::xml_node element = defs.append_child(g.element.c_str());
      element.append_attribute("id").set_value(m_written.at({drawn, stops}).c_str());
      for (auto& [key, value] : g.geometry)
        element.append_attribute(key.c_str()).set_value(value.c_str());
      if (drawn != stops) {
        element.append_attribute("xlink:href")
            .set_value(("#" + m_written.at({stops, stops})).c_str());
        continue;
      }
      // One stop paints its colour everywhere; written twice, as the
      // rasteriser reads a single stop from beyond its end.
      for (std::size_t i = 0; i < std::max<std::size_t>(g.stops.size(), 2); ++i) {
        pugi::xml_node stop = element.append_child("stop");
        for (auto& [key, value] : g.stops[std::min(i, g.stops.size() - 1)])
          stop.append_attribute(key.c_str()).set_value(value.c_str());
      }
    }
  }

  // The attributes of `node` with its style declarations applied over them,
  // each checked; those the rasteriser does not read are left out.
  std::vector<std::pair<std::string, std::string>> Attributes(pugi::xml_node node) {
    std::vector<std::pair<std::string, std::string>> out;
    auto set = [&](const std::string& key, const std::string& value) {
      for (auto& [k, v] : out)
        if (k == key) {
          v = value;
          return;
        }
      out.emplace_back(key, value);
    };
    std::string style;
    for (pugi::xml_attribute a : node.attributes()) {
      std::string key = a.name();
      if (key == "style")
        style = a.value();
      else
        set(key, a.value());
    }
    for (std::size_t at = 0; at < style.size();) {
      std::size_t end = style.find(';', at);
      if (end == std::string::npos) end = style.size();
      std::string_view item(style.data() + at, end - at);
      std::size_t colon = item.find(':');
      if (colon != std::string_view::npos) {
        std::string key = Trim(item.substr(0, colon));
        if (kStyleProperties.count(key)) set(key, Trim(item.substr(colon + 1)));
      }
      at = end + 1;
    }
    std::vector<std::pair<std::string, std::string>> kept;
    for (auto& [key, value] : out) {
      if (value.size() > 4096 && key != "d" && key != "points")
        throw Refusal("attribute " + key + " is too long");
      if (!Plain(value)) continue;
      if (kWords.count(key)) {
        if (value.size() <= 256) kept.emplace_back(key, value);
      } else if (kColours.count(key)) {
        kept.emplace_back(key, Colour(key, value));
      } else if (key == "viewBox") {
        // Four numbers, as the rasteriser reads them (it took "0 0 1 0 100" for
        // a box of height 0); fewer are no box.
        std::vector<double> box = Numbers(value, key);
        if (box.size() >= 4) kept.emplace_back(key, Join({box[0], box[1], box[2], box[3]}));
      } else if (key == "points") {
        kept.emplace_back(key, Join(Numbers(value, key)));
      } else if (key == "stroke-dasharray") {
        // The rasteriser keeps the first 8 dashes, as lengths.
        std::vector<double> dashes = Numbers(value, key);
        dashes.resize(std::min<std::size_t>(dashes.size(), 8));
        for (double& v : dashes) v = std::abs(v);
        kept.emplace_back(key, dashes.empty() ? "none" : Join(dashes));
      } else if (kNumbers.count(key)) {
        Numbers(value, key);
        if (std::string v = Coordinate(value, key); !v.empty()) kept.emplace_back(key, v);
      } else if (key == "d") {
        std::string text;
        PathOutline(value, m_pathNumbers, 1, &text);
        kept.emplace_back(key, text);
      } else if (key == "transform" || key == "gradientTransform") {
        std::string text;
        ReadTransform(value, key, &text);
        kept.emplace_back(key, text);  // its enlargement is judged in Copy
      } else if (key == "xlink:href" || key == "href") {
        if (value.size() <= 256) kept.emplace_back(key, value);  // read for gradients
      }
    }
    return kept;
  }

  // A colour as it is; a reference to a gradient is resolved for each shape
  // it paints.
  std::string Colour(const std::string& key, const std::string& value) {
    std::string v = Trim(value);
    const bool reference = v.rfind("url(", 0) == 0;  // an id of up to 256 characters
    if (v.size() > (reference ? 262 : 64)) throw Refusal(key + " is not a colour");
    if (v.rfind("rgb", 0) == 0) Numbers(v, key);
    return v;
  }

  // Only gradients are read within <defs>, as the rasteriser draws nothing
  // else there; they are written where WriteGradients puts them.
  void ReadDefinitions(pugi::xml_node from, int depth) {
    if (depth > SvgLimits::kMaxDepth)
      throw Refusal("nests elements more than " + std::to_string(SvgLimits::kMaxDepth) + " deep");
    for (pugi::xml_node child : from.children()) {
      if (child.type() != pugi::node_element) continue;
      if (++m_elements > SvgLimits::kMaxElements)
        throw Refusal("has more than " + std::to_string(SvgLimits::kMaxElements) + " elements");
      std::string_view name = child.name();
      if (name == "linearGradient" || name == "radialGradient")
        ReadGradient(child);
      else if (name == "g" || name == "defs")
        ReadDefinitions(child, depth + 1);
    }
  }

  void Copy(pugi::xml_node from, pugi::xml_node to, Inherited inherited, int depth) {
    if (depth > SvgLimits::kMaxDepth)
      throw Refusal("nests elements more than " + std::to_string(SvgLimits::kMaxDepth) + " deep");
    if (++m_elements > SvgLimits::kMaxElements)
      throw Refusal("has more than " + std::to_string(SvgLimits::kMaxElements) + " elements");
    std::string_view name = from.name();
    if (name == "linearGradient" || name == "radialGradient") return ReadGradient(from);
    if (name == "defs") return ReadDefinitions(from, depth + 1);
    if (name == "stop") return;  // a stop outside a gradient belongs to none
    pugi::xml_node element = to.append_child(from.name());
    bool shape = name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
                 name == "line" || name == "polyline" || name == "polygon";
    std::map<std::string, std::string> values;
    for (auto& [key, value] : Attributes(from)) {
      if (key == "id" || key == "xlink:href" || key == "href" || key == "gradientTransform")
        continue;
      if (key == "transform") {
        inherited.transform = inherited.transform.Then(ReadTransform(value, key));
        CheckEnlargement(inherited.transform, key);
      } else if (key == "stroke-dasharray") {
        // One repeat of the pattern; "none" (or nothing but zeros) draws no dashes.
        double period = 0;
        for (double v : Numbers(value, key)) period += v;
        inherited.dashPeriod = period;
      } else if (key == "fill" || key == "stroke") {
        (key == "fill" ? inherited.fill : inherited.stroke) = value;
        if (value.rfind("url(", 0) == 0) continue;  // resolved on each shape below
      } else if (key == "stroke-width") {
        std::vector<double> width = Numbers(value, key);
        inherited.strokeWidth = width.empty() ? 0 : std::abs(width[0]);
      } else if (key == "stroke-linejoin") {
        inherited.roundJoins = value == "round";
      } else if (key == "stroke-linecap") {
        inherited.roundCaps = value == "round";
      }
      values[key] = value;
      element.append_attribute(key.c_str()).set_value(value.c_str());
    }
    if (name == "svg" && depth == 0) {
      auto box = Numbers(values["viewBox"], "viewBox");
      if (box.size() == 4 && (box[2] < 1e-3 || box[3] < 1e-3) && (box[2] != 0 || box[3] != 0))
        throw Refusal("viewBox is too small to draw");
      // At its largest the picture is drawn kMaxPictureSide pixels a side: at
      // most so many pixels to a unit of its view box's shorter side (its
      // longer one when the box keeps its proportions; not when it is
      // stretched or cut, preserveAspectRatio "none" or "slice"), or of its
      // size without a box.
      auto shorter = [](double a, double b) {
        return a > 0 && b > 0 ? std::min(a, b) : std::max(a, b);
      };
      double side = box.size() == 4 ? shorter(box[2], box[3]) : 0;
      if (!(side > 0)) {
        auto w = Numbers(values["width"], "width"), h = Numbers(values["height"], "height");
        side = shorter(w.empty() ? 0.0 : w[0], h.empty() ? 0.0 : h[0]);
      }
      m_pixels = side > 0 ? kLargestSide / side : kLargestSide;
    }
    if (shape) {
      ++m_shapes;
      const Matrix& t = inherited.transform;
      const bool invertible = std::abs(t.a * t.d - t.b * t.c) >= kMinGradientDeterminant;
      for (const char* key : {"fill", "stroke"}) {
        const std::string& paint = key[0] == 'f' ? inherited.fill : inherited.stroke;
        if (paint.rfind("url(", 0) != 0) continue;
        const std::string resolved = ResolvePaint(paint, invertible);
        pugi::xml_attribute a = element.attribute(key);
        (a ? a : element.append_attribute(key)).set_value(resolved.c_str());
      }
      const double pixels = m_pixels * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
      const Outline outline = ShapeOutline(name, values, pixels);
      double dashes = 0;
      if (inherited.dashPeriod > 0) dashes = 2 * outline.length / inherited.dashPeriod + 1;
      m_dashes += dashes;
      if (!std::isfinite(m_dashes)) m_dashes = SvgLimits::kMaxDashes * 2;
      // The points of outline the rasteriser makes for it, at its largest:
      // the fill's, and the stroke's with its joins and caps (a round one of a
      // wide stroke has hundreds of points; 20,000 joins of 200,000 pixels
      // took 12 s and 2 GB).
      auto paint = [&](const char* key, const std::string& inheritedPaint) {
        pugi::xml_attribute a = element.attribute(key);  // its own, or the one resolved
        return a ? std::string(a.value()) : inheritedPaint;
      };
      const std::string stroke = paint("stroke", inherited.stroke);
      if (paint("fill", inherited.fill) != "none") m_points += outline.vertices;
      if (!stroke.empty() && stroke != "none" && inherited.strokeWidth > 0) {
        const double cap = RoundCapPoints(inherited.strokeWidth * pixels / 2);
        m_points += 2 * outline.vertices + (inherited.roundJoins ? cap : 4) * outline.corners +
                    (inherited.roundCaps ? cap : 4) * 2 * (outline.subpaths + dashes);
      }
      return;  // the rasteriser reads no children of a shape
    }
    for (pugi::xml_node child : from.children()) {
      if (child.type() != pugi::node_element || !kElements.count(child.name())) continue;
      if (std::string_view(child.name()) == "svg") continue;
      Copy(child, element, inherited, depth + 1);
    }
  }

  Outline ShapeOutline(std::string_view name, std::map<std::string, std::string>& v,
                       double pixels) {
    auto number = [&](const char* key) {
      auto n = Numbers(v[key], key);
      return n.empty() ? 0.0 : std::abs(n[0]);
    };
    Outline out;
    out.subpaths = 1;
    if (name == "path") {
      std::size_t counted = 0;  // when the path data was read
      return PathOutline(v["d"], counted, pixels);
    }
    if (name == "rect") {
      for (double side : {number("width"), number("height"), number("width"), number("height")})
        out.Line(side);
      if (number("rx") > 0 || number("ry") > 0)
        for (int corner = 0; corner < 4; ++corner)
          out.Curve(2 * std::max(number("rx"), number("ry")), pixels);
    } else if (name == "circle" || name == "ellipse") {
      double r = name == "circle" ? number("r") : std::max(number("rx"), number("ry"));
      for (int quarter = 0; quarter < 4; ++quarter) out.Curve(2 * r, pixels);
      out.length = 2 * kPi * r;
    } else if (name == "line") {
      out.Line(std::hypot(number("x2") - number("x1"), number("y2") - number("y1")));
      out.vertices += 1;
    } else {
      auto points = Numbers(v["points"], "points");
      m_pathNumbers += points.size();
      if (m_pathNumbers > SvgLimits::kMaxPathNumbers)
        throw Refusal("point lists hold more than " + std::to_string(SvgLimits::kMaxPathNumbers) +
                      " numbers");
      for (std::size_t i = 2; i + 1 < points.size(); i += 2)
        out.Line(std::hypot(points[i] - points[i - 2], points[i + 1] - points[i - 1]));
      if (points.size() >= 4)
        out.Line(std::hypot(points[0] - points[points.size() - 2 - points.size() % 2],
                            points[1] - points[points.size() - 1 - points.size() % 2]));
    }
    return out;
  }

  const pugi::xml_document& m_source;
  pugi::xml_document m_out;
  std::vector<Gradient> m_gradients;  // as read, in the picture's order
  // (gradient drawn, gradient holding its stops) -> the id it is written under
  std::map<std::pair<std::size_t, std::size_t>, std::string> m_written;
  std::vector<std::pair<std::size_t, std::size_t>> m_order;  // in the order written
  std::size_t m_elements = 0;
  std::size_t m_pathNumbers = 0;
  std::size_t m_shapes = 0;
  double m_dashes = 0;
  double m_points = 0;             // of outline, see kMaxDrawnPoints
  double m_pixels = kLargestSide;  // pixels to a unit, at the largest size drawn
};

}  // namespace

SafeSvg SanitiseSvg(const std::string& text, const std::string& name) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype))
    throw std::runtime_error("picture '" + name + "' is not a readable SVG file");
  try {
    Sanitiser sanitiser(doc);
    std::string safe = sanitiser.Run();
    return {std::move(safe), sanitiser.Shapes()};
  } catch (const Refusal& e) {
    throw std::runtime_error("picture '" + name + "' cannot be drawn: " + e.what());
  }
}

}  // namespace Engine
