// The planetary theory: mean elements, the perturbation series of every
// planet (against a plain row-by-row evaluation of the Jupiter and
// Saturn terms file and a hand-expanded Uranus and Neptune), the positions
// at the reference moments and the in-place perturbation of the elements.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/perturbation_terms.h"
#include "ephemeris/planet_theory.h"
#include "sphere/angles.h"
#include "sphere/sun_moon.h"

namespace radix {
namespace {

// Tests the planetary theory from the bottom up: sine and cosine, mean elements, perturbation
// series, and finished positions. StateAt gives the common starting point, mean elements plus the
// Sun's longitude and radius at T. PlanetPerturbations computes shifts from the elements, and
// PlanetPosition adds them to the state it is given, so a test that needs mean values copies them
// first or builds a fresh state. Expected shifts come from formulas written out here or from the
// terms file, read by ReadTermsFile and summed by FileSum.
EphemerisState StateAt(double t) {
  EphemerisState state;
  ComputeMeanElements(t, state);
  const SunPosition sun = ComputeSun(t);
  state.sun_longitude = sun.longitude;
  state.sun_radius = sun.radius;
  return state;
}

// ------------------------------------------------------------ sine and cosine

TEST(SinCosDeg, GivesExactlyWhatSinDegAndCosDegGive) {
  // The series take both of one angle in a single call; the values must be
  // the very ones of the separate calls, over the whole span of arguments
  // the theories meet (multiples of mean anomalies up to a few million
  // degrees).
  double x = -3.0e6;
  for (int k = 0; k < 200000; ++k) {
    // The step varies between about 30.0 and 32.2 degrees and averages 31.11, so 200000 steps
    // climb some 6.2 million degrees, from -3.0e6 to about 3.2e6, without settling on a repeating
    // set of angles.
    x += 30.0000731 + (k % 7) * 0.37;
    const SineCosine sc = SinCosDeg(x);
    // Equality is exact on purpose, with no tolerance. ASSERT ends the test at the first mismatch
    // instead of reporting thousands.
    ASSERT_EQ(sc.sine, SinDeg(x)) << x;
    ASSERT_EQ(sc.cosine, CosDeg(x)) << x;
  }
  // Both zeros, quarter and half turns, a tiny angle and one just short of a full turn. EXPECT_EQ
  // holds -0.0 and 0.0 equal, so the sign of a zero result is not tested.
  for (double y : {0.0, -0.0, 90.0, 180.0, 1e-9, 359.999999, -45.5}) {
    EXPECT_EQ(SinCosDeg(y).sine, SinDeg(y));
    EXPECT_EQ(SinCosDeg(y).cosine, CosDeg(y));
  }
}

// ------------------------------------------------------------ mean elements

TEST(MeanElements, AtZeroEveryElementIsItsConstantAndAtOneTheSumOfItsCoefficients) {
  const auto& table = ElementPolynomialTable();
  const EphemerisState zero = StateAt(0.0);
  const EphemerisState one = StateAt(1.0);
  auto sum = [](const ElementPolynomial& p) { return p.c0 + p.c1 + p.c2 + p.c3; };
  for (int k = 0; k < kTheoryCount; ++k) {
    SCOPED_TRACE(k);
    const auto& p = table[static_cast<std::size_t>(k)];
    const auto& z = zero.mean_elements[static_cast<std::size_t>(k)];
    const auto& o = one.mean_elements[static_cast<std::size_t>(k)];
    // At T = 0 the terms with T vanish and nothing is left to round, so the constants must come
    // back exactly.
    EXPECT_EQ(z.mean_longitude, p.mean_longitude.c0);
    EXPECT_EQ(z.eccentricity, p.eccentricity.c0);
    EXPECT_EQ(z.inclination, p.inclination.c0);
    EXPECT_EQ(z.node, p.node.c0);
    EXPECT_EQ(z.mean_anomaly, p.mean_anomaly.c0);
    // The semi-major axis is a single constant in the table, not a polynomial in T.
    EXPECT_EQ(z.semi_major_axis, p.semi_major_axis);
    // At T = 1 each power of T is 1, but the theory may add the terms in another order than sum
    // does. EXPECT_DOUBLE_EQ allows the few last-place units this can cost.
    EXPECT_DOUBLE_EQ(o.mean_longitude, sum(p.mean_longitude));
    EXPECT_DOUBLE_EQ(o.eccentricity, sum(p.eccentricity));
    EXPECT_DOUBLE_EQ(o.mean_anomaly, sum(p.mean_anomaly));
    EXPECT_DOUBLE_EQ(o.node, sum(p.node));
  }
}

TEST(MeanElements, ReferenceValues) {
  struct Case {
    double t;
    int index;
    // A pointer to member lets one table of cases pick a different element in each row; it is
    // applied with .* in the loop.
    double OrbitalElements::*field;
    double expected;
  };
  // The last row writes Pluto's polynomial out at T = -34: 0.24814025 + 0.00224737 + 0.6510592 =
  // 0.9014468, the same value the check after the loop expects to four places.
  const Case cases[] = {
      {1.0, kTheoryMercury, &OrbitalElements::mean_longitude, 149652.2501591},
      {1.0, kTheoryMars, &OrbitalElements::mean_anomaly, 19459.3844868611},
      {1.0, kTheoryNeptune, &OrbitalElements::node, 131.780569152},
      {0.0, kTheoryEarth, &OrbitalElements::mean_anomaly, 358.47583},
      {0.0, kTheoryPluto, &OrbitalElements::semi_major_axis, 39.5294024},
      {-34.0, kTheoryPluto, &OrbitalElements::eccentricity, 0.24814025 + 0.000066099 * 34 + 0.0005632 * 34 * 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " index=" << c.index);
    EXPECT_NEAR(StateAt(c.t).mean_elements[static_cast<std::size_t>(c.index)].*c.field, c.expected, 1e-9);
  }
  // Pluto's eccentricity near the limit of the theory.
  EXPECT_NEAR(StateAt(-34.0).mean_elements[kTheoryPluto].eccentricity, 0.9014, 0.0001);
}

// ------------------------------------------------------------ positions

TEST(PlanetPosition, GeocentricLongitudesAtTheReferenceMoments) {
  struct Case {
    double t;
    int index;
    double longitude;  // reduced
    double tolerance;
  };
  // Two kinds of row share this table. Those with a tolerance of 0.05 give the longitude to a
  // tenth of a degree, so 271.9 accepts 271.85 to 271.95; those with 1e-6 pin the engine's own
  // output.
  const Case cases[] = {
      // 2000 January 1, 12h.
      {1.0, kTheoryMercury, 271.9, 0.05},
      {1.0, kTheoryVenus, 241.6, 0.05},
      {1.0, kTheoryMars, 328.0, 0.05},
      {1.0, kTheoryJupiter, 25.3, 0.05},
      {1.0, kTheorySaturn, 40.4, 0.05},
      {1.0, kTheoryUranus, 314.8, 0.05},
      {1.0, kTheoryNeptune, 303.2, 0.05},
      {1.0, kTheoryPluto, 251.5, 0.05},
      // This engine's values at 1899 December 31, 12h and at 1990 June 15,
      // 18h30 (all within a degree of the planets' true places), kept so
      // that a slip in a term shows.
      {0.0, kTheoryMercury, 258.363671, 1e-6},
      {0.0, kTheoryVenus, 305.755586, 1e-6},
      {0.0, kTheoryMars, 283.488532, 1e-6},
      {0.0, kTheoryJupiter, 241.040956, 1e-6},
      {0.0, kTheorySaturn, 267.648893, 1e-6},
      {0.0, kTheoryUranus, 250.117677, 1e-6},
      {0.0, kTheoryNeptune, 85.225631, 1e-6},
      {0.0, kTheoryPluto, 75.972270, 1e-6},
      {0.9045385581, kTheoryMercury, 66.161332, 1e-6},
      {0.9045385581, kTheoryVenus, 49.098995, 1e-6},
      {0.9045385581, kTheoryMars, 11.236838, 1e-6},
      {0.9045385581, kTheoryJupiter, 105.951722, 1e-6},
      {0.9045385581, kTheorySaturn, 294.013061, 1e-6},
      {0.9045385581, kTheoryUranus, 278.148501, 1e-6},
      {0.9045385581, kTheoryNeptune, 283.707666, 1e-6},
      {0.9045385581, kTheoryPluto, 225.614557, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " index=" << c.index);
    // Each planet alone after fresh mean elements.
    EphemerisState state = StateAt(c.t);
    // The call changes the state, and one planet's series may read another's elements. A state
    // shared between cases would make the results depend on their order.
    const std::optional<PlanetPlace> place = PlanetPosition(c.index, c.t, state);
    ASSERT_TRUE(place.has_value());
    // A plain difference is enough after the reduction, because no expected longitude lies near
    // the jump from 360 to 0; the closest is 11.236838.
    EXPECT_NEAR(Reduce360(place->longitude), c.longitude, c.tolerance);
  }
}

TEST(PlanetPosition, LongitudeAndNodeAreNotReduced) {
  // The longitude is the arctangent plus the Sun's longitude, with no
  // reduction: Jupiter at T = 1 lies 105 degrees ahead of a Sun at 280.
  EphemerisState state = StateAt(1.0);
  const std::optional<PlanetPlace> jupiter = PlanetPosition(kTheoryJupiter, 1.0, state);
  ASSERT_TRUE(jupiter.has_value());
  // 280 + 105 is about 385, which is why the value exceeds 360 here and becomes 25.3 only after
  // Reduce360.
  EXPECT_GT(jupiter->longitude, 360.0);
  EXPECT_NEAR(Reduce360(jupiter->longitude), 25.3, 0.05);
  const std::optional<PlanetPlace> neptune = PlanetPosition(kTheoryNeptune, 1.0, state);
  ASSERT_TRUE(neptune.has_value());
  // The state has already been through Jupiter's call, yet Neptune's node is still the mean value
  // that ReferenceValues lists for T = 1, since the perturbations leave nodes alone.
  EXPECT_NEAR(neptune->node, 131.780569152, 1e-9);
  EphemerisState early = StateAt(-45.0);
  const std::optional<PlanetPlace> mercury = PlanetPosition(kTheoryMercury, -45.0, early);
  ASSERT_TRUE(mercury.has_value());
  EXPECT_LT(mercury->node, 0.0);  // 47.1 - 53.3 + 0.35: below zero, as it stands
}

TEST(PlanetPosition, PerturbsTheElementsInPlace) {
  // The Earth is left out because PlanetPosition gives no answer for its row.
  for (int index : {kTheoryMercury, kTheoryVenus, kTheoryMars, kTheoryJupiter, kTheorySaturn, kTheoryUranus,
                    kTheoryNeptune, kTheoryPluto}) {
    SCOPED_TRACE(index);
    const double t = 0.37;
    EphemerisState state = StateAt(t);
    // A copy, not a reference: PlanetPosition overwrites this row, and the mean values are needed
    // afterwards.
    const OrbitalElements mean = state.mean_elements[static_cast<std::size_t>(index)];
    // Must come before PlanetPosition. Taken afterwards, the series would start from shifted
    // elements and could give other numbers than those that were added.
    const Perturbations p = PlanetPerturbations(index, t, state.mean_elements);
    ASSERT_TRUE(PlanetPosition(index, t, state).has_value());
    const OrbitalElements& now = state.mean_elements[static_cast<std::size_t>(index)];
    // The common shift goes into both longitude and anomaly, and each then gets its own. The
    // comparison is exact, so the order of the additions matters: mean value, common shift, own
    // shift. Regrouping them in the theory could change the last bit and fail here.
    EXPECT_EQ(now.mean_longitude, mean.mean_longitude + p.longitude_and_anomaly_shift + p.longitude_shift);
    EXPECT_EQ(now.mean_anomaly, mean.mean_anomaly + p.longitude_and_anomaly_shift + p.anomaly_shift);
    EXPECT_EQ(now.semi_major_axis, mean.semi_major_axis + p.axis_shift);
    EXPECT_EQ(now.eccentricity, mean.eccentricity + p.eccentricity_shift);
    // No shift exists for inclination and node, so they must come through unchanged to the last
    // bit.
    EXPECT_EQ(now.inclination, mean.inclination);
    EXPECT_EQ(now.node, mean.node);
  }
}

TEST(PlanetPosition, PlutoHasNoTermsAndKeplerRefusesItsEccentricityBeyondOne) {
  const Perturbations none = PlanetPerturbations(kTheoryPluto, 0.5, StateAt(0.5).mean_elements);
  for (double v : {none.longitude_and_anomaly_shift, none.longitude_shift, none.anomaly_shift,
                   none.eccentricity_shift, none.axis_shift, none.helio_longitude_shift,
                   none.helio_latitude_shift, none.radius_shift}) {
    EXPECT_EQ(v, 0.0);
  }
  // Pluto's eccentricity polynomial passes 1 near T = -36.48: no answer, no hang.
  EphemerisState state = StateAt(-37.0);
  // Makes sure the case really is beyond the limit: at T = -37 the polynomial gives 0.2481 +
  // 0.0024 + 0.7710 = 1.0216. With an eccentricity of 1 or more there is no ellipse for Kepler's
  // equation, so the position must come back empty.
  ASSERT_GE(state.mean_elements[kTheoryPluto].eccentricity, 1.0);
  EXPECT_FALSE(PlanetPosition(kTheoryPluto, -37.0, state).has_value());
  // The Earth's row is never a planet.
  EXPECT_FALSE(PlanetPosition(kTheoryEarth, 0.0, state).has_value());
}

TEST(PlanetPosition, MarsAfterVenusReadsVenusPerturbedAnomaly) {
  const double t = 0.9045385581;
  EphemerisState alone = StateAt(t);
  // Starts equal to alone; the only difference between the two is the Venus call that follows.
  EphemerisState after_venus = StateAt(t);
  ASSERT_TRUE(PlanetPosition(kTheoryVenus, t, after_venus).has_value());
  // The premise of the test: if Venus's anomaly had not moved, the comparisons below would say
  // nothing about the order of calls.
  ASSERT_NE(after_venus.mean_elements[kTheoryVenus].mean_anomaly, alone.mean_elements[kTheoryVenus].mean_anomaly);
  // Mars's seventh term has Venus's anomaly in its argument.
  const Perturbations p_alone = PlanetPerturbations(kTheoryMars, t, alone.mean_elements);
  // Both series are taken before the two Mars positions below, because those calls add Mars's own
  // shifts to the states.
  const Perturbations p_after = PlanetPerturbations(kTheoryMars, t, after_venus.mean_elements);
  EXPECT_NE(p_alone.helio_longitude_shift, p_after.helio_longitude_shift);
  const double mars_alone = PlanetPosition(kTheoryMars, t, alone)->longitude;
  const double mars_after = PlanetPosition(kTheoryMars, t, after_venus)->longitude;
  EXPECT_NE(mars_alone, mars_after);
  // The order of calls shows, but only just: 1e-7 degree is 0.00036 arcsecond. A larger gap would
  // mean that more than this small coupling had changed.
  EXPECT_LT(std::fabs(mars_alone - mars_after), 1e-7);
}

// ------------------------------------------------------------ inner series

TEST(InnerPerturbations, VenusLongPeriodTermEntersLongitudeAnomalyAndHeliocentricLongitude) {
  for (double t : {-20.0, 0.0, 0.5, 1.0}) {
    SCOPED_TRACE(t);
    const MeanElements m = StateAt(t).mean_elements;
    const Perturbations p = PlanetPerturbations(kTheoryVenus, t, m);
    // The argument moves 150.27 degrees a century, so the term repeats after about 2.4 centuries;
    // at T = 0.5 it stands at 237.24 + 75.135 = 312.375 degrees.
    const double long_period = 0.00077 * SinDeg(237.24 + 150.27 * t);
    EXPECT_EQ(p.longitude_and_anomaly_shift, long_period);
    // The digit in each name is the row's index in the element table, so that the multiples below
    // can be read against it.
    const double m1 = m[1].mean_anomaly, m2 = m[2].mean_anomaly, m4 = m[4].mean_anomaly;
    const double helio = long_period + 0.00313 * CosDeg(2 * m2 - 2 * m1 - 148.225) +
                         0.00198 * CosDeg(3 * m2 - 3 * m1 + 2.565) + 0.00136 * CosDeg(m2 - m1 - 119.107) +
                         0.00096 * CosDeg(3 * m2 - 2 * m1 - 135.912) + 0.00082 * CosDeg(m4 - m1 - 208.087);
    // The series takes its sines from those of the anomalies by the
    // addition theorem; the arguments written out above are rounded sums of
    // angles of up to 1e6 degrees, good to a few 1e-14 of the terms.
    EXPECT_NEAR(p.helio_longitude_shift, helio, 1e-13);
    // The common shift already moves longitude and anomaly alike, so the separate shifts must stay
    // zero or the term would be counted twice.
    EXPECT_EQ(p.longitude_shift, 0.0);
    EXPECT_EQ(p.anomaly_shift, 0.0);
  }
}

TEST(InnerPerturbations, MarsLongPeriodTermAndMercuryFields) {
  const double t = 0.9045385581;
  const MeanElements m = StateAt(t).mean_elements;
  const Perturbations mars = PlanetPerturbations(kTheoryMars, t, m);
  // The sine and cosine terms of this one angle combine to a swing of at most 0.0147 degree, the
  // root of 0.01133 squared plus 0.00933 squared.
  const double x = 3 * m[4].mean_anomaly - 8 * m[3].mean_anomaly + 4 * m[2].mean_anomaly;
  EXPECT_NEAR(mars.longitude_and_anomaly_shift, -0.01133 * SinDeg(x) - 0.00933 * CosDeg(x), 1e-15);
  const double m2 = m[2].mean_anomaly, m3 = m[3].mean_anomaly, m4 = m[4].mean_anomaly;
  // Amplitudes are in millionths and are scaled only in the comparison. Together they come to
  // 222.361, so the shift cannot exceed 0.000222361.
  const double radius = 53.227 * CosDeg(m4 - m3 + 41.1306) + 50.989 * CosDeg(2 * m4 - 2 * m3 - 101.9847) +
                        38.278 * CosDeg(2 * m4 - m3 - 98.3292) + 15.996 * CosDeg(m2 - m3 - 55.555) +
                        14.764 * CosDeg(2 * m2 - 3 * m3 + 68.622) + 8.966 * CosDeg(m4 - 2 * m3 + 43.615) +
                        7.914 * CosDeg(3 * m4 - 2 * m3 - 139.737) + 7.004 * CosDeg(2 * m4 - 3 * m3 - 102.888) +
                        6.62 * CosDeg(m2 - 2 * m3 + 113.202) + 4.93 * CosDeg(3 * m4 - 3 * m3 - 76.243) +
                        4.693 * CosDeg(3 * m2 - 5 * m3 + 190.603) + 4.571 * CosDeg(2 * m2 - 4 * m3 + 244.702) +
                        4.409 * CosDeg(3 * m4 - m3 - 115.828);
  // The tolerance looks extreme but suits the size of the value: near 0.0002 neighbouring doubles
  // lie about 3e-20 apart, so 1e-17 still leaves room for a few hundred such steps of rounding.
  EXPECT_NEAR(mars.radius_shift, 0.000001 * radius, 1e-17);

  const Perturbations mercury = PlanetPerturbations(kTheoryMercury, t, m);
  const double m0 = m[0].mean_anomaly, m1 = m[1].mean_anomaly;
  const double mercury_radius = 7.525 * CosDeg(2 * m4 - m0 + 53.013) + 6.802 * CosDeg(5 * m1 - 3 * m0 - 259.918) +
                                5.457 * CosDeg(2 * m1 - 2 * m0 - 71.188) + 3.569 * CosDeg(5 * m1 - m0 - 77.75);
  EXPECT_NEAR(mercury.radius_shift, 0.000001 * mercury_radius, 1e-17);
  // Mercury has no term common to longitude and anomaly and none in the heliocentric longitude.
  // Its longitude shift is tested for presence and size only.
  EXPECT_EQ(mercury.longitude_and_anomaly_shift, 0.0);
  EXPECT_EQ(mercury.helio_longitude_shift, 0.0);
  EXPECT_NE(mercury.longitude_shift, 0.0);
  EXPECT_LT(std::fabs(mercury.longitude_shift), 0.01);
}

// ------------------------------------------------------------ great planets

// One row of the Jupiter and Saturn terms file (tests/ephemeris/data).
struct FileRow {
  std::string planet, sum, unit;
  // Counts from 1 within its sum, so it is one more than the index in the program's table.
  int row = 0;
  // Together they make the row's coefficient, c0 + c1 * nu + c2 * nu * nu.
  double c0 = 0, c1 = 0, c2 = 0;
  // Either '-' for no factor, which counts as 1, or a function, an optional multiple and an
  // argument name, as in "sin 2zeta". The two factors are multiplied together.
  std::string factor1, factor2;
};

// Returns an empty list when the file cannot be opened; the tests that use it assert that there
// are rows before going on.
std::vector<FileRow> ReadTermsFile() {
  std::ifstream in(RADIX_TEST_DIR "/data/outer-planet-terms.tsv");
  std::vector<FileRow> rows;
  std::string line;
  bool header_seen = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first line that is neither empty nor a comment is dropped unread, so the file must keep
    // its line of column names or it would lose a row.
    if (!header_seen) {
      header_seen = true;  // the column names
      continue;
    }
    std::vector<std::string> f;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, '\t')) f.push_back(field);
    // All nine fields are read by index below, so a line of another length is reported and left
    // out.
    if (f.size() != 9) {
      ADD_FAILURE() << "malformed terms line: " << line;
      continue;
    }
    FileRow r;
    r.planet = f[0];
    r.sum = f[1];
    r.unit = f[2];
    r.row = std::stoi(f[3]);
    r.c0 = std::stod(f[4]);
    r.c1 = std::stod(f[5]);
    r.c2 = std::stod(f[6]);
    r.factor1 = f[7];
    r.factor2 = f[8];
    rows.push_back(r);
  }
  return rows;
}

