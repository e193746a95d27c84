#include "ephemeris/planet_theory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Cubic in t. The Sun's mean anomaly gains 35999.04975 degrees, about 100 turns, per unit of t, so
// t counts centuries from 1900.0. Angles are not reduced to one turn: Mercury's mean longitude at
// t = 1 comes out near 149652.25 degrees.
double Evaluate(const ElementPolynomial& p, double t) { return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t; }

// The largest multiple of a mean anomaly the inner planets' rows take
// (Mars's 3 M4 - 8 M3 + 4 M2 included).
constexpr int kInnerMaxMultiple = 8;
constexpr int kInnerAnomalies = 6;  // M0..M5

// The sines and cosines of the mean anomalies M0..M5 as they stand in the
// element table, and of their multiples, for the rows of one planet: one
// library call per anomaly the rows use, the multiples (up to the largest
// the rows take of it) by the addition theorem.
struct AnomalyUse {
  int index;         // 0..5
  int max_multiple;  // 1..kInnerMaxMultiple
};
// The largest multiple of M[index] the rows of the tables take.
template <std::size_t... N>
constexpr AnomalyUse UseOf(int index, const InnerTerm (&... tables)[N]) {
  int most = 1;
  auto scan = [&](const auto& rows) {
    for (const InnerTerm& row : rows) {
      if (row.i1 == index && std::abs(row.m1) > most) most = std::abs(row.m1);
      if (row.m2 != 0 && row.i2 == index && std::abs(row.m2) > most) most = std::abs(row.m2);
    }
  };
  (scan(tables), ...);
  return {index, most};
}

class AnomalyMultiples {
 public:
  AnomalyMultiples(const MeanElements& elements, std::initializer_list<AnomalyUse> used) {
    for (const AnomalyUse& use : used) {
      SineCosine* row = table_[use.index];
      row[0] = {0.0, 1.0};
      row[1] = SinCosDeg(elements[static_cast<std::size_t>(use.index)].mean_anomaly);
      for (int k = 2; k <= use.max_multiple; ++k) row[k] = AddAngles(row[k - 1], row[1]);
    }
  }
  // m times M[i], |m| no more than the largest multiple asked for.
  SineCosine operator()(int m, int i) const { return m < 0 ? Negated(table_[i][-m]) : table_[i][m]; }

 private:
  SineCosine table_[kInnerAnomalies][kInnerMaxMultiple + 1];
};

// The sine and cosine of every row's phase, worked out once.
template <std::size_t N>
std::array<SineCosine, N> PhasesOf(const InnerTerm (&rows)[N]) {
  std::array<SineCosine, N> out{};
  for (std::size_t k = 0; k < N; ++k) out[k] = SinCosDeg(rows[k].phase);
  return out;
}

// Sum of amplitude * f(m1 M[i1] + m2 M[i2] + phase) over the rows, in order,
// each f put together from the multiples and the row's phase.
template <std::size_t N>
double SumInnerTerms(const InnerTerm (&rows)[N], const AnomalyMultiples& anomalies) {
  static const std::array<SineCosine, N> phases = PhasesOf(rows);
  double sum = 0.0;
  for (std::size_t k = 0; k < N; ++k) {
    const InnerTerm& row = rows[k];
    SineCosine argument = anomalies(row.m1, row.i1);
    if (row.m2 != 0) argument = AddAngles(argument, anomalies(row.m2, row.i2));
    argument = AddAngles(argument, phases[k]);
    sum += row.amplitude * (row.function == Trig::kSin ? argument.sine : argument.cosine);
  }
  return sum;
}

// The sines and cosines of the great-planet series. Every factor of the
// tables has a fixed slot: f(m x) for a single argument, or one of the few
// two-argument factors of Uranus; the slots a planet's rows use are found
// from its tables at compile time and filled once per evaluation with
// exactly SinDeg / CosDeg of the factor's angle (many rows share a factor).
// The rows, compiled from the tables into (c0, c1, c2, slot, slot), then
// read them by slot: the same products and sums in the same order as the
// rows written out.
constexpr int kMaxMultiple = 5;
// A sine sits at (argument * 6 + multiple) * 2 and its cosine one place later. Argument number 1
// with multiple 3 gives slots 18 and 19. The places for multiple 0 are reserved but never
// assigned, which keeps the formula simple.
constexpr int kSingleSlots = kArgumentCount * (kMaxMultiple + 1) * 2;
constexpr int kOneSlot = kSingleSlots;  // holds 1.0: no factor
constexpr int kComboBase = kOneSlot + 1;
// Must be at least the number of distinct factors that CollectCombos finds; one more than this
// stops the build.
constexpr int kComboCount = 4;
constexpr int kSlotCount = kComboBase + kComboCount;

