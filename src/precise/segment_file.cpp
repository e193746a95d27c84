/*
 * Loads a binary file of Chebyshev segments and evaluates a body's position and velocity from it.
 * Load reads the file and hands its bytes to FromBytes, which checks header, directory and
 * coefficients before filling the output. State then relies on those checks: it finds the segment
 * holding the day, and sums its series without testing indexes again. All bodies share one
 * coefficient array, each holding its starting index.
 */
#include "precise/segment_file.h"

#include <cmath>
#include <cstring>

namespace radix::precise {

namespace {

constexpr char kMagic[8] = {'R', 'A', 'D', 'I', 'X', 'E', 'P', 'H'};
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kDirectoryBytes = 40;
// The light time of Pluto and Chiron and TT - UT, with room: how far past
// the tier's years each body's segments must reach.
constexpr double kMargin = 2.0;
// Also the size of the work arrays in State, so FromBytes must refuse anything larger.
constexpr std::uint32_t kMaxCoefficients = 64;

// Little-endian, put together byte by byte, so the position needs no alignment; the caller must
// make sure four bytes are there.
std::uint32_t U32(std::span<const unsigned char> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint64_t U64(std::span<const unsigned char> b, std::size_t at) {
  return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}

double F64(std::span<const unsigned char> b, std::size_t at) {
  const std::uint64_t bits = U64(b, at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

SegmentFileError Problem(SegmentFileProblem problem) {
  SegmentFileError error;
  error.problem = problem;
  return error;
}

}  // namespace

std::optional<SegmentFileError> SegmentFile::FromBytes(std::span<const unsigned char> bytes, SegmentFile& out) {
  // Cleared first, so that a failed load leaves an empty object and not the previous ephemeris.
  out = SegmentFile{};
  // The size test comes first because the comparison and the reads after it need the whole header.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || U32(bytes, 8) != 1)
    return Problem(SegmentFileProblem::kNotEphemeris);
  const std::uint32_t body_count = U32(bytes, 12);
  if (body_count != kSegmentBodyCount || bytes.size() < kHeaderBytes + kDirectoryBytes * body_count)
    return Problem(SegmentFileProblem::kBadLayout);
  const std::size_t data_start = kHeaderBytes + kDirectoryBytes * body_count;
  if ((bytes.size() - data_start) % sizeof(double) != 0) return Problem(SegmentFileProblem::kBadLayout);

  SegmentFile file;
  std::array<bool, kSegmentBodyCount> seen{};
  for (std::uint32_t i = 0; i < body_count; ++i) {
    const std::size_t at = kHeaderBytes + kDirectoryBytes * i;
    const std::uint32_t id = U32(bytes, at);
    // With the count fixed at kSegmentBodyCount, refusing unknown and repeated ids means every
    // body is present exactly once.
    if (id >= kSegmentBodyCount || seen[id]) return Problem(SegmentFileProblem::kBadLayout);
    seen[id] = true;
    Body body;
    body.coefficient_count = U32(bytes, at + 4);
    body.segment_count = U32(bytes, at + 8);
    body.first_day = F64(bytes, at + 16);
    body.segment_days = F64(bytes, at + 24);
    const std::uint64_t offset = U64(bytes, at + 32);
    // The upper bound on the offset keeps the subtraction below from wrapping round; two
    // coefficients are the least a series may have.
    if (body.coefficient_count < 2 || body.coefficient_count > kMaxCoefficients || body.segment_count == 0 ||
        offset < data_start || (offset - data_start) % sizeof(double) != 0 || offset > bytes.size())
      return Problem(SegmentFileProblem::kBadLayout);
    // Three coordinates per segment. In 64 bits the product cannot overflow: a 32-bit count times
    // at most 192.
    const std::uint64_t count = std::uint64_t{body.segment_count} * 3 * body.coefficient_count;
    if (count > (bytes.size() - offset) / sizeof(double)) return Problem(SegmentFileProblem::kBadLayout);
    // Written as a negation so that NaN is refused too.
    if (!(std::isfinite(body.first_day) && std::isfinite(body.segment_days) && body.segment_days > 0))
      return Problem(SegmentFileProblem::kBadLayout);
    const double last_day = body.first_day + body.segment_days * body.segment_count;
    if (!(body.first_day <= kFirstJulianDay - kMargin && last_day >= kLastJulianDay + kMargin))
      return Problem(SegmentFileProblem::kShortRange);
    // From a byte offset to an index in doubles: 80 bytes past data_start becomes 10.
    body.first = static_cast<std::size_t>((offset - data_start) / sizeof(double));
    file.bodies_[id] = body;
  }
  file.coefficients_.resize((bytes.size() - data_start) / sizeof(double));
  // Copied rather than read in place, since the input bytes need not be aligned for doubles.
  std::memcpy(file.coefficients_.data(), bytes.data() + data_start, file.coefficients_.size() * sizeof(double));
  for (const double c : file.coefficients_)
    if (!std::isfinite(c)) return Problem(SegmentFileProblem::kNotFinite);
  // The output is filled only here, after every check has passed.
  out = std::move(file);
  return std::nullopt;
}

std::optional<SegmentFileError> SegmentFile::Load(const std::filesystem::path& path, SegmentFile& out) {
  out = SegmentFile{};
  FileRead read = ReadWholeFile(path, kSegmentFileMaxBytes);
  if (read.fault != FileReadFault::kNone) {
    SegmentFileError error;
    error.read = std::move(read);
    return error;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(read.bytes.data());
  return FromBytes(std::span<const unsigned char>(data, read.bytes.size()), out);
}

// Chebyshev's T_j and their derivatives by the recurrences
// T_{j+1} = 2x T_j - T_{j-1}, T'_{j+1} = 2 T_j + 2x T'_j - T'_{j-1}.
std::optional<StateVector> SegmentFile::State(SegmentBody which, double julian_day) const {
  const Body& body = bodies_[static_cast<std::size_t>(which)];
  if (body.segment_count == 0) return std::nullopt;
  const double from_first = (julian_day - body.first_day) / body.segment_days;
  // The end of the last segment is excluded, and a NaN day fails the test as well.
  if (!(from_first >= 0 && from_first < body.segment_count)) return std::nullopt;
  const auto segment = static_cast<std::size_t>(from_first);
  // Maps the segment onto -1 to 1, where the series is defined: from_first 5.25 is segment 5 at x
  // = -0.5.
  const double x = 2 * (from_first - static_cast<double>(segment)) - 1;
  const std::size_t n = body.coefficient_count;
  std::array<double, kMaxCoefficients> t, d;
  t[0] = 1;
  t[1] = x;
  d[0] = 0;
  d[1] = 1;
  for (std::size_t j = 2; j < n; ++j) {
    t[j] = 2 * x * t[j - 1] - t[j - 2];
    d[j] = 2 * t[j - 1] + 2 * x * d[j - 1] - d[j - 2];
  }
  // A segment holds n coefficients for the first coordinate, then n for the second and n for the
  // third; c steps by n in the loop.
  const double* c = coefficients_.data() + body.first + segment * 3 * n;
  // The derivatives are by x, which covers 2 units in a segment; this factor makes them daily,
  // 0.25 for a segment of 8 days.
  const double rate = 2 / body.segment_days;
  StateVector state;
  for (std::size_t i = 0; i < 3; ++i, c += n) {
    double p = 0, v = 0;
    for (std::size_t j = 0; j < n; ++j) {
      p += c[j] * t[j];
      v += c[j] * d[j];
    }
    state.position[i] = p;
    state.velocity[i] = v * rate;
  }
  return state;
}

}  // namespace radix::precise
