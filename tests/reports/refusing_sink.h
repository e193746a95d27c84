// A sink for the reports' tests that takes its first `accepted` writes and
// refuses every one after, as a printer or a disk that fails part-way. It
// keeps what it took and counts every write it was asked for.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_io.h"

namespace radix::testing {

class RefusingSink final : public ByteSink {
 public:
  explicit RefusingSink(int accepted = 0) : accepted_(accepted) {}
  bool Write(std::string_view bytes) override {
    ++writes;
    if (accepted_ <= 0) return false;
    --accepted_;
    taken += bytes;
    return true;
  }
  std::string taken;
  int writes = 0;

 private:
  int accepted_;
};

}  // namespace radix::testing
