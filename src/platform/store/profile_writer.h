#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/profile_file.h"
#include "platform/store/profile_table.h"

namespace engine {
class Log;
}

namespace store {

// Changes in the order they were made: a set (value) or a delete (nullopt). The frame loop appends to one
// and hands it over whole; the writer hands the emptied buffer back, so a frame allocates nothing for it.
using ChangeList = std::vector<std::pair<std::string, std::optional<Value>>>;

// The profile's writer thread. The frame loop hands it each frame's changes and goes on; the writer commits
// everything handed over since its last commit in one transaction. Changes the disk refused are kept and
// tried again with the next hand-over; a file that refuses every write is replaced by a new one holding the
// values in play. All calls but the constructor's come from the frame loop's thread.
class ProfileWriter {
 public:
  // Takes over the open file. `values` are the values it holds: the writer keeps them up to date, to move
  // them to a new file should this one stop taking writes.
  ProfileWriter(std::string path, Locking locking, file::DiskProfile disk, table::ValueMap values,
                engine::Log& log);
  // Writes what was handed over, then stops the thread.
  ~ProfileWriter();

  ProfileWriter(const ProfileWriter&) = delete;
  ProfileWriter& operator=(const ProfileWriter&) = delete;

  // Hands one frame's changes over and returns at once; `changes` is left empty.
  void Hand(ChangeList& changes);
  // Wakes the writer to try the changes it could not write once more (no-op while it has work).
  void Retry();
  // Waits until everything handed over has been tried. True when it is on disk (or there was nothing to
  // write), false when the disk refused it (the changes are kept) or no file could take it.
  bool Flush();
  // Flush(), then copies the profile over its backup; false (logged) when the old backup was kept.
  bool RefreshBackup();

  // True while changes the disk refused wait for another try.
  bool unsaved() const { return unsaved_.load(std::memory_order_acquire); }
  // False once the file refused writes and no new one could take its place: progress is no longer saved.
  bool persistent() const { return persistent_.load(std::memory_order_acquire); }

 private:
  void Run();
  // Folds one hand-over into the changes still to write (a later change of a key replaces an earlier one).
  void Merge(ChangeList& changes);
  // Commits the changes still to write; the result of the round.
  bool WriteBacklog();

  // Owned by the writer thread (and by the frame thread before it starts and after it stops).
  const std::string path_;
  const Locking locking_;
  engine::Log& log_;
  std::optional<file::DiskProfile> disk_;
  table::ValueMap values_;    // the values in play, as of the last hand-over taken
  table::ChangeMap backlog_;  // changes taken but not yet on disk
  bool commit_failing_ = false;

  // Shared between the two threads, under `mutex_`. A round is one wake of the writer: it takes every
  // hand-over queued so far; `requested_` counts the rounds asked for, `finished_` the rounds done.
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  ChangeList handed_;
  std::uint64_t requested_ = 0, finished_ = 0;
  bool backup_wanted_ = false;
  bool last_saved_ = true, last_backed_up_ = false;
  bool stopping_ = false;
  std::atomic<bool> unsaved_{false}, persistent_{true};

  std::thread thread_;  // last: starts once everything above is set
};

}  // namespace store