double UnitValue(const std::string& unit) {
  if (unit == "1 deg") return 1.0;
  if (unit == "0.001 deg") return 0.001;
  if (unit == "1e-7") return 0.0000001;
  if (unit == "1e-6 AU") return 0.000001;
  // An unknown unit fails the test at once; the 0 returned with it wipes out the sum instead of
  // passing it on at a wrong scale.
  ADD_FAILURE() << "unknown unit " << unit;
  return 0.0;
}

// The factor of the program's table written as the file writes it.
std::string FactorText(const TermFactor& f) {
  if (f.function == Trig::kNone) return "-";
  // The file has no spelling for a factor of two arguments. This text can match no entry, so such
  // a factor in a compared row shows up as a mismatch.
  if (f.multiple2 != 0) return "(two arguments)";
  static const std::map<Argument, std::string> names = {{Argument::kV, "V"},     {Argument::kW, "W"},
                                                        {Argument::kZeta, "zeta"}, {Argument::kPsi, "psi"},
                                                        {Argument::kQ, "Q"}};
  std::string text = f.function == Trig::kSin ? "sin " : "cos ";
  // A multiple of 1 is not written: multiple 1 of kV gives "sin V" and multiple 2 gives "sin 2V".
  if (f.multiple != 1) text += std::to_string(f.multiple);
  auto it = names.find(f.argument);
  // An argument without a name here becomes "?", which fails the comparison visibly instead of
  // passing as something else.
  return text + (it == names.end() ? "?" : it->second);
}

