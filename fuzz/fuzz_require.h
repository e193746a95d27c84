// Require(condition) in a harness: a broken promise names its file and line
// on stderr and aborts, which libFuzzer reports as a crash and saves.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace radix_fuzz {

[[noreturn]] inline void Fail(const char* file, int line) {
  std::fprintf(stderr, "%s:%d: requirement broken\n", file, line);
  std::abort();
}

}  // namespace radix_fuzz

#define Require(condition) ((condition) ? (void)0 : radix_fuzz::Fail(__FILE__, __LINE__))
