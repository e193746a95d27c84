#include "front/batch_run.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

#include "front/tool_support.h"
#include "chart/database_reader.h"

namespace radix {

namespace {

// The most lines in a block, and the work one block should take: blocks of
// cheap lines (rows: tens of microseconds a line) are long, so that handing
// them out costs nothing beside the work, and blocks of dear ones (reports:
// milliseconds) are short, down to a line, so that every thread has its
// share of a short input.
constexpr std::size_t kBlockLines = 256;
constexpr double kBlockNanoseconds = 2e6;

// The size of the next block, from the time the blocks worked on so far
// took a line (a running mean that follows a change of the lines' cost).
class BlockSizer {
 public:
  std::size_t Next() const {
    if (nanoseconds_per_line_ <= 0.0) return 1;  // nothing measured yet
    const double lines = kBlockNanoseconds / nanoseconds_per_line_;
    return lines >= static_cast<double>(kBlockLines) ? kBlockLines : std::max<std::size_t>(1, static_cast<std::size_t>(lines));
  }
  void Measured(std::size_t lines, double nanoseconds) {
    if (lines == 0) return;
    const double per_line = nanoseconds / static_cast<double>(lines);
    nanoseconds_per_line_ = nanoseconds_per_line_ <= 0.0 ? per_line : 0.75 * nanoseconds_per_line_ + 0.25 * per_line;
  }

 private:
  double nanoseconds_per_line_ = 0.0;
};

// Reads the sources in turn, one block at a time; a source named by its
// file is opened when its turn comes and closed at its end.
class BlockReader {
 public:
  BlockReader(std::span<const BatchSource> sources, const BatchSourceProblemLine& problem_line)
      : sources_(sources), problem_line_(problem_line) {}
  ~BlockReader() { CloseOwned(); }
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next block, false when every source is read. A source that cannot
  // be opened gives a block of no lines with its problem; a read error is
  // put at the end of the block that holds the source's last lines.
  bool Fill(BatchBlock& block, std::size_t max_lines = kBlockLines) {
    block.text.clear();
    block.line_ends.clear();
    block.cut_lines.clear();
    block.out.clear();
    block.err.clear();
    block.failed = 0;
    problem_.reset();
    while (current_ < sources_.size()) {
      block.source = current_;
      if (!reader_ && !Open()) {
        ++current_;
        return true;
      }
      block.first_line = reader_->line_number() + 1;
      while (block.line_ends.size() < max_lines) {
        const std::optional<std::string_view> line = reader_->Next(kBatchLineMax);
        if (!line) break;
        if (reader_->cut()) block.cut_lines.push_back(reader_->line_number());
        block.text.append(*line);
        block.line_ends.push_back(block.text.size());
        block.text += '\n';
      }
      if (block.line_ends.size() == max_lines) return true;
      // The source has ended.
      if (reader_->error_number() != 0) {
        problem_ = Problem{false, problem_line_(SystemFileError(sources_[current_].name, "read", reader_->error_number()), false)};
      }
      reader_.reset();
      CloseOwned();
      ++current_;
      if (!block.line_ends.empty() || problem_) return true;
    }
    return false;
  }
  // What went wrong with the source of the block last filled: whether it
  // could not be opened (else it could not be read to its end), and the
  // line that says so; none when nothing went wrong.
  struct Problem {
    bool open = false;
    std::string line;
  };
  const std::optional<Problem>& problem() const { return problem_; }

 private:
  // Starts reading the current source; false, with the problem, when it
  // cannot be opened.
  bool Open() {
    const BatchSource& source = sources_[current_];
    int fd = source.fd;
    if (fd < 0) {
      DatabaseStream stream = OpenDatabaseStream(source.name);
      if (stream.error) {
        problem_ = Problem{true, problem_line_(*stream.error, true)};
        return false;
      }
      fd = owned_fd_ = stream.fd;
    }
    reader_.emplace(fd);
    return true;
  }
  void CloseOwned() {
    if (owned_fd_ >= 0) ::close(owned_fd_);
    owned_fd_ = -1;
  }

