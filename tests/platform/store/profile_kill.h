#pragma once

// Kills a process that plays frames on a profile, again and again, and checks after each kill that every
// frame that ended is saved and none is half-applied. The normal run kills it a couple of hundred times, the
// long run a thousand.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_util.h"

namespace store::testing {

// How the child plays: the file's locking, and how often a frame waits for its writes to be saved and
// reports. The frames in between hand their writes to the writer thread and go on, as the game's do.
struct PlayStyle {
  Locking locking = Locking::kShared;
  int frames_per_report = 1;
};

// The child's frame loop: every frame writes its number under several keys (and sets or deletes one) and
// ends with CommitInBackground(), or with Commit() and then a report of the frame number to the parent every
// `frames_per_report` frames. Runs until it is killed.
[[noreturn]] inline void PlayFrames(const std::string& path, int report, PlayStyle style) {
  engine::Log log;
  auto store = ProfileStore::Open(path, log, style.locking);
  if (!store->persistent()) _exit(3);
  for (int frame = store->GetInt("a") + 1;; ++frame) {
    store->SetInt("a", frame);
    store->SetString("b", "frame " + std::to_string(frame));
    store->SetFloat("c", static_cast<float>(frame));
    if (frame % 2 == 1) {
      store->SetInt("odd", frame);
    } else {
      store->DeleteKey("odd");
    }
    if (frame % style.frames_per_report != 0) {
      store->CommitInBackground();
      continue;
    }
    if (!store->Commit()) _exit(4);
    if (write(report, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
}

// Reads one frame number; false at the end of the pipe.
inline bool ReadReport(int fd, int* frame) {
  for (;;) {
    const ssize_t n = read(fd, frame, sizeof *frame);
    if (n == sizeof *frame) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

inline void KillWhilePlaying(int rounds, PlayStyle style = {}) {
  TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  std::mt19937 random(20240611);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      PlayFrames(path, pipe_fds[1], style);
    }
    close(pipe_fds[1]);

    // Kill right after a report, at a random frame and sometimes a moment later.
    const int reports_before_kill = std::uniform_int_distribution<int>(1, 12)(random);
    int last_reported = 0;
    int frame = 0;
    for (int i = 0; i < reports_before_kill && ReadReport(pipe_fds[0], &frame); ++i) last_reported = frame;
    const int pause_us = std::uniform_int_distribution<int>(-150, 150)(random);
    if (pause_us > 0) usleep(static_cast<useconds_t>(pause_us));
    kill(child, SIGKILL);
    while (ReadReport(pipe_fds[0], &frame)) last_reported = frame;  // frames that ended before the kill
    close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself, status " << status;
    ASSERT_GT(last_reported, 0);

    engine::Log log;
    auto store = ProfileStore::Open(path, log);
    ASSERT_TRUE(store->persistent());
    const int saved = store->GetInt("a");
    // Every reported frame is there; at most the frames played since are ahead.
    ASSERT_GE(saved, last_reported);
    ASSERT_LE(saved, last_reported + style.frames_per_report);
    // No frame is half-applied.
    ASSERT_EQ(store->GetString("b"), "frame " + std::to_string(saved));
    ASSERT_EQ(store->GetFloat("c", -1.0f), static_cast<float>(saved));
    ASSERT_EQ(store->GetInt("odd", -1), saved % 2 == 1 ? saved : -1);
    ASSERT_TRUE(log.All().empty()) << log.All().front();
  }
  EXPECT_TRUE(NamesStartingWith(dir.path(), "profile.sqlite3.broken-").empty());
}

}  // namespace store::testing
