#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Log;
}

namespace store {

// One stored value: integer, float or string.
using Value = std::variant<int, float, std::string>;

// Whether other connections may use the profile file while it is open. Exclusive keeps the file locked from
// the first write until it closes, which spares the locking work of every commit: only for a process that
// holds the profile's ProfileLock, since nothing else can read or write the file meanwhile.
enum class Locking { kShared, kExclusive };

// The player's profile: typed values under case-sensitive keys, persisted in an SQLite file.
// Reads come from memory. Writes change memory at once; the frame loop hands them to the store's writer
// thread at the end of every frame (CommitInBackground), which commits them in one transaction. Commit()
// waits until they are on disk: from then on they survive the process being killed, so anything that tells
// the player a write is saved calls it first. A file that is not a readable profile is set aside and the
// profile starts from the last good backup or from defaults; a damaged row alone reads as its key's default.
// Used from the frame loop's thread.
class ProfileStore {
 public:
  // Opens (or creates) the profile at `path`; ":memory:" keeps it in memory only. Never throws for a bad or
  // unreadable file: it is set aside (or, when the folder cannot be written, the profile runs in memory),
  // and the reason is written to `log`.
  static std::unique_ptr<ProfileStore> Open(const std::string& path, engine::Log& log,
                                            Locking locking = Locking::kShared);
  ~ProfileStore();

  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // A read of an absent key, or of a key that holds another type, returns the default. A whole number
  // outside its key's valid range (SetIntRange) reads as its range says, with one log line per key.
  int GetInt(std::string_view key, int default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // How a stored whole number outside its key's valid range reads: as the nearest end of the range (a
  // count kept within it), or as the reader's default (a value that is only meaningful when valid).
  enum class OutOfRange { Nearest, Default };
  // The valid range of the whole numbers under `key` — or, with `prefix`, under every key made of `key`
  // followed by decimal digits ("Weapons" + a slot number). Values are kept as stored; only reads change.
  void SetIntRange(std::string key, int min, int max, OutOfRange reading = OutOfRange::Nearest,
                   bool prefix = false);

  bool HasKey(std::string_view key) const;
  std::optional<Value> Find(std::string_view key) const;
  // Every key with its value, in key order.
  std::vector<std::pair<std::string, Value>> All() const;

  // Hands every change since the last hand-over to the writer thread and returns without waiting. Changes
  // the disk refused are tried again here, every frame, until they are written.
  void CommitInBackground();
  // Hands the changes over like CommitInBackground() and waits until everything handed over so far is on
  // disk, in one transaction. Returns false (and logs) when the disk refused the write; the changes stay
  // pending and the next commit tries again. A profile in memory has nothing to write. The destructor
  // commits what is still pending.
  // A file that refuses every write (not a moment's lock) is set aside and replaced with a new one holding
  // the values in play, logged.
  bool Commit();
  // True while changes are not yet handed to the writer, or the disk refused them.
  bool HasPendingChanges() const;

  // Commits, then copies the profile over its backup ("<path>.bak") once the copy has passed the checks of an
  // open: the backup is what the game starts from when the profile is damaged. Called at scene changes; the
  // destructor calls it too. False (logged) when the old backup was kept; a profile in memory has none.
  bool RefreshBackup();

  // True when the profile is kept on disk (false for ":memory:" and for the in-memory fallback).
  bool persistent() const;
  const std::string& path() const;

 private:
  struct Impl;
  explicit ProfileStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The data folder: $XDG_DATA_HOME/steeldrop when that variable holds an absolute path, else
// ~/.local/share/steeldrop. The folder is not created here.
std::filesystem::path DefaultDataDir();

}  // namespace store
