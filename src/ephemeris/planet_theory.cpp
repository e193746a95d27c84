#include "ephemeris/planet_theory.h"

#include <cmath>
#include <span>

#include "ephemeris/perturbation_terms.h"
#include "sphere/angles.h"

namespace radix {

namespace {

// Mean elements of 1900.0, TheoryIndex order. Index 2 (the Earth) carries
// only the Sun's mean anomaly, which the series take as an argument.
constexpr std::array<ElementPolynomials, kTheoryCount> kElementPolynomials = {{
    // Mercury
    {{178.179078, 149474.07078, 0.0003011, 0.0},
     {0.20561421, 0.00002046, -0.00000003, 0.0},
     {7.002881, 0.0018608, -0.0000183, 0.0},
     {47.145944, 1.1852083, 0.0001739, 0.0},
     {102.27938, 149472.51529, 0.000007, 0.0},
     0.3870986},
    // Venus
    {{342.76705277, 58519.21191, 0.0003097, 0.0},
     {0.00682069, -0.00004774, 0.000000091, 0.0},
     {3.393630555, 0.0010058, -0.000001, 0.0},
     {75.77964722, 0.89985, 0.00041, 0.0},
     {212.60322, 58517.803858, 0.001286, 0.0},
     0.72333162},
    // Earth: the Sun's mean anomaly only
    {{0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0},
     {0.0, 0.0, 0.0, 0.0},
     {358.47583, 35999.04975, -0.00015, -0.0000033},
     0.0},
    // Mars
    {{293.737334, 19141.69551, 0.0003107, 0.0},
     {0.0933129, 0.000092064, -0.000000077, 0.0},
     {1.850333, -0.000675, 0.0000126, 0.0},
     {48.786442, 0.7709917, -0.0000014, -0.00000533},
     {319.529425, 19139.85475, 0.0003118611111113, 0.0},
     1.5236884},
    // Jupiter
    {{238.049257, 3036.301986, 0.0003347, -0.00000165},
     {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
     {1.308736, -0.0056961, 0.0000039, 0.0},
     {99.443414, 1.01053, 0.00035222, -0.00000851},
     {225.32833, 3034.69202, -0.000722, 0.0},
     5.202561},
    // Saturn
    {{266.564377, 1223.509884, 0.0003245, -0.0000058},
     {0.05589232, -0.0003455, -0.000000728, 0.00000000074},
     {2.492519, -0.0039189, -0.00001549, 0.00000004},
     {112.790414, 0.8731951, -0.00015218, -0.00000531},
     {175.46622, 1221.55147, -0.000502, 0.0},
     9.554747},
    // Uranus
    {{244.19747, 429.863546, 0.000316, -0.0000006},
     {0.0463444, -0.00002658, 0.000000077, 0.0},
     {0.772464, 0.0006253, 0.0000395, 0.0},
     {73.477111, 0.4986678, 0.0013117, 0.0},
     {72.64878, 428.37911, 0.000079, 0.0},
     19.21814},
    // Neptune
    {{84.457994, 219.885914, 0.0003205, -0.0000006},
     {0.00899704, 0.00000633, -0.000000002, 0.0},
     {1.779242, -0.0095436, -0.0000091, 0.0},
     {130.681389, 1.098935, 0.00024987, -0.000004718},
     {37.73063, 218.46134, -0.00007, 0.0},
     30.10957},
    // Pluto
    {{93.028792084, 145.25099167, 0.00920833, 0.0},
     {0.24814025, -0.000066099, 0.0005632, 0.0},
     {17.08175764, 0.005675, 0.00301944, 0.0},
     {109.6365022, -0.00267222, 0.003255555, 0.0},
     {229.68743028, 145.91383889, 0.393361103, 0.0},
     39.5294024},
}};

// pi as the theory's latitude step writes it.
constexpr double kLatitudePi = 3.14159265358979324;

double Evaluate(const ElementPolynomial& p, double t) { return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t; }

double TrigDeg(Trig function, double x) { return function == Trig::kSin ? SinDeg(x) : CosDeg(x); }

// Sum of amplitude * f(m1 M[i1] + m2 M[i2] + phase) over the rows, in order.
double SumInnerTerms(std::span<const InnerTerm> rows, const MeanElements& elements) {
  double sum = 0.0;
  for (const InnerTerm& row : rows) {
    double argument = row.m1 * elements[static_cast<std::size_t>(row.i1)].mean_anomaly;
    if (row.m2 != 0) argument = argument + row.m2 * elements[static_cast<std::size_t>(row.i2)].mean_anomaly;
    argument = argument + row.phase;
    sum += row.amplitude * TrigDeg(row.function, argument);
  }
  return sum;
}

// The values of the great-planet arguments for one evaluation, and a memo of
// the sines and cosines of their whole multiples: many rows share a factor
// (sin zeta, cos Q, ...), and each is taken once. The memo returns exactly
// what SinDeg / CosDeg of the same multiple give.
class OuterArguments {
 public:
  double nu = 0.0;
  std::array<double, kArgumentCount> value{};

  double Factor(const TermFactor& f) {
    if (f.function == Trig::kNone) return 1.0;
    if (f.multiple2 != 0) {
      return TrigDeg(f.function, f.multiple * value[Index(f.argument)] + f.multiple2 * value[Index(f.argument2)]);
    }
    if (f.multiple < 1 || f.multiple > kMaxMultiple) return TrigDeg(f.function, f.multiple * value[Index(f.argument)]);
    const std::size_t which = f.function == Trig::kSin ? 0 : 1;
    const std::size_t m = static_cast<std::size_t>(f.multiple);
    const std::size_t a = Index(f.argument);
    if (!known_[a][m][which]) {
      memo_[a][m][which] = TrigDeg(f.function, f.multiple * value[a]);
      known_[a][m][which] = true;
    }
    return memo_[a][m][which];
  }

  // (c0 + c1 nu + c2 nu^2) * first * second, summed in order, times unit.
  double Sum(std::span<const OuterTerm> rows, double unit) {
    double sum = 0.0;
    for (const OuterTerm& row : rows) {
      const double coefficient = row.c0 + row.c1 * nu + row.c2 * nu * nu;
      sum += coefficient * Factor(row.first) * Factor(row.second);
    }
    return sum * unit;
  }

 private:
  static constexpr int kMaxMultiple = 5;
  static std::size_t Index(Argument a) { return static_cast<std::size_t>(a); }
  std::array<std::array<std::array<double, 2>, kMaxMultiple + 1>, kArgumentCount> memo_{};
  std::array<std::array<std::array<bool, 2>, kMaxMultiple + 1>, kArgumentCount> known_{};
};

void SetArgument(OuterArguments& a, Argument which, double x) { a.value[static_cast<std::size_t>(which)] = x; }

// Jupiter to Neptune: the mutual perturbations of the great planets. A is
// the perturbation of the mean longitude, B the perihelion term (the shift
// of the longitude of perihelion times e), both in degrees; the mean anomaly
// moves by A - B / e with the planet's mean (unperturbed) eccentricity.
Perturbations GreatPlanetPerturbations(TheoryIndex index, double t, const MeanElements& elements) {
  using namespace outer_terms;
  OuterArguments args;
  args.nu = t / 5 + 0.1;
  const double p = 237.47555 + 3034.9061 * t;
  const double q = 265.9165 + 1222.1139 * t;
  const double s = 243.51721 + 428.4677 * t;
  SetArgument(args, Argument::kP, p);
  SetArgument(args, Argument::kQ, q);
  SetArgument(args, Argument::kS, s);
  SetArgument(args, Argument::kV, 5 * q - 2 * p);
  SetArgument(args, Argument::kW, 2 * p - 6 * q + 3 * s);
  SetArgument(args, Argument::kZeta, q - p);
  const double g = 83.76922 + 218.4901 * t;
  SetArgument(args, Argument::kG, g);

  Perturbations out;
  double a_sum = 0.0;
  double b_sum = 0.0;
  switch (index) {
    case kTheoryJupiter:
      a_sum = args.Sum(kJupiterLongitudeTerms, 1.0);
      out.eccentricity_shift = args.Sum(kJupiterEccentricityTerms, 0.0000001);
      b_sum = args.Sum(kJupiterPerihelionTerms, 0.001);
      out.axis_shift = args.Sum(kJupiterAxisTerms, 0.000001);
      break;
    case kTheorySaturn:
      SetArgument(args, Argument::kPsi, s - q);
      a_sum = args.Sum(kSaturnLongitudeTerms, 0.001);
      out.eccentricity_shift = args.Sum(kSaturnEccentricityTerms, 0.0000001);
      b_sum = args.Sum(kSaturnPerihelionTerms, 0.001);
      out.axis_shift = args.Sum(kSaturnAxisTerms, 0.000001);
      break;
    case kTheoryUranus:
      SetArgument(args, Argument::kH, 2 * g - s);
      SetArgument(args, Argument::kZeta, s - p);
      SetArgument(args, Argument::kEta, s - q);
      SetArgument(args, Argument::kTheta, g - s);
      a_sum = args.Sum(kUranusLongitudeTerms, 0.001);
      b_sum = args.Sum(kUranusPerihelionTerms, 1.0);
      out.eccentricity_shift = args.Sum(kUranusEccentricityTerms, 0.0000001);
      out.axis_shift = args.Sum(kUranusAxisTerms, 1.0);
      out.helio_longitude_shift = args.Sum(kUranusHelioLongitudeTerms, 0.001);
      out.helio_latitude_shift = args.Sum(kUranusHelioLatitudeTerms, 0.000001);
      out.radius_shift = args.Sum(kUranusRadiusTerms, 0.000001);
      break;
    case kTheoryNeptune:
      SetArgument(args, Argument::kH, 2 * g - s);
      SetArgument(args, Argument::kZeta, g - p);
      SetArgument(args, Argument::kEta, g - q);
      SetArgument(args, Argument::kTheta, g - s);
      a_sum = args.Sum(kNeptuneLongitudeTerms, 1.0);
      b_sum = args.Sum(kNeptunePerihelionTerms, 0.001);
      out.eccentricity_shift = args.Sum(kNeptuneEccentricityTerms, 0.0000001);
      out.axis_shift = args.Sum(kNeptuneAxisTerms, 0.000001);
      out.helio_longitude_shift = args.Sum(kNeptuneHelioLongitudeTerms, 0.001);
      out.helio_latitude_shift = args.Sum(kNeptuneHelioLatitudeTerms, 1.0);
      out.radius_shift = args.Sum(kNeptuneRadiusTerms, 0.000001);
      break;
    default:
      return out;
  }
  out.longitude_shift = a_sum;
  out.anomaly_shift = a_sum - b_sum / elements[static_cast<std::size_t>(index)].eccentricity;
  return out;
}

}  // namespace

const std::array<ElementPolynomials, kTheoryCount>& ElementPolynomialTable() { return kElementPolynomials; }

void ComputeMeanElements(double t, EphemerisState& state) {
  for (std::size_t k = 0; k < kElementPolynomials.size(); ++k) {
    const ElementPolynomials& p = kElementPolynomials[k];
    OrbitalElements& e = state.mean_elements[k];
    e.mean_longitude = Evaluate(p.mean_longitude, t);
    e.semi_major_axis = p.semi_major_axis;
    e.eccentricity = Evaluate(p.eccentricity, t);
    e.inclination = Evaluate(p.inclination, t);
    e.node = Evaluate(p.node, t);
    e.mean_anomaly = Evaluate(p.mean_anomaly, t);
  }
}

Perturbations PlanetPerturbations(TheoryIndex index, double t, const MeanElements& elements) {
  Perturbations out;
  switch (index) {
    case kTheoryMercury:
      out.longitude_shift = SumInnerTerms(kMercuryLongitudeTerms, elements);
      out.radius_shift = 0.000001 * SumInnerTerms(kMercuryRadiusTerms, elements);
      break;
    case kTheoryVenus:
      // The long-period term enters L and M and, once more, the
      // heliocentric longitude.
      out.longitude_and_anomaly_shift = 0.00077 * SinDeg(237.24 + 150.27 * t);
      out.helio_longitude_shift =
          out.longitude_and_anomaly_shift + SumInnerTerms(kVenusHelioLongitudeTerms, elements);
      out.radius_shift = 0.000001 * SumInnerTerms(kVenusRadiusTerms, elements);
      break;
    case kTheoryMars: {
      const double x = 3 * elements[4].mean_anomaly - 8 * elements[3].mean_anomaly + 4 * elements[2].mean_anomaly;
      out.longitude_and_anomaly_shift = -0.01133 * SinDeg(x) - 0.00933 * CosDeg(x);
      out.helio_longitude_shift = SumInnerTerms(kMarsHelioLongitudeTerms, elements);
      out.radius_shift = 0.000001 * SumInnerTerms(kMarsRadiusTerms, elements);
      break;
    }
    case kTheoryJupiter:
    case kTheorySaturn:
    case kTheoryUranus:
    case kTheoryNeptune:
      return GreatPlanetPerturbations(index, t, elements);
    default:
      break;  // the Earth and Pluto have no terms
  }
  return out;
}

std::optional<PlanetPlace> PlanetPosition(TheoryIndex index, double t, EphemerisState& state) {
  if (index < 0 || index >= kTheoryCount || index == kTheoryEarth) return std::nullopt;
  const Perturbations p = PlanetPerturbations(index, t, state.mean_elements);
  OrbitalElements& el = state.mean_elements[static_cast<std::size_t>(index)];
  el.mean_longitude = el.mean_longitude + p.longitude_and_anomaly_shift + p.longitude_shift;
  el.mean_anomaly = el.mean_anomaly + p.longitude_and_anomaly_shift + p.anomaly_shift;
  el.semi_major_axis = el.semi_major_axis + p.axis_shift;
  el.eccentricity = el.eccentricity + p.eccentricity_shift;
  const double e = el.eccentricity;

  const std::optional<double> solved = SolveKepler(el.mean_anomaly, e);
  if (!solved) return std::nullopt;
  const double ecc_anomaly = *solved;
  const double v = 2 * ArcTan2Deg(std::sqrt((1 + e) / (1 - e)) * SinDeg(ecc_anomaly / 2), CosDeg(ecc_anomaly / 2));
  const double r = el.semi_major_axis * (1 - e * CosDeg(ecc_anomaly)) + p.radius_shift;
  const double u = el.mean_longitude + v - el.mean_anomaly - el.node;
  const double l = ArcTan2Deg(CosDeg(el.inclination) * SinDeg(u), CosDeg(u)) + el.node + p.helio_longitude_shift;
  const double b = ArcSin(SinDeg(u) * SinDeg(el.inclination)) * 180 / kLatitudePi + p.helio_latitude_shift;
  const double sun = state.sun_longitude;
  const double n = r * CosDeg(b) * SinDeg(l - sun);
  const double d = r * CosDeg(b) * CosDeg(l - sun) + state.sun_radius;
  return PlanetPlace{ArcTan2Deg(n, d) + sun, el.node};
}

}  // namespace radix
