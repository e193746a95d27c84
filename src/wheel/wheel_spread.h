// Things around a circle moved apart along it: each needs so many degrees
// on either side, and fixed fences (the chart's axes) must be kept clear.
// The least squared move that keeps every neighbour far enough apart and
// the order of the things around the circle: an isotonic regression of the
// places less their running widths, the fences weighing as good as fixed.
#pragma once

#include <span>
#include <vector>

namespace radix::wheel {

struct SpreadItem {
  double longitude;  // where it belongs, degrees
  double half;       // degrees it needs on either side of its place
};

// A fixed place nothing may come nearer than its half and the thing's own.
struct Fence {
  double longitude;
  double half;
};

// Where each item stands, in the input's order, every result in [0, 360).
// When the items between two fences need more room than there is, those
// nearest a fence cross it into the next stretch that has room; when the
// whole circle has too little room, every half shrinks alike. A longitude
// or a half that is no number counts as 0.
std::vector<double> SpreadApart(std::span<const SpreadItem> items, std::span<const Fence> fences);

}  // namespace radix::wheel
