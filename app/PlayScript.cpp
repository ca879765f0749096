#include "app/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Input.h"
#include "engine/Input/KeyCode.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIQuery.h"

namespace Juros::App {
namespace {

using Engine::KeyCode;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool ParseFloat(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

KeyCode KeyByName(const std::string& name) {
  std::string n = Lower(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    auto [p, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
    if (ec == std::errc() && p == n.data() + n.size() && f >= 1 && f <= 12)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
  }
  static const std::pair<const char*, KeyCode> kNames[] = {
      {"escape", KeyCode::Escape},    {"esc", KeyCode::Escape},
      {"enter", KeyCode::Return},     {"return", KeyCode::Return},
      {"space", KeyCode::Space},      {"tab", KeyCode::Tab},
      {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},
      {"left", KeyCode::LeftArrow},   {"right", KeyCode::RightArrow},
      {"back", KeyCode::Back},        {"backspace", KeyCode::Backspace},
      {"delete", KeyCode::Delete},    {"home", KeyCode::Home},
      {"end", KeyCode::End},          {"shift", KeyCode::LeftShift},
      {"ctrl", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt},
  };
  for (const auto& [word, key] : kNames)
    if (n == word) return key;
  return KeyCode::None;
}

std::string Quoted(const std::vector<std::string>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size() && i < 12; ++i) {
    if (i) out += ", ";
    out += "\"" + list[i] + "\"";
  }
  if (list.size() > 12) out += ", ...";
  return out.empty() ? "none" : out;
}

}  // namespace

PlayScript PlayScript::Load(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw ScriptError("cannot read the script " + fileName);
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), fileName);
}

PlayScript PlayScript::Parse(const std::string& text, const std::string& fileName) {
  PlayScript script;
  script.m_file = fileName;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::size_t space = line.find_first_of(" \t");
    std::string word = Lower(line.substr(0, space));
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    Step step;
    step.line = number;
    step.text = rest;
    auto bad = [&](const std::string& why) {
      return ScriptError(fileName + ":" + std::to_string(number) + ": " + why + ": " + line);
    };
    std::istringstream words(rest);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (word == "wait") {
      if (args.size() != 1 || !ParseFloat(args[0], step.seconds) || step.seconds < 0)
        throw bad("wait takes SECONDS");
    } else if (word == "tap" || word == "expect" || word == "type" || word == "shot") {
      step.kind = word == "tap"      ? Kind::Tap
                  : word == "expect" ? Kind::Expect
                  : word == "type"   ? Kind::Type
                                     : Kind::Shot;
      if (rest.empty()) throw bad(word + " needs " + (word == "shot" ? "FILE.png" : "TEXT"));
      if (step.kind != Kind::Type) step.text = Engine::UIQuery::Plain(rest);
    } else if (word == "expect-scene") {
      step.kind = Kind::ExpectScene;
      if (args.size() != 1) throw bad("expect-scene takes one scene NAME");
    } else if (word == "key") {
      step.kind = Kind::Key;
      if (args.empty() || args.size() > 2 ||
          (args.size() == 2 && (!ParseFloat(args[1], step.seconds) || step.seconds < 0)))
        throw bad("key takes one NAME and optionally the SECONDS to hold it");
      std::string combo = args[0];
      for (std::size_t start = 0; start <= combo.size();) {
        std::size_t plus = combo.find('+', start);
        std::string part = combo.substr(start, plus == std::string::npos ? plus : plus - start);
        KeyCode key = KeyByName(part);
        if (key == KeyCode::None) throw bad("unknown key \"" + part + "\"");
        step.keys.push_back(static_cast<int>(key));
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
    } else if (word == "tilt") {
      step.kind = Kind::Tilt;
      if (args.size() != 3 || !ParseFloat(args[0], step.x) || !ParseFloat(args[1], step.y) ||
          !ParseFloat(args[2], step.seconds) || step.seconds < 0 || std::fabs(step.x) > 1 ||
          std::fabs(step.y) > 1)
        throw bad("tilt takes X Y SECONDS (X and Y from -1 to 1)");
    } else {
      throw bad("unknown step \"" + word + "\"");
    }
    script.m_steps.push_back(std::move(step));
  }
  return script;
}

void PlayScript::Fail(const Step& step, const std::string& why) const {
  throw ScriptError(m_file + ":" + std::to_string(step.line) + ": " + why);
}

