#include "screenflow/UI/Popups/Content/PopupsContent.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Core/Resources.h"
#include "engine/Log/Debug.h"
#include "engine/Platform/PlatformServices.h"
#include "engine/Platform/RegularFile.h"

namespace Core::UI::Popups {

namespace {

using nlohmann::json;

class Reader {
 public:
  Reader(std::string source, std::vector<std::string>& problems)
      : m_source(std::move(source)), m_problems(problems) {}

  void Problem(const std::string& key, const std::string& what) {
    m_problems.push_back(m_source + ": key \"" + key + "\" " + what);
  }

  // `value` must be an object holding only `keys`.
  bool Object(const json& value, const std::string& path, std::initializer_list<const char*> keys) {
    if (!value.is_object()) {
      Problem(path, "must be an object");
      return false;
    }
    for (const auto& [key, item] : value.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) Problem(Join(path, key), "is not known here and is ignored");
    }
    return true;
  }

  // A required text that is not empty.
  std::string Text(const json& parent, const std::string& path, const char* key,
                   bool required = true) {
    std::string where = Join(path, key);
    auto it = parent.find(key);
    if (it == parent.end()) {
      if (required) Problem(where, "is missing");
      return {};
    }
    if (!it->is_string()) {
      Problem(where, "must be a text");
      return {};
    }
    std::string text = it->get<std::string>();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      Problem(where, "is empty");
      return {};
    }
    return text;
  }

  std::string Link(const json& parent, const std::string& path, const char* key,
                   bool required = true) {
    // An empty address is a setting left unset: its button does not show.
    if (auto it = parent.find(key);
        it != parent.end() && it->is_string() && it->get_ref<const std::string&>().empty())
      return {};
    std::string url = Text(parent, path, key, required);
    if (!url.empty() && !Engine::IsOpenableURL(url)) {
      Problem(Join(path, key), "holds \"" + url + "\", which is not an http, https or mailto link");
      return {};
    }
    return url;
  }

  PopupPage Page(const json& parent, const std::string& path, const char* key,
                 bool withLinks = true) {
    PopupPage page;
    std::string where = Join(path, key);
    auto it = parent.find(key);
    if (it == parent.end()) {
      Problem(where, "is missing");
      return page;
    }
    if (withLinks ? !Object(*it, where, {"title", "text", "links", "page"})
                  : !Object(*it, where, {"title", "text"}))
      return page;
    page.title = Text(*it, where, "title");
    page.text = Text(*it, where, "text");
    if (withLinks) page.page = Text(*it, where, "page", false);
    if (withLinks) page.links = Links(*it, where);
    return page;
  }

  std::vector<PopupLink> Links(const json& parent, const std::string& path) {
    std::vector<PopupLink> links;
    auto it = parent.find("links");
    if (it == parent.end()) return links;
    std::string where = Join(path, "links");
    if (!it->is_array()) {
      Problem(where, "must be a list");
      return links;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      const json& item = (*it)[i];
      if (!Object(item, at, {"label", "url"})) continue;
      PopupLink link{Text(item, at, "label"), Link(item, at, "url")};
      // Unset (empty), the link is left out.
      if (!link.label.empty() && !link.url.empty()) links.push_back(std::move(link));
    }
    return links;
  }

  std::vector<BnccEntry> Bncc(const json& parent, const std::string& path, const char* key) {
    std::vector<BnccEntry> entries;
    std::string where = Join(path, key);
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_array() || it->empty()) {
      Problem(where, "must be a list with at least one entry");
      if (it == parent.end() || !it->is_array()) return entries;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      const json& item = (*it)[i];
      if (!Object(item, at, {"code", "description", "note"})) continue;
      BnccEntry entry{Text(item, at, "code"), Text(item, at, "description"),
                      Text(item, at, "note", false)};
      if (!entry.code.empty() && !entry.description.empty()) entries.push_back(std::move(entry));
    }
    return entries;
  }

  std::vector<LessonEntry> Lessons(const json& parent, const std::string& path) {
    std::vector<LessonEntry> lessons;
    std::string where = Join(path, "lessons");
    auto it = parent.find("lessons");
    if (it == parent.end() || !it->is_array() || it->empty()) {
      Problem(where, "must be a list with at least one lesson");
      if (it == parent.end() || !it->is_array()) return lessons;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      const json& item = (*it)[i];
      if (!Object(item, at, {"title", "text", "lesson", "url", "capital", "rate", "periods"}))
        continue;
      LessonEntry lesson;
      lesson.title = Text(item, at, "title");
      lesson.text = Text(item, at, "text");
      bool hasLesson = item.contains("lesson"), hasUrl = item.contains("url");
      if (hasLesson == hasUrl) {
        Problem(at, "needs either \"lesson\" (one the game plays) or \"url\" (a video), not " +
                        std::string(hasLesson ? "both" : "neither"));
        continue;
      }
      if (hasUrl) {
        lesson.url = Link(item, at, "url");
        for (const char* number : {"capital", "rate", "periods"})
          if (item.contains(number))
            Problem(Join(at, number), "belongs to a lesson the game plays, not to a video");
        if (lesson.url.empty()) continue;
      } else {
        lesson.lesson = Text(item, at, "lesson");
        if (!PopupsContent::IsKnownLesson(lesson.lesson)) {
          Problem(Join(at, "lesson"),
                  "names \"" + lesson.lesson + "\"; the game plays " + PopupsContent::kStepsLesson +
                      ", " + PopupsContent::kPlotLesson + " and " + PopupsContent::kExampleLesson);
          continue;
        }
        if (!Number(item, at, "capital", 0.01, 1e9, lesson.capital) ||
            !Number(item, at, "rate", 0.001, 1.0, lesson.rate))
          continue;
        double periods = lesson.periods;
        if (!Number(item, at, "periods", 1, 24, periods)) continue;
        if (periods != std::floor(periods)) {
          Problem(Join(at, "periods"), "must be a whole number");
          continue;
        }
        lesson.periods = static_cast<int>(periods);
      }
      if (lesson.title.empty() || lesson.text.empty()) continue;
      lessons.push_back(std::move(lesson));
    }
    return lessons;
  }

  // An optional number in [min, max].
  bool Number(const json& parent, const std::string& path, const char* key, double min, double max,
              double& out) {
    auto it = parent.find(key);
    if (it == parent.end()) return true;
    if (!it->is_number()) {
      Problem(Join(path, key), "must be a number");
      return false;
    }
    double v = it->get<double>();
    if (!(v >= min && v <= max)) {
      std::ostringstream range;
      range << "must be from " << min << " to " << max;
      Problem(Join(path, key), range.str());
      return false;
    }
    out = v;
    return true;
  }

  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string m_source;
  std::vector<std::string>& m_problems;
};

}  // namespace