TEST(GreatPlanetTerms, EveryRowOfTheTermsFileIsInTheProgramWithTheSameNumbers) {
  const std::vector<FileRow> rows = ReadTermsFile();
  ASSERT_FALSE(rows.empty()) << "cannot read " RADIX_TEST_DIR "/data/outer-planet-terms.tsv";
  // Rows seen in the file for each planet and sum letter, kept for the reverse check after the
  // loop.
  std::map<std::pair<int, char>, int> count_in_file;
  for (const FileRow& r : rows) {
    SCOPED_TRACE(testing::Message() << r.planet << " " << r.sum << " row " << r.row);
    const int index = r.planet == "Jupiter" ? kTheoryJupiter : r.planet == "Saturn" ? kTheorySaturn : -1;
    ASSERT_NE(index, -1);
    // Only the first character is used to find the sum, so a longer name must not slip through as
    // its first letter.
    ASSERT_EQ(r.sum.size(), 1u);
    const OuterTermSum* sum = nullptr;
    for (const OuterTermSum& s : kGreatPlanetSums) {
      if (s.theory_index == index && s.sum == r.sum[0]) sum = &s;
    }
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->unit, UnitValue(r.unit));
    ++count_in_file[{index, r.sum[0]}];
    // Both bounds are asserted before the row number, less one, is used as an index.
    ASSERT_GE(r.row, 1);
    ASSERT_LE(static_cast<std::size_t>(r.row), sum->rows.size());
    const OuterTerm& term = sum->rows[static_cast<std::size_t>(r.row - 1)];
    // Exact equality is fair because both sides start from decimal literals, not from computed
    // values. A digit changed in either place fails.
    EXPECT_EQ(term.c0, r.c0);
    EXPECT_EQ(term.c1, r.c1);
    EXPECT_EQ(term.c2, r.c2);
    EXPECT_EQ(FactorText(term.first), r.factor1);
    EXPECT_EQ(FactorText(term.second), r.factor2);
  }
  // ... and the program has no row the file lacks.
  for (const OuterTermSum& s : kGreatPlanetSums) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // A sum absent from the file counts as 0 here, so its rows in the program fail the check.
    EXPECT_EQ(static_cast<int>(s.rows.size()), (count_in_file[{s.theory_index, s.sum}]))
        << s.theory_index << " " << s.sum;
  }
}

