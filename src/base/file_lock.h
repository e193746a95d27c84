// An advisory lock (flock) on an open file, held by the object and let go
// when it goes away. Programs that append to a shared file (two
// workstations in one folder) take it across the steps that must be one:
// looking at the file's end, appending, and putting the file back when the
// append fails. Taking it never hangs: while another program holds it the
// caller is asked in short slices whether to go on waiting.
#pragma once

#include <functional>

namespace radix {

// Asked while the lock is held elsewhere, with the milliseconds waited so
// far: true waits one more slice, false gives up.
using LockWait = std::function<bool(int waited_ms)>;

// Waits up to this long when the caller gives no LockWait: far longer than
// any append takes.
inline constexpr int kDefaultLockWait = 5000;  // ms

class FileLock {
 public:
  // Takes the exclusive lock on fd (which stays the caller's). error() is 0
  // when it is held, EWOULDBLOCK when the wait was given up, or the
  // system's reason (ENOLCK, ...).
  explicit FileLock(int fd, const LockWait& keep_waiting = {});
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  int error() const { return error_; }
  bool held() const { return error_ == 0; }

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace radix
