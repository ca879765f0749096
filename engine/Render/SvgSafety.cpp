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

Matrix ReadTransform(std::string_view s, std::string_view what) {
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
    if (name == "matrix" && n.size() == 6) {
      t = {n[0], n[1], n[2], n[3], n[4], n[5]};
    } else if (name == "translate" && !n.empty()) {
      t.e = n[0];
      t.f = arg(1, 0);
    } else if (name == "scale" && !n.empty()) {
      t.a = n[0];
      t.d = arg(1, n[0]);
    } else if (name == "rotate" && !n.empty()) {
      double r = n[0] * kPi / 180, cx = arg(1, 0), cy = arg(2, 0);
      Matrix rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      t = Matrix{1, 0, 0, 1, cx, cy}.Then(rot).Then(Matrix{1, 0, 0, 1, -cx, -cy});
    } else if (name == "skewX" && n.size() == 1) {
      t.c = std::tan(n[0] * kPi / 180);
    } else if (name == "skewY" && n.size() == 1) {
      t.b = std::tan(n[0] * kPi / 180);
    } else {
      throw Refusal(std::string(what) + " cannot be read (" + std::string(name) + ")");
    }
    m = m.Then(t);
    at = close + 1;
  }
  return m;
}

// An upper bound of a path's length (control polygons for curves, a whole
// ellipse for an arc), reading the path data as the rasteriser does,
// including arc flags written without separators ("a1 1 0 00 1 1").
double PathLength(std::string_view d, std::size_t& numbers) {
  double length = 0, x = 0, y = 0, startX = 0, startY = 0;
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
    bool rel = command >= 'a';
    char c = static_cast<char>(command | 0x20);
    double ox = rel ? x : 0, oy = rel ? y : 0;
    auto leg = [&](double px, double py) {
      length += std::hypot(px - x, py - y);
      x = px;
      y = py;
    };
    switch (c) {
      case 'm':
        x = ox + args[0];
        y = oy + args[1];
        startX = x;
        startY = y;
        command = rel ? 'l' : 'L';  // later pairs are lines
        break;
      case 'l':
      case 't':
        leg(ox + args[0], oy + args[1]);
        break;
      case 'h':
        leg(ox + args[0], y);
        break;
      case 'v':
        leg(x, (rel ? y : 0) + args[0]);
        break;
      case 'c':
        length += std::hypot(ox + args[0] - x, oy + args[1] - y) +
                  std::hypot(args[2] - args[0], args[3] - args[1]) +
                  std::hypot(args[4] - args[2], args[5] - args[3]);
        x = ox + args[4];
        y = oy + args[5];
        break;
      case 's':
      case 'q':
        length += std::hypot(ox + args[0] - x, oy + args[1] - y) +
                  std::hypot(args[2] - args[0], args[3] - args[1]);
        x = ox + args[2];
        y = oy + args[3];
        break;
      case 'a': {
        double px = ox + args[5], py = oy + args[6];
        double chord = std::hypot(px - x, py - y);
        length += chord + 2 * kPi * std::max({std::abs(args[0]), std::abs(args[1]), chord});
        x = px;
        y = py;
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
        length += std::hypot(startX - x, startY - y);
        x = startX;
        y = startY;
        command = 0;
      } else if (need(ch) == 0) {
        command = 0;
      }
    }
    ++at;
  }
  if (!std::isfinite(length)) throw Refusal("path data draws a path too long to measure");
  return length;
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

struct Inherited {
  Matrix transform;
  double dashPeriod = 0;  // 0: no dashes
};

class Sanitiser {
 public:
  explicit Sanitiser(const pugi::xml_document& source) : m_source(source) {}

  std::size_t Shapes() const { return m_shapes; }