// The function is part of the comparison, so the sine and the cosine of the same combination count
// as two factors and take two slots.
constexpr bool SameFactor(const TermFactor& a, const TermFactor& b) {
  return a.function == b.function && a.multiple == b.multiple && a.argument == b.argument &&
         a.multiple2 == b.multiple2 && a.argument2 == b.argument2;
}
// A factor with one argument but a multiple outside 1 to 5 is not single either, so it goes to the
// combination slots and uses up one of those four places.
constexpr bool IsSingle(const TermFactor& f) {
  return f.function != Trig::kNone && f.multiple2 == 0 && f.multiple >= 1 && f.multiple <= kMaxMultiple;
}

using ComboList = std::array<TermFactor, kComboCount>;

// Every two-argument factor of the tables, each once.
template <std::size_t... N>
constexpr ComboList CollectCombos(const OuterTerm (&... tables)[N]) {
  // Combinations are stored in the order they are first met, and that position becomes the slot
  // number. Only distinct ones count: a factor shared by several rows or planets takes one place.
  ComboList combos{};
  int count = 0;
  auto collect = [&](const auto& rows) {
    for (const OuterTerm& row : rows) {
      for (const TermFactor& f : {row.first, row.second}) {
        if (f.function == Trig::kNone || IsSingle(f)) continue;
        bool known = false;
        for (int k = 0; k < count; ++k) known = known || SameFactor(combos[static_cast<std::size_t>(k)], f);
        if (known) continue;
        // This runs while kCombos is being initialised as a constant, where reaching a throw is a
        // compile error, so an overfull list cannot reach a running program.
        if (count >= kComboCount) throw "more two-argument factors than slots";
        combos[static_cast<std::size_t>(count++)] = f;
      }
    }
  };
  (collect(tables), ...);
  return combos;
}

// A new great-planet table belongs in this list too. If it held a combination found in no listed
// table, SlotOf would reach its throw when the table is compiled.
inline constexpr ComboList kCombos = [] {
  using namespace outer_terms;
  return CollectCombos(kJupiterLongitudeTerms, kJupiterEccentricityTerms, kJupiterPerihelionTerms,
                       kJupiterAxisTerms, kSaturnLongitudeTerms, kSaturnEccentricityTerms, kSaturnPerihelionTerms,
                       kSaturnAxisTerms, kUranusLongitudeTerms, kUranusPerihelionTerms, kUranusEccentricityTerms,
                       kUranusAxisTerms, kUranusHelioLongitudeTerms, kUranusHelioLatitudeTerms, kUranusRadiusTerms,
                       kNeptuneLongitudeTerms, kNeptunePerihelionTerms, kNeptuneEccentricityTerms,
                       kNeptuneAxisTerms, kNeptuneHelioLongitudeTerms, kNeptuneHelioLatitudeTerms,
                       kNeptuneRadiusTerms);
}();

// Maps a factor to its place in factor_. The test for kNone comes first because such a factor has
// no angle, and its slot holds 1.0. The single-slot formula must stay the same as the one in
// ListUsed, or Fill would write one place and Sum read another.
constexpr int SlotOf(const TermFactor& f) {
  if (f.function == Trig::kNone) return kOneSlot;
  if (IsSingle(f)) {
    return (static_cast<int>(f.argument) * (kMaxMultiple + 1) + f.multiple) * 2 + (f.function == Trig::kSin ? 0 : 1);
  }
  for (int k = 0; k < kComboCount; ++k) {
    if (SameFactor(kCombos[static_cast<std::size_t>(k)], f)) return kComboBase + k;
  }
  // Reached only for a combination absent from kCombos; in the constant tables below that is a
  // compile error, not a run-time exception.
  throw "factor without a slot";
}

