// The 31 objects of a chart, and the tables indexed by them. ObjectId is a
// scoped enum: a plain number never indexes an object table by mistake; the
// names (kSun, kMoon, ...) are usable unqualified.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace radix {

enum class ObjectId : std::uint8_t {
  kSun = 0,
  kMoon = 1,
  kMercury = 2,
  kVenus = 3,
  kMars = 4,
  kJupiter = 5,
  kSaturn = 6,
  kUranus = 7,
  kNeptune = 8,
  kPluto = 9,
  kAscendant = 10,
  kDescendant = 11,
  kNadir = 12,
  kZenith = 13,
  kAscendingNode = 14,
  kDescendingNode = 15,
  kCusp2 = 16,
  kCusp3 = 17,
  kCusp5 = 18,
  kCusp6 = 19,
  kCusp8 = 20,
  kCusp9 = 21,
  kCusp11 = 22,
  kCusp12 = 23,
  kWhiteMoon = 24,
  kBlackMoon = 25,
  kProserpina = 26,
  kChiron = 27,
  kPartOfFortune = 28,
  kPointOfSaturn = 29,
  kPlanetNode = 30,
};
using enum ObjectId;
inline constexpr int kObjectCount = 31;

// The object's number 0..30 (its place in every object table and its id in
// the batch outputs).
constexpr int Index(ObjectId object) { return static_cast<int>(object); }
// The object of number 0..30; the caller checks the range.
constexpr ObjectId ObjectAt(int index) { return static_cast<ObjectId>(index); }
constexpr bool IsObjectIndex(int index) { return index >= 0 && index < kObjectCount; }

// Every object in ObjectId order, for range-for loops.
inline constexpr std::array<ObjectId, kObjectCount> kAllObjects = [] {
  std::array<ObjectId, kObjectCount> all{};
  for (int k = 0; k < kObjectCount; ++k) all[static_cast<std::size_t>(k)] = ObjectAt(k);
  return all;
}();

// One value per object (or per object of the first N), indexed by ObjectId
// only.
template <typename T, std::size_t N = kObjectCount>
struct ObjectArray {
  std::array<T, N> items{};

  constexpr T& operator[](ObjectId object) { return items[static_cast<std::size_t>(object)]; }
  constexpr const T& operator[](ObjectId object) const { return items[static_cast<std::size_t>(object)]; }
  constexpr void fill(const T& value) { items.fill(value); }
  constexpr auto begin() { return items.begin(); }
  constexpr auto end() { return items.end(); }
  constexpr auto begin() const { return items.begin(); }
  constexpr auto end() const { return items.end(); }
  constexpr T* data() { return items.data(); }
  constexpr const T* data() const { return items.data(); }
  static constexpr std::size_t size() { return N; }
  bool operator==(const ObjectArray&) const = default;
};

// ObjectMark values: 0 off; 1 counted; 9 not aspected; 17 conjunctions only.
// Computation tests a mark only for being non-zero.
using ObjectMark = std::uint8_t;
inline constexpr ObjectMark kMarkOff = 0;
inline constexpr ObjectMark kMarkCounted = 1;
inline constexpr ObjectMark kMarkNotAspected = 9;
inline constexpr ObjectMark kMarkConjunctionsOnly = 17;

using ObjectMarks = ObjectArray<ObjectMark>;

// The object of house cusp k (1..12): 1 Asc, 4 Nadir, 7 Des, 10 Zenith.
inline constexpr std::array<ObjectId, 13> kCuspObject = {
    kAscendant, kAscendant, kCusp2, kCusp3, kNadir,      kCusp5,  kCusp6,
    kDescendant, kCusp8,    kCusp9, kZenith, kCusp11, kCusp12};

}  // namespace radix
