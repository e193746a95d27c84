// The batch runner: blocks handed out by their cost, output in input order.
#include "front/batch_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace radix {
namespace {

// A pipe holding `text`, its reading end returned (the text must fit the
// pipe's buffer).
int PipeOf(const std::string& text) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const ssize_t written = ::write(ends[1], text.data(), text.size());
  ::close(ends[1]);
  return written == static_cast<ssize_t>(text.size()) ? ends[0] : -1;
}

// Lines that take milliseconds each (a report a line): a short input is
// still shared by every thread, and the rows come in input order.
TEST(BatchRunTest, AShortInputOfDearLinesIsSharedByEveryThread) {
  std::string text;
  for (int k = 1; k <= 40; ++k) text += "line " + std::to_string(k) + "\n";
  const int fd = PipeOf(text);
  ASSERT_GE(fd, 0);
  const BatchSource sources[] = {{"-", fd}};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  const BatchWork work = [&](BatchBlock& block) {
    {
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    for (std::size_t k = 0; k < block.line_ends.size(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      block.out += std::string(block.Line(k)) + "\n";
    }
  };
  std::ostringstream out, err;
  const BatchRunTotals totals =
      RunBatchBlocks(sources, 4, work, [](const FileError&, bool) { return std::string("problem\n"); }, out, err);
  ::close(fd);
  EXPECT_EQ(totals.lines, 40);
  EXPECT_EQ(out.str(), text);
  EXPECT_EQ(threads.size(), 4u) << "blocks of a few hundred lines would give the whole input to one thread";
}

}  // namespace
}  // namespace radix
