#include "app/Cli.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Core/Application.h"
#include "engine/Core/Resources.h"
#include "engine/Text/FontLibrary.h"

namespace Juros::App {
namespace {
const std::vector<std::string> kCommonValueOptions = {"--content", "--data-dir", "--source",
                                                      "--drive-base", "--list-link"};

const Command* FindCommand(const std::string& name) {
  for (const auto& c : Commands())
    if (c.name == name) return &c;
  return nullptr;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

std::vector<Command>& Commands() {
  static std::vector<Command> s_commands;
  return s_commands;
}

bool RegisterCommand(Command command) {
  Commands().push_back(std::move(command));
  std::sort(Commands().begin(), Commands().end(), [](const Command& a, const Command& b) {
    // `play` first, the rest by name.
    if (a.name == "play" || b.name == "play") return a.name == "play" && b.name != "play";
    return a.name < b.name;
  });
  return true;
}

std::optional<std::string> Arguments::Get(const std::string& option) const {
  auto it = options.find(option);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

std::optional<int> Arguments::GetInt(const std::string& option, int min, int max) const {
  auto text = Get(option);
  if (!text) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < min || value > max) {
    throw UsageError(option + " takes a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not '" + *text + "'");
  }
  return value;
}

Arguments Parse(int argc, char** argv) {
  Arguments args;
  int i = 1;
  if (i < argc && argv[i][0] != '-') args.command = argv[i++];
  if (args.command.empty()) {
    // `juros --help` or `juros` alone.
    for (; i < argc; ++i) {
      std::string a = argv[i];
      if (a == "--help" || a == "-h") {
        args.command = "help";
        return args;
      }
    }
    args.command = "play";
    i = 1;
  }
  const Command* command = FindCommand(args.command);
  if (!command && args.command != "help")
    throw UsageError("unknown command '" + args.command + "'");
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      args.options["--help"] = "";
      continue;
    }
    if (a.rfind("--", 0) == 0 && command) {
      std::string value;
      bool hasInline = false;
      if (auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        hasInline = true;
      }
      if (Contains(command->valueOptions, a) || Contains(kCommonValueOptions, a)) {
        if (!hasInline) {
          if (i + 1 >= argc) throw UsageError(a + " needs a value");
          value = argv[++i];
        }
        args.options[a] = value;
      } else if (Contains(command->flagOptions, a) && !hasInline) {
        args.options[a] = "";
      } else {
        throw UsageError("unknown option '" + a + "' for '" + args.command + "'");
      }
      continue;
    }
    args.positional.push_back(a);
  }
  return args;
}

void ApplyCommonOptions(const Arguments& args) {
  if (auto dir = args.Get("--data-dir")) Engine::Application::SetPersistentDataPath(*dir);
  if (auto content = args.Get("--content")) {
    Engine::Resources::SetContentRoot(*content);
    // A content folder without fonts keeps the shipped ones.
    if (std::filesystem::is_directory(std::filesystem::path(*content) / "Fonts"))
      Engine::FontLibrary::Default().SetDirectory(
          (std::filesystem::path(*content) / "Fonts").string());
  }
}

std::string HelpText() {
  std::ostringstream out;
  out << "Juros: roll the ball, collect the contracts, pay the debt.\n\n"
      << "Usage: juros [command] [options]\n\nCommands:\n";
  for (const auto& c : Commands()) out << "  " << c.synopsis << "\n      " << c.description << "\n";
  out << "\nCommon options:\n"
      << "  --content DIR     the content folder: levels, maps, pictures, sounds, fonts (default: "
         "$JUROS_CONTENT, else the installed game's share/games/juros, else the source tree's "
         "content/)\n"
      << "  --data-dir DIR    the player's folder (default: $JUROS_DATA_DIR, else "
         "$XDG_DATA_HOME/juros, else ~/.local/share/juros): the profile player.data, the saved "
         "progress and best times in Persistence/, the console's settings and the log settings "
         "in \"Debug Console/\", the analytics event log in Analytics/, crash reports in Crashes/, "
         "and Logs/ when log files are on\n"
      << "  --source resources|drive   where the level list and maps come from: the content "
         "folder (default) or the file-hosting service, falling back to the content folder\n"
      << "  --list-link URL   the level list's share link for --source drive (default: "
         "\"listLink\" of the content's Settings/content.json)\n"
      << "  --drive-base URL  the file-hosting endpoint for --source drive\n"
      << "  --help            this text\n\n"
      << "Exit codes: 0 success, 1 the job failed, 2 bad usage.\n";
  return out.str();
}

int RunCli(int argc, char** argv) {
  Arguments args = Parse(argc, argv);
  if (argc > 0 && argv[0] && std::string_view(argv[0]).find('/') != std::string_view::npos)
    args.program = argv[0];
  if (args.command == "help" || args.Has("--help")) {
    std::cout << HelpText();
    return 0;
  }
  const Command* command = FindCommand(args.command);
  ApplyCommonOptions(args);
  return command->run(args);
}

}  // namespace Juros::App