// The arguments of the great-planet series, straight from their formulas.
struct GreatArguments {
  double nu, p, q, s, v, w, zeta, psi, g;
};
// Independent of the program's own arguments, so a slip there cannot cancel out in the comparison.
// The angles are left unreduced; SinDeg and CosDeg take them as they are.
GreatArguments ArgumentsAt(double t) {
  GreatArguments a;
  // Zero at T = -0.5, where -0.1 + 0.1 cancels; two tests use that moment to silence the nu and nu
  // squared coefficients.
  a.nu = t / 5 + 0.1;
  a.p = 237.47555 + 3034.9061 * t;
  a.q = 265.9165 + 1222.1139 * t;
  a.s = 243.51721 + 428.4677 * t;
  // The fast motions nearly cancel: 5 * 1222.1139 - 2 * 3034.9061 leaves 40.7573 degrees a
  // century, a period of about 880 years. Small changes to the rates of p and q therefore show
  // strongly here.
  a.v = 5 * a.q - 2 * a.p;
  a.w = 2 * a.p - 6 * a.q + 3 * a.s;
  a.zeta = a.q - a.p;
  a.psi = a.s - a.q;
  a.g = 83.76922 + 218.4901 * t;
  return a;
}

double FileFactor(const std::string& text, const GreatArguments& a) {
  if (text == "-") return 1.0;
  const bool sine = text.rfind("sin ", 0) == 0;
  // "sin " and "cos " are both four characters long, so one cut serves both; "sin 2zeta" leaves
  // "2zeta", which splits into 2 and "zeta".
  std::string rest = text.substr(4);
  int multiple = 1;
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  if (digits > 0) multiple = std::stoi(rest.substr(0, digits));
  const std::string name = rest.substr(digits);
  // A name that is none of the first four is taken as Q. Spelling is checked elsewhere: the row
  // comparison uses FactorText, which knows only these five names.
  const double x = name == "V" ? a.v : name == "W" ? a.w : name == "zeta" ? a.zeta : name == "psi" ? a.psi : a.q;
  return sine ? SinDeg(multiple * x) : CosDeg(multiple * x);
}