// One row as the evaluation reads it.
struct CompiledRow {
  // The coefficient is c0 + c1 nu + c2 nu^2; first and second are indices into
  // OuterArguments::factor_.
  double c0, c1, c2;
  int first;
  int second;
};

// Keeps the row order, since the floating-point sum depends on the order of addition.
template <std::size_t N>
constexpr std::array<CompiledRow, N> Compile(const OuterTerm (&rows)[N]) {
  std::array<CompiledRow, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    out[k] = {rows[k].c0, rows[k].c1, rows[k].c2, SlotOf(rows[k].first), SlotOf(rows[k].second)};
  }
  return out;
}

using SlotMask = std::array<bool, kSlotCount>;

// Marks the union of the slots that one planet's tables read, so that Fill skips sines and cosines
// no row of that planet needs.
template <std::size_t... N>
constexpr SlotMask UsedSlots(const OuterTerm (&... tables)[N]) {
  SlotMask used{};
  auto mark = [&used](const auto& rows) {
    for (const OuterTerm& row : rows) {
      used[static_cast<std::size_t>(SlotOf(row.first))] = true;
      used[static_cast<std::size_t>(SlotOf(row.second))] = true;
    }
  };
  (mark(tables), ...);
  // Factors without a function marked this slot, but it is no angle to evaluate; Fill writes its
  // 1.0 directly.
  used[kOneSlot] = false;
  return used;
}

// A factor angle whose sine, cosine or both some row of a planet uses: a
// multiple of one argument, or a two-argument combination.
struct UsedAngle {
  TermFactor angle;  // function ignored
  int sin_slot;      // -1 when the sine is not used
  int cos_slot;      // -1 when the cosine is not used
};

// Gives the array length for ListUsed, so both must count alike: a sine and cosine of the same
// single angle make one entry, while a combination slot makes one entry by itself. If sin 2x, cos
// 2x and one combination are used, the result is 2.
constexpr std::size_t CountUsed(const SlotMask& used) {
  std::size_t n = 0;
  // Steps by two because a sine and its cosine are neighbours.
  for (int slot = 0; slot < kSingleSlots; slot += 2) {
    if (used[static_cast<std::size_t>(slot)] || used[static_cast<std::size_t>(slot + 1)]) ++n;
  }
  for (int k = 0; k < kComboCount; ++k) n += used[static_cast<std::size_t>(kComboBase + k)] ? 1 : 0;
  return n;
}

// N must be CountUsed of the same mask. The entries carry both the angle to evaluate and the slots
// to write, with at least one slot set in each, which Fill relies on.
template <std::size_t N>
constexpr std::array<UsedAngle, N> ListUsed(const SlotMask& used) {
  std::array<UsedAngle, N> out{};
  std::size_t n = 0;
  for (int a = 0; a < kArgumentCount; ++a) {
    for (int m = 1; m <= kMaxMultiple; ++m) {
      const int slot = (a * (kMaxMultiple + 1) + m) * 2;
      const bool sine = used[static_cast<std::size_t>(slot)];
      const bool cosine = used[static_cast<std::size_t>(slot + 1)];
      if (!sine && !cosine) continue;
      out[n++] = {TermFactor{Trig::kSin, m, static_cast<Argument>(a), 0, Argument::kV}, sine ? slot : -1,
                  cosine ? slot + 1 : -1};
    }
  }
  for (int k = 0; k < kComboCount; ++k) {
    if (!used[static_cast<std::size_t>(kComboBase + k)]) continue;
    const TermFactor& f = kCombos[static_cast<std::size_t>(k)];
    // A combination slot holds one function only, so one of the two indices is -1. If both the
    // sine and the cosine of a combination are used, they appear as two separate entries.
    out[n++] = {f, f.function == Trig::kSin ? kComboBase + k : -1, f.function == Trig::kCos ? kComboBase + k : -1};
  }
  return out;
}

