#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/store/profile_table.h"
#include "platform/store/sqlite_util.h"

namespace engine {
class Log;
}

// The profile's file on disk: opening and checking it, setting a broken file aside, restoring from the
// backup and writing a fresh backup.
namespace store::file {

// The profile database, open for writing.
struct DiskProfile {
  sqlite::Db db;
  std::unique_ptr<table::Writer> writer;  // after `db`: its statements are finalized before the close
};

struct OpenedProfile {
  std::optional<DiskProfile> disk;  // nullopt: the profile runs in memory and progress is not saved
  table::ValueMap values;
};

// Opens the profile at `path` (never ":memory:"). Every problem is logged and handled: a broken file is set
// aside and the profile starts from the backup or from defaults; an unwritable folder or file keeps the
// profile in memory with whatever could be read.
OpenedProfile Open(const std::string& path, Locking locking, engine::Log& log);

// The backup beside the profile: written after every good open, at scene changes and at quit.
std::string BackupPath(const std::string& path);

// For a profile whose file stopped taking writes: sets the file (and its journal files) aside and puts a new
// profile holding `values` in its place. Logs what it did; nullopt when it could not.
std::optional<DiskProfile> Replace(const std::string& path, Locking locking, const table::ValueMap& values,
                                   engine::Log& log);

// Copies the open profile over its backup once the copy has passed the checks of an open; otherwise keeps the
// old backup and logs why.
bool RefreshBackup(DiskProfile& disk, const std::string& path, engine::Log& log);

}  // namespace store::file