// A sum of the file, evaluated row by row.
double FileSum(const std::vector<FileRow>& rows, const std::string& planet, const std::string& sum, double t) {
  const GreatArguments a = ArgumentsAt(t);
  double total = 0.0;
  // Stays 0 when no row matches, so a sum missing from the file evaluates to zero.
  double unit = 0.0;
  for (const FileRow& r : rows) {
    if (r.planet != planet || r.sum != sum) continue;
    // The last matching row decides the unit for the whole sum, so a sum's rows must share one
    // unit; the row comparison test checks each against the program's.
    unit = UnitValue(r.unit);
    total += (r.c0 + r.c1 * a.nu + r.c2 * a.nu * a.nu) * FileFactor(r.factor1, a) * FileFactor(r.factor2, a);
  }
  return total * unit;
}

TEST(GreatPlanetTerms, JupiterAndSaturnAgreeWithTheFileEvaluatedRowByRow) {
  const std::vector<FileRow> rows = ReadTermsFile();
  ASSERT_FALSE(rows.empty());
  // T = -0.5 is nu = 0, where only the constant coefficients count.
  for (double t : {-48.0, -0.5, 0.0, 0.9045385581, 1.0, 11.0}) {
    for (int index : {kTheoryJupiter, kTheorySaturn}) {
      SCOPED_TRACE(testing::Message() << "t=" << t << " index=" << index);
      const std::string planet = index == kTheoryJupiter ? "Jupiter" : "Saturn";
      const MeanElements m = StateAt(t).mean_elements;
      const Perturbations p = PlanetPerturbations(index, t, m);
      const double a = FileSum(rows, planet, "A", t);
      const double b = FileSum(rows, planet, "B", t);
      EXPECT_NEAR(p.longitude_shift, a, 1e-13);
      // The anomaly shift is A - B / e, with e the mean eccentricity, not the shifted one.
      // Dividing by a small e enlarges the rounding of B, which is why this tolerance is wider
      // than the one for A alone.
      EXPECT_NEAR(p.anomaly_shift, a - b / m[static_cast<std::size_t>(index)].eccentricity, 1e-12);
      EXPECT_NEAR(p.eccentricity_shift, FileSum(rows, planet, "e", t), 1e-16);
      EXPECT_NEAR(p.axis_shift, FileSum(rows, planet, "a", t), 1e-15);
      // Jupiter and Saturn are perturbed only through their elements; nothing is added directly to
      // the heliocentric place.
      EXPECT_EQ(p.longitude_and_anomaly_shift, 0.0);
      EXPECT_EQ(p.helio_longitude_shift, 0.0);
      EXPECT_EQ(p.helio_latitude_shift, 0.0);
      EXPECT_EQ(p.radius_shift, 0.0);
    }
  }
}

