#include "wheel/wheel_spread.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace radix::wheel {

namespace {

constexpr double kFixed = 1e9;  // the weight of a fence

double Reduce(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

double Finite(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// One thing on the line the circle is cut open into.
struct Place {
  double target;
  double half;
  double weight;
  int item;  // index of the item, -1 for a fence
};

// Places in order moved to the nearest positions keeping every neighbour
// half + half apart: x_k = B_k + O_k with O the running separations and B
// the weighted isotonic regression of target - O.
std::vector<double> SpreadOnLine(const std::vector<Place>& places) {
  const std::size_t n = places.size();
  std::vector<double> offset(n, 0.0);
  for (std::size_t k = 1; k < n; ++k) offset[k] = offset[k - 1] + places[k - 1].half + places[k].half;
  struct Block {
    std::size_t first, count;
    double weight, sum;
    double Base() const { return sum / weight; }
  };
  std::vector<Block> blocks;
  for (std::size_t k = 0; k < n; ++k) {
    blocks.push_back({k, 1, places[k].weight, places[k].weight * (places[k].target - offset[k])});
    while (blocks.size() > 1 && blocks.back().Base() < blocks[blocks.size() - 2].Base()) {
      Block& before = blocks[blocks.size() - 2];
      before.count += blocks.back().count;
      before.weight += blocks.back().weight;
      before.sum += blocks.back().sum;
      blocks.pop_back();
    }
  }
  std::vector<double> x(n);
  for (const Block& b : blocks)
    for (std::size_t j = 0; j < b.count; ++j) x[b.first + j] = b.Base() + offset[b.first + j];
  return x;
}

// Without fences: the circle cut open at its widest empty stretch; where
// the two ends then come too close across the cut, the crowd goes all the
// way round and stands at its running separations round its middle.
std::vector<double> SpreadRound(std::vector<Place> places) {
  const std::size_t n = places.size();
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.target < b.target; });
  std::size_t start = 0;
  double widest = -1;
  for (std::size_t k = 0; k < n; ++k) {
    const double next = k + 1 < n ? places[k + 1].target : places[0].target + 360;
    if (next - places[k].target > widest) widest = next - places[k].target, start = (k + 1) % n;
  }
  std::vector<Place> line;
  for (std::size_t k = 0; k < n; ++k) {
    Place p = places[(start + k) % n];
    if (start + k >= n) p.target += 360;
    line.push_back(p);
  }
  std::vector<double> x = SpreadOnLine(line);
  if (x.front() + 360 - x.back() < line.front().half + line.back().half - 1e-9) {
    double mean_shift = 0;
    for (std::size_t k = 0; k < n; ++k) mean_shift += line[k].target - (x[k] - x.front());
    mean_shift /= static_cast<double>(n);
    const double first = x.front();
    for (double& v : x) v = v - first + mean_shift;
  }
  std::vector<double> result(n);
  for (std::size_t k = 0; k < n; ++k) result[static_cast<std::size_t>(line[k].item)] = Reduce(x[k]);
  return result;
}

// With fences: the circle cut open at the first fence, which stands at both
// ends; every item in the stretch between two fences where it belongs, or
// in a neighbouring one with room when its own has none.
std::vector<double> SpreadBetweenFences(const std::vector<Place>& items, std::vector<Place> fences) {
  std::sort(fences.begin(), fences.end(), [](const Place& a, const Place& b) { return a.target < b.target; });
  const double cut = fences.front().target;
  fences.push_back(fences.front());
  fences.back().target += 360;
  const std::size_t stretches = fences.size() - 1;
  // The items of each stretch, in order.
  std::vector<std::vector<Place>> in(stretches);
  for (Place p : items) {
    if (p.target < cut) p.target += 360;
    std::size_t s = 0;
    while (s + 1 < stretches && p.target >= fences[s + 1].target) ++s;
    in[s].push_back(p);
  }
  for (auto& stretch : in)
    std::sort(stretch.begin(), stretch.end(), [](const Place& a, const Place& b) { return a.target < b.target; });
  const auto slack = [&](std::size_t s) {
    double need = fences[s].half + fences[s + 1].half;
    for (const Place& p : in[s]) need += 2 * p.half;
    return fences[s + 1].target - fences[s].target - need;
  };
  // Items nearest a fence go over it while their stretch is too full.
  for (std::size_t round = 0; round < items.size() + stretches; ++round) {
    bool moved = false;
    for (std::size_t s = 0; s < stretches && !moved; ++s) {
      if (slack(s) >= -1e-9 || in[s].empty()) continue;
      const std::size_t before = (s + stretches - 1) % stretches, after = (s + 1) % stretches;
      const double room_before = before == s ? -1 : slack(before) - 2 * in[s].front().half;
      const double room_after = after == s ? -1 : slack(after) - 2 * in[s].back().half;
      if (room_before < 0 && room_after < 0) continue;
      if (room_after >= room_before) {
        Place p = in[s].back();
        in[s].pop_back();
        p.target = fences[s + 1].target + (after == 0 ? -360 : 0) + 1e-6;
        in[after].insert(in[after].begin(), p);
      } else {
        Place p = in[s].front();
        in[s].erase(in[s].begin());
        p.target = fences[s].target + (s == 0 ? 360 : 0) - 1e-6;
        in[before].push_back(p);
      }
      moved = true;
    }
    if (!moved) break;
  }
  std::vector<double> result(items.size());
  for (std::size_t s = 0; s < stretches; ++s) {
    std::vector<Place> line = {fences[s]};
    line.insert(line.end(), in[s].begin(), in[s].end());
    line.push_back(fences[s + 1]);
    const double too_full = -slack(s);
    if (too_full > 0) {
      // No room anywhere: every item of the stretch shrinks alike.
      double halves = 0;
      for (const Place& p : in[s]) halves += 2 * p.half;
      const double keep = halves > 0 ? std::max(0.0, 1 - too_full / halves) : 1;
      for (std::size_t k = 1; k + 1 < line.size(); ++k) line[k].half *= keep;
    }
    const std::vector<double> x = SpreadOnLine(line);
    for (std::size_t k = 1; k + 1 < line.size(); ++k) result[static_cast<std::size_t>(line[k].item)] = Reduce(x[k]);
  }
  return result;
}

}  // namespace

std::vector<double> SpreadApart(std::span<const SpreadItem> items, std::span<const Fence> fences) {
  if (items.empty()) return {};
  std::vector<Place> places;
  double need = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    places.push_back({Reduce(items[k].longitude), Finite(items[k].half), 1.0, static_cast<int>(k)});
    need += 2 * places.back().half;
  }
  std::vector<Place> fixed;
  for (const Fence& f : fences) {
    fixed.push_back({Reduce(f.longitude), Finite(f.half), kFixed, -1});
    need += 2 * fixed.back().half;
  }
  if (need > 360) {
    const double keep = 360 / need;
    for (Place& p : places) p.half *= keep;
    for (Place& p : fixed) p.half *= keep;
  }
  if (fixed.empty()) return SpreadRound(std::move(places));
  return SpreadBetweenFences(places, std::move(fixed));
}

}  // namespace radix::wheel
