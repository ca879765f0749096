// The one executable: `juros <command> [options]`. Exit codes: 0 success,
// 1 the job failed, 2 bad usage.

#include <exception>
#include <iostream>

#include "app/Cli.h"
#include "engine/Audio/AudioServer.h"
#include "engine/Log/Debug.h"

int main(int argc, char** argv) {
  // Tools and headless runs make no sound and open no sound device; the game in
  // a window asks for the device once its window is open.
  Engine::AudioServer::SetStartMode(Engine::AudioServer::Mode::Silent);
  try {
    return Juros::App::RunCli(argc, argv);
  } catch (const Juros::App::UsageError& e) {
    std::cerr << "juros: " << e.what() << "\nTry 'juros --help'.\n";
    return 2;
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    std::cerr << "juros: " << e.what() << "\n";
    return 1;
  }
}
