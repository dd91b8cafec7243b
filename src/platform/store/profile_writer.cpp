#include "platform/store/profile_writer.h"

#include <utility>

#include "platform/engine/log.h"

namespace store {

ProfileWriter::ProfileWriter(std::string path, Locking locking, file::DiskProfile disk,
                             table::ValueMap values, engine::Log& log)
    : path_(std::move(path)),
      locking_(locking),
      log_(log),
      disk_(std::move(disk)),
      values_(std::move(values)),
      thread_([this] { Run(); }) {}

ProfileWriter::~ProfileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ProfileWriter::Hand(ChangeList& changes) {
  {
    std::lock_guard lock(mutex_);
    if (handed_.empty()) {
      handed_.swap(changes);  // `changes` gets the buffer the writer emptied
    } else {
      handed_.insert(handed_.end(), std::make_move_iterator(changes.begin()),
                     std::make_move_iterator(changes.end()));
    }
    ++requested_;
  }
  changes.clear();
  wake_.notify_one();
}

void ProfileWriter::Retry() {
  {
    std::lock_guard lock(mutex_);
    if (requested_ != finished_) return;  // the round under way tries them
    ++requested_;
  }
  wake_.notify_one();
}

bool ProfileWriter::Flush() {
  std::unique_lock lock(mutex_);
  if (requested_ == finished_ && !unsaved_.load(std::memory_order_relaxed)) return true;
  if (requested_ == finished_) {
    ++requested_;  // nothing under way: one more try of the refused changes
    wake_.notify_one();
  }
  const std::uint64_t target = requested_;
  done_.wait(lock, [&] { return finished_ >= target; });
  return last_saved_;
}

bool ProfileWriter::RefreshBackup() {
  std::unique_lock lock(mutex_);
  backup_wanted_ = true;
  const std::uint64_t target = ++requested_;
  wake_.notify_one();
  done_.wait(lock, [&] { return finished_ >= target; });
  return last_backed_up_;
}

void ProfileWriter::Run() {
  ChangeList taken;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || requested_ != finished_; });
    if (requested_ == finished_) return;  // stopping, with everything written
    const std::uint64_t round = requested_;
    taken.swap(handed_);  // the frame thread gets the emptied buffer back, capacity and all
    const bool backup = std::exchange(backup_wanted_, false);
    lock.unlock();

    Merge(taken);
    taken.clear();
    const bool saved = WriteBacklog();
    const bool backed_up = backup && saved && disk_ && file::RefreshBackup(*disk_, path_, log_);

    lock.lock();
    last_saved_ = saved;
    if (backup) last_backed_up_ = backed_up;
    unsaved_.store(!backlog_.empty(), std::memory_order_release);
    persistent_.store(disk_.has_value(), std::memory_order_release);
    finished_ = round;
    done_.notify_all();
  }
}

void ProfileWriter::Merge(ChangeList& changes) {
  for (auto& [key, value] : changes) {
    if (value)
      values_.insert_or_assign(key, *value);
    else if (auto it = values_.find(key); it != values_.end())
      values_.erase(it);
    backlog_.insert_or_assign(std::move(key), std::move(value));
  }
}

bool ProfileWriter::WriteBacklog() {
  if (backlog_.empty()) return true;
  if (!disk_) {
    backlog_.clear();  // the profile runs in memory now
    return true;
  }
  std::string error;
  const int rc = disk_->writer->Apply(backlog_, &error);
  if (rc == SQLITE_OK) {
    backlog_.clear();
    if (commit_failing_) log_.Write("Profile: saving to " + path_ + " works again");
    commit_failing_ = false;
    return true;
  }
  if (sqlite::RefusesWrites(rc)) {
    // Retrying cannot help a file that refuses every write: the values in play move to a new file.
    log_.Write("Profile: " + path_ + " refuses writes (" + error + ")");
    disk_.reset();
    disk_ = file::Replace(path_, locking_, values_, log_);
    backlog_.clear();
    commit_failing_ = false;
    if (disk_) return true;
    log_.Write("Profile: progress will not be saved");
    return false;
  }
  // Logged once per run of failures: the frame loop retries every frame.
  if (!commit_failing_) {
    log_.Write("Profile: could not save to " + path_ + " (" + error + "); the changes are kept and retried");
  }
  commit_failing_ = true;
  return false;
}

}  // namespace store