namespace compiled {
using namespace outer_terms;
// Pastes the suffix onto the table's name, so kJupiterAxisTerms yields the constant
// kJupiterAxisTermsRows that GreatPlanetPerturbations reads.
#define RADIX_COMPILE(table) inline constexpr auto table##Rows = Compile(table)
RADIX_COMPILE(kJupiterLongitudeTerms);
RADIX_COMPILE(kJupiterEccentricityTerms);
RADIX_COMPILE(kJupiterPerihelionTerms);
RADIX_COMPILE(kJupiterAxisTerms);
RADIX_COMPILE(kSaturnLongitudeTerms);
RADIX_COMPILE(kSaturnEccentricityTerms);
RADIX_COMPILE(kSaturnPerihelionTerms);
RADIX_COMPILE(kSaturnAxisTerms);
RADIX_COMPILE(kUranusLongitudeTerms);
RADIX_COMPILE(kUranusPerihelionTerms);
RADIX_COMPILE(kUranusEccentricityTerms);
RADIX_COMPILE(kUranusAxisTerms);
RADIX_COMPILE(kUranusHelioLongitudeTerms);
RADIX_COMPILE(kUranusHelioLatitudeTerms);
RADIX_COMPILE(kUranusRadiusTerms);
RADIX_COMPILE(kNeptuneLongitudeTerms);
RADIX_COMPILE(kNeptunePerihelionTerms);
RADIX_COMPILE(kNeptuneEccentricityTerms);
RADIX_COMPILE(kNeptuneAxisTerms);
RADIX_COMPILE(kNeptuneHelioLongitudeTerms);
RADIX_COMPILE(kNeptuneHelioLatitudeTerms);
RADIX_COMPILE(kNeptuneRadiusTerms);
#undef RADIX_COMPILE

// These lists must cover the tables summed for the planet in GreatPlanetPerturbations. A table
// summed there but left out here could read slots that Fill never wrote.
inline constexpr SlotMask kJupiterUses =
    UsedSlots(kJupiterLongitudeTerms, kJupiterEccentricityTerms, kJupiterPerihelionTerms, kJupiterAxisTerms);
inline constexpr SlotMask kSaturnUses =
    UsedSlots(kSaturnLongitudeTerms, kSaturnEccentricityTerms, kSaturnPerihelionTerms, kSaturnAxisTerms);
inline constexpr SlotMask kUranusUses =
    UsedSlots(kUranusLongitudeTerms, kUranusPerihelionTerms, kUranusEccentricityTerms, kUranusAxisTerms,
              kUranusHelioLongitudeTerms, kUranusHelioLatitudeTerms, kUranusRadiusTerms);
inline constexpr SlotMask kNeptuneUses =
    UsedSlots(kNeptuneLongitudeTerms, kNeptunePerihelionTerms, kNeptuneEccentricityTerms, kNeptuneAxisTerms,
              kNeptuneHelioLongitudeTerms, kNeptuneHelioLatitudeTerms, kNeptuneRadiusTerms);
// For kJupiter this reads kJupiterUses and defines kJupiterAngles. Passing CountUsed as a template
// argument makes the array exactly as long as the list.
#define RADIX_USED(planet) \
  inline constexpr auto planet##Angles = ListUsed<CountUsed(planet##Uses)>(planet##Uses)
RADIX_USED(kJupiter);
RADIX_USED(kSaturn);
RADIX_USED(kUranus);
RADIX_USED(kNeptune);
#undef RADIX_USED
}  // namespace compiled

// The arguments and the factor values of one evaluation.
class OuterArguments {
 public:
  // Used by Sum for the coefficients, so it has to be set before the first Sum.
  double nu = 0.0;
  // In degrees. An argument that is never set stays 0, and a factor using it would quietly be
  // evaluated from that zero.
  std::array<double, kArgumentCount> value{};

  void Set(Argument which, double x) { value[static_cast<std::size_t>(which)] = x; }

  // The sine and cosine of every factor angle the planet's rows use: of a
  // multiple of one argument from the argument's own (one library call per
  // argument) by the addition theorem, of a two-argument combination from
  // the library. The list runs through each argument's multiples upwards.
  // The arguments every great planet shares; their multiples go into
  // `shared` for the next planet of the chart.
  static constexpr bool IsShared(Argument a) {
    return a == Argument::kP || a == Argument::kQ || a == Argument::kS || a == Argument::kG || a == Argument::kV ||
           a == Argument::kW;
  }

