#pragma once

// The damaged-profile corpus: profiles of a played game, damaged in every way a disk, a crash or another
// program can damage them, generated from one saved profile. Each case opens the game's store on the damaged
// folder and asserts that it never crashes and either keeps the values, restores the backup, or starts from
// defaults with a log line saying so; never silently something else. The normal run takes a sample of every
// class, the long run all of them.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_util.h"

namespace store::corpus {

namespace fs = std::filesystem;
using Values = std::map<std::string, Value>;

constexpr std::size_t kPageSize = 4096;  // SQLite's default, which the store keeps
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kWalFrame = 24 + kPageSize;

// The saved game every case starts from.
struct Base {
  Values earlier;    // the backup: what an earlier run of the game ended with
  Values current;    // the profile: what the last run ended with
  Values after_wal;  // `current` plus one more commit, still in the -wal of a killed process
  std::string backup, profile;
  std::string wal_profile, wal, shm;  // the killed process's files
};

inline Values ValuesOf(const ProfileStore& store) {
  auto all = store.All();
  return {all.begin(), all.end()};
}

inline Base MakeBase() {
  Base base;
  base.earlier = {{"XP", 500},
                  {"Coins", std::numeric_limits<int>::max()},
                  {"Debt", std::numeric_limits<int>::min()},
                  {"savedVolume", 0.8f},
                  {"Coming_From_GP", std::string("Yes")}};
  base.current = base.earlier;
  base.current["XP"] = 1250;
  base.current["SelectedLevelPrefs"] = 7;
  base.current["nan"] = std::numeric_limits<float>::quiet_NaN();
  base.current["negative zero"] = -0.0f;
  base.current["infinity"] = std::numeric_limits<float>::infinity();
  base.current["tiny"] = std::numeric_limits<float>::denorm_min();
  // Keys and strings at their extremes: empty, a NUL inside, not UTF-8, long enough for overflow pages.
  base.current[""] = std::string("empty key");
  base.current[std::string("nul\0key", 7)] = std::string("nul\0value", 9);
  base.current["\xff\xfe not utf-8"] = std::string("\xc3\x28");
  base.current[std::string(2000, 'k')] = 1;
  base.current["long string"] = std::string(20000, 'L');
  for (int i = 0; i < 120; ++i) base.current["level" + std::to_string(i)] = std::string(60, 'a' + i % 26);

  testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  engine::Log log;
  auto fill = [&](const Values& values) {
    auto store = ProfileStore::Open(path, log);
    for (const auto& [key, value] : values) {
      std::visit(
          [&, &k = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store->SetInt(k, v);
            if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
            if constexpr (std::is_same_v<T, std::string>) store->SetString(k, v);
          },
          value);
    }
  };
  fill(base.earlier);
  base.backup = testing::ReadBytes(path + ".bak");
  fill(base.current);
  base.profile = testing::ReadBytes(path);

  // A process killed right after a commit: the commit is only in its -wal, with the -shm beside it.
  base.after_wal = base.current;
  base.after_wal["XP"] = 777;
  if (const pid_t child = fork(); child == 0) {
    auto store = ProfileStore::Open(path, log);
    store->SetInt("XP", 777);
    _exit(store->Commit() ? 0 : 1);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  base.wal_profile = testing::ReadBytes(path);
  base.wal = testing::ReadBytes(path + "-wal");
  base.shm = testing::ReadBytes(path + "-shm");
  EXPECT_GT(base.wal.size(), kWalHeader + kWalFrame);
  return base;
}

inline const Base& TheBase() {
  static const Base base = MakeBase();
  return base;
}

// One damaged folder.
struct Case {
  std::string name;
  // Writes the damaged profile (and its journal files) into the folder as `path`.
  std::function<void(const std::string& path, const Base&)> make;
  // The values the store may keep: the profile's own, or for a damaged -wal the state before its commit.
  std::vector<const Values Base::*> kept = {&Base::current};
  bool unprivileged = false;  // runs as a user that cannot write the files root can
  bool unreachable = false;   // the game can neither read nor replace it, and plays the backup in memory
};

enum class Backup { kGood, kMissing, kGarbage };

enum class Class { kTruncation, kBitFlip, kHeader, kWal, kSchema, kRows, kReadOnly };

inline std::string Garbage(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 16);
  }
  return bytes;
}

