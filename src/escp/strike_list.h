// A printout as text, for tools and tests: one line per pin strike and one
// per run of text, strikes first, each kind in the order the stream prints
// them:
//   S page x y          x in 1/720 inch from the left end of the print
//                       line, y in 1/216 inch from the top of the page to
//                       the centre of the dot
//   T page x y TEXT     x, y of the first character's cell (y as for the top
//                       pin of its line); TEXT in UTF-8
#pragma once

#include <ostream>
#include <string>

#include "escp/printout.h"

namespace radix::escp {

std::string StrikeList(const Printout& printout);

}  // namespace radix::escp

namespace radix::escp {

// The same lines written as the interpreter makes them (a PrintoutSink), so
// that nothing is held: each strike's line at once, each run of text's when
// the run is complete, in the order the stream prints them.
class StrikeLines final : public PrintoutSink {
 public:
  explicit StrikeLines(std::ostream& out) : out_(out) {}
  void Start(const Printout&) override {}
  void AddStrike(const Strike& strike) override;
  void AddText(const TextRun& text) override;
  void Finish() override {}

 private:
  std::ostream& out_;
};

}  // namespace radix::escp
