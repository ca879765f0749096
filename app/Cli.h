#pragma once
// Sub-commands of the `juros` executable and the options they share.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Juros::App {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parsed command line: the command, its options and the remaining words.
struct Arguments {
  std::string command;
  std::map<std::string, std::string> options;  // "--level" -> "3"; flags map to ""
  std::vector<std::string> positional;
  // How the user started the program, for texts that tell what to run next:
  // the path it was started by when that holds a folder (build/release/juros),
  // else "juros".
  std::string program = "juros";

  bool Has(const std::string& option) const { return options.count(option) > 0; }
  std::optional<std::string> Get(const std::string& option) const;
  // The option as an integer in [min, max]; throws UsageError otherwise.
  std::optional<int> GetInt(const std::string& option, int min, int max) const;
};

struct Command {
  std::string name;
  std::string synopsis;
  std::string description;
  std::vector<std::string> valueOptions;  // options that take a value
  std::vector<std::string> flagOptions;   // options without a value
  int (*run)(const Arguments&);
};

// The table of commands; each command's file adds itself through RegisterCommand.
std::vector<Command>& Commands();
bool RegisterCommand(Command command);

Arguments Parse(int argc, char** argv);
// Applies the options every command shares (--content, --data-dir, ...).
void ApplyCommonOptions(const Arguments& args);
int RunCli(int argc, char** argv);
std::string HelpText();

}  // namespace Juros::App