TEST(GreatPlanetTerms, JupiterAtNuZeroIsTheSumOfItsConstantCoefficients) {
  const GreatArguments a = ArgumentsAt(-0.5);
  // Exact zero is required: the sum below leaves out the nu coefficients altogether.
  ASSERT_EQ(a.nu, 0.0);
  const Perturbations p = PlanetPerturbations(kTheoryJupiter, -0.5, StateAt(-0.5).mean_elements);
  // The first three rows, whose nu terms vanish here.
  const double head = 0.331364 * SinDeg(a.v) + 0.003228 * CosDeg(a.v) - 0.003083 * SinDeg(2 * a.v);
  double rest = 0.0;
  // Starts at 3 because rows 0 to 2 are already in head, written out by hand.
  for (std::size_t k = 3; k < std::size(outer_terms::kJupiterLongitudeTerms); ++k) {
    const OuterTerm& row = outer_terms::kJupiterLongitudeTerms[k];
    // FactorText puts the table's factor into the file's spelling so that FileFactor can evaluate
    // it; the program's own evaluation of the series is not used.
    rest += row.c0 * FileFactor(FactorText(row.first), a) * FileFactor(FactorText(row.second), a);
  }
  EXPECT_NEAR(p.longitude_shift, head + rest, 1e-14);
}