  template <std::size_t N>
  void Fill(const std::array<UsedAngle, N>& used, GreatArgumentSines& shared) {
    static_assert(GreatArgumentSines::kArguments == kArgumentCount && GreatArgumentSines::kMultiples == kMaxMultiple);
    factor_[kOneSlot] = 1.0;
    GreatArgumentSines own;  // the arguments of this planet alone
    for (const UsedAngle& u : used) {
      SineCosine sc;
      if (u.angle.multiple2 != 0) {
        const double x = u.angle.multiple * value[static_cast<std::size_t>(u.angle.argument)] +
                         u.angle.multiple2 * value[static_cast<std::size_t>(u.angle.argument2)];
        sc = SinCosDeg(x);
      } else {
        const auto a = static_cast<std::size_t>(u.angle.argument);
        GreatArgumentSines& table = IsShared(u.angle.argument) ? shared : own;
        auto& row = table.values[a];
        int& known = table.known[a];
        if (known == 0) {
          const SineCosine base = SinCosDeg(value[a]);
          row[2] = base.sine;
          row[3] = base.cosine;
          known = 1;
        }
        for (; known < u.angle.multiple; ++known) {
          const auto k = static_cast<std::size_t>(known);
          const SineCosine next = AddAngles({row[2 * k], row[2 * k + 1]}, {row[2], row[3]});
          row[2 * k + 2] = next.sine;
          row[2 * k + 3] = next.cosine;
        }
        const auto m = static_cast<std::size_t>(u.angle.multiple);
        sc = {row[2 * m], row[2 * m + 1]};
      }
      if (u.sin_slot >= 0) factor_[static_cast<std::size_t>(u.sin_slot)] = sc.sine;
      if (u.cos_slot >= 0) factor_[static_cast<std::size_t>(u.cos_slot)] = sc.cosine;
    }
  }

  // (c0 + c1 nu + c2 nu^2) * first * second, summed in order, times unit.
  template <std::size_t N>
  double Sum(const std::array<CompiledRow, N>& rows, double unit) const {
    // Needs a Fill with the same planet's angles first. The unit is applied once to the finished
    // sum, not to each row.
    double sum = 0.0;
    for (const CompiledRow& row : rows) {
      const double coefficient = row.c0 + row.c1 * nu + row.c2 * nu * nu;
      sum += coefficient * factor_[static_cast<std::size_t>(row.first)] *
             factor_[static_cast<std::size_t>(row.second)];
    }
    return sum * unit;
  }

 private:
  // Not initialised: only the slots named by the filled angle list, and the 1.0 slot, hold
  // meaningful values.
  std::array<double, kSlotCount> factor_;
};