  std::span<const BatchSource> sources_;
  const BatchSourceProblemLine& problem_line_;
  std::size_t current_ = 0;
  std::optional<DatabaseLineReader> reader_;
  int owned_fd_ = -1;
  std::optional<Problem> problem_;
};

struct Slot {
  BatchBlock block;
  bool done = false;
};

void WriteBlock(const BatchBlock& block, std::ostream& out, std::ostream& err, BatchRunTotals& totals) {
  totals.lines += static_cast<long long>(block.line_ends.size());
  totals.failed += block.failed;
  const auto note_failure = [&] {
    if (!out && !totals.output_failed) {
      totals.output_failed = true;
      totals.output_errno = errno;
    }
  };
  errno = 0;
  out.write(block.out.data(), static_cast<std::streamsize>(block.out.size()));
  note_failure();
  if (block.err.empty()) return;
  // A stream tied to out (std::cerr is tied to std::cout) flushes it first:
  // flushed here, so that a failure is seen with its reason.
  if (out) {
    errno = 0;
    out.flush();
    note_failure();
  }
  err.write(block.err.data(), static_cast<std::streamsize>(block.err.size()));
}

BatchRunTotals RunInline(BlockReader& reader, const BatchWork& work, std::ostream& out, std::ostream& err) {
  BatchRunTotals totals;
  BatchBlock block;
  while (!totals.output_failed && reader.Fill(block)) {
    work(block);
    if (const auto& problem = reader.problem()) {
      block.err += problem->line;
      ++(problem->open ? totals.open_failures : totals.read_errors);
    }
    WriteBlock(block, out, err, totals);
  }
  return totals;
}

}  // namespace

BatchRunTotals RunBatchBlocks(std::span<const BatchSource> sources, int jobs, const BatchWork& work,
                              const BatchSourceProblemLine& problem_line, std::ostream& out, std::ostream& err) {
  BlockReader reader(sources, problem_line);
  if (jobs <= 1) return RunInline(reader, work, out, err);

  // A ring of blocks: filled in order, worked on by any thread, written in
  // order; a block is filled again only once it is written.
  const std::size_t ring_size = static_cast<std::size_t>(jobs) * 2 + 2;
  std::vector<Slot> ring(ring_size);
  std::mutex mutex;
  std::condition_variable work_ready;
  std::condition_variable block_done;
  std::deque<std::size_t> queue;
  bool stopping = false;
  BlockSizer sizer;

  const auto worker = [&] {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        work_ready.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;
        index = queue.front();
        queue.pop_front();
      }
      const auto started = std::chrono::steady_clock::now();
      work(ring[index].block);
      const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - started;
      {
        std::lock_guard lock(mutex);
        ring[index].done = true;
        sizer.Measured(ring[index].block.line_ends.size(), took.count());
      }
      block_done.notify_one();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int k = 0; k < jobs; ++k) threads.emplace_back(worker);

  BatchRunTotals totals;
  std::vector<std::optional<BlockReader::Problem>> problems(ring_size);
  std::size_t filled = 0;
  std::size_t written = 0;
  bool input_ended = false;
  while (true) {
    while (!input_ended && !totals.output_failed && filled - written < ring_size) {
      Slot& slot = ring[filled % ring_size];
      std::size_t lines = 0;
      {
        std::lock_guard lock(mutex);
        lines = sizer.Next();
      }
      if (!reader.Fill(slot.block, lines)) {
        input_ended = true;
        break;
      }
      problems[filled % ring_size] = reader.problem();
      slot.done = false;
      {
        std::lock_guard lock(mutex);
        queue.push_back(filled % ring_size);
      }
      work_ready.notify_one();
      ++filled;
    }
    if (written == filled) break;
    Slot& oldest = ring[written % ring_size];
    {
      std::unique_lock lock(mutex);
      block_done.wait(lock, [&] { return oldest.done; });
    }
    if (const auto& problem = problems[written % ring_size]) {
      oldest.block.err += problem->line;
      ++(problem->open ? totals.open_failures : totals.read_errors);
    }
    if (!totals.output_failed) WriteBlock(oldest.block, out, err, totals);
    ++written;
  }
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  work_ready.notify_all();
  for (std::thread& thread : threads) thread.join();
  return totals;
}

}  // namespace radix
