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
OpenedProfile Open(const std::string& path, engine::Log& log);

// The backup written beside the profile after every good open.
std::string BackupPath(const std::string& path);

}  // namespace store::file