// Jupiter to Neptune: the mutual perturbations of the great planets. A is
// the perturbation of the mean longitude, B the perihelion term (the shift
// of the longitude of perihelion times e), both in degrees; the mean anomaly
// moves by A - B / e with the planet's mean (unperturbed) eccentricity.
// `shared` keeps the sines of the common arguments for the same moment t;
// sines kept for another moment are dropped first.
Perturbations GreatPlanetPerturbations(TheoryIndex index, double t, const MeanElements& elements,
                                       GreatArgumentSines& shared) {
  if (shared.moment != t) shared.Reset(t);
  using namespace outer_terms;
  using namespace compiled;
  OuterArguments args;
  args.nu = t / 5 + 0.1;
  const double p = 237.47555 + 3034.9061 * t;
  const double q = 265.9165 + 1222.1139 * t;
  const double s = 243.51721 + 428.4677 * t;
  args.Set(Argument::kP, p);
  args.Set(Argument::kQ, q);
  args.Set(Argument::kS, s);
  args.Set(Argument::kV, 5 * q - 2 * p);
  args.Set(Argument::kW, 2 * p - 6 * q + 3 * s);
  args.Set(Argument::kZeta, q - p);
  const double g = 83.76922 + 218.4901 * t;
  args.Set(Argument::kG, g);

  Perturbations out;
  double a_sum = 0.0;
  double b_sum = 0.0;
  switch (index) {
    case kTheoryJupiter:
      args.Fill(kJupiterAngles, shared);
      a_sum = args.Sum(kJupiterLongitudeTermsRows, 1.0);
      out.eccentricity_shift = args.Sum(kJupiterEccentricityTermsRows, 0.0000001);
      b_sum = args.Sum(kJupiterPerihelionTermsRows, 0.001);
      out.axis_shift = args.Sum(kJupiterAxisTermsRows, 0.000001);
      break;
    case kTheorySaturn:
      args.Set(Argument::kPsi, s - q);
      args.Fill(kSaturnAngles, shared);
      a_sum = args.Sum(kSaturnLongitudeTermsRows, 0.001);
      out.eccentricity_shift = args.Sum(kSaturnEccentricityTermsRows, 0.0000001);
      b_sum = args.Sum(kSaturnPerihelionTermsRows, 0.001);
      out.axis_shift = args.Sum(kSaturnAxisTermsRows, 0.000001);
      break;
    case kTheoryUranus:
      args.Set(Argument::kH, 2 * g - s);
      args.Set(Argument::kZeta, s - p);
      args.Set(Argument::kEta, s - q);
      args.Set(Argument::kTheta, g - s);
      args.Fill(kUranusAngles, shared);
      a_sum = args.Sum(kUranusLongitudeTermsRows, 0.001);
      b_sum = args.Sum(kUranusPerihelionTermsRows, 1.0);
      out.eccentricity_shift = args.Sum(kUranusEccentricityTermsRows, 0.0000001);
      out.axis_shift = args.Sum(kUranusAxisTermsRows, 1.0);
      out.helio_longitude_shift = args.Sum(kUranusHelioLongitudeTermsRows, 0.001);
      out.helio_latitude_shift = args.Sum(kUranusHelioLatitudeTermsRows, 0.000001);
      out.radius_shift = args.Sum(kUranusRadiusTermsRows, 0.000001);
      break;
    case kTheoryNeptune:
      args.Set(Argument::kH, 2 * g - s);
      args.Set(Argument::kZeta, g - p);
      args.Set(Argument::kEta, g - q);
      args.Set(Argument::kTheta, g - s);
      args.Fill(kNeptuneAngles, shared);
      a_sum = args.Sum(kNeptuneLongitudeTermsRows, 1.0);
      b_sum = args.Sum(kNeptunePerihelionTermsRows, 0.001);
      out.eccentricity_shift = args.Sum(kNeptuneEccentricityTermsRows, 0.0000001);
      out.axis_shift = args.Sum(kNeptuneAxisTermsRows, 0.000001);
      out.helio_longitude_shift = args.Sum(kNeptuneHelioLongitudeTermsRows, 0.001);
      out.helio_latitude_shift = args.Sum(kNeptuneHelioLatitudeTermsRows, 1.0);
      out.radius_shift = args.Sum(kNeptuneRadiusTermsRows, 0.000001);
      break;
    default:
      return out;
  }
  out.longitude_shift = a_sum;
  out.anomaly_shift = a_sum - b_sum / elements[static_cast<std::size_t>(index)].eccentricity;
  return out;
}

}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run.
const std::array<ElementPolynomials, kTheoryCount>& ElementPolynomialTable() { return kElementPolynomials; }

