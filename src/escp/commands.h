// The ESC/P commands the reports write, each spelled once: the writer's
// vocabulary beside the interpreter that reads them back (interpreter.h).
// Every command is a constant of a few bytes, made at compile time:
//
//   out += escp::LineSpacing216(24);          // ESC 3 24
//   out += escp::SingleDensityImage(600);     // ESC K 88 2, then 600 columns
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace radix::escp {

inline constexpr char kEscape = '\x1B';
// The letters after ESC of the commands below.
inline constexpr char kSixLinesPerInchLetter = '2';
inline constexpr char kLineSpacing216Letter = '3';
inline constexpr char kSingleDensityImageLetter = 'K';
inline constexpr char kBitImageLetter = '*';

inline constexpr std::string_view kCarriageReturn = "\r";  // back to the left end of the line
inline constexpr std::string_view kLineEnd = "\r\n";  // CR LF: back to the left end, down one line
inline constexpr std::string_view kFormFeed = "\f";   // to the top of the next page

// The bytes of one command (or of several joined).
template <std::size_t N>
struct Bytes {
  std::array<char, N> bytes{};
  constexpr operator std::string_view() const { return {bytes.data(), N}; }
};

// ESC 2: lines 1/6 inch apart.
constexpr Bytes<2> SixLinesPerInch() { return {{kEscape, kSixLinesPerInchLetter}}; }
// ESC 3 n: lines n/216 inch apart.
constexpr Bytes<3> LineSpacing216(int n) { return {{kEscape, kLineSpacing216Letter, static_cast<char>(n)}}; }
// ESC K nL nH: `columns` columns of single-density (60 an inch) bit image follow.
constexpr Bytes<4> SingleDensityImage(int columns) {
  return {{kEscape, kSingleDensityImageLetter, static_cast<char>(columns & 0xFF), static_cast<char>(columns >> 8)}};
}
// ESC * m nL nH: `columns` columns of bit image in mode m follow.
constexpr Bytes<5> BitImage(int mode, int columns) {
  return {{kEscape, kBitImageLetter, static_cast<char>(mode), static_cast<char>(columns & 0xFF),
           static_cast<char>(columns >> 8)}};
}
// `columns` blank image columns (the data of an image command).
template <std::size_t N>
constexpr Bytes<N> BlankColumns() {
  return {};
}

// Two byte runs one after the other.
template <std::size_t N, std::size_t M>
constexpr Bytes<N + M> Join(const Bytes<N>& first, const Bytes<M>& second) {
  Bytes<N + M> joined;
  for (std::size_t k = 0; k < N; ++k) joined.bytes[k] = first.bytes[k];
  for (std::size_t k = 0; k < M; ++k) joined.bytes[N + k] = second.bytes[k];
  return joined;
}

}  // namespace radix::escp
