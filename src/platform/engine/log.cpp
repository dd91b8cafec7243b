/*
 * Keeps the newest lines in a bounded deque, dropping the oldest when full, with one mutex
 * guarding the lines and the echo flag.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Capacity is at least 1: with 0, the first Write would pop from an empty deque.
Log::Log(std::size_t capacity, bool echo_to_stderr)
    : capacity_(std::max<std::size_t>(capacity, 1)), echo_(echo_to_stderr) {}

void Log::Write(std::string_view line) {
  std::lock_guard lock(mutex_);
  // The length is passed explicitly because a string_view need not end in a null character.
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (lines_.size() == capacity_) lines_.pop_front();
  lines_.emplace_back(line);
}

std::vector<std::string> Log::Last(std::size_t count) const {
  std::lock_guard lock(mutex_);
  const std::size_t n = std::min(count, lines_.size());
  return {lines_.end() - static_cast<std::ptrdiff_t>(n), lines_.end()};
}

std::vector<std::string> Log::All() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

// Takes no lock itself: Count does, and locking the non-recursive mutex twice would deadlock.
bool Log::Contains(std::string_view line) const {
  return Count(line) > 0;
}

std::size_t Log::Count(std::string_view line) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::SetEcho(bool echo_to_stderr) {
  std::lock_guard lock(mutex_);
  echo_ = echo_to_stderr;
}

}  // namespace engine
