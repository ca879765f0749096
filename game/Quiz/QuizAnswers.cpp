#include "game/Quiz/QuizAnswers.h"

#include <optional>

#include <fmt/chrono.h>
#include <openssl/rand.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/Application.h"
#include "engine/IO/SafeFile.h"

namespace Quiz {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 1u << 20;

const char* RoleName(ChoiceRole role) {
  switch (role) {
    case ChoiceRole::Right:
      return "right";
    case ChoiceRole::Linear:
      return "linear";
    case ChoiceRole::Other:
      return "other";
  }
  return "other";
}

ChoiceRole RoleFromName(const std::string& name) {
  if (name == "right") return ChoiceRole::Right;
  if (name == "linear") return ChoiceRole::Linear;
  if (name == "other") return ChoiceRole::Other;
  throw std::runtime_error("\"" + name + "\" is no choice (right, linear or other)");
}

ordered_json FormToJson(const FormRecord& form) {
  ordered_json items = ordered_json::array();
  for (const auto& a : form.items) {
    ordered_json item = {{"id", a.id}, {"kind", KindName(a.kind)}};
    if (a.value) item["value"] = *a.value;
    if (a.choice) item["choice"] = *a.choice;
    if (a.place) item["place"] = *a.place;
    item["right"] = a.right;
    items.push_back(std::move(item));
  }
  return {{"at", form.at}, {"skipped", form.skipped}, {"items", std::move(items)}};
}

// A number field that must be finite when present.
std::optional<double> OptionalNumber(const ordered_json& j, const char* key) {
  if (!j.contains(key)) return std::nullopt;
  if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" is no number");
  return j[key].get<double>();
}

FormRecord FormFromJson(const ordered_json& j) {
  FormRecord form;
  form.at = j.at("at").get<std::string>();
  form.skipped = j.at("skipped").get<bool>();
  for (const auto& i : j.at("items")) {
    ItemAnswer a;
    a.id = i.at("id").get<std::string>();
    auto kind = KindFromName(i.at("kind").get<std::string>());
    if (!kind) throw std::runtime_error("item \"" + a.id + "\" has an unknown kind");
    a.kind = *kind;
    a.value = OptionalNumber(i, "value");
    if (i.contains("choice")) a.choice = i["choice"].get<int>();
    a.place = OptionalNumber(i, "place");
    if (a.place && !(*a.place >= 0 && *a.place <= 1))
      throw std::runtime_error("item \"" + a.id + "\" has a place outside 0 to 1");
    a.right = i.at("right").get<bool>();
    form.items.push_back(std::move(a));
  }
  return form;
}

}  // namespace

ItemAnswer Skipped(const QuizItem& item) {
  ItemAnswer a;
  a.id = item.id;
  a.kind = item.kind;
  return a;
}

ItemAnswer Answer(const QuizItem& item, double value) {
  ItemAnswer a = Skipped(item);
  a.value = value;
  a.place = item.Place(value);
  // Right within 1 % of the exact value: an estimate, not a sum to the cent.
  a.right = std::abs(value - item.Exact()) < 0.01 * item.Exact();
  return a;
}

ItemAnswer AnswerChoice(const QuizItem& item, int choice) {
  if (choice < 0 || choice >= static_cast<int>(item.choices.size()))
    throw std::invalid_argument("item \"" + item.id + "\" has no choice " + std::to_string(choice));
  ItemAnswer a = Skipped(item);
  a.choice = choice;
  ChoiceRole role = item.choices[static_cast<std::size_t>(choice)].role;
  a.place = QuizItem::Place(role);
  a.right = role == ChoiceRole::Right;
  return a;
}

FormScore Score(const FormRecord& form) {
  FormScore score;
  score.items = static_cast<int>(form.items.size());
  double places = 0;
  int placed = 0;
  for (const auto& a : form.items) {
    if (a.value || a.choice) ++score.answered;
    if (a.right) ++score.right;
    if (a.place) {
      places += *a.place;
      ++placed;
    }
  }
  if (placed > 0) score.bias = places / placed;
  return score;
}

