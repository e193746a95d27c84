/*
 * Tries the lock without blocking and sleeps between tries, in slices doubling from 1 to 64 ms and
 * then of 100, until it is held, refused or given up.
 */
#include "base/file_lock.h"

#include <sys/file.h>

#include <cerrno>

#include "base/monotonic_clock.h"

namespace radix {

FileLock::FileLock(int fd, const LockWait& keep_waiting) : fd_(fd) {
  const long long start = MonotonicMilliseconds();
  for (int slice = 1;; slice = slice < 64 ? slice * 2 : 100) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error_ = errno;
      return;
    }
    const int waited = static_cast<int>(MonotonicMilliseconds() - start);
    if (keep_waiting ? !keep_waiting(waited) : waited >= kDefaultLockWait) {
      error_ = EWOULDBLOCK;
      return;
    }
    SleepMilliseconds(slice);  // short at first: an append holds it for a moment
  }
}

FileLock::~FileLock() {
  // Only a lock that was taken is released; fd must still be open here.
  if (error_ == 0) ::flock(fd_, LOCK_UN);
}

}  // namespace radix
