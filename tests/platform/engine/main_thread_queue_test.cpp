/*
 * Checks which posted jobs a held queue runs: a release covers the jobs posted before it, and
 * later ones wait for another release.
 */
#include "platform/engine/main_thread_queue.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(MainThreadQueue, WhileHoldingAJobWaitsForTheNextReleaseWhenEverItWasPosted) {
  engine::MainThreadQueue queue;
  std::string ran;
  queue.Hold(true);
  queue.Post([&] { ran += 'a'; });
  EXPECT_EQ(queue.RunPending(), 0u) << "not released yet";
  queue.Release();
  // Posted by another thread after the release, as a service answering during the frame would.
  std::thread([&] { queue.Post([&] { ran += 'b'; }); }).join();
  EXPECT_EQ(queue.RunPending(), 1u);
  EXPECT_EQ(ran, "a");
  EXPECT_EQ(queue.RunPending(), 0u) << "a release lets through one frame's worth only";
  queue.Release();
  EXPECT_EQ(queue.RunPending(), 1u);
  EXPECT_EQ(ran, "ab");

  queue.Post([&] { ran += 'c'; });
  // Job 'c' was posted while the queue still held and no release followed, so turning holding off
  // must let it run.
  queue.Hold(false);
  EXPECT_EQ(queue.RunPending(), 1u) << "without holding, everything posted runs";
  EXPECT_EQ(ran, "abc");
}

}  // namespace
