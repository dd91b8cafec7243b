/*
 * Damages or blocks a saved profile in a temporary folder, reopens it through ProfileStore and
 * checks the values, the log lines and what is left on disk. SavedProfile prepares the profile and
 * its backup; BrokenProfile runs each damage against three states of the backup, and
 * ReadOnlyProfile lets another user reach the folder. The expected outcomes are a new profile from
 * the backup or from defaults, a rollback with nothing set aside, or play in memory that leaves
 * the files as they were. Bytes and snapshots to compare are taken before the open, because
 * opening may move or replace files.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "store_test_util.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using testing::Logged;
using testing::NamesStartingWith;
using testing::ReadBytes;
using testing::Snapshot;
using testing::TempDir;
using testing::WriteBytes;

// Seeded with the size, so the same size gives the same bytes: a test can call Garbage(1000) again
// to recognise what it wrote.
std::string Garbage(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// sqlite3_open creates a missing file, which AnotherProgramsDatabase relies on after removing the
// profile. A failed ASSERT returns from this helper only, not from the test.
void Sql(const fs::path& database, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Replaces the first occurrence of `from` in the file's bytes with `to` (of the same length).
void ReplaceFirst(const fs::path& file, std::string_view from, std::string_view to) {
  std::string bytes = ReadBytes(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  // The equal length keeps every later byte at its offset, so the page layout stays intact and
  // only the key's text changes.
  bytes.replace(at, to.size(), to);
  WriteBytes(file, bytes);
}

// Set-aside profiles in `folder`, without their journal files.
std::vector<std::string> SetAsideProfiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (std::string& name : NamesStartingWith(folder, "profile.sqlite3.broken-")) {
    // Journal files moved along with a profile share its new name plus a suffix; dropping them
    // makes the count one per profile.
    if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal"))
      names.push_back(name);
  }
  return names;
}

// A profile saved by one run of the game and backed up when the next run opened it.
class SavedProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto store = Open();
      store->SetInt("XP", 500);
      store->SetString("Coming_From_GP", "Yes");
      // Enough data for the file to span many pages.
      for (int i = 0; i < 300; ++i) store->SetString("pad" + std::to_string(i), std::string(200, 'p'));
      ASSERT_TRUE(store->Commit());
    }
    // The second run closes at the end of this statement, so no store is open when a test starts
    // damaging files.
    ASSERT_TRUE(Open()->persistent());
    ASSERT_TRUE(fs::exists(path_ + ".bak"));
    // Tests then see only the log lines of their own opens.
    log_.Clear();
  }

  std::unique_ptr<ProfileStore> Open() { return ProfileStore::Open(path_, log_); }

  // Must stay declared before path_, whose initializer reads it.
  TempDir dir_;
  std::string path_ = (dir_.path() / "profile.sqlite3").string();
  engine::Log log_;
};

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"TruncatedToHalf", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"CutInsideTheHeader", [](const fs::path& p) { fs::resize_file(p, 50); }},
    {"Emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
    {"OverwrittenWithGarbage", [](const fs::path& p) { WriteBytes(p, Garbage(8192)); }},
    {"GarbageWithJournalFiles",
     [](const fs::path& p) {
       // The test looks for the -wal bytes again beside the moved profile; it does not compare the
       // -shm.
       WriteBytes(p, Garbage(8192));
       WriteBytes(p.string() + "-wal", Garbage(4096));
       WriteBytes(p.string() + "-shm", Garbage(32768));
     }},
    {"ANewerSchemaVersion", [](const fs::path& p) { Sql(p, "PRAGMA user_version = 3"); }},
    // Passes quick_check: only integrity_check sees that the keys of a page are out of order.
    {"KeysOutOfOrder", [](const fs::path& p) { ReplaceFirst(p, "pad150", "pad999"); }},
    {"AProfileTableWithoutAPrimaryKey",
     [](const fs::path& p) {
       // CREATE TABLE AS copies the rows but not the primary key, so the last INSERT can store
       // every key twice.
       Sql(p,
           "CREATE TABLE copy AS SELECT * FROM profile; DROP TABLE profile;"
           "ALTER TABLE copy RENAME TO profile; INSERT INTO profile SELECT * FROM profile");
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& p) {
       fs::remove(p);
       Sql(p, "CREATE TABLE scores (name TEXT, points INTEGER)");
     }},
    {"AnExtraTrigger",
     [](const fs::path& p) {
       Sql(p, "CREATE TRIGGER wipe AFTER INSERT ON profile BEGIN DELETE FROM profile; END");
     }},
    {"AFolderInItsPlace",
     [](const fs::path& p) {
       fs::remove(p);
       fs::create_directory(p);
     }},
};

// The order must match the names in CaseName, which uses the value as an index.
enum class Backup { kGood, kGarbage, kMissing };

class BrokenProfile : public SavedProfile,
                      public ::testing::WithParamInterface<std::tuple<Damage, Backup>> {};

TEST_P(BrokenProfile, IsSetAsideAndTheGameStartsFromTheBackupOrFromDefaults) {
  const auto& [damage, backup] = GetParam();
  damage.apply(path_);
  // Recorded before the open, which moves whatever is at this path.
  const bool folder = fs::is_directory(path_);
  std::map<std::string, std::string> damaged;  // suffix -> bytes, to find them again under the new name
  for (const char* suffix : {"", "-wal"}) {
    // A folder in place of the profile is skipped here; only its type is compared later.
    if (fs::is_regular_file(path_ + suffix)) damaged[suffix] = ReadBytes(path_ + suffix);
  }
  if (backup == Backup::kGarbage) WriteBytes(path_ + ".bak", Garbage(4096));
  if (backup == Backup::kMissing) fs::remove(path_ + ".bak");

  auto store = Open();
  ASSERT_TRUE(store->persistent());
  const std::vector<std::string> set_aside = SetAsideProfiles(dir_.path());
  ASSERT_EQ(set_aside.size(), 1u);
  const fs::path moved = dir_.path() / set_aside[0];
  EXPECT_TRUE(Logged(log_, {path_, "is not a readable profile", "set aside as " + moved.string()}));
  EXPECT_EQ(fs::is_directory(moved), folder);
  // The -wal must follow the profile under the same new name, since SQLite finds a journal by the
  // database's name plus its suffix.
  for (const auto& [suffix, bytes] : damaged) EXPECT_EQ(ReadBytes(moved.string() + suffix), bytes) << suffix;

  if (backup == Backup::kGood) {
    EXPECT_EQ(store->GetInt("XP"), 500);
    EXPECT_EQ(store->GetString("Coming_From_GP"), "Yes");
    EXPECT_TRUE(Logged(log_, {"restored", path_ + ".bak"}));
  } else {
    // A garbage backup must end like a missing one: no values at all, rather than some taken from
    // it.
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(Logged(log_, {"starting from defaults"}));
  }

  // The new profile works and opens cleanly afterwards.
  store->SetInt("XP", 900);
  ASSERT_TRUE(store->Commit());
  // Closes the store first, so that the next open reads what was saved on disk.
  store.reset();
  log_.Clear();
  EXPECT_EQ(Open()->GetInt("XP"), 900);
  // Still the one from the first open: the replacement was not set aside in its turn.
  EXPECT_EQ(SetAsideProfiles(dir_.path()).size(), 1u);
  EXPECT_FALSE(Logged(log_, {"not a readable profile"}));
}

// Joins the two parameters into a unique test name, such as EmptiedWithoutBackup. GoogleTest
// accepts only letters, digits and underscores here, so damage names must keep to them.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Damage, Backup>>& info) {
  const char* backups[] = {"WithItsBackup", "WithAGarbageBackup", "WithoutBackup"};
  return std::string(std::get<0>(info.param).name) + backups[static_cast<int>(std::get<1>(info.param))];
}

// 11 damages with 3 backup states give 33 tests.
INSTANTIATE_TEST_SUITE_P(Damages, BrokenProfile,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::Values(Backup::kGood, Backup::kGarbage,
                                                              Backup::kMissing)),
                         CaseName);

// Local time as 15 characters, for example 20250102-030405, which fits the buffer with its
// terminating NUL.
std::string Stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST_F(SavedProfile, ASetAsideFileNeverReplacesAnEarlierOne) {
  const std::time_t now = std::time(nullptr);
  // Taking the names of this second and the next provokes a clash even if the clock ticks before
  // the open.
  const std::vector<std::string> earlier = {path_ + ".broken-" + Stamp(now),
                                            path_ + ".broken-" + Stamp(now + 1)};
  for (const std::string& name : earlier) WriteBytes(name, "earlier");
  WriteBytes(path_, Garbage(1000));

  auto store = Open();
  EXPECT_EQ(store->GetInt("XP"), 500);
  for (const std::string& name : earlier) EXPECT_EQ(ReadBytes(name), "earlier");
  const std::vector<std::string> set_aside = SetAsideProfiles(dir_.path());
  // The two earlier files and the newly set-aside profile.
  ASSERT_EQ(set_aside.size(), 3u);
  int garbage_copies = 0;
  // Adds 1 for each file holding the damaged bytes; exactly one must, so the profile was moved
  // once and not lost.
  for (const std::string& name : set_aside) garbage_copies += ReadBytes(dir_.path() / name) == Garbage(1000);
  EXPECT_EQ(garbage_copies, 1);
}

TEST_F(SavedProfile, AMissingProfileIsRestoredFromItsBackup) {
  fs::remove(path_);
  EXPECT_EQ(Open()->GetInt("XP"), 500);
  EXPECT_TRUE(Logged(log_, {"restored"}));
}

TEST_F(SavedProfile, JournalFilesLeftWithoutTheirProfileAreMovedOutOfTheNewOnesWay) {
  fs::remove(path_);
  WriteBytes(path_ + "-wal", Garbage(4096));
  auto store = Open();
  EXPECT_EQ(store->GetInt("XP"), 500);
  // SetAsideProfiles would skip this name because it ends in -wal, so the unfiltered list is used.
  const std::vector<std::string> moved = NamesStartingWith(dir_.path(), "profile.sqlite3.broken-");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(dir_.path() / moved[0]), Garbage(4096));
  EXPECT_TRUE(moved[0].ends_with("-wal"));
}

TEST_F(SavedProfile, AWriteCutShortInRollbackJournalModeIsRolledBackNotSetAside) {
  // Leaves WAL mode, so that changes go into the profile itself and the old pages into a -journal
  // file.
  Sql(path_, "PRAGMA journal_mode = DELETE");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A tiny cache makes SQLite write changed pages into the file before the commit; then the writer dies.
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE profile SET value = 'lost' WHERE type = 2;",
                 nullptr, nullptr, nullptr);
    // SIGKILL gives SQLite no chance to commit, roll back or delete the journal.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Shows that the child really left an unfinished transaction; without the journal there would be
  // nothing to roll back.
  ASSERT_TRUE(fs::exists(path_ + "-journal"));

  auto store = Open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetString("Coming_From_GP"), "Yes");
  EXPECT_EQ(store->GetString("pad299"), std::string(200, 'p'));
  EXPECT_TRUE(SetAsideProfiles(dir_.path()).empty());
  // The backup holds the same values, so the checks above would pass after a restore too; only the
  // log tells the two apart.
  EXPECT_FALSE(Logged(log_, {"restored"}));
}

// --- Folders and files the game cannot write -------------------------------------------------------------

TEST(UnwritableProfile, AFolderThatCannotBeCreatedInKeepsTheProfileInMemory) {
  struct Case {
    const char* name;
    const char* folder;  // inside the temp folder; a plain file named "plain" is there
  };
  const Case cases[] = {{"missing folder", "missing"}, {"a file in place of the folder", "plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.path() / "plain", "not a folder");
    const auto before = Snapshot(dir.path());
    engine::Log log;
    // For "plain" the path runs through a regular file, so creating the profile fails even for
    // root.
    auto store = ProfileStore::Open((dir.path() / c.folder / "profile.sqlite3").string(), log);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(Logged(log, {"cannot write to the folder", c.folder, "progress will not be saved"}));
    store->SetInt("XP", 5);
    // Commit reports success in memory too, so the game can call it without a special case.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("XP"), 5);
    store.reset();
    // Neither the missing folder nor any stray file may have been created.
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

// Runs `check` in a child process that cannot write files it does not own: root may write anywhere, so
// the child becomes "nobody" when the tests run as root.
void ExpectInUnprivilegedChild(const std::function<bool()>& check) {
  // EXPECT_EXIT runs the block in a child, so the test process keeps its own user. The group is
  // changed before the user, because after setuid the process may no longer change it. Exit code 2
  // means the switch failed and 1 that the check did; both fail the test.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Returns a bool because it runs in the child, where a failed EXPECT would not reach the parent;
// the log goes to stderr instead. An XP of 500 shows that the saved progress was read.
bool InMemoryWithSavedProgress(const std::string& path, std::initializer_list<std::string_view> logged) {
  engine::Log log;
  auto store = ProfileStore::Open(path, log);
  store->SetInt("coins this run", 1);
  // The order matters: the commit runs before the last read, which shows that the new value
  // survives it.
  const bool ok = !store->persistent() && store->GetInt("XP") == 500 && Logged(log, logged) &&
                  Logged(log, {"progress will not be saved"}) && store->Commit() &&
                  store->GetInt("coins this run") == 1;
  if (!ok) {
    for (const std::string& line : log.All()) std::fprintf(stderr, "log: %s\n", line.c_str());
  }
  return ok;
}

class ReadOnlyProfile : public SavedProfile {
 protected:
  void SetUp() override {
    SavedProfile::SetUp();
    // "nobody" must be able to reach the profile.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  }
};

TEST_F(ReadOnlyProfile, AReadOnlyFolderIsLeftAloneAndTheSavedProgressIsStillPlayed) {
  // With the fixture's 0755 this leaves 0555, so nobody, the owner included, has write permission.
  fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::remove);
  const auto before = Snapshot(dir_.path());
  ExpectInUnprivilegedChild([&] { return InMemoryWithSavedProgress(path_, {"cannot write to the folder"}); });
  EXPECT_EQ(Snapshot(dir_.path()), before);
  // Gives the owner write permission again, without which a user other than root could not remove
  // the folder's files.
  fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ReadOnlyProfile, AReadOnlyFileIsLeftAloneAndTheSavedProgressIsStillPlayed) {
  // The folder is writable by everyone, so only the file's own mode stands in the way. The child
  // could still rename the file here, which is why the test also checks that nothing was set
  // aside.
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string bytes = ReadBytes(path_);
  ExpectInUnprivilegedChild([&] { return InMemoryWithSavedProgress(path_, {"cannot write to " + path_}); });
  EXPECT_EQ(ReadBytes(path_), bytes);
  EXPECT_TRUE(SetAsideProfiles(dir_.path()).empty());
}

}  // namespace
}  // namespace store
