/*
 * Checks that an ephemeris file is taken whole or refused with a reason, and that the states read
 * from it hold together. The refusal tests work in memory: they copy the shipped file's bytes,
 * damage one thing in each copy and compare the problem reported. The other tests load by path
 * and, once loaded, ask for a body's position and velocity at a Julian day. They all rest on the
 * shipped data file, found through the source folder set at build time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "precise/apparent_place.h"
#include "precise/segment_file.h"

namespace radix::precise {
namespace {

// A file that cannot be opened gives an empty vector and no error here; the size check in
// ShippedFileLoadsWhole is what shows it.
std::vector<unsigned char> ShippedBytes() {
  std::ifstream in(RADIX_SOURCE_DIR "/data/precise.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns nothing when the bytes load. After a refusal the file object must also still count as
// not loaded.
std::optional<SegmentFileProblem> ProblemOf(const std::vector<unsigned char>& bytes) {
  SegmentFile file;
  const auto error = SegmentFile::FromBytes(bytes, file);
  if (!error) return std::nullopt;
  EXPECT_FALSE(file.loaded());
  return error->problem;
}

TEST(SegmentFile, ShippedFileLoadsWhole) {
  const auto bytes = ShippedBytes();
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(ProblemOf(bytes), std::nullopt);
}

// A file that is not whole is refused with its reason, never read in part.
TEST(SegmentFile, RefusesBrokenFiles) {
  const auto shipped = ShippedBytes();
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    SegmentFileProblem problem;
  };
  // Each case changes its own copy, so damage does not add up from one case to the next.
  auto with = [&](auto change) {
    auto b = shipped;
    change(b);
    return b;
  };
  // The offsets follow the layout: a 16-byte header, then 11 body entries of 40 bytes, 456 bytes
  // in all, then the coefficients. Byte 56 starts the second entry, and 0 there repeats the first
  // body. Byte 24 starts the first entry's segment count, lowest byte first.
  const Case cases[] = {
      {"empty", {}, SegmentFileProblem::kNotEphemeris},
      {"another magic", with([](auto& b) { b[0] = 'X'; }), SegmentFileProblem::kNotEphemeris},
      {"version 2", with([](auto& b) { b[8] = 2; }), SegmentFileProblem::kNotEphemeris},
      {"cut short", with([](auto& b) { b.resize(b.size() - 8); }), SegmentFileProblem::kBadLayout},
      {"header only", with([](auto& b) { b.resize(16 + 40 * 11); }), SegmentFileProblem::kBadLayout},
      {"a body twice", with([](auto& b) { b[16 + 40] = 0; }), SegmentFileProblem::kBadLayout},
      {"too few segments", with([](auto& b) { b[16 + 8] = 1, b[16 + 9] = 0, b[16 + 10] = 0; }),
       SegmentFileProblem::kShortRange},
      {"a coefficient not a number",
       with([](auto& b) {
         // Overwrites the last coefficient in place. The size stays right, so only a check of the
         // values themselves can find it.
         const double nan = std::numeric_limits<double>::quiet_NaN();
         std::memcpy(b.data() + b.size() - 8, &nan, 8);
       }),
       SegmentFileProblem::kNotFinite},
  };
  for (const Case& c : cases) EXPECT_EQ(ProblemOf(c.bytes), c.problem) << c.what;
}

TEST(SegmentFile, MissingFileSaysWhy) {
  SegmentFile file;
  const auto error = SegmentFile::Load("/nonexistent/precise.dat", file);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->problem, SegmentFileProblem::kRead);
  // The reading fault is carried along inside the error, so a caller can tell a file that did not
  // open from other read failures.
  EXPECT_EQ(error->read.fault, FileReadFault::kOpen);
}

// Outside its segments a body has no position: no extrapolation.
TEST(SegmentFile, GivesNothingOutsideItsSegments) {
  SegmentFile file;
  ASSERT_FALSE(SegmentFile::Load(RADIX_SOURCE_DIR "/data/precise.dat", file).has_value());
  // The first and last days themselves belong to the range.
  EXPECT_TRUE(file.State(SegmentBody::kMars, kFirstJulianDay).has_value());
  EXPECT_TRUE(file.State(SegmentBody::kPluto, kLastJulianDay).has_value());
  EXPECT_FALSE(file.State(SegmentBody::kMars, kFirstJulianDay - 1000).has_value());
  EXPECT_FALSE(file.State(SegmentBody::kMoon, kLastJulianDay + 1000).has_value());
  // Comparisons with NaN are false, so a test for too early or too late alone would let it
  // through.
  EXPECT_FALSE(file.State(SegmentBody::kMoon, std::numeric_limits<double>::quiet_NaN()).has_value());
  EXPECT_FALSE(InstantAt(file, 2000000.5, 0.0).has_value());
}

// Position and rate agree: the rate is the derivative of the same segment,
// and neighbouring segments meet.
TEST(SegmentFile, RateIsTheDerivativeOfThePosition) {
  SegmentFile file;
  ASSERT_FALSE(SegmentFile::Load(RADIX_SOURCE_DIR "/data/precise.dat", file).has_value());
  for (SegmentBody body : {SegmentBody::kMoon, SegmentBody::kEarthMoonBarycentre, SegmentBody::kMercury}) {
    const double jd = 2451545.25, h = 1.0 / 64;  // both exact in binary
    const auto a = file.State(body, jd - h), b = file.State(body, jd + h), mid = file.State(body, jd);
    ASSERT_TRUE(a && b && mid);
    for (int i = 0; i < 3; ++i) {
      // A central difference over 1/32 day, so the velocity is per day.
      const double numeric = (b->position[i] - a->position[i]) / (2 * h);
      // The small fixed part of the tolerance keeps a component near zero from demanding an
      // impossible match.
      EXPECT_NEAR(mid->velocity[i], numeric, 1e-5 * std::fabs(numeric) + 1e-12) << static_cast<int>(body);
    }
  }
}

}  // namespace
}  // namespace radix::precise
