#include "front/batch_run.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "front/tool_support.h"
#include "chart/database_reader.h"

namespace radix {

namespace {

constexpr std::size_t kBlockLines = 256;

// Reads the sources in turn, one block at a time.
class BlockReader {
 public:
  explicit BlockReader(std::span<const BatchSource> sources) : sources_(sources) {}

  // The next block, false when every source is read. A read error is put
  // at the end of the block that holds the source's last lines.
  bool Fill(BatchBlock& block) {
    block.text.clear();
    block.line_ends.clear();
    block.cut_lines.clear();
    block.out.clear();
    block.err.clear();
    block.failed = 0;
    read_error_ = false;
    while (current_ < sources_.size()) {
      if (!reader_) {
        if (sources_[current_].fd < 0) {
          ++current_;
          continue;
        }
        reader_.emplace(sources_[current_].fd);
      }
      block.source = current_;
      block.first_line = reader_->line_number() + 1;
      while (block.line_ends.size() < kBlockLines) {
        const std::optional<std::string_view> line = reader_->Next(kBatchLineMax);
        if (!line) break;
        if (reader_->cut()) block.cut_lines.push_back(reader_->line_number());
        block.text.append(*line);
        block.line_ends.push_back(block.text.size());
        block.text += '\n';
      }
      if (block.line_ends.size() == kBlockLines) return true;
      // The source has ended.
      if (reader_->error_number() != 0) {
        read_error_ = true;
        read_error_text_ = ShownText(sources_[current_].name) + ": read: " + std::strerror(reader_->error_number()) + "\n";
      }
      reader_.reset();
      ++current_;
      if (!block.line_ends.empty() || read_error_) return true;
    }
    return false;
  }
  // Whether the block last filled ended with a read error, and its text.
  bool read_error() const { return read_error_; }
  const std::string& read_error_text() const { return read_error_text_; }

 private:
  std::span<const BatchSource> sources_;
  std::size_t current_ = 0;
  std::optional<DatabaseLineReader> reader_;
  bool read_error_ = false;
  std::string read_error_text_;
};

struct Slot {
  BatchBlock block;
  bool done = false;
};

void WriteBlock(const BatchBlock& block, std::ostream& out, std::ostream& err, BatchRunTotals& totals) {
  totals.lines += static_cast<long long>(block.line_ends.size());
  totals.failed += block.failed;
  errno = 0;
  out.write(block.out.data(), static_cast<std::streamsize>(block.out.size()));
  if (!out && !totals.output_failed) {
    totals.output_failed = true;
    totals.output_errno = errno;
  }
  err.write(block.err.data(), static_cast<std::streamsize>(block.err.size()));
}

BatchRunTotals RunInline(BlockReader& reader, const BatchWork& work, std::ostream& out, std::ostream& err) {
  BatchRunTotals totals;
  BatchBlock block;
  while (!totals.output_failed && reader.Fill(block)) {
    work(block);
    if (reader.read_error()) {
      block.err += reader.read_error_text();
      ++totals.read_errors;
    }
    WriteBlock(block, out, err, totals);
  }
  return totals;
}

}  // namespace

BatchRunTotals RunBatchBlocks(std::span<const BatchSource> sources, int jobs, const BatchWork& work,
                              std::ostream& out, std::ostream& err) {
  BlockReader reader(sources);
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
      work(ring[index].block);
      {
        std::lock_guard lock(mutex);
        ring[index].done = true;
      }
      block_done.notify_one();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int k = 0; k < jobs; ++k) threads.emplace_back(worker);

  BatchRunTotals totals;
  std::vector<std::optional<std::string>> read_errors(ring_size);
  std::size_t filled = 0;
  std::size_t written = 0;
  bool input_ended = false;
  while (true) {
    while (!input_ended && !totals.output_failed && filled - written < ring_size) {
      Slot& slot = ring[filled % ring_size];
      if (!reader.Fill(slot.block)) {
        input_ended = true;
        break;
      }
      read_errors[filled % ring_size] =
          reader.read_error() ? std::optional<std::string>(reader.read_error_text()) : std::nullopt;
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
    if (const std::optional<std::string>& read_error = read_errors[written % ring_size]) {
      oldest.block.err += *read_error;
      ++totals.read_errors;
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
