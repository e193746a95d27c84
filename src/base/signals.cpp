/*
 * Both functions hand their signal to one helper, which sets the disposition for the whole
 * process, not one thread.
 */
#include "base/signals.h"

#include <csignal>

namespace radix {

namespace {

void Ignore(int signal_number) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(signal_number, &ignore, nullptr);
}

}  // namespace

void IgnoreFileSizeSignal() { Ignore(SIGXFSZ); }

void IgnoreBrokenPipeSignal() { Ignore(SIGPIPE); }

}  // namespace radix
