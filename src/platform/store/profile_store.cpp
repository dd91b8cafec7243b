/*
 * Answers reads from a map in memory and passes changes on to a ProfileWriter. The setters and
 * DeleteKey share Impl::Change, which updates the map at once and queues the change only when a
 * persistent writer exists. CommitInBackground, Commit and RefreshBackup give that queue to the
 * writer; the last two then ask it for a flush or a backup. A null writer means the profile lives
 * in memory only, so each use of the writer checks for it first.
 */
#include "platform/store/profile_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/store/profile_file.h"
#include "platform/store/profile_writer.h"

namespace store {
namespace {

// Equal values need no write. Floats compare by bits: 0.0f and -0.0f differ, and a NaN equals itself.
bool SameValue(const Value& a, const Value& b) {
  // Int 1 and float 1.0f count as different, so a change of type alone is still written. This
  // check also makes the std::get<float> below valid.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

struct ProfileStore::Impl {
  Impl(std::string path_in, engine::Log& log_in) : path(std::move(path_in)), log(log_in) {}

  // Applies a set (value) or a delete (nullopt) to memory and queues it for the next commit.
  void Change(std::string_view key, std::optional<Value> value) {
    auto it = values.find(key);
    if (value) {
      // Setting a stored 5 to 5 again stops here and queues nothing.
      if (it != values.end() && SameValue(it->second, *value)) return;
      if (it != values.end()) {
        // Copied rather than moved, because the same value is moved into the queue further down.
        it->second = *value;
      } else {
        values.emplace(std::string(key), *value);
      }
    } else {
      if (it == values.end()) return;
      values.erase(it);
    }
    // Memory has already changed by now; without a persistent writer the change is simply not
    // queued for disk.
    if (!writer || !writer->persistent()) return;
    pending.emplace_back(std::string(key), std::move(value));  // the writer keeps the last one of a key
  }

  struct IntRange {
    int min, max;
    OutOfRange reading;
  };
  // The range of `key`: its own, else the range of a prefix it is made of (prefix + digits only).
  const IntRange* RangeOf(std::string_view key) const {
    if (auto it = ranges.find(key); it != ranges.end()) return &it->second;
    for (const auto& [prefix, range] : prefix_ranges) {
      // The key must be longer than the prefix, since an empty rest would pass the digit test
      // below. With prefix "Weapons", "Weapons12" matches while "Weapons" and "Weapons1a" do not.
      if (key.size() <= prefix.size() || !key.starts_with(prefix)) continue;
      const std::string_view digits = key.substr(prefix.size());
      if (digits.find_first_not_of("0123456789") == std::string_view::npos) return &range;
    }
    return nullptr;
  }

  const std::string path;
  // Not owned: it must outlive the store, since reads write to it.
  engine::Log& log;
  std::map<std::string, IntRange, std::less<>> ranges;
  // Searched in the order added, and the first match wins. Adding one can move the elements, so a
  // pointer from RangeOf must not be kept across SetIntRange.
  std::vector<std::pair<std::string, IntRange>> prefix_ranges;
  // Mutable because GetInt is const yet records what it has reported.
  mutable std::set<std::string, std::less<>> reported_out_of_range;  // one log line per key
  table::ValueMap values;
  ChangeList pending;                     // changes not yet handed to the writer, in order
  std::unique_ptr<ProfileWriter> writer;  // null for a profile in memory
};

std::unique_ptr<ProfileStore> ProfileStore::Open(const std::string& path, engine::Log& log, Locking locking) {
  auto impl = std::make_unique<Impl>(path, log);
  if (path != ":memory:") {
    file::OpenedProfile opened = file::Open(path, locking, log);
    // Moved into place before the writer is built, because its constructor is given impl->values.
    impl->values = std::move(opened.values);
    if (opened.disk)
      impl->writer =
          std::make_unique<ProfileWriter>(path, locking, std::move(*opened.disk), impl->values, log);
  }
  return std::unique_ptr<ProfileStore>(new ProfileStore(std::move(impl)));
}

ProfileStore::ProfileStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Pending changes go out first, then the backup is refreshed. Both steps need the writer, so it is
// destroyed last.
ProfileStore::~ProfileStore() {
  Commit();
  RefreshBackup();
  impl_->writer.reset();  // stops the writer thread
}

int ProfileStore::GetInt(std::string_view key, int default_value) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return default_value;
  const int* stored = std::get_if<int>(&value->second);
  if (stored == nullptr) return default_value;
  const Impl::IntRange* range = impl_->RangeOf(key);
  if (range == nullptr || (*stored >= range->min && *stored <= range->max)) return *stored;
  // With a range of 0..99, a stored 120 reads as 99 under Nearest and as default_value under
  // Default. The default itself is not checked against the range, and the map keeps 120.
  const int read =
      range->reading == OutOfRange::Nearest ? std::clamp(*stored, range->min, range->max) : default_value;
  // The insertion succeeds only the first time, so later bad readings of the same key are not
  // logged.
  if (impl_->reported_out_of_range.emplace(key).second)
    impl_->log.Write("Profile: " + std::string(key) + " = " + std::to_string(*stored) + " is outside " +
                     std::to_string(range->min) + ".." + std::to_string(range->max) + "; read as " +
                     std::to_string(read));
  return read;
}

void ProfileStore::SetIntRange(std::string key, int min, int max, OutOfRange reading, bool prefix) {
  // Bounds given in reverse are swapped, so (5, 1) becomes 1..5; std::clamp requires min not to
  // exceed max.
  const Impl::IntRange range{std::min(min, max), std::max(min, max), reading};
  // A second range for an exact key replaces the first, while prefix ranges are appended.
  if (prefix)
    impl_->prefix_ranges.emplace_back(std::move(key), range);
  else
    impl_->ranges.insert_or_assign(std::move(key), range);
}

float ProfileStore::GetFloat(std::string_view key, float default_value) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return default_value;
  // Types are not converted: a stored int 3 read through here gives default_value.
  const float* stored = std::get_if<float>(&value->second);
  return stored != nullptr ? *stored : default_value;
}

std::string ProfileStore::GetString(std::string_view key, std::string_view default_value) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return std::string(default_value);
  const std::string* stored = std::get_if<std::string>(&value->second);
  return stored != nullptr ? *stored : std::string(default_value);
}