  std::string Run() {
    pugi::xml_node root = m_source.document_element();
    std::string_view name = root.name();
    if (name != "svg")
      throw Refusal("it is not an SVG file (its root is <" + std::string(name) + ">)");
    CollectGradients(root, 0);
    Copy(root, m_out, Inherited{}, 0);
    if (m_dashes > SvgLimits::kMaxDashes)
      throw Refusal("draws about " + std::to_string(static_cast<long long>(m_dashes)) +
                    " dashes; at most " +
                    std::to_string(static_cast<long long>(SvgLimits::kMaxDashes)) + " are drawn");
    std::ostringstream out;
    m_out.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
  }

 private:
  void CollectGradients(pugi::xml_node node, int depth) {
    if (depth > SvgLimits::kMaxDepth) return;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.name();
      if (name == "linearGradient" || name == "radialGradient") {
        std::string href = child.attribute("xlink:href").value();
        if (href.empty()) href = child.attribute("href").value();
        m_gradients[child.attribute("id").value()] = href.size() > 1 ? href.substr(1) : "";
        bool stops = false;
        for (pugi::xml_node stop : child.children("stop"))
          stops = stops || stop.type() == pugi::node_element;
        m_stops[child.attribute("id").value()] = stops;
      }
      CollectGradients(child, depth + 1);
    }
  }

  bool GradientChainIsShort(const std::string& href) const {
    if (href.size() < 2 || href[0] != '#') return false;
    std::string id = href.substr(1);
    std::set<std::string> seen;
    for (int step = 0; step < SvgLimits::kMaxGradientChain; ++step) {
      auto it = m_gradients.find(id);
      if (it == m_gradients.end() || !seen.insert(id).second) return false;
      if (it->second.empty()) return true;
      id = it->second;
    }
    return false;
  }

  // Whether the gradient `href` names has colour stops, its own or those of
  // the gradients it refers to: the rasteriser reads the first stop of a
  // gradient without any from beyond its end (a crash).
  bool GradientHasStops(const std::string& href) const {
    if (!GradientChainIsShort(href)) return false;
    std::string id = href.substr(1);
    for (int step = 0; step < SvgLimits::kMaxGradientChain && !id.empty(); ++step) {
      auto stops = m_stops.find(id);
      if (stops != m_stops.end() && stops->second) return true;
      auto it = m_gradients.find(id);
      if (it == m_gradients.end()) return false;
      id = it->second;
    }
    return false;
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
      if (kWords.count(key)) {
        if (value.size() <= 256) kept.emplace_back(key, value);
      } else if (kColours.count(key)) {
        kept.emplace_back(key, Colour(key, value));
      } else if (kNumbers.count(key) || key == "stroke-dasharray") {
        Numbers(value, key);
        kept.emplace_back(key, value);
      } else if (key == "d" || key == "transform" || key == "gradientTransform") {
        kept.emplace_back(key, value);  // read in Copy
      } else if (key == "xlink:href" || key == "href") {
        if (GradientChainIsShort(value)) kept.emplace_back("xlink:href", value);
      }
    }
    return kept;
  }

  // A colour as it is, or "none" for a reference to a gradient that is not
  // there or refers on too far (or in a circle).
  std::string Colour(const std::string& key, const std::string& value) {
    std::string v = Trim(value);
    if (v.size() > 64) throw Refusal(key + " is not a colour");
    if (v.rfind("url(", 0) == 0) {
      std::size_t close = v.find(')');
      std::string id = Trim(v.substr(4, close == std::string::npos ? 0 : close - 4));
      return GradientHasStops(id) ? v : "none";
    }
    if (v.rfind("rgb", 0) == 0) Numbers(v, key);
    return v;
  }

  void Copy(pugi::xml_node from, pugi::xml_node to, Inherited inherited, int depth) {
    if (depth > SvgLimits::kMaxDepth)
      throw Refusal("nests elements more than " + std::to_string(SvgLimits::kMaxDepth) + " deep");
    if (++m_elements > SvgLimits::kMaxElements)
      throw Refusal("has more than " + std::to_string(SvgLimits::kMaxElements) + " elements");
    pugi::xml_node element = to.append_child(from.name());
    std::string_view name = from.name();
    bool shape = name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
                 name == "line" || name == "polyline" || name == "polygon";
    std::map<std::string, std::string> values;
    for (auto& [key, value] : Attributes(from)) {
      if (key == "transform" || key == "gradientTransform") {
        Matrix m = ReadTransform(value, key);
        Matrix total = key == "transform" ? inherited.transform.Then(m) : m;
        if (!(total.LinearSize() <= SvgLimits::kMaxScale) ||
            !(std::abs(total.e) <= SvgLimits::kMaxNumber * SvgLimits::kMaxScale) ||
            !(std::abs(total.f) <= SvgLimits::kMaxNumber * SvgLimits::kMaxScale))
          throw Refusal(key + " enlarges by more than " +
                        std::to_string(static_cast<int>(SvgLimits::kMaxScale)) + " times");
        if (key == "transform") inherited.transform = total;
      } else if (key == "stroke-dasharray") {
        // One repeat of the pattern; "none" (or nothing but zeros) draws no dashes.
        double period = 0;
        for (double v : Numbers(value, key)) period += std::abs(v);
        inherited.dashPeriod = period;
      }
      values[key] = value;
      element.append_attribute(key.c_str()).set_value(value.c_str());
    }
    if (name == "svg" && depth == 0) {
      auto box = Numbers(values["viewBox"], "viewBox");
      if (box.size() == 4 && (box[2] < 1e-3 || box[3] < 1e-3) && (box[2] != 0 || box[3] != 0))
        throw Refusal("viewBox is too small to draw");
    }
    if (shape) {
      ++m_shapes;
      double length = ShapeLength(name, values);
      if (inherited.dashPeriod > 0) m_dashes += 2 * length / inherited.dashPeriod + 1;
      if (!std::isfinite(m_dashes)) m_dashes = SvgLimits::kMaxDashes * 2;
    }
    if (name == "stop" || shape) return;  // the rasteriser reads no children of these
    for (pugi::xml_node child : from.children()) {
      if (child.type() != pugi::node_element || !kElements.count(child.name())) continue;
      if (std::string_view(child.name()) == "svg") continue;
      Copy(child, element, inherited, depth + 1);
    }
  }

  double ShapeLength(std::string_view name, std::map<std::string, std::string>& v) {
    auto number = [&](const char* key) {
      auto n = Numbers(v[key], key);
      return n.empty() ? 0.0 : n[0];
    };
    if (name == "path") return PathLength(v["d"], m_pathNumbers);
    if (name == "rect") return 2 * (std::abs(number("width")) + std::abs(number("height")));
    if (name == "circle") return 2 * kPi * std::abs(number("r"));
    if (name == "ellipse")
      return 2 * kPi * std::max(std::abs(number("rx")), std::abs(number("ry")));
    if (name == "line") return std::hypot(number("x2") - number("x1"), number("y2") - number("y1"));
    auto points = Numbers(v["points"], "points");
    m_pathNumbers += points.size();
    if (m_pathNumbers > SvgLimits::kMaxPathNumbers)
      throw Refusal("point lists hold more than " + std::to_string(SvgLimits::kMaxPathNumbers) +
                    " numbers");
    double length = 0;
    for (std::size_t i = 2; i + 1 < points.size(); i += 2)
      length += std::hypot(points[i] - points[i - 2], points[i + 1] - points[i - 1]);
    if (points.size() >= 4)
      length += std::hypot(points[0] - points[points.size() - 2 - points.size() % 2],
                           points[1] - points[points.size() - 1 - points.size() % 2]);
    return length;
  }

  const pugi::xml_document& m_source;
  pugi::xml_document m_out;
  std::map<std::string, std::string> m_gradients;  // id -> the id it refers to
  std::map<std::string, bool> m_stops;             // id -> whether it has stops of its own
  std::size_t m_elements = 0;
  std::size_t m_pathNumbers = 0;
  std::size_t m_shapes = 0;
  double m_dashes = 0;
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