bool PopupsContent::IsKnownLesson(const std::string& id) {
  return id == kStepsLesson || id == kPlotLesson || id == kExampleLesson;
}

PopupsContent PopupsContent::Parse(const std::string& text, const std::string& source,
                                   std::vector<std::string>& problems) {
  json root;
  if (text.find('\0') != std::string::npos)
    throw std::runtime_error(source + ": holds a NUL byte; the file is broken (it is text)");
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    // Syntax errors and numbers no double holds (1e400) alike.
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
  if (!root.is_object()) throw std::runtime_error(source + ": must hold one JSON object");
  Reader r(source, problems);
  PopupsContent c;
  r.Object(root, "", {"share", "maker", "partner", "moreGames", "student", "teacher"});

  if (auto it = root.find("share"); it == root.end()) {
    r.Problem("share", "is missing");
  } else if (r.Object(*it, "share", {"appUrl", "guideUrl", "message"})) {
    c.appUrl = r.Link(*it, "share", "appUrl");
    c.guideUrl = r.Link(*it, "share", "guideUrl");
    std::string message = r.Text(*it, "share", "message", false);
    if (!message.empty()) c.shareMessage = message;
  }
  c.maker = r.Page(root, "", "maker");
  c.partner = r.Page(root, "", "partner");
  c.moreGames = r.Page(root, "", "moreGames");

  if (auto it = root.find("student"); it == root.end()) {
    r.Problem("student", "is missing");
  } else if (r.Object(*it, "student", {"subject", "courses", "lessons"})) {
    c.subject = r.Page(*it, "student", "subject", false);
    c.courses = r.Page(*it, "student", "courses", false);
    c.lessons = r.Lessons(*it, "student");
  }
  if (auto it = root.find("teacher"); it == root.end()) {
    r.Problem("teacher", "is missing");
  } else if (r.Object(*it, "teacher", {"guide", "inClass", "about", "competences", "skills"})) {
    c.guide = r.Page(*it, "teacher", "guide");
    c.inClass = r.Page(*it, "teacher", "inClass");
    c.about = r.Page(*it, "teacher", "about");
    c.competences = r.Bncc(*it, "teacher", "competences");
    c.skills = r.Bncc(*it, "teacher", "skills");
  }
  return c;
}

PopupsContent PopupsContent::Load(const std::filesystem::path& file,
                                  std::vector<std::string>& problems) {
  // Read only when it is a plain file: a named pipe there would otherwise
  // stop the game waiting for a writer.
  std::string text;
  try {
    text = Engine::ReadRegularFile(file, kMaxFileBytes);
  } catch (const Engine::FileReadError& e) {
    problems.push_back(e.what());
    return {};
  }
  try {
    return Parse(text, file.string(), problems);
  } catch (const std::runtime_error& e) {
    problems.push_back(e.what());
    return {};
  }
}

std::filesystem::path PopupsContent::ShippedFile() {
  return Engine::Resources::ContentRoot() / "Popups" / "popups.json";
}

const PopupsContent& PopupsContent::Shipped() {
  static std::filesystem::path s_file;
  static std::unique_ptr<PopupsContent> s_content;
  std::filesystem::path file = ShippedFile();
  if (!s_content || file != s_file) {
    std::vector<std::string> problems;
    s_content = std::make_unique<PopupsContent>(Load(file, problems));
    s_file = file;
    for (const auto& problem : problems) Engine::Debug::LogWarning(problem);
  }
  return *s_content;
}

}  // namespace Core::UI::Popups
