// The reference of the start-up figure: a program that does nothing, linked
// against the same shared libraries as the game (see bench/CMakeLists.txt), so
// that it pays the same loading and relocation the game's start pays before
// main. `hyperfine -N 'juros play --headless --frames 1' bench_startup_reference`
// puts the two side by side (docs/performance.md).

int main() {
  return 0;
}