void ComputeMeanElements(double t, EphemerisState& state) {
  state.great_arguments.Reset(t);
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
    case kTheoryMercury: {
      constexpr auto kUse = [](int i) { return UseOf(i, kMercuryLongitudeTerms, kMercuryRadiusTerms); };
      const AnomalyMultiples anomalies(elements, {kUse(0), kUse(1), kUse(2), kUse(4), kUse(5)});
      out.longitude_shift = SumInnerTerms(kMercuryLongitudeTerms, anomalies);
      out.radius_shift = 0.000001 * SumInnerTerms(kMercuryRadiusTerms, anomalies);
      break;
    }
    case kTheoryVenus: {
      // The long-period term enters L and M and, once more, the
      // heliocentric longitude.
      constexpr auto kUse = [](int i) { return UseOf(i, kVenusHelioLongitudeTerms, kVenusRadiusTerms); };
      const AnomalyMultiples anomalies(elements, {kUse(1), kUse(2), kUse(4)});
      out.longitude_and_anomaly_shift = 0.00077 * SinDeg(237.24 + 150.27 * t);
      out.helio_longitude_shift =
          out.longitude_and_anomaly_shift + SumInnerTerms(kVenusHelioLongitudeTerms, anomalies);
      out.radius_shift = 0.000001 * SumInnerTerms(kVenusRadiusTerms, anomalies);
      break;
    }
    case kTheoryMars: {
      // The long-period argument 3 M4 - 8 M3 + 4 M2 takes M3 eight times.
      constexpr auto kUse = [](int i) { return UseOf(i, kMarsHelioLongitudeTerms, kMarsRadiusTerms); };
      const AnomalyMultiples anomalies(elements, {kUse(1), {2, std::max(kUse(2).max_multiple, 4)}, {3, 8},
                                                  {4, std::max(kUse(4).max_multiple, 3)}});
      const SineCosine sc = AddAngles(AddAngles(anomalies(3, 4), anomalies(-8, 3)), anomalies(4, 2));
      out.longitude_and_anomaly_shift = -0.01133 * sc.sine - 0.00933 * sc.cosine;
      out.helio_longitude_shift = SumInnerTerms(kMarsHelioLongitudeTerms, anomalies);
      out.radius_shift = 0.000001 * SumInnerTerms(kMarsRadiusTerms, anomalies);
      break;
    }
    case kTheoryJupiter:
    case kTheorySaturn:
    case kTheoryUranus:
    case kTheoryNeptune:
    {
      GreatArgumentSines own{t};
      return GreatPlanetPerturbations(index, t, elements, own);
    }
    default:
      break;  // the Earth and Pluto have no terms
  }
  return out;
}

std::optional<PlanetPlace> PlanetPosition(TheoryIndex index, double t, EphemerisState& state) {
  if (index < 0 || index >= kTheoryCount || index == kTheoryEarth) return std::nullopt;
  const bool great = index >= kTheoryJupiter && index <= kTheoryNeptune;
  const Perturbations p = great ? GreatPlanetPerturbations(index, t, state.mean_elements, state.great_arguments)
                                : PlanetPerturbations(index, t, state.mean_elements);
  OrbitalElements& el = state.mean_elements[static_cast<std::size_t>(index)];
  el.mean_longitude = el.mean_longitude + p.longitude_and_anomaly_shift + p.longitude_shift;
  el.mean_anomaly = el.mean_anomaly + p.longitude_and_anomaly_shift + p.anomaly_shift;
  el.semi_major_axis = el.semi_major_axis + p.axis_shift;
  el.eccentricity = el.eccentricity + p.eccentricity_shift;
  const double e = el.eccentricity;

  const std::optional<KeplerSolution> solved = SolveKeplerWithSines(el.mean_anomaly, e);
  if (!solved) return std::nullopt;
  const double ecc_anomaly = solved->eccentric_anomaly;
  // Each sine and cosine is taken once (step 8 reuses sin u, step 9 cos b;
  // cos E comes with the solution of Kepler's equation).
  const SineCosine half = SinCosDeg(ecc_anomaly / 2);
  const double v = 2 * ArcTan2Deg(std::sqrt((1 + e) / (1 - e)) * half.sine, half.cosine);
  const double r = el.semi_major_axis * (1 - e * solved->of.cosine) + p.radius_shift;
  const double u = el.mean_longitude + v - el.mean_anomaly - el.node;
  const SineCosine su = SinCosDeg(u);
  const SineCosine si = SinCosDeg(el.inclination);
  const double l = ArcTan2Deg(si.cosine * su.sine, su.cosine) + el.node + p.helio_longitude_shift;
  const double sin_b = su.sine * si.sine;
  const double b = ArcSin(sin_b) * 180 / kLatitudePi + p.helio_latitude_shift;
  const double sun = state.sun_longitude;
  // Without a latitude term cos b is cos(arcsin(sin u sin i)).
  const double cos_b = p.helio_latitude_shift == 0.0 ? std::sqrt(1.0 - sin_b * sin_b) : CosDeg(b);
  const SineCosine sl = SinCosDeg(l - sun);
  const double n = r * cos_b * sl.sine;
  const double d = r * cos_b * sl.cosine + state.sun_radius;
  return PlanetPlace{ArcTan2Deg(n, d) + sun, el.node};
}

}  // namespace radix
