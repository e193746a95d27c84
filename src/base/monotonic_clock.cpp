/*
 * Cuts the steady clock to whole milliseconds and resumes an interrupted sleep.
 */
#include "base/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace radix {

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void SleepMilliseconds(int milliseconds) {
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  // Sleeping only the remainder keeps repeated signals from stretching the pause.
  timespec left{};
  while (::nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

}  // namespace radix
