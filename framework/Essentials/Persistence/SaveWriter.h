#pragma once
// Writes the save file behind the frame. The frame hands over the stores'
// sections, already taken (a JSON tree that shares nothing with the game);
// forming the text (indented JSON, Base64) and replacing the file
// (Engine::SafeFile: temporary file, syncs, rename, permissions kept) happen
// elsewhere:
// - on a worker thread of its own where the platform has threads;
// - in a browser without threads, after the frame has returned to the
//   browser (a task of its own), or at once when someone waits for it.
//
// Only the newest state is written: a state still waiting when a newer one
// comes is dropped, so an older state is never written after a newer one.
// Every write's outcome comes back to the thread that submits (TakeResult,
// Flush); nothing here logs or touches the game.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "framework/Essentials/Persistence/EncryptionMode.h"
#include "framework/Essentials/Persistence/Json.h"

namespace Essentials::Persistence {

class SaveWriter {
 public:
  // One state to write.
  struct Job {
    Json file;  // the file object: one section per store
    EncryptionMode mode = EncryptionMode::NoEncryption;
    std::filesystem::path folder;  // made when missing
    std::filesystem::path path;
    bool behind = true;  // false: a caller waits for it and reports its failure itself
  };
  // The outcome of one write.
  struct Result {
    std::uint64_t generation = 0;  // which submission it wrote (1 for the first)
    bool ok = true;
    std::string message;  // the file and the cause, when it failed
    int code = 0;         // the system's error number, or 0
    bool behind = true;
  };
  enum class Mode {
    Thread,    // a worker thread
    Deferred,  // a later task of the browser (or RunPending)
  };

  // Threads where the platform has them.
  static Mode PlatformMode();
  explicit SaveWriter(Mode mode = PlatformMode());
  // Writes what is waiting, then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands over the newest state and returns at once with its generation.
  std::uint64_t Submit(Job job);
  // Returns once every state submitted so far is on disk or was dropped for a
  // newer one that is: the outcome of the last write (also taken from
  // TakeResult). Deferred: writes the waiting state now.
  Result Flush();
  // The outcome of the newest write finished since the last call, if any.
  std::optional<Result> TakeResult();
  // Deferred: writes the waiting state now (the browser's task calls it).
  void RunPending();
  // Whether a state is waiting or being written.
  bool Busy() const;
  // Writes what is waiting and ends the worker thread; the next Submit starts
  // a new one. For a process about to fork (a copy gets no threads).
  void Stop();
  // Files written so far (dropped states are not written).
  std::uint64_t WriteCount() const;
  // Tests: called on the writing thread before each write, with the
  // generation it writes (a test holds the writer there to see states pile up).
  void SetBeforeWrite(std::function<void(std::uint64_t generation)> hook);

  // Forms the text of `job` and replaces its file. Throws Engine::FileError
  // (or what forming the text threw).
  static void Write(const Job& job);

 private:
  void Work();
  // Writes `job` of `generation` with the lock released, records the outcome.
  void WriteUnlocked(std::unique_lock<std::mutex>& lock, Job job, std::uint64_t generation);
  void ScheduleDeferred();

  Mode m_mode;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;     // the worker: a state waits, or stop
  std::condition_variable m_settled;  // the waiters: a write finished
  std::optional<Job> m_pending;
  std::uint64_t m_pendingGeneration = 0;
  std::uint64_t m_submitted = 0;    // generations handed over
  std::uint64_t m_settledUpTo = 0;  // every generation up to this is on disk or dropped
  std::uint64_t m_writes = 0;
  bool m_writing = false;
  // The worker looks for a state every kLookEvery while one came within
  // kActiveSpell, and otherwise sleeps until Submit wakes it.
  static constexpr std::chrono::milliseconds kLookEvery{100};
  static constexpr std::chrono::seconds kActiveSpell{30};
  std::chrono::steady_clock::time_point m_lastSubmit{};
  bool m_sleeping = false;
  bool m_stop = false;
  bool m_scheduled = false;  // Deferred: a task will run RunPending
  std::function<void(std::uint64_t)> m_beforeWrite;
  Result m_last;
  bool m_lastTaken = true;
  std::thread m_thread;
};

}  // namespace Essentials::Persistence