inline bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return (std::isnan(*f) && std::isnan(g)) ||
           std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
  }
  return a == b;
}

inline bool Same(const Values& a, const Values& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !SameValue(i->second, j->second)) return false;
  }
  return true;
}

inline void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
}

inline void WriteProfile(const std::string& path, const std::string& bytes) {
  testing::WriteBytes(path, bytes);
}

inline void WriteWalProfile(const std::string& path, const Base& base, bool with_shm) {
  testing::WriteBytes(path, base.wal_profile);
  testing::WriteBytes(path + "-wal", base.wal);
  if (with_shm) testing::WriteBytes(path + "-shm", base.shm);
}

inline std::string Flipped(std::string bytes, std::size_t offset, int bit) {
  bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
  return bytes;
}

// Every case of `kind`; `full` for the long run, else a sample spread over the same ground.
inline std::vector<Case> Cases(Class kind, bool full) {
  const Base& base = TheBase();
  const std::size_t pages = base.profile.size() / kPageSize;
  std::vector<Case> cases;
  auto add = [&](std::string name, std::function<void(const std::string&, const Base&)> make) {
    cases.push_back({std::move(name), std::move(make)});
  };
  switch (kind) {
    case Class::kTruncation: {
      std::vector<std::size_t> sizes;
      if (full) {
        for (std::size_t page = 0; page < pages; ++page) {
          for (std::size_t into : {std::size_t{0}, std::size_t{1}, kPageSize / 2, kPageSize - 1}) {
            if (page * kPageSize + into < base.profile.size()) sizes.push_back(page * kPageSize + into);
          }
        }
        for (std::size_t size = 1; size < 100; size += 7) sizes.push_back(size);
      } else {
        sizes = {0, 50, 100, kPageSize, 2 * kPageSize + 1, pages / 2 * kPageSize, (pages - 1) * kPageSize};
      }
      for (std::size_t size : sizes) {
        add("truncated to " + std::to_string(size) + " bytes",
            [size](const std::string& path, const Base& b) {
              WriteProfile(path, b.profile.substr(0, size));
            });
      }
      break;
    }
    case Class::kBitFlip: {
      // Spread over every page: headers, cell pointers, cells, free space, overflow chains.
      const std::size_t step = full ? 13 : base.profile.size() / 48;
      for (std::size_t offset = 100; offset < base.profile.size(); offset += step) {
        const int bit = static_cast<int>(offset % 8);
        add("bit " + std::to_string(bit) + " of byte " + std::to_string(offset) + " flipped",
            [offset, bit](const std::string& path, const Base& b) {
              WriteProfile(path, Flipped(b.profile, offset, bit));
            });
      }
      break;
    }
    case Class::kHeader: {
      // The 100-byte database header, and the b-tree header of page 1 after it.
      std::vector<std::size_t> offsets;
      if (full) {
        for (std::size_t offset = 0; offset < 112; ++offset) offsets.push_back(offset);
      } else {
        offsets = {0, 16, 17, 18, 19, 20, 21, 28, 32, 36, 44, 52, 56, 60, 64, 100, 103};
      }
      for (std::size_t offset : offsets) {
        for (int byte : full ? std::vector<int>{0x00, 0x01, 0x7f, 0xff} : std::vector<int>{0xff}) {
          add("header byte " + std::to_string(offset) + " = " + std::to_string(byte),
              [offset, byte](const std::string& path, const Base& b) {
                std::string bytes = b.profile;
                bytes[offset] = static_cast<char>(byte);
                WriteProfile(path, bytes);
              });
        }
      }
      break;
    }
    case Class::kWal: {
      auto add_wal = [&](std::string name, std::function<void(const std::string&, const Base&)> make,
                         bool may_lose_the_commit) {
        cases.push_back({std::move(name), std::move(make), {&Base::after_wal}});
        if (may_lose_the_commit) cases.back().kept.push_back(&Base::current);
      };
      add_wal(
          "-wal with its -shm", [](const std::string& p, const Base& b) { WriteWalProfile(p, b, true); },
          false);
      add_wal(
          "-wal without its -shm", [](const std::string& p, const Base& b) { WriteWalProfile(p, b, false); },
          false);
      add_wal(
          "-wal with a garbage -shm",
          [](const std::string& p, const Base& b) {
            WriteWalProfile(p, b, false);
            testing::WriteBytes(p + "-shm", Garbage(b.shm.size(), 7));
          },
          false);
      // A torn or damaged -wal loses the commits from the damage on: SQLite checks every frame's checksum.
      const std::size_t frames = (base.wal.size() - kWalHeader) / kWalFrame;
      for (std::size_t frame = 0; frame < frames; ++frame) {
        for (std::size_t into :
             full ? std::vector<std::size_t>{0, 13, kWalFrame / 2} : std::vector<std::size_t>{13}) {
          const std::size_t size = kWalHeader + frame * kWalFrame + into;
          add_wal(
              "-wal cut to " + std::to_string(size) + " bytes",
              [size](const std::string& p, const Base& b) {
                WriteWalProfile(p, b, true);
                testing::WriteBytes(p + "-wal", b.wal.substr(0, size));
              },
              true);
        }
      }
      const std::size_t step = full ? 37 : base.wal.size() / 12;
      for (std::size_t offset = 0; offset < base.wal.size(); offset += step) {
        for (bool with_shm : {true, false}) {
          add_wal(
              "-wal byte " + std::to_string(offset) + " flipped" + (with_shm ? "" : ", no -shm"),
              [offset, with_shm](const std::string& p, const Base& b) {
                WriteWalProfile(p, b, with_shm);
                testing::WriteBytes(p + "-wal", Flipped(b.wal, offset, 3));
              },
              true);
        }
      }
      add("-wal without its profile", [](const std::string& p, const Base& b) {
        testing::WriteBytes(p + "-wal", b.wal);
        testing::WriteBytes(p + "-shm", b.shm);
      });
      add("garbage -wal", [](const std::string& p, const Base& b) {
        WriteProfile(p, b.profile);
        testing::WriteBytes(p + "-wal", Garbage(b.wal.size(), 3));
      });
      break;
    }
    case Class::kSchema: {
      const char* sqls[] = {
          "CREATE TABLE scores (name TEXT, points INTEGER)",
          "CREATE INDEX by_type ON profile (type)",
          "CREATE TRIGGER wipe AFTER INSERT ON profile BEGIN DELETE FROM profile; END",
          "CREATE VIEW everything AS SELECT * FROM profile",
          "ALTER TABLE profile ADD COLUMN extra",
          "CREATE TABLE copy AS SELECT * FROM profile; DROP TABLE profile; ALTER TABLE copy RENAME TO "
          "profile",
          "ALTER TABLE profile RENAME TO settings",
          "DROP TABLE profile",
          "PRAGMA user_version = 0",
          "PRAGMA user_version = 1",
          "PRAGMA user_version = 3",
          "PRAGMA user_version = -1",
      };
      for (const char* sql : sqls) {
        add(sql, [sql = std::string(sql)](const std::string& p, const Base& b) {
          WriteProfile(p, b.profile);
          RunSql(p, sql);
        });
      }
      add("UTF-16 text", [](const std::string& p, const Base&) {
        RunSql(
            p,
            "PRAGMA encoding = 'UTF-16le'; CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type INTEGER "
            "NOT NULL, value, checksum INTEGER NOT NULL) WITHOUT ROWID; PRAGMA user_version = 2");
      });
      add("an empty file", [](const std::string& p, const Base&) { WriteProfile(p, ""); });
      add("garbage",
          [](const std::string& p, const Base& b) { WriteProfile(p, Garbage(b.profile.size(), 1)); });
      add("a folder", [](const std::string& p, const Base&) { fs::create_directory(p); });
      // Perhaps a folder on a drive that is not mounted: not replaced, so that the link still works later.
      add("a link to nowhere", [](const std::string& p, const Base&) { fs::create_symlink(p + ".gone", p); });
      cases.back().unreachable = true;
      break;
    }
    case Class::kRows: {
      const char* sqls[] = {
          "UPDATE profile SET value = 'lots' WHERE key = 'XP'",
          "UPDATE profile SET value = 5000000000 WHERE key = 'XP'",
          "UPDATE profile SET value = -5000000000 WHERE key = 'Debt'",
          "UPDATE profile SET value = 1e300 WHERE key = 'savedVolume'",
          "UPDATE profile SET value = '0.8' WHERE key = 'savedVolume'",
          "UPDATE profile SET value = 1 WHERE key = 'savedVolume'",
          "UPDATE profile SET value = x'596573' WHERE key = 'Coming_From_GP'",
          "UPDATE profile SET value = NULL WHERE key = 'Coming_From_GP'",
          "UPDATE profile SET type = 3 WHERE key = 'XP'",
          "UPDATE profile SET type = -1 WHERE key = 'XP'",
          "UPDATE profile SET type = '0' WHERE key = 'XP'",
          "UPDATE profile SET checksum = checksum + 1 WHERE key = 'XP'",
          "UPDATE profile SET checksum = 'none' WHERE key = 'XP'",
          "UPDATE profile SET value = 1251 WHERE key = 'XP'",
          "UPDATE profile SET key = 'xp' WHERE key = 'XP'",
          "INSERT INTO profile VALUES (x'00ff', 0, 1, 0)",
          "INSERT INTO profile VALUES (12, 0, 1, 0)",
          "INSERT INTO profile VALUES (replace(hex(zeroblob(50000)), '00', 'kk'), 2, 'huge key', 0)",
          "INSERT INTO profile SELECT key || '~', type, value, checksum FROM profile",
          "UPDATE profile SET value = value || 'x' WHERE type = 2",
      };
      for (const char* sql : sqls) {
        add(sql, [sql = std::string(sql)](const std::string& p, const Base& b) {
          WriteProfile(p, b.profile);
          RunSql(p, sql);
        });
      }
      break;
    }
    case Class::kReadOnly: {
      add("a read-only profile", [](const std::string& p, const Base& b) {
        WriteProfile(p, b.profile);
        chmod(p.c_str(), 0444);
      });
      add("a read-only folder", [](const std::string& p, const Base& b) {
        WriteProfile(p, b.profile);
        chmod(fs::path(p).parent_path().c_str(), 0555);
      });
      add("a read-only profile with its -wal", [](const std::string& p, const Base& b) {
        WriteWalProfile(p, b, true);
        chmod(p.c_str(), 0444);
      });
      for (Case& c : cases) c.unprivileged = true;
      cases.back().kept = {&Base::after_wal, &Base::current};
      break;
    }
  }
  return cases;
}

