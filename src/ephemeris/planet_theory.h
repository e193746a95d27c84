// The planetary theory: mean orbital elements of Mercury to Pluto as cubic
// polynomials in the Moment T (Julian centuries from JD 2415020.0, universal
// time, no light-time or dynamical-time correction), periodic perturbations
// of the elements and of the heliocentric coordinates, Kepler's equation,
// reduction to the ecliptic and the step from heliocentric to geocentric
// with the Sun's longitude and radius vector. Angles in degrees, distances
// in astronomical units. Reference: Meeus, Astronomical Formulae for
// Calculators, ch. 23-25 (1900.0 elements).
//
// The working state of one chart (mean elements, the Sun's values) lives in
// EphemerisState, owned by the caller. PlanetPosition perturbs the elements
// of the planet it evaluates in place, and the series of later planets read
// the mean anomalies as they then stand: evaluating Mars after Venus uses
// Venus's perturbed mean anomaly. Each planet is therefore evaluated at most
// once after ComputeMeanElements.
#pragma once

#include <array>
#include <optional>

namespace radix {

// TheoryIndex: 0 Mercury, 1 Venus, 2 Earth (only its mean anomaly, the Sun's,
// is used), 3 Mars, 4 Jupiter, 5 Saturn, 6 Uranus, 7 Neptune, 8 Pluto.
using TheoryIndex = int;
inline constexpr TheoryIndex kTheoryMercury = 0;
inline constexpr TheoryIndex kTheoryVenus = 1;
inline constexpr TheoryIndex kTheoryEarth = 2;
inline constexpr TheoryIndex kTheoryMars = 3;
inline constexpr TheoryIndex kTheoryJupiter = 4;
inline constexpr TheoryIndex kTheorySaturn = 5;
inline constexpr TheoryIndex kTheoryUranus = 6;
inline constexpr TheoryIndex kTheoryNeptune = 7;
inline constexpr TheoryIndex kTheoryPluto = 8;
inline constexpr int kTheoryCount = 9;

// c0 + c1 T + c2 T^2 + c3 T^3.
struct ElementPolynomial {
  double c0, c1, c2, c3;
};

// The constant polynomials of one theory planet and its semi-major axis.
struct ElementPolynomials {
  ElementPolynomial mean_longitude;  // L, degrees
  ElementPolynomial eccentricity;    // e
  ElementPolynomial inclination;     // i, degrees
  ElementPolynomial node;            // Omega, longitude of the ascending node, degrees
  ElementPolynomial mean_anomaly;    // M, degrees
  double semi_major_axis;            // a, AU
};

// One row of the element table at a moment (none of them reduced).
struct OrbitalElements {
  double mean_longitude = 0.0;   // L
  double semi_major_axis = 0.0;  // a
  double eccentricity = 0.0;     // e
  double inclination = 0.0;      // i
  double node = 0.0;             // Omega
  double mean_anomaly = 0.0;     // M
};

using MeanElements = std::array<OrbitalElements, kTheoryCount>;

// The sines and cosines of the great planets' common arguments (P, Q, S, G,
// V and W depend on the moment alone) and of their multiples, kept from the
// first of Jupiter..Neptune to the others of the same chart.
struct GreatArgumentSines {
  static constexpr int kArguments = 11;  // the series' argument count
  static constexpr int kMultiples = 5;
  GreatArgumentSines() = default;
  explicit GreatArgumentSines(double t) : moment(t) {}
  // Forgets every value (they are read only where `known` says so).
  void Reset(double t) {
    moment = t;
    known.fill(0);
  }
  double moment = 0.0;
  std::array<int, kArguments> known{};  // multiples 1..known[a] filled
  std::array<std::array<double, 2 * (kMultiples + 1)>, kArguments> values;  // sin, cos of k a
};

// The working state of one chart computation.
struct EphemerisState {
  MeanElements mean_elements{};
  GreatArgumentSines great_arguments{};
  double sun_longitude = 0.0;  // SunLongitude: the Sun's apparent longitude, not reduced
  double sun_radius = 0.0;     // SunRadius: the Sun's radius vector, AU
};

// The periodic corrections of one evaluation; every field starts at zero.
struct Perturbations {
  double longitude_and_anomaly_shift = 0.0;  // degrees, added to L and M
  double longitude_shift = 0.0;              // degrees, L only
  double anomaly_shift = 0.0;                // degrees, M only
  double eccentricity_shift = 0.0;           // e
  double axis_shift = 0.0;                   // AU, a
  double helio_longitude_shift = 0.0;        // degrees, heliocentric longitude l
  double helio_latitude_shift = 0.0;         // degrees, heliocentric latitude b
  double radius_shift = 0.0;                 // AU, radius vector r
};

struct PlanetPlace {
  double longitude;  // geocentric ecliptic longitude, degrees, not reduced
  double node;       // the mean orbit's ascending node, degrees, unperturbed, not reduced
};

// The polynomial table of the nine theory planets, in TheoryIndex order.
const std::array<ElementPolynomials, kTheoryCount>& ElementPolynomialTable();

// Evaluates all nine rows of the polynomial table at t into
// state.mean_elements (a copied from the axis column).
void ComputeMeanElements(double t, EphemerisState& state);

// The periodic terms of one planet at t, reading the mean anomalies (and, for
// the great planets, the own mean eccentricity) as they stand in `elements`.
// Pluto (8) and the Earth (2) have none: every field stays zero.
Perturbations PlanetPerturbations(TheoryIndex index, double t, const MeanElements& elements);

// The geocentric longitude and the node of planet `index` at t, with the
// Sun's values of state for the same t. Replaces L, a, e and M of the planet
// in state.mean_elements by their perturbed values. nullopt when Kepler's
// equation cannot be solved (eccentricity outside [0, 1)).
std::optional<PlanetPlace> PlanetPosition(TheoryIndex index, double t, EphemerisState& state);

}  // namespace radix
