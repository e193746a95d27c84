// The batch's ordered parallel run: database lines are read from each
// source in turn (a file is opened when its turn comes and closed at its
// end, so any number of inputs runs within the limit of open files) into
// blocks of a few hundred lines, the blocks are worked
// on by `jobs` threads, and each block's output and messages are written in
// the order of the input as soon as the blocks before it are written. So the
// output is the same bytes for every number of jobs, and memory stays a
// fixed number of blocks whatever the length of the input.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"

namespace radix {

struct BatchSource {
  std::string name;  // as the user gave it ("-" for standard input)
  int fd = -1;       // an open descriptor to read (not closed here); -1: open `name` when its turn comes
};

// The line said on the error stream, in the input's place, for a source
// that could not be opened (opening) or read to its end, with its line end.
using BatchSourceProblemLine = std::function<std::string(const FileError& error, bool opening)>;

// One block: lines of one source, numbered from first_line on.
struct BatchBlock {
  std::size_t source = 0;
  long long first_line = 0;
  std::string text;                    // the lines, each followed by '\n'
  std::vector<std::size_t> line_ends;  // where each line ends in text
  std::vector<long long> cut_lines;    // numbers of lines longer than the limit

  // Filled by the work:
  std::string out;      // the rows, written to the output in order
  std::string err;      // the messages, written to the error stream in order
  long long failed = 0;  // lines that did not read

  std::string_view Line(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : line_ends[k - 1] + 1;
    return std::string_view(text).substr(begin, line_ends[k] - begin);
  }
};

// Works on one block (concurrently with other blocks: it must keep no state
// beyond the block and what it was given read-only).
using BatchWork = std::function<void(BatchBlock& block)>;

struct BatchRunTotals {
  long long lines = 0;
  long long failed = 0;       // lines the work counted as failed
  long long read_errors = 0;  // sources that could not be read to their end
  long long open_failures = 0;  // sources that could not be opened
  bool output_failed = false;
  int output_errno = 0;  // why, when the system said
};

// The longest line kept; a longer one is passed to the work in its place
// as a line of that many characters and its number in cut_lines.
inline constexpr std::size_t kBatchLineMax = 1024;

// Runs the sources through the work with `jobs` threads (1: in this thread)
// and writes every block to out and err in order. A source that cannot be
// opened, or read to its end, gets problem_line's line on err in its place.
BatchRunTotals RunBatchBlocks(std::span<const BatchSource> sources, int jobs, const BatchWork& work,
                              const BatchSourceProblemLine& problem_line, std::ostream& out, std::ostream& err);

}  // namespace radix
