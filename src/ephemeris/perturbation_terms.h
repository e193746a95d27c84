// The periodic terms of the planetary theory as constant tables of rows.
//
// Mercury, Venus and Mars: each row is amplitude x sin or cos of an argument
// m1 * M[i1] + m2 * M[i2] + phase, the M being the mean anomalies of the
// theory indices as they stand in the element table (2 is the Sun's).
//
// Jupiter to Neptune: each row is a coefficient polynomial in nu,
// c0 + c1 nu + c2 nu^2, times one or two factors, each the sine or cosine of
// a whole multiple of one argument (or of a sum of two such multiples, for a
// few heliocentric rows of Uranus). A sum runs over its rows in the order
// listed and is then multiplied by its unit. The Jupiter and Saturn rows are
// the mutual perturbations of the great planets from Meeus, Astronomical
// Formulae for Calculators, ch. 25, written in this system's units; the
// data file tests/ephemeris/data/outer-planet-terms.tsv holds the same rows and a test
// checks the two against each other.
#pragma once

#include <cstdint>
#include <span>

namespace radix {

// ---------------------------------------------------------------- inner planets

enum class Trig : std::uint8_t { kNone, kSin, kCos };

// amplitude * f(m1 * M[i1] + m2 * M[i2] + phase); m2 = 0 when the argument
// has one anomaly only.
struct InnerTerm {
  // The row does not carry its unit, so the code that sums a table has to apply it: 53.227 in
  // Mars's radius table means 0.000053227 AU, while 0.00705 in its longitude table is already in
  // degrees. The amplitudes are all positive; a negative term is expressed through the phase
  // instead.
  double amplitude;
  // Mercury's longitude rows are sines and the other inner tables are cosines, so a row copied
  // from one kind to the other needs its function or its phase changed: sin(x + 90) equals cos(x).
  Trig function;
  // The integers come in pairs, multiplier first and then index. Mercury's first radius row, 2, 4,
  // -1, 0, therefore reads cos(2 M[4] - M[0] + 53.013). All four are plain ints, so a swapped pair
  // still compiles and silently changes the argument.
  int m1;
  // The theory indices run Mercury 0, Venus 1, the Sun 2, Mars 3, Jupiter 4, Saturn 5, and the
  // rows go no higher than 5. The anomalies are read at the moment of summing, so the order in
  // which the planets are computed matters: a Mars row with index 4 is evaluated before Jupiter's
  // own turn.
  int i1;
  // It is zero or negative in these tables, so an argument with two anomalies is a difference of
  // multiples. With 0 the second anomaly drops out: Mercury's second longitude row is sin(M[1] +
  // 90), which is cos(M[1]).
  int m2;
  // Where m2 is not 0 this is the index of the planet the table belongs to: 0 for Mercury, 1 for
  // Venus, 3 for Mars. The one exception is row 7 of Mars's longitude table, 3 M[3] - M[1], where
  // Mars stands first and Venus second. When m2 is 0 the index has no effect on the value, but it
  // still holds 0, a valid index, so M[i2] can be read without a test.
  int i2;
  // Degrees, added to the combined anomalies before the sine or cosine is taken. The values are
  // not reduced to one range (they run from -259.918 to 244.702), which is harmless because whole
  // turns do not change the result. A phase of 180 flips the sign: Mercury's longitude row 9 is
  // minus 0.0001477778 sin(2 M[1] - M[0]). Row 5 has the same argument with another phase, so the
  // two rows are separate terms and not duplicates.
  double phase;
};

// Mercury's LongitudeShift (degrees): 31 sine terms.
inline constexpr InnerTerm kMercuryLongitudeTerms[] = {
    {0.0001975564, Trig::kSin, 1, 1, -1, 0, 54.499782667},    // 1
    {0.0000661111, Trig::kSin, 1, 1, 0, 0, 90.0},             // 2
    {0.0001531984, Trig::kSin, 2, 1, -3, 0, -71.170820383},   // 3
    {0.0005835439, Trig::kSin, 2, 1, -2, 0, -71.142434546},   // 4
    {0.0010342722, Trig::kSin, 2, 1, -1, 0, -70.693977164},   // 5
    {0.0002024846, Trig::kSin, 2, 1, 0, 0, -69.775140569},    // 6
    {0.0001155556, Trig::kSin, 3, 1, -3, 0, 0.0},             // 7
    {0.0003688882, Trig::kSin, 3, 1, -2, 0, -14.789678781},   // 8
    {0.0001477778, Trig::kSin, 2, 1, -1, 0, 180.0},           // 9
    {0.000081686, Trig::kSin, 4, 1, -3, 0, -138.72243099},    // 10
    {0.0001345881, Trig::kSin, 4, 1, -2, 0, -136.42164723},   // 11
    {0.0000505556, Trig::kSin, 5, 1, -5, 0, 90.0},            // 12
    {0.0001872222, Trig::kSin, 5, 1, -4, 0, 90.0},            // 13
    {0.0007804909, Trig::kSin, 5, 1, -3, 0, 100.12610552},    // 14
    {0.0020435148, Trig::kSin, 5, 1, -2, 0, 102.21877961},    // 15
    {0.0004085258, Trig::kSin, 5, 1, -1, 0, 102.28794627},    // 16
    {0.0001016667, Trig::kSin, 5, 1, 0, 0, 90.0},             // 17
    {0.0000544444, Trig::kSin, 1, 2, -1, 0, 0.0},             // 18
    {0.0000552778, Trig::kSin, 2, 2, -2, 0, -90.0},           // 19
    {0.0001231609, Trig::kSin, 2, 2, -1, 0, -128.49835527},   // 20
    {0.0000916667, Trig::kSin, 4, 2, -2, 0, -90.0},           // 21
    {0.0002244283, Trig::kSin, 4, 2, -1, 0, -55.896890755},   // 22
    {0.0000497222, Trig::kSin, 1, 4, -2, 0, -90.0},           // 23
    {0.0001936111, Trig::kSin, 1, 4, -1, 0, -90.0},           // 24
    {0.0001594805, Trig::kSin, 1, 4, 0, 0, -146.72511202},    // 25
    {0.0000561111, Trig::kSin, 2, 4, -3, 0, 90.0},            // 26
    {0.0002604449, Trig::kSin, 2, 4, -2, 0, 53.020106325},    // 27
    {0.0008804244, Trig::kSin, 2, 4, -1, 0, 55.59295787},     // 28
    {0.0001387421, Trig::kSin, 2, 4, 0, 0, 58.091893064},     // 29
    {0.0000883333, Trig::kSin, 3, 4, -1, 0, 90.0},            // 30
    {0.0001056732, Trig::kSin, 2, 5, -1, 0, -149.86281594},   // 31
};

// Mercury's RadiusShift, in 0.000001 AU.
inline constexpr InnerTerm kMercuryRadiusTerms[] = {
    {7.525, Trig::kCos, 2, 4, -1, 0, 53.013},    // 1
    {6.802, Trig::kCos, 5, 1, -3, 0, -259.918},  // 2
    {5.457, Trig::kCos, 2, 1, -2, 0, -71.188},   // 3
    {3.569, Trig::kCos, 5, 1, -1, 0, -77.75},    // 4
};

// Venus's HelioLongitudeShift (degrees), added after the long-period term.
inline constexpr InnerTerm kVenusHelioLongitudeTerms[] = {
    {0.00313, Trig::kCos, 2, 2, -2, 1, -148.225},  // 1
    {0.00198, Trig::kCos, 3, 2, -3, 1, 2.565},     // 2
    {0.00136, Trig::kCos, 1, 2, -1, 1, -119.107},  // 3
    {0.00096, Trig::kCos, 3, 2, -2, 1, -135.912},  // 4
    {0.00082, Trig::kCos, 1, 4, -1, 1, -208.087},  // 5
};

// Venus's RadiusShift, in 0.000001 AU.
inline constexpr InnerTerm kVenusRadiusTerms[] = {
    {22.501, Trig::kCos, 2, 2, -2, 1, -58.208},  // 1
    {19.045, Trig::kCos, 3, 2, -3, 1, 92.577},   // 2
    {6.887, Trig::kCos, 1, 4, -1, 1, -118.09},   // 3
    {5.172, Trig::kCos, 1, 2, -1, 1, -29.11},    // 4
    {3.62, Trig::kCos, 5, 2, -4, 1, -104.208},   // 5
    {3.283, Trig::kCos, 4, 2, -4, 1, 63.513},    // 6
    {3.074, Trig::kCos, 2, 4, -2, 1, -55.167},   // 7
};

// Mars's HelioLongitudeShift (degrees).
inline constexpr InnerTerm kMarsHelioLongitudeTerms[] = {
    {0.00705, Trig::kCos, 1, 4, -1, 3, -48.958},   // 1
    {0.00607, Trig::kCos, 2, 4, -1, 3, -188.35},   // 2
    {0.00445, Trig::kCos, 2, 4, -2, 3, -191.897},  // 3
    {0.00388, Trig::kCos, 1, 2, -2, 3, 20.495},    // 4
    {0.00238, Trig::kCos, 1, 2, -1, 3, 35.097},    // 5
    {0.00204, Trig::kCos, 2, 2, -3, 3, 158.638},   // 6
    {0.00177, Trig::kCos, 3, 3, -1, 1, -57.602},   // 7
    {0.00136, Trig::kCos, 2, 2, -4, 3, 154.093},   // 8
    {0.00104, Trig::kCos, 1, 4, 0, 0, 17.618},     // 9
};

// Mars's RadiusShift, in 0.000001 AU.
inline constexpr InnerTerm kMarsRadiusTerms[] = {
    {53.227, Trig::kCos, 1, 4, -1, 3, 41.1306},    // 1
    {50.989, Trig::kCos, 2, 4, -2, 3, -101.9847},  // 2
    {38.278, Trig::kCos, 2, 4, -1, 3, -98.3292},   // 3
    {15.996, Trig::kCos, 1, 2, -1, 3, -55.555},    // 4
    {14.764, Trig::kCos, 2, 2, -3, 3, 68.622},     // 5
    {8.966, Trig::kCos, 1, 4, -2, 3, 43.615},      // 6
    {7.914, Trig::kCos, 3, 4, -2, 3, -139.737},    // 7
    {7.004, Trig::kCos, 2, 4, -3, 3, -102.888},    // 8
    {6.62, Trig::kCos, 1, 2, -2, 3, 113.202},      // 9
    {4.93, Trig::kCos, 3, 4, -3, 3, -76.243},      // 10
    {4.693, Trig::kCos, 3, 2, -5, 3, 190.603},     // 11
    {4.571, Trig::kCos, 2, 2, -4, 3, 244.702},     // 12
    {4.409, Trig::kCos, 3, 4, -1, 3, -115.828},    // 13
};

// ---------------------------------------------------------------- great planets

// The arguments of the great-planet series (degrees, from their own linear
// formulas in T): V = 5Q - 2P, W = 2P - 6Q + 3S, zeta, psi (Saturn), the
// planets' mean longitudes P, Q, S, G, and for Uranus and Neptune H, eta,
// theta (zeta, eta, theta mean different differences for each planet).
enum class Argument : std::uint8_t { kV, kW, kZeta, kPsi, kP, kQ, kS, kG, kH, kEta, kTheta };
// Equals the number of Argument enumerators, which run from kV = 0 to kTheta = 10, so an array of
// this size can be indexed by the enumerator's value. Nothing ties the two together: a new
// enumerator needs this number raised by hand, or its index would lie past the end of such an
// array.
inline constexpr int kArgumentCount = 11;

// f(multiple * argument + multiple2 * argument2); kNone is the factor 1.
struct TermFactor {
  // The default makes a factor built from {} neutral in the product. With kNone the remaining
  // fields carry no meaning, so an evaluator has to test the function first; taking the sine of
  // the default zero argument would give 0 and wipe out the whole term.
  Trig function = Trig::kNone;
  // Scales the argument before the function is applied, so 2 with zeta at 30 degrees means the
  // sine or cosine of 60 degrees, not twice the value at 30. The rows use 1 to 5 here; the sign of
  // a term sits in its coefficients and not in a negative multiple.
  int multiple = 0;
  // Names a quantity and holds no angle, so the same constant row serves every moment. The values
  // have to be worked out for the planet and moment before a row is evaluated. The default kV is a
  // mere filler: with multiple 0 or function kNone it contributes nothing.
  Argument argument = Argument::kV;
  // Nonzero only in rows 1 to 4 of Uranus's heliocentric longitude table. There both multiples are
  // added inside one function: with S at 40 and eta at 10 degrees, cos(2 S + eta) is cos(90),
  // which is 0.
  int multiple2 = 0;
  // Read together with multiple2. When that is 0 the product is 0 for any finite angle, so the
  // full two-part formula can be used for every row without a separate case for a single argument.
  Argument argument2 = Argument::kV;
};

// (c0 + c1 nu + c2 nu^2) * first * second.
struct OuterTerm {
  // The polynomial lets the size of a term drift with nu. Jupiter's first longitude row at nu =
  // 0.5 gives 0.331364 - 0.0051405 - 0.001173 = 0.3250505, still to be multiplied by the factors
  // and the sum's unit. A row with c0 = 0 is not empty: Saturn's first axis row has only c1 = 572,
  // so it vanishes at nu = 0 and changes sign with nu.
  double c0, c1, c2;
  // The two are multiplied, so their order does not affect the value. A term with one function
  // puts kOne in second, and a term with kOne in both is a constant: Uranus's radius row 4 adds
  // -25948 * 0.000001 = -0.025948 AU at every moment, so it must not be skipped for having no
  // function.
  TermFactor first, second;
};

namespace outer_terms {
// These short names let a row read like the formula it stands for, and the inner namespace keeps
// them out of radix itself. Five mean motions of Saturn nearly equal two of Jupiter, so V = 5Q -
// 2P turns slowly and its rows describe long-period terms. Saturn's largest longitude row depends
// on it: -814.181 * 0.001 is about -0.81 degrees at nu = 0.
inline constexpr Argument kV = Argument::kV;
// Joins the mean longitudes of three planets, so it has to be available for more than one of them:
// it appears as Sin(1, kW) in the longitude sums of Jupiter, Saturn and Uranus, and in no other
// sum.
inline constexpr Argument kW = Argument::kW;
// The angle behind this name changes with the planet being summed. A set of argument values
// prepared for Uranus therefore cannot be reused for Neptune, although the rows of both say kZeta
// and would evaluate without any error.
inline constexpr Argument kZeta = Argument::kZeta;
// Needed only for Saturn's longitude and eccentricity sums, where it comes with multiple 2 or 3
// and is multiplied by a sine or cosine of Q. For the other planets no row reads it.
inline constexpr Argument kPsi = Argument::kPsi;
// Shared by the Jupiter and Saturn tables, where it is most visible as the second factor beside
// zeta. Jupiter's rows go up to 2Q; Saturn's eccentricity rows go up to 4Q. Where Q is the only
// angle of a term it moves to the first place and kOne fills the second.
inline constexpr Argument kQ = Argument::kQ;
// Used directly by the heliocentric rows of Uranus, in both ways the tables allow: added to
// another angle inside one function, as in Sin(1, kS, 1, kEta), or as a separate factor, as in
// Sin(1, kEta), Sin(1, kS). The two forms give different values and are not interchangeable.
inline constexpr Argument kS = Argument::kS;
// Appears only in Neptune's heliocentric longitude and latitude rows, as the second factor. The
// pair cos(2 theta) sin(G) and sin(2 theta) cos(G) would fold into a single sin(2 theta + G) if
// the coefficients were equal; they are -2.972 and -2.833 in longitude, so both rows are needed.
inline constexpr Argument kG = Argument::kG;
// Drives the sums of Uranus and Neptune that change the orbit itself: longitude, perihelion,
// eccentricity and axis. Their heliocentric longitude, latitude and radius rows do not use it and
// take zeta, eta, theta and the planet's mean longitude instead.
inline constexpr Argument kH = Argument::kH;
// Read by the heliocentric rows of both Uranus and Neptune, but standing for a different angle in
// each, so its value has to be set again when the computation moves from one planet to the next.
inline constexpr Argument kEta = Argument::kEta;
// Like eta, it belongs to the heliocentric rows of Uranus and Neptune and has to be set for each
// planet. It also enters a sum of angles in row 4 of Uranus's longitude shift, sin(S + 3 theta),
// where the multiple applies to theta alone.
inline constexpr Argument kTheta = Argument::kTheta;
// Relies on the default members of TermFactor, above all function = kNone; changing that default
// would alter each row with a single function. It fills both places in only two rows, the constant
// offsets in the radius tables of Uranus and Neptune.
inline constexpr TermFactor kOne{};
// Computes no sine; it only records what to evaluate later, and being constexpr it lets the tables
// be compile-time constants. The second part is filled with multiple 0, so Sin(2, kZeta) stands
// for sin(2 zeta + 0 * V), which is 0.5 when zeta is 15 degrees.
constexpr TermFactor Sin(int m, Argument a) { return {Trig::kSin, m, a, 0, Argument::kV}; }
// The cosine counterpart, with the same neutral second part. For example Jupiter's axis row 3 is
// 693 * cos(2 zeta): with zeta at 30 degrees that is 346.5, and the unit of 0.000001 AU makes it
// 0.0003465 AU.
constexpr TermFactor Cos(int m, Argument a) { return {Trig::kCos, m, a, 0, Argument::kV}; }
// Chosen over the shorter form by the number of arguments. It describes one sine of a sum, not a
// sum of two sines: Sin(1, kS, 3, kTheta) with S at 30 and theta at 20 degrees is sin(90) = 1, so
// that row gives 5.594 * 0.001 = 0.005594 degrees.
constexpr TermFactor Sin(int m, Argument a, int m2, Argument a2) { return {Trig::kSin, m, a, m2, a2}; }
constexpr TermFactor Cos(int m, Argument a, int m2, Argument a2) { return {Trig::kCos, m, a, m2, a2}; }
}  // namespace outer_terms

namespace outer_terms {

// Jupiter, sum A (unit 1 degree), 23 rows.
inline constexpr OuterTerm kJupiterLongitudeTerms[] = {
    {0.331364, -0.010281, -0.004692, Sin(1, kV), kOne},  // 1
    {0.003228, -0.064436, 0.002075, Cos(1, kV), kOne},  // 2
    {-0.003083, -0.000275, 0.000489, Sin(2, kV), kOne},  // 3
    {0.002472, 0.0, 0.0, Sin(1, kW), kOne},  // 4
    {0.013619, 0.0, 0.0, Sin(1, kZeta), kOne},  // 5
    {0.018472, 0.0, 0.0, Sin(2, kZeta), kOne},  // 6
    {0.006717, 0.0, 0.0, Sin(3, kZeta), kOne},  // 7
    {0.002775, 0.0, 0.0, Sin(4, kZeta), kOne},  // 8
    {0.007275, -0.001253, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 9
    {0.006417, 0.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 10
    {0.002439, 0.0, 0.0, Sin(3, kZeta), Sin(1, kQ)},  // 11
    {-0.033839, -0.001125, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 12
    {-0.003767, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 13
    {-0.035681, -0.001208, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 14
    {-0.004261, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 15
    {0.002178, 0.0, 0.0, Cos(1, kQ), kOne},  // 16
    {-0.006333, 0.001161, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 17
    {-0.006675, 0.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 18
    {-0.002664, 0.0, 0.0, Cos(3, kZeta), Cos(1, kQ)},  // 19
    {-0.002572, 0.0, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 20
    {-0.003567, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 21
    {0.002094, 0.0, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 22
    {0.003342, 0.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 23
};

// Jupiter, sum e (unit 0.0000001), 29 rows.
inline constexpr OuterTerm kJupiterEccentricityTerms[] = {
    {3606.0, 130.0, -43.0, Sin(1, kV), kOne},  // 1
    {1289.0, -580.0, 0.0, Cos(1, kV), kOne},  // 2
    {-6764.0, 0.0, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 3
    {-1110.0, 0.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 4
    {-224.0, 0.0, 0.0, Sin(3, kZeta), Sin(1, kQ)},  // 5
    {-204.0, 0.0, 0.0, Sin(1, kQ), kOne},  // 6
    {1284.0, 116.0, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 7
    {188.0, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 8
    {1460.0, 130.0, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 9
    {224.0, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 10
    {-817.0, 0.0, 0.0, Cos(1, kQ), kOne},  // 11
    {6074.0, 0.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 12
    {992.0, 0.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 13
    {508.0, 0.0, 0.0, Cos(3, kZeta), Cos(1, kQ)},  // 14
    {230.0, 0.0, 0.0, Cos(4, kZeta), Cos(1, kQ)},  // 15
    {108.0, 0.0, 0.0, Cos(5, kZeta), Cos(1, kQ)},  // 16
    {-956.0, -73.0, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 17
    {448.0, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 18
    {137.0, 0.0, 0.0, Sin(3, kZeta), Sin(2, kQ)},  // 19
    {-997.0, 108.0, 0.0, Cos(1, kZeta), Sin(2, kQ)},  // 20
    {480.0, 0.0, 0.0, Cos(2, kZeta), Sin(2, kQ)},  // 21
    {148.0, 0.0, 0.0, Cos(3, kZeta), Sin(2, kQ)},  // 22
    {-956.0, 99.0, 0.0, Sin(1, kZeta), Cos(2, kQ)},  // 23
    {490.0, 0.0, 0.0, Sin(2, kZeta), Cos(2, kQ)},  // 24
    {158.0, 0.0, 0.0, Sin(3, kZeta), Cos(2, kQ)},  // 25
    {179.0, 0.0, 0.0, Cos(2, kQ), kOne},  // 26
    {1024.0, 75.0, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 27
    {-437.0, 0.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 28
    {-132.0, 0.0, 0.0, Cos(3, kZeta), Cos(2, kQ)},  // 29
};

// Jupiter, sum B (unit 0.001 degree), 18 rows.
inline constexpr OuterTerm kJupiterPerihelionTerms[] = {
    {7.192, -3.147, 0.0, Sin(1, kV), kOne},  // 1
    {-20.428, -0.675, 0.197, Cos(1, kV), kOne},  // 2
    {7.269, 0.672, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 3
    {-4.344, 0.0, 0.0, Sin(1, kQ), kOne},  // 4
    {34.036, 0.0, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 5
    {5.614, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 6
    {2.964, 0.0, 0.0, Cos(3, kZeta), Sin(1, kQ)},  // 7
    {37.761, 0.0, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 8
    {6.158, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 9
    {-6.603, 0.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 10
    {-5.356, 0.0, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 11
    {2.722, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 12
    {4.483, 0.0, 0.0, Cos(1, kZeta), Sin(2, kQ)},  // 13
    {-2.642, 0.0, 0.0, Cos(2, kZeta), Sin(2, kQ)},  // 14
    {4.403, 0.0, 0.0, Sin(1, kZeta), Cos(2, kQ)},  // 15
    {-2.536, 0.0, 0.0, Sin(2, kZeta), Cos(2, kQ)},  // 16
    {5.547, 0.0, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 17
    {-2.689, 0.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 18
};

// Jupiter, sum a (unit 0.000001 AU), 11 rows.
inline constexpr OuterTerm kJupiterAxisTerms[] = {
    {-263.0, 0.0, 0.0, Cos(1, kV), kOne},  // 1
    {205.0, 0.0, 0.0, Cos(1, kZeta), kOne},  // 2
    {693.0, 0.0, 0.0, Cos(2, kZeta), kOne},  // 3
    {312.0, 0.0, 0.0, Cos(3, kZeta), kOne},  // 4
    {147.0, 0.0, 0.0, Cos(4, kZeta), kOne},  // 5
    {299.0, 0.0, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 6
    {181.0, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 7
    {204.0, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 8
    {111.0, 0.0, 0.0, Sin(3, kZeta), Cos(1, kQ)},  // 9
    {-337.0, 0.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 10
    {-111.0, 0.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 11
};

// Saturn, sum A (unit 0.001 degree), 24 rows.
inline constexpr OuterTerm kSaturnLongitudeTerms[] = {
    {-814.181, 18.150, 16.714, Sin(1, kV), kOne},  // 1
    {-10.497, 160.906, -4.100, Cos(1, kV), kOne},  // 2
    {7.581, 0.0, 0.0, Sin(2, kV), kOne},  // 3
    {-7.986, 0.0, 0.0, Sin(1, kW), kOne},  // 4
    {-148.811, 0.0, 0.0, Sin(1, kZeta), kOne},  // 5
    {-40.786, 0.0, 0.0, Sin(2, kZeta), kOne},  // 6
    {-15.208, 0.0, 0.0, Sin(3, kZeta), kOne},  // 7
    {-6.339, 0.0, 0.0, Sin(4, kZeta), kOne},  // 8
    {-6.244, 0.0, 0.0, Sin(1, kQ), kOne},  // 9
    {8.931, 2.728, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 10
    {-16.500, 0.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 11
    {-5.775, 0.0, 0.0, Sin(3, kZeta), Sin(1, kQ)},  // 12
    {81.344, 3.206, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 13
    {15.019, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 14
    {85.581, 2.494, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 15
    {25.328, -3.117, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 16
    {14.394, 0.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 17
    {6.319, 0.0, 0.0, Cos(3, kZeta), Cos(1, kQ)},  // 18
    {6.369, 0.0, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 19
    {9.156, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 20
    {7.525, 0.0, 0.0, Sin(3, kPsi), Sin(2, kQ)},  // 21
    {-5.236, 0.0, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 22
    {-7.736, 0.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 23
    {-7.528, 0.0, 0.0, Cos(3, kPsi), Cos(2, kQ)},  // 24
};

// Saturn, sum e (unit 0.0000001), 49 rows.
inline constexpr OuterTerm kSaturnEccentricityTerms[] = {
    {-7927.0, 2548.0, 91.0, Sin(1, kV), kOne},  // 1
    {13381.0, 1226.0, -253.0, Cos(1, kV), kOne},  // 2
    {248.0, -121.0, 0.0, Sin(2, kV), kOne},  // 3
    {-305.0, -91.0, 0.0, Cos(2, kV), kOne},  // 4
    {412.0, 0.0, 0.0, Sin(2, kZeta), kOne},  // 5
    {12415.0, 0.0, 0.0, Sin(1, kQ), kOne},  // 6
    {390.0, -617.0, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 7
    {165.0, -204.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 8
    {26599.0, 0.0, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 9
    {-4687.0, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 10
    {-1870.0, 0.0, 0.0, Cos(3, kZeta), Sin(1, kQ)},  // 11
    {-821.0, 0.0, 0.0, Cos(4, kZeta), Sin(1, kQ)},  // 12
    {-377.0, 0.0, 0.0, Cos(5, kZeta), Sin(1, kQ)},  // 13
    {497.0, 0.0, 0.0, Cos(2, kPsi), Sin(1, kQ)},  // 14
    {163.0, -611.0, 0.0, Cos(1, kQ), kOne},  // 15
    {-12696.0, 0.0, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 16
    {-4200.0, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 17
    {-1503.0, 0.0, 0.0, Sin(3, kZeta), Cos(1, kQ)},  // 18
    {-619.0, 0.0, 0.0, Sin(4, kZeta), Cos(1, kQ)},  // 19
    {-268.0, 0.0, 0.0, Sin(5, kZeta), Cos(1, kQ)},  // 20
    {-282.0, -1306.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 21
    {-86.0, 230.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 22
    {461.0, 0.0, 0.0, Sin(2, kPsi), Cos(1, kQ)},  // 23
    {-350.0, 0.0, 0.0, Sin(2, kQ), kOne},  // 24
    {2211.0, -286.0, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 25
    {-2208.0, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 26
    {-568.0, 0.0, 0.0, Sin(3, kZeta), Sin(2, kQ)},  // 27
    {-346.0, 0.0, 0.0, Sin(4, kZeta), Sin(2, kQ)},  // 28
    {-2780.0, -222.0, 0.0, Cos(1, kZeta), Sin(2, kQ)},  // 29
    {2022.0, 263.0, 0.0, Cos(2, kZeta), Sin(2, kQ)},  // 30
    {248.0, 0.0, 0.0, Cos(3, kZeta), Sin(2, kQ)},  // 31
    {242.0, 0.0, 0.0, Sin(3, kPsi), Sin(2, kQ)},  // 32
    {467.0, 0.0, 0.0, Cos(3, kPsi), Sin(2, kQ)},  // 33
    {-490.0, 0.0, 0.0, Cos(2, kQ), kOne},  // 34
    {-2842.0, -279.0, 0.0, Sin(1, kZeta), Cos(2, kQ)},  // 35
    {128.0, 226.0, 0.0, Sin(2, kZeta), Cos(2, kQ)},  // 36
    {224.0, 0.0, 0.0, Sin(3, kZeta), Cos(2, kQ)},  // 37
    {-1594.0, 282.0, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 38
    {2162.0, -207.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 39
    {561.0, 0.0, 0.0, Cos(3, kZeta), Cos(2, kQ)},  // 40
    {343.0, 0.0, 0.0, Cos(4, kZeta), Cos(2, kQ)},  // 41
    {469.0, 0.0, 0.0, Sin(3, kPsi), Cos(2, kQ)},  // 42
    {-242.0, 0.0, 0.0, Cos(3, kPsi), Cos(2, kQ)},  // 43
    {-205.0, 0.0, 0.0, Sin(1, kZeta), Sin(3, kQ)},  // 44
    {262.0, 0.0, 0.0, Sin(3, kZeta), Sin(3, kQ)},  // 45
    {208.0, 0.0, 0.0, Cos(1, kZeta), Cos(3, kQ)},  // 46
    {-271.0, 0.0, 0.0, Cos(3, kZeta), Cos(3, kQ)},  // 47
    {-382.0, 0.0, 0.0, Cos(3, kZeta), Sin(4, kQ)},  // 48
    {-376.0, 0.0, 0.0, Sin(3, kZeta), Cos(4, kQ)},  // 49
};

// Saturn, sum B (unit 0.001 degree), 17 rows.
inline constexpr OuterTerm kSaturnPerihelionTerms[] = {
    {77.108, 7.186, -1.533, Sin(1, kV), kOne},  // 1
    {45.803, -14.766, -0.536, Cos(1, kV), kOne},  // 2
    {-7.075, 0.0, 0.0, Sin(1, kZeta), kOne},  // 3
    {-75.825, 0.0, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 4
    {-24.839, 0.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 5
    {-8.631, 0.0, 0.0, Sin(3, kZeta), Sin(1, kQ)},  // 6
    {-72.586, 0.0, 0.0, Cos(1, kQ), kOne},  // 7
    {-150.383, 0.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 8
    {26.897, 0.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 9
    {10.053, 0.0, 0.0, Cos(3, kZeta), Cos(1, kQ)},  // 10
    {-13.597, -1.719, 0.0, Sin(1, kZeta), Sin(2, kQ)},  // 11
    {-7.742, 1.517, 0.0, Cos(1, kZeta), Sin(2, kQ)},  // 12
    {13.586, -1.375, 0.0, Cos(2, kZeta), Sin(2, kQ)},  // 13
    {-13.667, 1.239, 0.0, Sin(1, kZeta), Cos(2, kQ)},  // 14
    {11.981, 0.0, 0.0, Sin(2, kZeta), Cos(2, kQ)},  // 15
    {14.861, 1.136, 0.0, Cos(1, kZeta), Cos(2, kQ)},  // 16
    {-13.064, -1.628, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 17
};

// Saturn, sum a (unit 0.000001 AU), 36 rows.
inline constexpr OuterTerm kSaturnAxisTerms[] = {
    {0.0, 572.0, 0.0, Sin(1, kV), kOne},  // 1
    {2933.0, 0.0, 0.0, Cos(1, kV), kOne},  // 2
    {33629.0, 0.0, 0.0, Cos(1, kZeta), kOne},  // 3
    {-3081.0, 0.0, 0.0, Cos(2, kZeta), kOne},  // 4
    {-1423.0, 0.0, 0.0, Cos(3, kZeta), kOne},  // 5
    {-671.0, 0.0, 0.0, Cos(4, kZeta), kOne},  // 6
    {-320.0, 0.0, 0.0, Cos(5, kZeta), kOne},  // 7
    {1098.0, 0.0, 0.0, Sin(1, kQ), kOne},  // 8
    {-2812.0, 0.0, 0.0, Sin(1, kZeta), Sin(1, kQ)},  // 9
    {688.0, 0.0, 0.0, Sin(2, kZeta), Sin(1, kQ)},  // 10
    {-393.0, 0.0, 0.0, Sin(3, kZeta), Sin(1, kQ)},  // 11
    {-228.0, 0.0, 0.0, Sin(4, kZeta), Sin(1, kQ)},  // 12
    {2138.0, 0.0, 0.0, Cos(1, kZeta), Sin(1, kQ)},  // 13
    {-999.0, 0.0, 0.0, Cos(2, kZeta), Sin(1, kQ)},  // 14
    {-642.0, 0.0, 0.0, Cos(3, kZeta), Sin(1, kQ)},  // 15
    {-325.0, 0.0, 0.0, Cos(4, kZeta), Sin(1, kQ)},  // 16
    {-890.0, 0.0, 0.0, Cos(1, kQ), kOne},  // 17
    {2206.0, 0.0, 0.0, Sin(1, kZeta), Cos(1, kQ)},  // 18
    {-1590.0, 0.0, 0.0, Sin(2, kZeta), Cos(1, kQ)},  // 19
    {-647.0, 0.0, 0.0, Sin(3, kZeta), Cos(1, kQ)},  // 20
    {-344.0, 0.0, 0.0, Sin(4, kZeta), Cos(1, kQ)},  // 21
    {2885.0, 0.0, 0.0, Cos(1, kZeta), Cos(1, kQ)},  // 22
    {2172.0, 102.0, 0.0, Cos(2, kZeta), Cos(1, kQ)},  // 23
    {296.0, 0.0, 0.0, Cos(3, kZeta), Cos(1, kQ)},  // 24
    {-267.0, 0.0, 0.0, Sin(2, kZeta), Sin(2, kQ)},  // 25
    {-778.0, 0.0, 0.0, Cos(1, kZeta), Sin(2, kQ)},  // 26
    {495.0, 0.0, 0.0, Cos(2, kZeta), Sin(2, kQ)},  // 27
    {250.0, 0.0, 0.0, Cos(3, kZeta), Sin(2, kQ)},  // 28
    {-856.0, 0.0, 0.0, Sin(1, kZeta), Cos(2, kQ)},  // 29
    {441.0, 0.0, 0.0, Sin(2, kZeta), Cos(2, kQ)},  // 30
    {296.0, 0.0, 0.0, Cos(2, kZeta), Cos(2, kQ)},  // 31
    {211.0, 0.0, 0.0, Cos(3, kZeta), Cos(2, kQ)},  // 32
    {-427.0, 0.0, 0.0, Sin(1, kZeta), Sin(3, kQ)},  // 33
    {398.0, 0.0, 0.0, Sin(3, kZeta), Sin(3, kQ)},  // 34
    {344.0, 0.0, 0.0, Cos(1, kZeta), Cos(3, kQ)},  // 35
    {-427.0, 0.0, 0.0, Cos(3, kZeta), Cos(3, kQ)},  // 36
};

// Uranus, A (unit 0.001 degree).
inline constexpr OuterTerm kUranusLongitudeTerms[] = {
    {864.319, -1.583, 0.0, Sin(1, kH), kOne},  // 1
    {82.222, -6.833, 0.0, Cos(1, kH), kOne},   // 2
    {36.017, 0.0, 0.0, Sin(2, kH), kOne},      // 3
    {-3.019, 0.0, 0.0, Cos(2, kH), kOne},      // 4
    {8.122, 0.0, 0.0, Sin(1, kW), kOne},       // 5
};

// Uranus, B (unit 1 degree).
inline constexpr OuterTerm kUranusPerihelionTerms[] = {
    {0.120303, 0.0, 0.0, Sin(1, kH), kOne},        // 1
    {0.019472, -0.000947, 0.0, Cos(1, kH), kOne},  // 2
    {0.006197, 0.0, 0.0, Sin(2, kH), kOne},        // 3
};

// Uranus, EccentricityShift (unit 0.0000001).
inline constexpr OuterTerm kUranusEccentricityTerms[] = {
    {-3349.0, 163.0, 0.0, Sin(1, kH), kOne},  // 1
    {20981.0, 0.0, 0.0, Cos(1, kH), kOne},    // 2
    {1311.0, 0.0, 0.0, Cos(2, kH), kOne},     // 3
};

// Uranus, AxisShift (unit 1 AU).
inline constexpr OuterTerm kUranusAxisTerms[] = {
    {-0.003825, 0.0, 0.0, Cos(1, kH), kOne},  // 1
};

// Uranus, HelioLongitudeShift (unit 0.001 degree).
inline constexpr OuterTerm kUranusHelioLongitudeTerms[] = {
    {10.122, -0.988, 0.0, Sin(1, kS, 1, kEta), kOne},          // 1
    {-38.581, 2.031, -1.91, Cos(1, kS, 1, kEta), kOne},        // 2
    {34.964, -1.038, 0.868, Cos(2, kS, 1, kEta), kOne},        // 3
    {5.594, 0.0, 0.0, Sin(1, kS, 3, kTheta), kOne},            // 4
    {-14.808, 0.0, 0.0, Sin(1, kZeta), kOne},                  // 5
    {-5.794, 0.0, 0.0, Sin(1, kEta), kOne},                    // 6
    {2.347, 0.0, 0.0, Cos(1, kEta), kOne},                     // 7
    {9.872, 0.0, 0.0, Sin(1, kTheta), kOne},                   // 8
    {8.803, 0.0, 0.0, Sin(2, kTheta), kOne},                   // 9
    {-4.308, 0.0, 0.0, Sin(3, kTheta), kOne},                  // 10
};

// Uranus, HelioLatitudeShift (unit 0.000001 degree).
inline constexpr OuterTerm kUranusHelioLatitudeTerms[] = {
    {458.0, 0.0, 0.0, Sin(1, kEta), Sin(1, kS)},    // 1
    {-642.0, 0.0, 0.0, Cos(1, kEta), Sin(1, kS)},   // 2
    {-517.0, 0.0, 0.0, Cos(4, kTheta), Sin(1, kS)}, // 3
    {-347.0, 0.0, 0.0, Sin(1, kEta), Cos(1, kS)},   // 4
    {-853.0, 0.0, 0.0, Cos(1, kEta), Cos(1, kS)},   // 5
    {-517.0, 0.0, 0.0, Sin(4, kEta), Cos(1, kS)},   // 6
    {403.0, 0.0, 0.0, Cos(2, kTheta), Sin(2, kS)},  // 7
    {403.0, 0.0, 0.0, Sin(2, kTheta), Cos(2, kS)},  // 8
};

// Uranus, RadiusShift (unit 0.000001 AU); row 4 is a constant offset.
inline constexpr OuterTerm kUranusRadiusTerms[] = {
    {5795.0, 0.0, 0.0, Cos(1, kS), Sin(1, kEta)},   // 1
    {-1165.0, 0.0, 0.0, Sin(1, kS), Sin(1, kEta)},  // 2
    {1388.0, 0.0, 0.0, Cos(2, kS), Sin(1, kEta)},   // 3
    {-25948.0, 0.0, 0.0, kOne, kOne},               // 4
    {4985.0, 0.0, 0.0, Cos(1, kZeta), kOne},        // 5
    {1351.0, 0.0, 0.0, Cos(1, kS), Cos(1, kEta)},   // 6
    {5702.0, 0.0, 0.0, Sin(1, kS), Cos(1, kEta)},   // 7
    {1388.0, 0.0, 0.0, Sin(2, kS), Cos(1, kEta)},   // 8
    {-1230.0, 0.0, 0.0, Cos(1, kS), kOne},          // 9
    {904.0, 0.0, 0.0, Cos(2, kTheta), kOne},        // 10
    {3354.0, 0.0, 0.0, Cos(1, kEta), kOne},         // 11
    {894.0, 0.0, 0.0, Cos(1, kTheta), kOne},        // 12
    {-894.0, 0.0, 0.0, Cos(3, kTheta), kOne},       // 13
};

// Neptune, A (unit 1 degree).
inline constexpr OuterTerm kNeptuneLongitudeTerms[] = {
    {-0.589833, 0.001089, 0.0, Sin(1, kH), kOne},  // 1
    {-0.056094, 0.004658, 0.0, Cos(1, kH), kOne},  // 2
    {-0.024286, 0.0, 0.0, Sin(2, kH), kOne},       // 3
};

// Neptune, B (unit 0.001 degree).
inline constexpr OuterTerm kNeptunePerihelionTerms[] = {
    {24.039, 0.0, 0.0, Sin(1, kH), kOne},   // 1
    {-25.303, 0.0, 0.0, Cos(1, kH), kOne},  // 2
    {6.206, 0.0, 0.0, Sin(2, kH), kOne},    // 3
    {-5.992, 0.0, 0.0, Cos(2, kH), kOne},   // 4
};

// Neptune, EccentricityShift (unit 0.0000001).
inline constexpr OuterTerm kNeptuneEccentricityTerms[] = {
    {4389.0, 0.0, 0.0, Sin(1, kH), kOne},  // 1
    {1129.0, 0.0, 0.0, Sin(2, kH), kOne},  // 2
    {4262.0, 0.0, 0.0, Cos(1, kH), kOne},  // 3
    {1089.0, 0.0, 0.0, Cos(2, kH), kOne},  // 4
};

// Neptune, AxisShift (unit 0.000001 AU).
inline constexpr OuterTerm kNeptuneAxisTerms[] = {
    {-817.0, 0.0, 0.0, Sin(1, kH), kOne},  // 1
    {8189.0, 0.0, 0.0, Cos(1, kH), kOne},  // 2
    {781.0, 0.0, 0.0, Cos(2, kH), kOne},   // 3
};

// Neptune, HelioLongitudeShift (unit 0.001 degree).
inline constexpr OuterTerm kNeptuneHelioLongitudeTerms[] = {
    {-9.556, 0.0, 0.0, Sin(1, kZeta), kOne},              // 1
    {-5.178, 0.0, 0.0, Sin(1, kEta), kOne},               // 2
    {2.572, 0.0, 0.0, Sin(2, kTheta), kOne},              // 3
    {-2.972, 0.0, 0.0, Cos(2, kTheta), Sin(1, kG)},       // 4
    {-2.833, 0.0, 0.0, Sin(2, kTheta), Cos(1, kG)},       // 5
};

// Neptune, HelioLatitudeShift (unit 1 degree).
inline constexpr OuterTerm kNeptuneHelioLatitudeTerms[] = {
    {0.000336, 0.0, 0.0, Cos(2, kTheta), Sin(1, kG)},  // 1
    {0.000364, 0.0, 0.0, Sin(2, kTheta), Cos(1, kG)},  // 2
};

// Neptune, RadiusShift (unit 0.000001 AU); row 2 is a constant offset.
inline constexpr OuterTerm kNeptuneRadiusTerms[] = {
    {4992.0, 0.0, 0.0, Cos(1, kZeta), kOne},   // 1
    {-40596.0, 0.0, 0.0, kOne, kOne},          // 2
    {2744.0, 0.0, 0.0, Cos(1, kEta), kOne},    // 3
    {2044.0, 0.0, 0.0, Cos(1, kTheta), kOne},  // 4
    {1051.0, 0.0, 0.0, Cos(2, kTheta), kOne},  // 5
};

}  // namespace outer_terms

// One sum of a great planet's series: which planet, which sum (as the terms
// data file names them: A, B, e, a), its unit and its rows.
struct OuterTermSum {
  // The same numbering as the anomalies of the inner rows: 4 is Jupiter and 5 is Saturn. It is not
  // a position in kGreatPlanetSums, where Saturn's four sums start at subscript 4 and Jupiter's at
  // 0, so a sum has to be found by comparing this field and the letter.
  int theory_index;
  // Upper and lower case are different sums: 'A' is the longitude sum in degrees and 'a' the axis
  // sum in AU. A comparison that ignored case would confuse them and apply one quantity's
  // correction to the other.
  char sum;
  // Multiplies the finished sum, not the single rows, and differs even between sums of the same
  // name: 'A' has 1.0 for Jupiter and 0.001 for Saturn. Jupiter's 0.331364 is thus in degrees as
  // it stands, while Saturn's -814.181 becomes -0.814181. A row moved from one table to another
  // has to be rescaled.
  double unit;
  // A view that owns nothing; it points at the constexpr arrays above, which last for the whole
  // program, whereas a view of a temporary array would dangle. Its length comes from the array, so
  // an added row joins the sum without a count to update. Keep the order of the rows, since
  // floating-point addition in another order can change the last digits.
  std::span<const OuterTerm> rows;
};

// The Jupiter and Saturn sums.
inline constexpr OuterTermSum kGreatPlanetSums[] = {
    {4, 'A', 1.0, outer_terms::kJupiterLongitudeTerms},
    {4, 'e', 0.0000001, outer_terms::kJupiterEccentricityTerms},
    {4, 'B', 0.001, outer_terms::kJupiterPerihelionTerms},
    {4, 'a', 0.000001, outer_terms::kJupiterAxisTerms},
    {5, 'A', 0.001, outer_terms::kSaturnLongitudeTerms},
    {5, 'e', 0.0000001, outer_terms::kSaturnEccentricityTerms},
    {5, 'B', 0.001, outer_terms::kSaturnPerihelionTerms},
    {5, 'a', 0.000001, outer_terms::kSaturnAxisTerms},
};

}  // namespace radix