TEST(GreatPlanetTerms, UranusAgreesWithItsRowsWrittenOut) {
  for (double t : {-30.0, -0.5, 0.0, 1.0, 7.5}) {
    SCOPED_TRACE(t);
    const GreatArguments g = ArgumentsAt(t);
    const double nu = g.nu, s = g.s, w = g.w;
    // The local zeta is s - p, not the member zeta, which is q - p. The slow angle h moves only 2
    // * 218.4901 - 428.4677 = 8.5125 degrees a century, a period of some 4200 years.
    const double h = 2 * g.g - g.s, zeta = g.s - g.p, eta = g.s - g.q, theta = g.g - g.s;
    const MeanElements m = StateAt(t).mean_elements;
    const Perturbations p = PlanetPerturbations(kTheoryUranus, t, m);
    const double a = ((864.319 - 1.583 * nu) * SinDeg(h) + (82.222 - 6.833 * nu) * CosDeg(h) + 36.017 * SinDeg(2 * h) -
                      3.019 * CosDeg(2 * h) + 8.122 * SinDeg(w)) *
                     0.001;
    // Unlike a, which is summed in thousandths, b is written in whole degrees and needs no
    // scaling.
    const double b = 0.120303 * SinDeg(h) + (0.019472 - 0.000947 * nu) * CosDeg(h) + 0.006197 * SinDeg(2 * h);
    const double e =
        ((-3349 + 163 * nu) * SinDeg(h) + 20981 * CosDeg(h) + 1311 * CosDeg(2 * h)) * 0.0000001;
    const double axis = -0.003825 * CosDeg(h);
    const double helio_longitude =
        ((10.122 - 0.988 * nu) * SinDeg(s + eta) + (-38.581 + 2.031 * nu - 1.91 * nu * nu) * CosDeg(s + eta) +
         (34.964 - 1.038 * nu + 0.868 * nu * nu) * CosDeg(2 * s + eta) + 5.594 * SinDeg(s + 3 * theta) -
         14.808 * SinDeg(zeta) - 5.794 * SinDeg(eta) + 2.347 * CosDeg(eta) + 9.872 * SinDeg(theta) +
         8.803 * SinDeg(2 * theta) - 4.308 * SinDeg(3 * theta)) *
        0.001;
    // Products of sine and cosine are kept as separate rows. The last pair adds up to 403 * sin(2
    // * theta + 2 * s) by the addition theorem, so a sign error in one of them changes the angle,
    // not just the size.
    const double helio_latitude =
        (458 * SinDeg(eta) * SinDeg(s) - 642 * CosDeg(eta) * SinDeg(s) - 517 * CosDeg(4 * theta) * SinDeg(s) -
         347 * SinDeg(eta) * CosDeg(s) - 853 * CosDeg(eta) * CosDeg(s) - 517 * SinDeg(4 * eta) * CosDeg(s) +
         403 * CosDeg(2 * theta) * SinDeg(2 * s) + 403 * SinDeg(2 * theta) * CosDeg(2 * s)) *
        0.000001;
    // Among the periodic rows stands -25948, a constant with no angle. It shifts the mean radius
    // by -0.025948 and is checked again by averaging in the last test.
    const double radius =
        (5795 * CosDeg(s) * SinDeg(eta) - 1165 * SinDeg(s) * SinDeg(eta) + 1388 * CosDeg(2 * s) * SinDeg(eta) -
         25948 + 4985 * CosDeg(zeta) + 1351 * CosDeg(s) * CosDeg(eta) + 5702 * SinDeg(s) * CosDeg(eta) +
         1388 * SinDeg(2 * s) * CosDeg(eta) - 1230 * CosDeg(s) + 904 * CosDeg(2 * theta) + 3354 * CosDeg(eta) +
         894 * CosDeg(theta) - 894 * CosDeg(3 * theta)) *
        0.000001;
    EXPECT_NEAR(p.longitude_shift, a, 1e-14);
    EXPECT_NEAR(p.anomaly_shift, a - b / m[kTheoryUranus].eccentricity, 1e-12);
    EXPECT_NEAR(p.eccentricity_shift, e, 1e-16);
    EXPECT_NEAR(p.axis_shift, axis, 1e-16);
    EXPECT_NEAR(p.helio_longitude_shift, helio_longitude, 1e-14);
    EXPECT_NEAR(p.helio_latitude_shift, helio_latitude, 1e-16);
    EXPECT_NEAR(p.radius_shift, radius, 1e-14);
    EXPECT_EQ(p.longitude_and_anomaly_shift, 0.0);
  }
}

