#pragma once
// Runs the built `juros` program as a person or a script would, headless, and
// keeps its exit status, standard output and standard error.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// `arguments` are already quoted for the shell.
inline ToolRun Juros(const std::string& arguments) {
  static std::atomic<int> s_run{0};
  namespace fs = std::filesystem;
  fs::path errFile = fs::temp_directory_path() / ("juros-tool-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(s_run++) + ".err");
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= WAYLAND_DISPLAY= '" +
                        std::string(JUROS_BINARY) + "' " + arguments + " 2>'" + errFile.string() +
                        "'";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  fs::remove(errFile);
  return run;
}
