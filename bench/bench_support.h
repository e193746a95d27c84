// What the benchmarks share.
#pragma once

#include <algorithm>
#include <vector>

namespace radix {

// On a shared machine the fastest of several repetitions is the steadiest
// figure: run with --benchmark_repetitions=10 and read the "_min" lines.
inline double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

}  // namespace radix
