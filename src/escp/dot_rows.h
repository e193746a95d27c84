// The strikes of a printout as rows of distinct dots, top to bottom and
// each row left to right, released as soon as no later strike can reach
// them. The print head only moves down the paper, and a band's pins reach
// 7 pin pitches below its top one: a strike at y means that every later one
// lies at y - 21 or lower down, so only the rows within that reach are held
// (a few kilobytes), however long the stream. A pin striking the same place
// twice makes one dot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace radix::escp {

class DotRows {
 public:
  // Row y (1/216 inch down the strip) with its dots' x (1/720 inch), rising.
  using Release = std::function<void(std::int64_t y, std::span<const std::int64_t> xs)>;

  // x runs from 0 to line_width - 1.
  DotRows(std::int64_t line_width, Release release);

  // A strike in the order the stream prints it. One above a row already
  // released (which an interpreter never makes) is left out.
  void Add(std::int64_t x, std::int64_t y);
  // Nothing will come above y any more (the head has reached it).
  void ReleaseAbove(std::int64_t y);
  void ReleaseAll() { ReleaseAbove(highest_ + 1); }

 private:
  static constexpr int kHeld = 64;  // more than the 22 rows that can be open at once
  void Emit(int slot);

  std::int64_t width_;
  std::size_t words_;
  Release release_;
  std::vector<std::uint64_t> bits_;  // kHeld rows of words_ words
  std::array<std::int64_t, kHeld> row_of_;  // -1: the slot is free
  std::int64_t next_ = 0;  // the first row not yet released
  std::int64_t highest_ = -1;
  std::vector<std::int64_t> xs_;
};

}  // namespace radix::escp
