#pragma once
// The texts, links, lessons and curriculum lists of the menu popups, read from
// the content file Popups/popups.json, which a teacher or a school may edit.
//
// Parse collects every problem it finds (unknown keys, empty texts, links that
// are not http, https or mailto, lessons the game cannot play) as one line each,
// naming the file and the key, and keeps what is sound: a bad link or lesson is
// left out, the rest stays.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Core::UI::Popups {

struct PopupLink {
  std::string label;
  std::string url;
};

struct PopupPage {
  std::string title;
  std::string text;
  std::vector<PopupLink> links;
  std::string page;  // a longer text in a window of its own (the teacher's guide)
};

// A lesson of the student area: one the game plays itself (`lesson` names it,
// drawn from `capital`, `rate` per period and `periods`), or a video (`url`).
struct LessonEntry {
  std::string title;
  std::string text;
  std::string lesson;
  std::string url;
  double capital = 100;
  double rate = 0.1;
  int periods = 6;

  bool IsVideo() const { return lesson.empty(); }
};

struct BnccEntry {
  std::string code;
  std::string description;  // quoted as the curriculum writes it
  std::string note;         // the game's own note, optional
};

struct PopupsContent {
  // The lessons the game plays itself.
  static constexpr const char* kStepsLesson = "passo-a-passo";
  static constexpr const char* kPlotLesson = "grafico";
  static constexpr const char* kExampleLesson = "exemplo";
  static bool IsKnownLesson(const std::string& id);

  std::string appUrl;
  std::string guideUrl;
  std::string shareMessage = "Baixe agora o RED: ";
  PopupPage maker;
  PopupPage partner;
  PopupPage moreGames;
  PopupPage subject;
  PopupPage courses;
  std::vector<LessonEntry> lessons;
  PopupPage guide;
  PopupPage inClass;
  PopupPage about;
  std::vector<BnccEntry> competences;
  std::vector<BnccEntry> skills;

  // Throws std::runtime_error when `text` is not a JSON object; every other
  // problem goes to `problems`, prefixed with `source`.
  static PopupsContent Parse(const std::string& text, const std::string& source,
                             std::vector<std::string>& problems);
  // Reads and parses a file; a file that cannot be read (also one that is not
  // a plain file, or is larger than kMaxFileBytes) is one problem.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static PopupsContent Load(const std::filesystem::path& file, std::vector<std::string>& problems);
  // <content>/Popups/popups.json
  static std::filesystem::path ShippedFile();
  // The shipped file, read once per content folder; its problems are logged
  // as warnings (the game goes on with what is sound).
  static const PopupsContent& Shipped();
};

}  // namespace Core::UI::Popups
