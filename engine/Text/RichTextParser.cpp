#include "engine/Text/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// Tags longer than this are not tags (keeps a stray '<' in a long text cheap).
constexpr std::size_t kMaxTagLength = 128;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s = s.substr(1, s.size() - 2);
  }
  return Trim(s);
}

std::optional<float> ParseFloat(std::string_view s) {
  if (s.empty()) return std::nullopt;
  float value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<Color> ParseColor(std::string_view value) {
  std::string v = Lower(Unquote(value));
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    Color c;
    if (!Color::FromHex(v.c_str(), c)) return std::nullopt;
    return c;
  }
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {
      {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},
      {"red", Color(1, 0, 0)},           {"green", Color(0, 1, 0)},
      {"blue", Color(0, 0, 1)},          {"yellow", Color(1, 1, 0)},
      {"orange", Color(1, 0.5f, 0)},     {"purple", Color(0.63f, 0.13f, 0.94f)},
      {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)},
  };
  for (const Named& n : kNames) {
    if (v == n.name) return n.color;
  }
  return std::nullopt;
}

// Size values relative to the block's own size `base`.
std::optional<float> ParseSize(std::string_view value, float base) {
  std::string v = Lower(Unquote(value));
  std::string_view s = v;
  if (s.empty()) return std::nullopt;
  std::optional<float> result;
  if (s.back() == '%') {
    auto n = ParseFloat(s.substr(0, s.size() - 1));
    if (n) result = base * *n / 100.0f;
  } else if (s.size() > 2 && s.substr(s.size() - 2) == "em") {
    auto n = ParseFloat(s.substr(0, s.size() - 2));
    if (n) result = base * *n;
  } else {
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    bool relative = s.front() == '+' || s.front() == '-';
    auto n = ParseFloat(s.front() == '+' ? s.substr(1) : s);
    if (n) result = relative ? base + *n : *n;
  }
  if (!result || !(*result > 0) || *result > 4096.0f) return std::nullopt;
  return result;
}

std::optional<TextAlignment> ParseAlign(std::string_view value) {
  std::string v = Lower(Unquote(value));
  if (v == "left" || v == "justified" || v == "flush") return TextAlignment::Left;
  if (v == "center" || v == "centre") return TextAlignment::Center;
  if (v == "right") return TextAlignment::Right;
  return std::nullopt;
}

std::optional<int> ParseWeight(std::string_view value) {
  std::string v = Lower(Unquote(value));
  if (v == "normal" || v == "regular") return 400;
  if (v == "bold") return 700;
  if (v == "light") return 300;
  auto n = ParseFloat(v);
  if (!n || *n < 1 || *n > 1000) return std::nullopt;
  return static_cast<int>(*n);
}

struct Script {
  bool super;
  float scale;
  float offset;
};

// The tag state: one stack per tag name, so closing tags need not nest.
class State {
 public:
  explicit State(const TextStyle& base) : m_base(base) {}

  TextStyle Current() const {
    TextStyle s = m_base;
    if (!m_sizes.empty()) s.size = m_sizes.back();
    if (!m_weights.empty()) s.weight = m_weights.back();
    if (!m_colors.empty()) {
      s.hasColor = true;
      s.color = m_colors.back();
    }
    if (!m_aligns.empty()) s.align = m_aligns.back();
    s.bold = m_base.bold || m_bold > 0;
    s.italic = m_base.italic || m_italic > 0;
    s.underline = m_base.underline || m_underline > 0;
    s.strikethrough = m_base.strikethrough || m_strike > 0;
    for (const Script& sc : m_scripts) {
      s.size *= sc.scale;
      s.baselineOffset += sc.offset;
    }
    return s;
  }

  // Applies one tag; false when it is not a tag this parser knows.
  bool Apply(std::string_view tag) {
    // "a < b > c" is text: a tag starts right after its '<'.
    if (tag.empty() || std::isspace(static_cast<unsigned char>(tag.front()))) return false;
    tag = Trim(tag);
    bool closing = tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    std::string_view name = tag;
    std::string_view value;
    bool hasValue = false;
    std::size_t eq = tag.find('=');
    if (eq != std::string_view::npos) {
      name = Trim(tag.substr(0, eq));
      value = tag.substr(eq + 1);
      hasValue = true;
    }
    std::string n = Lower(Trim(name));
    if (!n.empty() && n.back() == '/') n.pop_back();  // <br/>
    if (closing) return hasValue ? false : Close(n);
    if (!hasValue) return Open(n);
    return OpenWithValue(n, value);
  }

