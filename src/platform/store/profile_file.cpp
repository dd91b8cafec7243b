#include "platform/store/profile_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/engine/log.h"

namespace store::file {
namespace {

namespace fs = std::filesystem;
using table::ReadResult;
using table::ReadState;

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool AnyCompanionExists(const std::string& path) {
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) return true;
  }
  return false;
}

std::string ErrnoText(int error) {
  return std::error_code(error, std::system_category()).message();
}

// Removes `path` and its companions; false (with `error`) when one of them stays.
bool RemoveWithCompanions(const std::string& path, std::string* error) {
  for (const std::string& name : {path, path + "-wal", path + "-shm", path + "-journal"}) {
    std::error_code ec;
    fs::remove(name, ec);
    if (ec) {
      *error = "removing " + name + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// Writes the file's data to the disk, so that a rename over an older file never leaves an empty one after a
// power cut.
bool SyncFile(const std::string& path, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (!synced) *error = "syncing " + path + ": " + ErrnoText(errno);
  if (fd >= 0) close(fd);
  return synced;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames `path` and its companions to a name no file has yet: "<path>.broken-YYYYMMDD-HHMMSS[-N]".
bool SetAside(const std::string& path, std::string* new_name, std::string* error) {
  const std::string base = path + ".broken-" + Timestamp();
  std::string candidate = base;
  for (int n = 2; Exists(candidate) || AnyCompanionExists(candidate); ++n)
    candidate = base + "-" + std::to_string(n);
  for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
    if (!Exists(path + suffix)) continue;
    std::error_code ec;
    fs::rename(path + suffix, candidate + suffix, ec);
    if (ec) {
      *error = "renaming " + path + suffix + ": " + ec.message();
      return false;
    }
  }
  *new_name = candidate;
  return true;
}

// Why the folder cannot hold the profile, or empty when it can.
std::string FolderProblem(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) return "it does not exist";
  if (ec) return ec.message();
  if (!fs::is_directory(status)) return "it is not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return ErrnoText(errno);
  return {};
}

ReadResult Unavailable(std::string reason) {
  return {ReadState::kUnavailable, std::move(reason), {}, {}, false};
}

ReadResult ReadWith(const std::string& path, int flags) {
  int rc = SQLITE_OK;
  std::string error;
  sqlite::Db db = sqlite::Open(path, flags, &rc, &error);
  if (!db)
    return {sqlite::IsDamage(rc) ? ReadState::kBroken : ReadState::kUnavailable,
            "opening: " + error,
            {},
            {},
            false};
  // Wait a moment for another process that holds the file; the frame loop itself never waits.
  sqlite3_busy_timeout(db.get(), 1000);
  return table::Read(db.get());
}

// "file:" URI of `path` with `query`, for the flags that only a URI can give.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

ReadResult ReadOnly(const std::string& path) {
  ReadResult read = ReadWith(path, SQLITE_OPEN_READONLY);
  // A profile left in WAL mode needs a -shm file to be read, which a read-only folder cannot hold. Without a
  // -wal there is nothing beyond the file itself, which can then be read as it is.
  std::error_code ec;
  const bool no_wal = !Exists(path + "-wal") || fs::file_size(path + "-wal", ec) == 0;
  if (read.state == ReadState::kUnavailable && no_wal && !Exists(path + "-shm")) {
    ReadResult as_is = ReadWith(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (as_is.state == ReadState::kGood) return as_is;
  }
  return read;
}

// Checks and loads an existing profile, then opens it read-write for the frame loop. The check runs on a
// read-only connection: a read-write one deletes a journal it cannot use when it closes, and a file that is
// set aside keeps its journal files as they were. Only a rollback journal left by a killed writer needs a
// read-write connection, which rolls it back. A profile that reads well but refuses writes comes back as
// kUnwritable with its values, so that they can be moved to a new file.
ReadResult OpenExisting(const std::string& path, Locking locking, DiskProfile* disk,
                        std::string* journal_mode) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {ReadState::kBroken, "not a regular file", {}, {}, false};
  ReadResult read = ReadWith(path, Exists(path + "-journal") ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
  if (read.state != ReadState::kGood) return read;
  auto unwritable = [&read](std::string reason) {
    read.state = ReadState::kUnwritable;
    read.reason = std::move(reason);
    return std::move(read);
  };
  auto failed = [&](int rc, const std::string& what) {
    if (sqlite::RefusesWrites(rc)) return unwritable(what);
    return Unavailable(what);
  };

  int rc = SQLITE_OK;
  std::string error;
  sqlite::Db db = sqlite::Open(path, SQLITE_OPEN_READWRITE, &rc, &error);
  if (!db) return Unavailable("opening for writing: " + error);
  if (sqlite3_db_readonly(db.get(), "main") == 1) return Unavailable("the file is read-only");
  sqlite3_busy_timeout(db.get(), 1000);
  // A process that owns the profile keeps the file locked until it closes it: no lock is taken and released
  // at each commit, and set before WAL is first used, the WAL index lives in memory instead of a -shm file.
  if (locking == Locking::kExclusive) {
    if (rc = sqlite::Exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE"); rc != SQLITE_OK) {
      return failed(rc, "locking mode: " + sqlite::Describe(db.get(), rc));
    }
  }
  // WAL: a commit appends to the -wal file, so a process killed at any point leaves either the whole
  // transaction or none of it. synchronous=NORMAL skips the fsync at each commit: once COMMIT returns the
  // data is in the kernel's page cache, which a killed process cannot lose (only a power cut could drop the
  // last commits, never corrupt the file).
  if (rc = sqlite::QueryText(db.get(), "PRAGMA journal_mode = WAL", journal_mode); rc != SQLITE_OK) {
    return failed(rc, "journal mode: " + sqlite::Describe(db.get(), rc));
  }
  if (rc = sqlite::Exec(db.get(), "PRAGMA synchronous = NORMAL"); rc != SQLITE_OK) {
    return failed(rc, "synchronous: " + sqlite::Describe(db.get(), rc));
  }
  if (read.old_layout) {
    if (rc = table::Upgrade(db.get(), read.values, &error); rc != SQLITE_OK) return failed(rc, error);
  }
  std::unique_ptr<table::Writer> writer = table::Writer::Prepare(db.get(), &rc, &error);
  if (!writer)
    return {sqlite::IsDamage(rc) ? ReadState::kBroken : ReadState::kUnavailable, error, {}, {}, false};
  if (rc = writer->Probe(&error); rc != SQLITE_OK) return failed(rc, "a test write: " + error);
  sqlite3_busy_timeout(db.get(), 0);
  disk->writer = std::move(writer);
  disk->db = std::move(db);
  return read;
}

void LogDamagedRows(engine::Log& log, const std::string& source, const ReadResult& read) {
  for (const table::DamagedRow& row : read.damaged) {
    log.Write("Profile: a row of " + source + " is damaged (" + row.reason + "); " +
              (row.key ? "the key \"" + *row.key + "\" reads as its default" : "it is left out"));
  }
}

// For a profile that runs in memory: the values of the first readable source, read without writing.
table::ValueMap ReadWithoutWriting(std::initializer_list<std::string> sources, engine::Log& log) {
  for (const std::string& source : sources) {
    if (!Exists(source)) continue;
    ReadResult read = ReadOnly(source);
    if (read.state == ReadState::kGood) {
      LogDamagedRows(log, source, read);
      log.Write("Profile: read " + std::to_string(read.values.size()) + " values from " + source);
      return std::move(read.values);
    }
    log.Write("Profile: cannot read " + source + " (" + read.reason + ")");
  }
  return {};
}

// Writes a copy of the open profile to `backup` with the online backup API. The copy is built under a
// temporary name, checked like a profile at open, and renamed over the old backup only when it passes, so
// neither a kill mid-way nor a damaged profile ever costs the last good backup.
bool WriteBackup(sqlite3* source, const std::string& backup, std::string* error) {
  const std::string temporary = backup + ".new";
  if (!RemoveWithCompanions(temporary, error)) return false;
  int rc = SQLITE_OK;
  sqlite::Db copy = sqlite::Open(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc, error);
  if (!copy) return false;
  // The copy is synced once, whole, before it takes the backup's name: no sync for each of its steps.
  sqlite::Exec(copy.get(), "PRAGMA synchronous = OFF");
  sqlite3_backup* job = sqlite3_backup_init(copy.get(), "main", source, "main");
  if (job == nullptr) {
    *error = sqlite::Describe(copy.get(), sqlite3_errcode(copy.get()));
    return false;
  }
  const int step = sqlite3_backup_step(job, -1);
  rc = sqlite3_backup_finish(job);
  if (step != SQLITE_DONE || rc != SQLITE_OK) {
    *error = sqlite::Describe(copy.get(), step != SQLITE_DONE ? step : rc);
    return false;
  }
  // The copy carries the profile's WAL flag; with a rollback journal it can be read from a read-only folder.
  std::string mode;
  if (rc = sqlite::QueryText(copy.get(), "PRAGMA journal_mode = DELETE", &mode); rc != SQLITE_OK) {
    *error = sqlite::Describe(copy.get(), rc);
    return false;
  }
  const ReadResult check = table::Read(copy.get());
  copy.reset();
  if (check.state != ReadState::kGood || !check.damaged.empty()) {
    *error = "the copy does not pass the checks (" +
             (check.state != ReadState::kGood ? check.reason : check.damaged.front().reason) + ")";
    std::string ignored;
    RemoveWithCompanions(temporary, &ignored);
    return false;
  }
  if (!SyncFile(temporary, error)) return false;
  // Companions of an older backup must not be applied to the new one.
  for (const char* suffix : kCompanions) {
    std::error_code ec;
    fs::remove(backup + suffix, ec);
  }
  std::error_code ec;
  fs::rename(temporary, backup, ec);
  if (ec) *error = "renaming " + temporary + ": " + ec.message();
  return !ec;
}

// Builds a new profile holding `values` under a temporary name and renames it into place: `path` is either
// absent or a complete profile, whenever the process dies.
bool CreateNew(const std::string& path, const table::ValueMap& values, std::string* error) {
  const std::string temporary = path + ".new";
  if (!RemoveWithCompanions(temporary, error)) return false;
  int rc = SQLITE_OK;
  sqlite::Db db = sqlite::Open(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc, error);
  if (!db || !table::Create(db.get(), values, error)) {
    db.reset();
    std::string ignored;
    RemoveWithCompanions(temporary, &ignored);
    return false;
  }
  db.reset();
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) *error = "renaming " + temporary + ": " + ec.message();
  return !ec;
}

void NotSaved(engine::Log& log, const std::string& why) {
  log.Write("Profile: " + why + "; progress will not be saved");
}

// Opens the checked profile for the frame loop and refreshes its backup. Damaged rows are logged and
// removed (their keys read as defaults); the backup is then kept as it was, since it may hold their values.
bool Adopt(const std::string& path, Locking locking, engine::Log& log, OpenedProfile* opened,
           ReadResult* read) {
  DiskProfile disk;
  std::string mode;
  *read = OpenExisting(path, locking, &disk, &mode);
  if (read->state != ReadState::kGood) return false;
  if (mode != "wal") log.Write("Profile: " + path + " runs in journal mode " + mode + " instead of WAL");
  std::string error;
  if (!read->damaged.empty()) {
    LogDamagedRows(log, path, *read);
    table::ChangeMap removals;
    for (const table::DamagedRow& row : read->damaged) {
      if (row.key) removals.emplace(*row.key, std::nullopt);
    }
    if (disk.writer->Apply(removals, &error) != SQLITE_OK ||
        sqlite::Exec(disk.db.get(), "DELETE FROM profile WHERE typeof(key) <> 'text'") != SQLITE_OK) {
      log.Write("Profile: could not remove the damaged rows of " + path + " (" + error + ")");
    }
  } else if (!WriteBackup(disk.db.get(), BackupPath(path), &error)) {
    log.Write("Profile: could not write the backup " + BackupPath(path) + " (" + error + ")");
  }
  opened->disk = std::move(disk);
  opened->values = std::move(read->values);
  return true;
}

// Moves whatever is at `path` aside and puts a new profile holding `values` in its place.
std::optional<DiskProfile> ReplaceWith(const std::string& path, Locking locking,
                                       const table::ValueMap& values, engine::Log& log) {
  std::string moved, error;
  if ((Exists(path) || AnyCompanionExists(path)) && !SetAside(path, &moved, &error)) {
    log.Write("Profile: cannot set " + path + " aside (" + error + ")");
    return std::nullopt;
  }
  if (!moved.empty()) log.Write("Profile: set " + path + " aside as " + moved);
  if (!CreateNew(path, values, &error)) {
    log.Write("Profile: cannot create " + path + " (" + error + ")");
    return std::nullopt;
  }
  DiskProfile disk;
  std::string mode;
  ReadResult read = OpenExisting(path, locking, &disk, &mode);
  if (read.state != ReadState::kGood) {
    log.Write("Profile: cannot open the new " + path + " (" + read.reason + ")");
    return std::nullopt;
  }
  log.Write("Profile: " + path + " is a new file holding the " + std::to_string(values.size()) +
            " values in play");
  return disk;
}

}  // namespace

std::string BackupPath(const std::string& path) {
  return path + ".bak";
}

std::optional<DiskProfile> Replace(const std::string& path, Locking locking, const table::ValueMap& values,
                                   engine::Log& log) {
  return ReplaceWith(path, locking, values, log);
}

bool RefreshBackup(DiskProfile& disk, const std::string& path, engine::Log& log) {
  std::string error;
  if (WriteBackup(disk.db.get(), BackupPath(path), &error)) return true;
  log.Write("Profile: kept the backup " + BackupPath(path) + " as it was (" + error + ")");
  return false;
}

OpenedProfile Open(const std::string& path, Locking locking, engine::Log& log) {
  OpenedProfile opened;
  if (path.empty()) {
    NotSaved(log, "no profile file given");
    return opened;
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (std::string problem = FolderProblem(folder); !problem.empty()) {
    NotSaved(log, "cannot write to the folder " + folder.string() + " (" + problem + ")");
    opened.values = ReadWithoutWriting({path, BackupPath(path)}, log);
    return opened;
  }

  bool set_aside = false;
  if (Exists(path)) {
    if (access(path.c_str(), R_OK | W_OK) != 0) {
      NotSaved(log, "cannot write to " + path + " (" + ErrnoText(errno) + ")");
      opened.values = ReadWithoutWriting({path, BackupPath(path)}, log);
      return opened;
    }
    ReadResult read;
    if (Adopt(path, locking, log, &opened, &read)) return opened;
    if (read.state == ReadState::kUnwritable) {
      // The values are good and the file would lose every change made to them: they move to a new file.
      log.Write("Profile: " + path + " reads well but refuses writes (" + read.reason + ")");
      opened.disk = ReplaceWith(path, locking, read.values, log);
      if (!opened.disk) NotSaved(log, "cannot replace " + path);
      opened.values = std::move(read.values);
      return opened;
    }
    if (read.state == ReadState::kUnavailable) {
      NotSaved(log, "cannot open " + path + " (" + read.reason + ")");
      opened.values = ReadWithoutWriting({path, BackupPath(path)}, log);
      return opened;
    }
    std::string moved, error;
    if (!SetAside(path, &moved, &error)) {
      NotSaved(log, path + " is not a readable profile (" + read.reason + ") and cannot be set aside (" +
                        error + ")");
      opened.values = ReadWithoutWriting({BackupPath(path)}, log);
      return opened;
    }
    log.Write("Profile: " + path + " is not a readable profile (" + read.reason + "); set aside as " + moved);
    set_aside = true;
  } else if (AnyCompanionExists(path)) {
    // Journal files without their database would be applied to the new one; keep them out of its way.
    std::string moved, error;
    if (!SetAside(path, &moved, &error)) {
      NotSaved(log, "cannot move leftover files of " + path + " (" + error + ")");
      return opened;
    }
    log.Write("Profile: set aside leftover journal files of " + path + " as " + moved);
    set_aside = true;
  }

  // The profile file is absent now: a first start, a removed file, or one that was just set aside.
  table::ValueMap values;
  const std::string backup = BackupPath(path);
  if (Exists(backup)) {
    ReadResult read = ReadOnly(backup);
    if (read.state == ReadState::kGood) {
      LogDamagedRows(log, backup, read);
      values = std::move(read.values);
      log.Write("Profile: restored " + std::to_string(values.size()) + " values from the backup " + backup);
    } else {
      log.Write("Profile: the backup " + backup + " is not readable (" + read.reason +
                "); starting from defaults");
    }
  } else if (set_aside) {
    log.Write("Profile: no backup of " + path + "; starting from defaults");
  }

  std::string error;
  if (!CreateNew(path, values, &error)) {
    NotSaved(log, "cannot create " + path + " (" + error + ")");
    opened.values = std::move(values);
    return opened;
  }
  ReadResult read;
  if (Adopt(path, locking, log, &opened, &read)) return opened;
  NotSaved(log, "cannot open the new " + path + " (" + read.reason + ")");
  opened.values = std::move(values);
  return opened;
}

}  // namespace store::file
