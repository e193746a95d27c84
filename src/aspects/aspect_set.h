// AspectSet: a set of aspect numbers 1..20, bit n standing for aspect n
// (bit 0 stays clear); it fits the three bytes the format gives it.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace radix {

using AspectNumber = int;  // 1..20 in the aspect catalogue
inline constexpr int kAspectCount = 20;

struct AspectSet {
  std::uint32_t bits = 0;

  constexpr AspectSet() = default;
  constexpr AspectSet(std::initializer_list<AspectNumber> numbers) {
    for (AspectNumber n : numbers) Add(n);
  }
  constexpr bool Contains(AspectNumber n) const { return n >= 1 && n <= kAspectCount && ((bits >> n) & 1u); }
  constexpr void Add(AspectNumber n) {
    if (n >= 1 && n <= kAspectCount) bits |= 1u << n;
  }
  constexpr void Remove(AspectNumber n) {
    if (n >= 1 && n <= kAspectCount) bits &= ~(1u << n);
  }
  constexpr bool operator==(const AspectSet&) const = default;
};

// The aspects a run starts with: conjunction, opposition, trine, square, sextile.
inline constexpr AspectSet kStartAspects{1, 2, 3, 4, 5};

}  // namespace radix