 private:
  bool Open(const std::string& n) {
    if (n == "b") return ++m_bold, true;
    if (n == "i") return ++m_italic, true;
    if (n == "u") return ++m_underline, true;
    if (n == "s") return ++m_strike, true;
    if (n == "sup" || n == "sub") {
      bool super = n == "sup";
      float size = Current().size;
      // Raised by 40% of the surrounding size, lowered by 20%.
      m_scripts.push_back(
          {super, RichTextParser::kScriptScale, super ? size * 0.4f : -size * 0.2f});
      return true;
    }
    return false;
  }

  bool OpenWithValue(const std::string& n, std::string_view value) {
    if (n == "size") {
      auto size = ParseSize(value, m_base.size);
      if (!size) return false;
      m_sizes.push_back(*size);
      return true;
    }
    if (n == "color" || n == "colour") {
      auto color = ParseColor(value);
      if (!color) return false;
      m_colors.push_back(*color);
      return true;
    }
    if (n == "align") {
      auto align = ParseAlign(value);
      if (!align) return false;
      m_aligns.push_back(*align);
      return true;
    }
    if (n == "font-weight") {
      auto weight = ParseWeight(value);
      if (!weight) return false;
      m_weights.push_back(*weight);
      return true;
    }
    return false;
  }

  template <class T>
  static void Pop(std::vector<T>& v) {
    if (!v.empty()) v.pop_back();
  }
  static void Down(int& counter) {
    if (counter > 0) --counter;
  }

  bool Close(const std::string& n) {
    if (n == "b") return Down(m_bold), true;
    if (n == "i") return Down(m_italic), true;
    if (n == "u") return Down(m_underline), true;
    if (n == "s") return Down(m_strike), true;
    if (n == "size") return Pop(m_sizes), true;
    if (n == "color" || n == "colour") return Pop(m_colors), true;
    if (n == "align") return Pop(m_aligns), true;
    if (n == "font-weight") return Pop(m_weights), true;
    if (n == "sup" || n == "sub") {
      bool super = n == "sup";
      for (auto it = m_scripts.rbegin(); it != m_scripts.rend(); ++it) {
        if (it->super == super) {
          m_scripts.erase(std::next(it).base());
          break;
        }
      }
      return true;
    }
    return false;
  }

  TextStyle m_base;
  int m_bold = 0, m_italic = 0, m_underline = 0, m_strike = 0;
  std::vector<float> m_sizes;
  std::vector<int> m_weights;
  std::vector<Color> m_colors;
  std::vector<TextAlignment> m_aligns;
  std::vector<Script> m_scripts;
};

class Builder {
 public:
  explicit Builder(ParsedText& out) : m_out(out) {}
  void Append(std::string_view text, const TextStyle& style) {
    for (char c : text) {
      if (c == '\r') continue;
      if (m_out.runs.empty() || !(m_out.runs.back().style == style)) {
        auto at = static_cast<std::uint32_t>(m_out.plain.size());
        m_out.runs.push_back({at, at, style});
      }
      m_out.plain.push_back(c);
      m_out.runs.back().end = static_cast<std::uint32_t>(m_out.plain.size());
    }
  }

 private:
  ParsedText& m_out;
};

bool IsLineBreakTag(std::string_view tag) {
  std::string t = Lower(Trim(tag));
  return t == "br" || t == "br/" || t == "br /";
}

}  // namespace

void RichTextParser::Parse(std::string_view text, const TextStyle& base, ParsedText& out) {
  out.Clear();
  out.plain.reserve(text.size());
  State state(base);
  Builder builder(out);
  TextStyle style = state.Current();
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      builder.Append(text.substr(i), style);
      break;
    }
    builder.Append(text.substr(i, lt - i), style);
    std::size_t gt = text.find('>', lt + 1);
    std::size_t nextLt = text.find('<', lt + 1);
    bool candidate = gt != std::string_view::npos &&
                     (nextLt == std::string_view::npos || nextLt > gt) &&
                     gt - lt - 1 <= kMaxTagLength;
    if (candidate) {
      std::string_view tag = text.substr(lt + 1, gt - lt - 1);
      if (IsLineBreakTag(tag)) {
        builder.Append("\n", style);
        i = gt + 1;
        continue;
      }
      if (state.Apply(tag)) {
        style = state.Current();
        i = gt + 1;
        continue;
      }
    }
    // Not a tag: the '<' is text, and parsing goes on right after it.
    builder.Append("<", style);
    i = lt + 1;
  }
}

void RichTextParser::ParsePlain(std::string_view text, const TextStyle& base, ParsedText& out) {
  out.Clear();
  Builder builder(out);
  builder.Append(text, base);
}

std::string RichTextParser::StripTags(std::string_view text) {
  ParsedText parsed;
  Parse(text, TextStyle{}, parsed);
  return std::move(parsed.plain);
}

}  // namespace Engine
