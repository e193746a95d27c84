// What a report needs of the world around it: somewhere to put its bytes
// and someone to ask when the user has to act. The workstation adapts its
// printer device and its screens onto these; radix-tool writes to a file or
// standard output; tests collect the bytes in memory. A report knows no
// screen, no key code and no message box position.
#pragma once

#include <string>
#include <string_view>

namespace radix {

// Where a report's bytes go. Write returns false when the bytes could not be
// delivered (the printer failed, the disk is full, the user gave up waiting
// for a printer that takes nothing); the report then ends at once.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(std::string_view bytes) = 0;
};

// A sink that keeps every byte, for tests, benchmarks and batch output.
class MemorySink final : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The questions a running report asks. Every answer has a batch default, so
// radix-tool and tests pass a plain ReportHost.
class ReportHost {
 public:
  virtual ~ReportHost() = default;
  // Polled between rows and lines: true when the user asked to stop (End).
  virtual bool StopRequested() { return false; }
  // The progression table filled a page: the user puts in new paper and
  // presses a key; the report goes on when this returns.
  virtual void WaitForNextPage() {}
  // The state matrix on the printer, after its second and fourth pair of
  // signs: the user changes the paper and presses a key.
  virtual void WaitForPaperChange() {}
  // The printer's status test; a report that finds the printer not ready
  // pauses briefly and goes on.
  virtual bool PrinterReady() { return true; }
  // A pause the printout asks for (the printer getting ready after the
  // header, or after a not-ready answer).
  virtual void Pause(int /*milliseconds*/) {}
};

}  // namespace radix