bool PlayScript::Advance(float dt) {
  // The frame since the last call belongs to the step that was running.
  if (m_started) m_elapsed += dt;
  // Steps that need no frame of their own run back to back.
  while (m_next < m_steps.size()) {
    if (!Run(m_steps[m_next])) {
      m_started = true;
      return true;
    }
    ++m_next;
    m_elapsed = 0;
    m_phase = 0;
    m_started = false;
  }
  return false;
}

bool PlayScript::Run(Step& step) {
  using Engine::Input;
  switch (step.kind) {
    case Kind::Wait:
      // `wait 1` at 60 frames a second lets 60 frames run.
      return m_elapsed >= step.seconds - 1e-4f;
    case Kind::Key:
      if (m_phase == 0) {
        for (int k : step.keys) Input::InjectKeyDown(static_cast<KeyCode>(k));
        m_phase = 1;
        return false;
      }
      // Held: the key stays down for the frames of its seconds.
      if (m_elapsed < step.seconds - 1e-4f) return false;
      for (auto k = step.keys.rbegin(); k != step.keys.rend(); ++k)
        Input::InjectKeyUp(static_cast<KeyCode>(*k));
      return true;
    case Kind::Type:
      if (m_phase == 0) Input::InjectText(step.text);
      return m_phase++ > 0;  // the next step sees what was typed
    case Kind::Tilt:
      if (m_phase == 0) {
        float z = -std::sqrt(std::max(0.0f, 1 - step.x * step.x - step.y * step.y));
        Input::SetSimulatedAcceleration({step.x, step.y, z});
        m_phase = 1;
        return false;
      }
      if (m_elapsed < step.seconds - 1e-4f) return false;
      Input::ClearSimulatedAcceleration();
      return true;
    case Kind::Shot:
      // One frame first, so the picture shows what the steps before did; one
      // after, as a window takes its picture when it next draws.
      if (m_phase == 0 || m_phase == 2) return m_phase++ == 2;
      ++m_phase;
      if (!m_save) Fail(step, "no picture can be taken here");
      try {
        m_save(step.text);
      } catch (const std::exception& e) {
        Fail(step, std::string("the picture could not be saved: ") + e.what());
      }
      return false;
    case Kind::Expect: {
      std::vector<std::string> texts = Engine::UIQuery::VisibleTexts();
      for (const auto& t : texts)
        if (t.find(step.text) != std::string::npos) return true;
      if (m_elapsed < kPatience) return false;
      Fail(step,
           "no visible text contains \"" + step.text + "\"; the screen shows " + Quoted(texts));
    }
    case Kind::ExpectScene: {
      Engine::Scene* active = Engine::SceneManager::GetActiveScene();
      std::string name = active ? active->Name() : "(none)";
      if (name == step.text) return true;
      if (m_elapsed < kPatience) return false;
      Fail(step, "the scene is \"" + name + "\", not \"" + step.text + "\"");
    }
    case Kind::Tap: {
      if (m_phase > 0) return true;
      std::vector<Engine::UIQuery::Control> controls = Engine::UIQuery::VisibleControls();
      std::vector<const Engine::UIQuery::Control*> matches;
      std::vector<std::string> labels;
      for (const auto& c : controls) {
        labels.push_back(c.label);
        if (c.label == step.text) matches.push_back(&c);
      }
      std::size_t reachable = static_cast<std::size_t>(std::count_if(
          matches.begin(), matches.end(), [](const auto* c) { return c->reachable; }));
      if (reachable > 1)
        Fail(step,
             std::to_string(reachable) + " visible controls are labelled \"" + step.text + "\"");
      if (reachable == 1) {
        for (const auto* c : matches) {
          if (!c->reachable) continue;
          Engine::Vector2 centre{c->screen.x + c->screen.width / 2,
                                 c->screen.y + c->screen.height / 2};
          Input::InjectPointerMove(centre);
          Input::InjectPointerDown(centre);
          Input::InjectPointerUp(centre);
        }
        m_phase = 1;
        return false;  // the next step sees what the tap did
      }
      if (m_elapsed < kPatience) return false;
      if (!matches.empty()) Fail(step, "the control \"" + step.text + "\" is covered");
      Fail(step,
           "no visible control is labelled \"" + step.text + "\"; there are " + Quoted(labels));
    }
  }
  return true;
}

}  // namespace Juros::App
