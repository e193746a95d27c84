/*
 * Gathers dots in a ring of kHeld bitmap rows, row y in slot y % kHeld, and hands finished rows to
 * the release callback in rising y. Add releases what is out of reach before it marks its dot;
 * ReleaseAbove picks the rows to go, and Emit unpacks and frees a slot. Rows before next_ are
 * closed for good.
 */
#include "escp/dot_rows.h"

#include <algorithm>
#include <bit>

#include "escp/printout.h"

namespace radix::escp {

namespace {

constexpr std::int64_t kReach = 7 * kPinPitch;  // from a band's top pin to its lowest

}  // namespace

DotRows::DotRows(std::int64_t line_width, Release release)
    : width_(std::max<std::int64_t>(1, line_width)),
      words_(static_cast<std::size_t>((width_ + 63) / 64)),
      release_(std::move(release)),
      bits_(kHeld * words_, 0) {
  row_of_.fill(-1);
}

void DotRows::Add(std::int64_t x, std::int64_t y) {
  if (x < 0 || x >= width_ || y < next_) return;
  highest_ = std::max(highest_, y);
  // Must precede claiming the slot, which an older row, 64 or more higher up, may still occupy.
  ReleaseAbove(highest_ - kReach);
  const int slot = static_cast<int>(y % kHeld);
  row_of_[static_cast<std::size_t>(slot)] = y;
  bits_[static_cast<std::size_t>(slot) * words_ + static_cast<std::size_t>(x / 64)] |= std::uint64_t{1} << (x % 64);
}

void DotRows::ReleaseAbove(std::int64_t y) {
  if (y <= next_) return;
  if (y - next_ <= kHeld) {
    for (std::int64_t row = next_; row < y; ++row)
      if (row_of_[static_cast<std::size_t>(row % kHeld)] == row) Emit(static_cast<int>(row % kHeld));
  } else {
    // A long way down at once: the held rows in their order.
    std::array<std::int64_t, kHeld> held{};
    int count = 0;
    for (std::int64_t row : row_of_)
      if (row >= 0 && row < y) held[static_cast<std::size_t>(count++)] = row;
    // Slot order is not row order: row 64 sits in slot 0, row 63 in slot 63.
    std::sort(held.begin(), held.begin() + count);
    for (int k = 0; k < count; ++k) Emit(static_cast<int>(held[static_cast<std::size_t>(k)] % kHeld));
  }
  next_ = y;
}

void DotRows::Emit(int slot) {
  std::uint64_t* words = &bits_[static_cast<std::size_t>(slot) * words_];
  xs_.clear();
  for (std::size_t w = 0; w < words_; ++w) {
    // Clearing the lowest set bit each time yields x in rising order.
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
      xs_.push_back(static_cast<std::int64_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    words[w] = 0;
  }
  const std::int64_t row = row_of_[static_cast<std::size_t>(slot)];
  row_of_[static_cast<std::size_t>(slot)] = -1;
  // xs_ is refilled by the next Emit, so the callback must not keep the span.
  release_(row, xs_);
}

}  // namespace radix::escp
