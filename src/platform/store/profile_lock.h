#pragma once

#include <optional>
#include <string>

namespace store {

// Keeps other running copies of the game off a profile file while this one plays on it: two copies on one
// profile would each write their own balances over the other's. The lock is a `flock` on "<profile>.lock",
// released when this is destroyed or the process ends (also when it is killed).
class ProfileLock {
 public:
  enum class Outcome { Taken, InUse, Unavailable };

  // Takes the lock for `profile_path`. InUse: another copy holds it. Unavailable: the lock file cannot be
  // made (an unwritable folder), in which case the game goes on without it.
  static Outcome Acquire(const std::string& profile_path, std::optional<ProfileLock>& lock, std::string& why);

  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&&) = delete;
  ~ProfileLock();

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace store