void ProfileStore::SetInt(std::string_view key, int value) {
  impl_->Change(key, Value(value));
}

void ProfileStore::SetFloat(std::string_view key, float value) {
  impl_->Change(key, Value(value));
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
  impl_->Change(key, Value(std::string(value)));
}

void ProfileStore::DeleteKey(std::string_view key) {
  impl_->Change(key, std::nullopt);
}

bool ProfileStore::HasKey(std::string_view key) const {
  return impl_->values.contains(key);
}

std::optional<Value> ProfileStore::Find(std::string_view key) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return std::nullopt;
  return value->second;
}

// Copies the whole map, so later changes do not affect the returned list.
std::vector<std::pair<std::string, Value>> ProfileStore::All() const {
  return {impl_->values.begin(), impl_->values.end()};
}

void ProfileStore::CommitInBackground() {
  Impl& s = *impl_;
  if (!s.writer) return;
  if (!s.pending.empty()) {
    // New changes take precedence; a retry is requested only when there is nothing new to hand
    // over and earlier changes remain unsaved.
    s.writer->Hand(s.pending);
  } else if (s.writer->unsaved()) {
    s.writer->Retry();
  }
}

bool ProfileStore::Commit() {
  Impl& s = *impl_;
  if (!s.writer) return true;
  if (!s.pending.empty()) s.writer->Hand(s.pending);
  // Runs even when nothing was pending, because changes handed over by earlier background commits
  // may not be on disk yet.
  return s.writer->Flush();
}

bool ProfileStore::RefreshBackup() {
  Impl& s = *impl_;
  if (!s.writer || !s.writer->persistent()) return false;
  // The backup must hold everything played so far: what is pending is written first.
  if (!s.pending.empty()) s.writer->Hand(s.pending);
  return s.writer->RefreshBackup();
}

bool ProfileStore::HasPendingChanges() const {
  return !impl_->pending.empty() || (impl_->writer && impl_->writer->unsaved());
}

bool ProfileStore::persistent() const {
  // A writer can exist without being persistent, so its presence alone is not enough.
  return impl_->writer && impl_->writer->persistent();
}

const std::string& ProfileStore::path() const {
  return impl_->path;
}

}  // namespace store
