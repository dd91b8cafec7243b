#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: the game's diagnostic lines, as written. Safe to call from any thread (the ads SDK and
// analytics threads log too). Lines go to stderr when echo is on and into a ring buffer the console and
// tests read.
class Log {
 public:
  explicit Log(std::size_t capacity = 4096, bool echo_to_stderr = false);

  void Write(std::string_view line);

  // The last `count` lines, oldest first.
  std::vector<std::string> Last(std::size_t count) const;
  // Every line still in the ring buffer, oldest first.
  std::vector<std::string> All() const;
  // True when some line in the buffer equals `line` exactly.
  bool Contains(std::string_view line) const;
  // Number of buffered lines equal to `line`.
  std::size_t Count(std::string_view line) const;
  void Clear();

  void SetEcho(bool echo_to_stderr);

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::size_t capacity_;
  bool echo_;
};

}  // namespace engine