fs::path QuizAnswers::FilePath() {
  return Engine::Application::PersistentDataPath() / kFolder / kFile;
}

std::string QuizAnswers::ToText() const {
  ordered_json forms = ordered_json::object();
  if (before) forms["antes"] = FormToJson(*before);
  if (after) forms["depois"] = FormToJson(*after);
  ordered_json predictions = ordered_json::array();
  for (const auto& p : this->predictions)
    predictions.push_back({{"at", p.at},
                           {"level", p.level},
                           {"compound", p.compound},
                           {"choice", RoleName(p.choice)},
                           {"right", p.right}});
  ordered_json root = {{"version", 1},
                       {"pupil", pupil},
                       {"forms", std::move(forms)},
                       {"predictions", std::move(predictions)}};
  return root.dump(2) + "\n";
}

QuizAnswers QuizAnswers::FromText(const std::string& text) {
  QuizAnswers answers;
  try {
    ordered_json root = ordered_json::parse(text);
    if (root.at("version") != 1) throw std::runtime_error("its version is not 1");
    answers.pupil = root.value("pupil", std::string());
    const auto& forms = root.at("forms");
    if (forms.contains("antes")) answers.before = FormFromJson(forms["antes"]);
    if (forms.contains("depois")) answers.after = FormFromJson(forms["depois"]);
    for (const auto& p : root.at("predictions")) {
      PredictionRecord r;
      r.at = p.at("at").get<std::string>();
      r.level = p.at("level").get<int>();
      r.compound = p.at("compound").get<bool>();
      r.choice = RoleFromName(p.at("choice").get<std::string>());
      r.right = p.at("right").get<bool>();
      answers.predictions.push_back(r);
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not a record of quiz answers (") + e.what() + ")");
  }
  return answers;
}

namespace {

// Answers whose write failed (a full disk, say), with the file they are for:
// they stay the newest answers until a later write puts them in the file.
struct Unwritten {
  fs::path file;
  std::string text;
};
std::optional<Unwritten>& PendingAnswers() {
  static std::optional<Unwritten> pending;
  return pending;
}

}  // namespace

QuizAnswers QuizAnswers::Load(std::string* problem) {
  fs::path file = FilePath();
  if (auto& pending = PendingAnswers(); pending && pending->file == file) {
    QuizAnswers held = FromText(pending->text);
    try {
      held.Save();  // tried again each time the answers are read
    } catch (const Engine::FileError& e) {
      if (problem) *problem = std::string("the quiz's answers are not written yet: ") + e.what();
    }
    return held;
  }
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return {};
  try {
    return FromText(Engine::SafeFile::ReadAll(file, kMaxFileBytes));
  } catch (const std::exception& e) {
    std::string why = file.string() + " cannot be read (" + e.what() + ")";
    try {
      fs::path kept = Engine::SafeFile::KeepAside(file);
      why += "; it was kept as " + kept.filename().string() + " and the answers start anew";
    } catch (const Engine::FileError& moved) {
      why += std::string("; it could not be kept aside either (") + moved.what() +
             "), so no answer is written over it";
      QuizAnswers kept;
      kept.m_mayWrite = false;
      if (problem) *problem = why;
      return kept;
    }
    if (problem) *problem = why;
    return {};
  }
}

void QuizAnswers::Save() const {
  fs::path file = FilePath();
  if (!m_mayWrite)
    throw Engine::FileError("cannot write " + file.string() +
                            ": the unreadable file there could not be kept aside");
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string text = ToText();
  auto& pending = PendingAnswers();
  try {
    Engine::SafeFile::WriteAll(file, text);
  } catch (const Engine::FileError&) {
    pending = Unwritten{file, std::move(text)};
    throw;
  }
  if (pending && pending->file == file) pending.reset();
}

const std::string& QuizAnswers::PupilId() {
  if (pupil.empty()) {
    unsigned char bytes[4];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for an id");
    pupil = fmt::format("{:02x}{:02x}{:02x}{:02x}", bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  return pupil;
}

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(now));
}

}  // namespace Quiz
