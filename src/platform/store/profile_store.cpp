#include "platform/store/profile_store.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/engine/log.h"
#include "platform/store/profile_file.h"

namespace store {
namespace {

// Equal values need no write. Floats compare by bits: 0.0f and -0.0f differ, and a NaN equals itself.
bool SameValue(const Value& a, const Value& b) {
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
      if (it != values.end() && SameValue(it->second, *value)) return;
      if (it != values.end()) {
        it->second = *value;
      } else {
        values.emplace(std::string(key), *value);
      }
    } else {
      if (it == values.end()) return;
      values.erase(it);
    }
    if (!disk) return;
    // One pending change per key: the last one made since the commit.
    if (auto p = pending.find(key); p != pending.end()) {
      p->second = std::move(value);
    } else {
      pending.emplace(std::string(key), std::move(value));
    }
  }

  const std::string path;
  engine::Log& log;
  std::optional<file::DiskProfile> disk;
  table::ValueMap values;
  table::ChangeMap pending;
  bool commit_failing = false;
};

std::unique_ptr<ProfileStore> ProfileStore::Open(const std::string& path, engine::Log& log) {
  auto impl = std::make_unique<Impl>(path, log);
  if (path != ":memory:") {
    file::OpenedProfile opened = file::Open(path, log);
    impl->disk = std::move(opened.disk);
    impl->values = std::move(opened.values);
  }
  return std::unique_ptr<ProfileStore>(new ProfileStore(std::move(impl)));
}

ProfileStore::ProfileStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ProfileStore::~ProfileStore() {
  Commit();
}

int ProfileStore::GetInt(std::string_view key, int default_value) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return default_value;
  const int* stored = std::get_if<int>(&value->second);
  return stored != nullptr ? *stored : default_value;
}

float ProfileStore::GetFloat(std::string_view key, float default_value) const {
  auto value = impl_->values.find(key);
  if (value == impl_->values.end()) return default_value;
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

std::vector<std::pair<std::string, Value>> ProfileStore::All() const {
  return {impl_->values.begin(), impl_->values.end()};
}

bool ProfileStore::Commit() {
  Impl& s = *impl_;
  if (s.pending.empty()) return true;
  std::string error;
  if (s.disk->writer->Apply(s.pending, &error)) {
    s.pending.clear();
    if (s.commit_failing) s.log.Write("Profile: saving to " + s.path + " works again");
    s.commit_failing = false;
    return true;
  }
  // Logged once per run of failures: the frame loop retries every frame.
  if (!s.commit_failing) {
    s.log.Write("Profile: could not save to " + s.path + " (" + error +
                "); the changes are kept and retried");
  }
  s.commit_failing = true;
  return false;
}

bool ProfileStore::HasPendingChanges() const {
  return !impl_->pending.empty();
}

bool ProfileStore::persistent() const {
  return impl_->disk.has_value();
}

const std::string& ProfileStore::path() const {
  return impl_->path;
}

}  // namespace store
