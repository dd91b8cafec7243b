/*
 * Opens or creates a lock file beside the profile, takes a non-blocking exclusive lock on it and
 * moves the descriptor into a ProfileLock, whose lifetime is then the lifetime of the lock.
 */
#include "platform/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace store {

ProfileLock::Outcome ProfileLock::Acquire(const std::string& profile_path, std::optional<ProfileLock>& lock,
                                          std::string& why) {
  const std::string path = profile_path + ".lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close(), which may overwrite errno; both the message and the outcome need the
    // flock error.
    const int error = errno;
    close(fd);
    why = path + ": " + std::strerror(error);
    return error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
  }
  lock.emplace(ProfileLock(fd));
  return Outcome::Taken;
}

// Leaves -1 in the source, so its destructor skips the close and the descriptor is closed only
// once.
ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) close(fd_);  // closing the file releases the lock
}

}  // namespace store
