/*
 * Finds the places with a name that begins with the typed text, ignoring case and reading Ё as Е.
 * The query is folded once, a binary search finds the first matching name and a walk takes the
 * rest, so atlas.names must be sorted by folded bytes. Matches are then reduced to one per place,
 * lowest place index first, and cut to the limit. Last, a match takes the name its place is shown
 * by, if that name matches too.
 */
#include <algorithm>
#include <array>

#include "atlas/atlas.h"

namespace radix {

namespace {

constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    int folded = c;
    if (c >= 'A' && c <= 'Z') folded = c + 0x20;
    // Lower-case letters lie in two separate runs, so the halves need different steps: 8Fh becomes
    // AFh, but 90h becomes E0h.
    if (c >= 0x80 && c <= 0x8F) folded = c + 0x20;  // А..П -> а..п
    if (c >= 0x90 && c <= 0x9F) folded = c + 0x50;  // Р..Я -> р..я
    if (c == 0xF0 || c == 0xF1) folded = 0xA5;      // Ё, ё -> е
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(folded);
  }
  return table;
}();

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(FoldAtlasLetter(static_cast<unsigned char>(c)));
  return folded;
}

// The folded name against the folded query, over the query's length only:
// negative when the name sorts before every name that begins with it, 0
// when it begins with it.
int ComparePrefix(std::string_view name, std::string_view folded_query) {
  const std::size_t n = std::min(name.size(), folded_query.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, Cyrillic sorts after Latin; the order of atlas.names has to
    // agree with this.
    const unsigned char a = FoldAtlasLetter(static_cast<unsigned char>(name[i]));
    const auto b = static_cast<unsigned char>(folded_query[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // A name that ends first sorts before the query: "mos" against "mosk" gives -1.
  return name.size() < folded_query.size() ? -1 : 0;
}

bool BeginsWith(const Atlas& atlas, std::uint32_t name, std::string_view folded_query) {
  return name != kNoAtlasIndex && ComparePrefix(AtlasNameText(atlas, name), folded_query) == 0;
}

// A few places wanted: kept sorted in a short list as the names go by.
void KeepBest(std::vector<AtlasMatch>& best, std::size_t limit, AtlasMatch match) {
  // Needs a limit of at least 1, since back() has no meaning on an empty list; SearchAtlas returns
  // early on 0. With limit 2 and places 3 and 8 held, place 5 goes in between and 8 drops out,
  // while place 9 stops here.
  if (best.size() == limit && match.place >= best.back().place) return;
  for (const AtlasMatch& kept : best)
    if (kept.place == match.place) return;
  best.insert(std::upper_bound(best.begin(), best.end(), match,
                               [](const AtlasMatch& a, const AtlasMatch& b) { return a.place < b.place; }),
              match);
  if (best.size() > limit) best.pop_back();
}

// Up to this limit a short sorted list avoids storing every match; above it, all are collected and
// sorted once. Both ways give the same result.
constexpr std::size_t kShortListMax = 64;

}  // namespace

unsigned char FoldAtlasLetter(unsigned char c) { return kFolded[c]; }

// The view points into atlas.name_bytes, so it must not outlive the atlas or a change to those
// bytes.
std::string_view AtlasNameText(const Atlas& atlas, std::uint32_t name) {
  if (name >= atlas.names.size()) return {};
  const AtlasName& entry = atlas.names[name];
  return std::string_view(atlas.name_bytes).substr(entry.offset, entry.length);
}

std::string_view AtlasPlaceName(const Atlas& atlas, std::uint32_t place) {
  if (place >= atlas.places.size()) return {};
  const AtlasPlace& entry = atlas.places[place];
  return AtlasNameText(atlas, entry.russian_name != kNoAtlasIndex ? entry.russian_name : entry.latin_name);
}

std::string_view AtlasRegionName(const Atlas& atlas, std::uint32_t region) {
  if (region >= atlas.regions.size()) return {};
  return AtlasPlaceName(atlas, atlas.regions[region].centre);
}

std::vector<AtlasMatch> SearchAtlas(const Atlas& atlas, std::string_view query, std::size_t limit) {
  std::vector<AtlasMatch> found;
  if (limit == 0) return found;
  const std::string folded = Folded(query);
  if (folded.empty()) {
    // Every place matches: the largest ones are the first.
    for (std::uint32_t place = 0; place < atlas.places.size() && found.size() < limit; ++place)
      found.push_back(AtlasMatch{place, atlas.places[place].latin_name});
    return found;
  }
  const auto text = [&](const AtlasName& name) {
    return std::string_view(atlas.name_bytes).substr(name.offset, name.length);
  };
  const auto first = std::lower_bound(atlas.names.begin(), atlas.names.end(), folded,
                                      [&](const AtlasName& name, const std::string& q) {
                                        return ComparePrefix(text(name), q) < 0;
                                      });
  auto last = first;
  while (last != atlas.names.end() && ComparePrefix(text(*last), folded) == 0) ++last;
  if (limit <= kShortListMax) {
    for (auto it = first; it != last; ++it)
      KeepBest(found, limit, AtlasMatch{it->place, static_cast<std::uint32_t>(it - atlas.names.begin())});
  } else {
    for (auto it = first; it != last; ++it)
      found.push_back(AtlasMatch{it->place, static_cast<std::uint32_t>(it - atlas.names.begin())});
    // The stable sort keeps the names of one place in their atlas order, so unique leaves the
    // first of them, as KeepBest does. Cutting to the limit before this would let duplicates use
    // up places.
    std::stable_sort(found.begin(), found.end(), [](const AtlasMatch& a, const AtlasMatch& b) { return a.place < b.place; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const AtlasMatch& a, const AtlasMatch& b) { return a.place == b.place; }),
                found.end());
    if (found.size() > limit) found.resize(limit);
  }
  // The name a place is shown by, when it is one of those that matched.
  for (AtlasMatch& match : found) {
    const AtlasPlace& place = atlas.places[match.place];
    // The Russian name is tried first; if neither begins with the query, the name that was found
    // stays.
    for (const std::uint32_t shown : {place.russian_name, place.latin_name})
      if (BeginsWith(atlas, shown, folded)) {
        match.name = shown;
        break;
      }
  }
  return found;
}

}  // namespace radix
