#include "framework/Essentials/Persistence/SaveWriter.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Core/PersistentStorage.h"
#include "engine/IO/SafeFile.h"
#include "framework/Essentials/Persistence/JsonEncryption.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Essentials::Persistence {

namespace {

// The deferred writers alive: a browser task scheduled for one that has gone
// since finds it missing here and does nothing. Main thread only.
std::vector<SaveWriter*>& DeferredWriters() {
  static std::vector<SaveWriter*> writers;
  return writers;
}

#ifdef __EMSCRIPTEN__
bool Alive(SaveWriter* writer) {
  const auto& writers = DeferredWriters();
  return std::find(writers.begin(), writers.end(), writer) != writers.end();
}

void RunDeferred(void* writer) {
  auto* w = static_cast<SaveWriter*>(writer);
  if (Alive(w)) w->RunPending();
}

// The page's last write to IndexedDB when it is hidden or left takes what
// the writers still hold first.
void RunAllDeferred() {
  const std::vector<SaveWriter*> writers = DeferredWriters();
  for (SaveWriter* w : writers)
    if (Alive(w)) w->RunPending();
}
#endif

}  // namespace

SaveWriter::Mode SaveWriter::PlatformMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return Mode::Deferred;
#else
  return Mode::Thread;
#endif
}

SaveWriter::SaveWriter(Mode mode) : m_mode(mode) {
  if (m_mode == Mode::Deferred) {
    DeferredWriters().push_back(this);
#ifdef __EMSCRIPTEN__
    Engine::PersistentStorage::SetBeforeFlush(&RunAllDeferred);
#endif
  }
}

SaveWriter::~SaveWriter() {
  Stop();
  if (m_mode == Mode::Deferred) {
    RunPending();
    auto& writers = DeferredWriters();
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
  }
}

void SaveWriter::Write(const Job& job) {
  JsonEncryption encoding;
  encoding.SetEncryptionMode(job.mode);
  const std::string text = encoding.Encode(job.file);
  try {
    Engine::SafeFile::EnsureFolder(job.folder);
  } catch (const Engine::FileError& e) {
    throw Engine::FileError("cannot write " + job.path.string() + ": " + e.what(), e.Code());
  }
  Engine::SafeFile::WriteAll(job.path, text);
}

void SaveWriter::WriteUnlocked(std::unique_lock<std::mutex>& lock, Job job,
                               std::uint64_t generation) {
  m_writing = true;
  const std::function<void(std::uint64_t)> beforeWrite = m_beforeWrite;
  lock.unlock();
  if (beforeWrite) beforeWrite(generation);
  Result result;
  result.generation = generation;
  result.behind = job.behind;
  try {
    Write(job);
  } catch (const Engine::FileError& e) {
    result.ok = false;
    result.message = e.what();
    result.code = e.Code();
  } catch (const std::exception& e) {
    result.ok = false;
    result.message = e.what();
  }
  lock.lock();
  m_writing = false;
  ++m_writes;
  m_settledUpTo = std::max(m_settledUpTo, generation);
  m_last = std::move(result);
  m_lastTaken = false;
  m_settled.notify_all();
}

void SaveWriter::Work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    const auto ready = [this] { return m_stop || m_pending.has_value(); };
    if (!ready()) {
      // While saves keep coming (a level in play) the worker looks for the
      // next one now and then, so that handing one over never has to wake it
      // from the frame; after a quiet spell it sleeps until woken.
      if (std::chrono::steady_clock::now() - m_lastSubmit < kActiveSpell) {
        m_wake.wait_for(lock, kLookEvery, ready);
      } else {
        m_sleeping = true;
        m_wake.wait(lock, ready);
        m_sleeping = false;
      }
    }
    if (m_pending) {
      Job job = std::move(*m_pending);
      m_pending.reset();
      WriteUnlocked(lock, std::move(job), m_pendingGeneration);
      continue;  // what came meanwhile is written before stopping
    }
    if (m_stop) return;
  }
}

std::uint64_t SaveWriter::Submit(Job job) {
  std::unique_lock<std::mutex> lock(m_mutex);
  const std::uint64_t generation = ++m_submitted;
  m_pending = std::move(job);  // a state still waiting is older: dropped
  m_pendingGeneration = generation;
  if (m_mode == Mode::Deferred) {
    lock.unlock();
    ScheduleDeferred();
    return generation;
  }
  if (!m_thread.joinable()) {
    m_stop = false;
    try {
      m_thread = std::thread(&SaveWriter::Work, this);
    } catch (const std::system_error&) {
      // No thread to be had: the state is written here and now.
      Job now = std::move(*m_pending);
      m_pending.reset();
      WriteUnlocked(lock, std::move(now), generation);
      return generation;
    }
  }
  m_lastSubmit = std::chrono::steady_clock::now();
  // A worker that writes or looks now and then takes the new state by itself:
  // only one asleep is woken (waking a thread costs the frame a system call,
  // and the woken thread may take the frame's core for the whole write).
  const bool sleeping = m_sleeping;
  lock.unlock();
  if (sleeping) m_wake.notify_one();
  return generation;
}

void SaveWriter::ScheduleDeferred() {
  if (m_scheduled) return;
  m_scheduled = true;
#ifdef __EMSCRIPTEN__
  // A task of its own, after the frame has handed control back to the browser.
  emscripten_async_call(&RunDeferred, this, 0);
#endif
}

void SaveWriter::RunPending() {
  if (m_mode != Mode::Deferred) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  m_scheduled = false;
  if (!m_pending) return;
  Job job = std::move(*m_pending);
  m_pending.reset();
  WriteUnlocked(lock, std::move(job), m_pendingGeneration);
}

SaveWriter::Result SaveWriter::Flush() {
  if (m_mode == Mode::Deferred) RunPending();
  m_wake.notify_one();  // waited for: now, not at the worker's next look
  std::unique_lock<std::mutex> lock(m_mutex);
  const std::uint64_t target = m_submitted;
  m_settled.wait(lock, [&] { return m_settledUpTo >= target; });
  m_lastTaken = true;
  return m_last;
}

std::optional<SaveWriter::Result> SaveWriter::TakeResult() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_lastTaken) return std::nullopt;
  m_lastTaken = true;
  return m_last;
}

bool SaveWriter::Busy() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.has_value() || m_writing;
}

void SaveWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable()) return;
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_thread = std::thread();
  m_stop = false;
}

void SaveWriter::SetBeforeWrite(std::function<void(std::uint64_t)> hook) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_beforeWrite = std::move(hook);
}

std::uint64_t SaveWriter::WriteCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writes;
}

}  // namespace Essentials::Persistence