TEST(GreatPlanetTerms, NeptuneAgreesWithItsRowsWrittenOut) {
  for (double t : {-30.0, -0.5, 0.0, 1.0, 7.5}) {
    SCOPED_TRACE(t);
    const GreatArguments g = ArgumentsAt(t);
    const double nu = g.nu, gg = g.g;
    // zeta and eta are measured from g here, where Uranus measures them from s; h and theta are
    // the same for both planets.
    const double h = 2 * g.g - g.s, zeta = g.g - g.p, eta = g.g - g.q, theta = g.g - g.s;
    const MeanElements m = StateAt(t).mean_elements;
    const Perturbations p = PlanetPerturbations(kTheoryNeptune, t, m);
    // The scales are the reverse of Uranus's: a is in whole degrees and b in thousandths, so the
    // two blocks cannot be copied into one another.
    const double a =
        (-0.589833 + 0.001089 * nu) * SinDeg(h) + (-0.056094 + 0.004658 * nu) * CosDeg(h) - 0.024286 * SinDeg(2 * h);
    const double b = (24.039 * SinDeg(h) - 25.303 * CosDeg(h) + 6.206 * SinDeg(2 * h) - 5.992 * CosDeg(2 * h)) * 0.001;
    const double e =
        (4389 * SinDeg(h) + 1129 * SinDeg(2 * h) + 4262 * CosDeg(h) + 1089 * CosDeg(2 * h)) * 0.0000001;
    const double axis = (-817 * SinDeg(h) + 8189 * CosDeg(h) + 781 * CosDeg(2 * h)) * 0.000001;
    const double helio_longitude = (-9.556 * SinDeg(zeta) - 5.178 * SinDeg(eta) + 2.572 * SinDeg(2 * theta) -
                                    2.972 * CosDeg(2 * theta) * SinDeg(gg) - 2.833 * SinDeg(2 * theta) * CosDeg(gg)) *
                                   0.001;
    // Written in whole degrees already, while the latitude rows of Uranus are in millionths.
    const double helio_latitude = 0.000336 * CosDeg(2 * theta) * SinDeg(gg) + 0.000364 * SinDeg(2 * theta) * CosDeg(gg);
    const double radius = (4992 * CosDeg(zeta) - 40596 + 2744 * CosDeg(eta) + 2044 * CosDeg(theta) +
                           1051 * CosDeg(2 * theta)) *
                          0.000001;
    EXPECT_NEAR(p.longitude_shift, a, 1e-14);
    // Ten times the tolerance used for Uranus: Neptune's eccentricity is only about 0.009, so
    // dividing by it enlarges rounding errors far more.
    EXPECT_NEAR(p.anomaly_shift, a - b / m[kTheoryNeptune].eccentricity, 1e-11);
    EXPECT_NEAR(p.eccentricity_shift, e, 1e-16);
    EXPECT_NEAR(p.axis_shift, axis, 1e-16);
    EXPECT_NEAR(p.helio_longitude_shift, helio_longitude, 1e-14);
    EXPECT_NEAR(p.helio_latitude_shift, helio_latitude, 1e-16);
    EXPECT_NEAR(p.radius_shift, radius, 1e-14);
  }
}

TEST(GreatPlanetTerms, RadiusCorrectionsCarryTheirConstantOffsets) {
  // Averaged over many moments the periodic rows cancel and the offset stays.
  double uranus = 0.0, neptune = 0.0;
  const int n = 4000;
  for (int k = 0; k < n; ++k) {
    // T runs from -40 to just under 10 in steps of 0.0125 century, or fifteen months, long enough
    // for the faster angles to go round many times.
    const double t = -40.0 + 50.0 * k / n;
    // Fresh mean elements at each moment, so nothing carries over from one sample to the next.
    const MeanElements m = StateAt(t).mean_elements;
    uranus += PlanetPerturbations(kTheoryUranus, t, m).radius_shift;
    neptune += PlanetPerturbations(kTheoryNeptune, t, m).radius_shift;
  }
  // The constants are -25948 and -40596 millionths. The tolerance covers what the periodic rows
  // leave uncancelled; it is less than a tenth of their largest amplitudes, 0.005795 for Uranus
  // and 0.004992 for Neptune, so a lost offset could not hide in it.
  EXPECT_NEAR(uranus / n, -0.025948, 0.0005);
  EXPECT_NEAR(neptune / n, -0.040596, 0.0005);
}

}  // namespace
}  // namespace radix