// True when `got` is `state` but for keys that read as their defaults, each of them accounted for by a row
// logged as damaged (the row may name another key when the damage hit the key itself).
inline bool KeptWithDamagedRowsLogged(const Values& got, const Values& state, const engine::Log& log) {
  for (const auto& [key, value] : got) {
    auto it = state.find(key);
    if (it == state.end() || !SameValue(it->second, value)) return false;
  }
  return state.size() - got.size() <= testing::CountLogged(log, "is damaged");
}

inline std::string LogText(const engine::Log& log) {
  std::string text;
  for (const std::string& line : log.All()) text += "\n  log: " + line;
  return text;
}

// Opens the store on one damaged folder and checks what it made of it. Returns what went wrong, or "".
inline std::string Check(const Case& c, Backup backup) {
  const Base& base = TheBase();
  testing::TempDir dir;
  chmod(dir.path().c_str(), 0755);  // an unprivileged user must reach the files
  struct Writable {                 // so that the folder can be removed after a read-only case
    const fs::path& folder;
    ~Writable() { chmod(folder.c_str(), 0755); }
  } writable{dir.path()};
  const std::string path = (dir.path() / "profile.sqlite3").string();
  if (backup == Backup::kGood) testing::WriteBytes(path + ".bak", base.backup);
  if (backup == Backup::kGarbage) testing::WriteBytes(path + ".bak", Garbage(base.backup.size(), 5));
  c.make(path, base);

  engine::Log log;
  Values got;
  bool persistent = false;
  {
    auto store = ProfileStore::Open(path, log);
    got = ValuesOf(*store);
    persistent = store->persistent();
    bool kept = false;
    for (const Values Base::*state : c.kept) kept = kept || KeptWithDamagedRowsLogged(got, base.*state, log);
    const bool from_backup = backup == Backup::kGood && Same(got, base.earlier);
    const bool defaults = got.empty();
    if (persistent) {
      const bool restored = from_backup && testing::Logged(log, {"restored"});
      const bool reset = defaults && testing::Logged(log, {"starting from defaults"});
      if (!kept && !restored && !reset) {
        return "neither kept, restored nor reset (" + std::to_string(got.size()) + " values)" + LogText(log);
      }
    } else {
      // A profile the game cannot write plays what could be read, and says that nothing is saved.
      if (!kept && !(c.unreachable && (from_backup || defaults))) {
        return "in memory with other values (" + std::to_string(got.size()) + " values)" + LogText(log);
      }
      if (!testing::Logged(log, {"progress will not be saved"})) {
        return "runs in memory without saying so" + LogText(log);
      }
    }
    if (persistent) {
      store->SetInt("corpus", 1);
      if (!store->Commit()) return "the repaired profile does not save" + LogText(log);
      got["corpus"] = 1;
    }
  }
  if (!persistent) return "";

  // The repaired profile opens cleanly with every value, and its backup was refreshed from it at the close.
  engine::Log again;
  if (!Same(ValuesOf(*ProfileStore::Open(path, again)), got) || !again.All().empty()) {
    return "the repaired profile does not open cleanly" + LogText(again);
  }
  testing::TempDir copy;
  fs::copy_file(path + ".bak", copy.path() / "profile.sqlite3");
  engine::Log from_backup;
  if (!Same(ValuesOf(*ProfileStore::Open((copy.path() / "profile.sqlite3").string(), from_backup)), got)) {
    return "the backup does not hold the values at the close" + LogText(from_backup);
  }
  return "";
}

// Root writes anywhere: the read-only cases run as "nobody", in a child process that exits with 0 on success.
[[noreturn]] inline void CheckAsNobody(const Case& c, Backup backup, const std::string& name) {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
  const std::string failure = Check(c, backup);
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
  _exit(failure.empty() ? 0 : 1);
}

// Runs every case of `kind` against each backup in `backups`; a failure names the case.
inline void RunCorpus(Class kind, bool full, std::initializer_list<Backup> backups) {
  const char* backup_names[] = {"good backup", "no backup", "garbage backup"};
  std::size_t checked = 0;
  for (const Case& c : Cases(kind, full)) {
    for (Backup backup : backups) {
      const std::string name = c.name + ", " + backup_names[static_cast<int>(backup)];
      ++checked;
      if (!c.unprivileged) {
        const std::string failure = Check(c, backup);
        EXPECT_EQ(failure, "") << name;
        continue;
      }
      EXPECT_EXIT(CheckAsNobody(c, backup, name), ::testing::ExitedWithCode(0), "") << name;
    }
  }
  ::testing::Test::RecordProperty("cases", static_cast<int>(checked));
  std::printf("%zu cases\n", checked);
}

}  // namespace store::corpus
