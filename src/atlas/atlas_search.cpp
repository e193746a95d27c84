#include <algorithm>
#include <array>
#include <string>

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
  return name != kNoAtlasIndex && ComparePrefix(atlas.NameText(name), folded_query) == 0;
}

// The names that begin with the folded query: [first, last).
std::pair<std::uint32_t, std::uint32_t> NameRange(const Atlas& atlas, std::string_view folded) {
  std::uint32_t low = 0, high = atlas.NameCount();
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (ComparePrefix(atlas.NameText(mid), folded) < 0) low = mid + 1;
    else high = mid;
  }
  std::uint32_t last = low;
  while (last < atlas.NameCount() && ComparePrefix(atlas.NameText(last), folded) == 0) ++last;
  return {low, last};
}

// The places found so far: the best `limit` by population, each once.
class Found {
 public:
  explicit Found(std::size_t limit) : limit_(limit) {}
  void Add(AtlasMatch match) {
    if (match.place == kNoAtlasIndex) return;
    if (best_.size() == limit_ && match.place >= best_.back().place) return;
    for (const AtlasMatch& kept : best_)
      if (kept.place == match.place) return;
    best_.insert(std::upper_bound(best_.begin(), best_.end(), match,
                                  [](const AtlasMatch& a, const AtlasMatch& b) { return a.place < b.place; }),
                 match);
    if (best_.size() > limit_) best_.pop_back();
  }
  void AddRange(const Atlas& atlas, std::pair<std::uint32_t, std::uint32_t> range, bool near) {
    for (std::uint32_t name = range.first; name < range.second; ++name)
      Add(AtlasMatch{atlas.NamePlace(name), name, near});
  }
  std::vector<AtlasMatch>& best() { return best_; }

 private:
  std::size_t limit_;
  std::vector<AtlasMatch> best_;
};

// The usual Latin spelling of a folded Russian query, or empty when it has
// other letters than Russian ones, blanks and hyphens.
std::string LatinSpelling(std::string_view folded) {
  static constexpr std::string_view kLatin[32] = {"a", "b", "v",  "g",  "d",    "e", "zh", "z",  "i",  "y", "k",
                                                   "l", "m", "n",  "o",  "p",    "r", "s",  "t",  "u",  "f", "kh",
                                                   "ts", "ch", "sh", "shch", "", "y", "",   "e",  "yu", "ya"};
  std::string latin;
  bool russian = false;
  for (const char ch : folded) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xA0 && c <= 0xAF) latin += kLatin[c - 0xA0];        // а..п
    else if (c >= 0xE0 && c <= 0xEF) latin += kLatin[c - 0xE0 + 16];  // р..я
    else if (c == ' ' || c == '-') latin += ch;
    else return {};
    russian = russian || c >= 0x80;
  }
  return russian ? latin : std::string();
}

// True when the folded name begins with the folded query spelt one letter
// off after its first letter: a letter changed, left out, added, or two
// neighbours swapped.
bool BeginsOneLetterOff(std::string_view name, std::string_view q) {
  const auto at = [&](std::size_t i) { return FoldAtlasLetter(static_cast<unsigned char>(name[i])); };
  const auto same = [&](std::size_t from_name, std::size_t from_query) {
    const std::size_t n = q.size() - from_query;
    if (name.size() < from_name + n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (at(from_name + i) != static_cast<unsigned char>(q[from_query + i])) return false;
    return true;
  };
  std::size_t k = 0;
  while (k < q.size() && k < name.size() && at(k) == static_cast<unsigned char>(q[k])) ++k;
  if (k == q.size()) return false;  // it begins with the query itself
  if (k == 0) return false;         // the first letter stands
  return same(k + 1, k + 1)         // a letter changed
         || same(k, k + 1)          // one left out of the name: the query has one more
         || same(k + 1, k)          // one more in the name
         || (k + 1 < q.size() && k + 1 < name.size() && at(k) == static_cast<unsigned char>(q[k + 1]) &&
             at(k + 1) == static_cast<unsigned char>(q[k]) && same(k + 2, k + 2));  // two swapped
}

constexpr std::size_t kNearQueryMin = 3;

}  // namespace

unsigned char FoldAtlasLetter(unsigned char c) { return kFolded[c]; }

std::string_view AtlasNameText(const Atlas& atlas, std::uint32_t name) { return atlas.NameText(name); }

std::string_view AtlasPlaceName(const Atlas& atlas, std::uint32_t place) {
  const AtlasPlace entry = atlas.Place(place);
  const std::string_view russian = atlas.NameText(entry.russian_name);
  return russian.empty() ? atlas.NameText(entry.latin_name) : russian;
}

std::string_view AtlasRegionName(const Atlas& atlas, std::uint32_t region) { return atlas.RegionName(region); }

std::vector<AtlasMatch> SearchAtlas(const Atlas& atlas, std::string_view query, std::size_t limit) {
  if (limit == 0) return {};
  Found found(limit);
  const std::string folded = Folded(query);
  if (folded.empty()) {
    // Every place matches: the largest ones are the first.
    for (std::uint32_t place = 0; place < atlas.PlaceCount() && found.best().size() < limit; ++place)
      if (const std::uint32_t name = atlas.Place(place).latin_name; name != kNoAtlasIndex)
        found.Add(AtlasMatch{place, name, false});
    return std::move(found.best());
  }
  found.AddRange(atlas, NameRange(atlas, folded), false);
  // A Russian query also finds the Latin names it spells whole.
  if (const std::string latin = LatinSpelling(folded); !latin.empty()) {
    const auto [first, last] = NameRange(atlas, latin);
    for (std::uint32_t name = first; name < last; ++name)
      if (atlas.NameText(name).size() == latin.size()) found.Add(AtlasMatch{atlas.NamePlace(name), name, false});
  }
  // Nothing: the names one letter off, among those of the query's first
  // letter (and, for a letter left out or two swapped at the start, the
  // beginnings of the query without its first letter and with the first two
  // swapped).
  if (found.best().empty() && folded.size() >= kNearQueryMin) {
    const auto [first, last] = NameRange(atlas, folded.substr(0, 1));
    for (std::uint32_t name = first; name < last; ++name)
      if (BeginsOneLetterOff(atlas.NameText(name), folded)) found.Add(AtlasMatch{atlas.NamePlace(name), name, true});
    std::string swapped = folded;
    std::swap(swapped[0], swapped[1]);
    found.AddRange(atlas, NameRange(atlas, swapped), true);
    found.AddRange(atlas, NameRange(atlas, folded.substr(1)), true);
  }
  // The name a place is shown by, when it is one of those that matched.
  std::vector<AtlasMatch> best = std::move(found.best());
  for (AtlasMatch& match : best) {
    if (match.near) continue;
    const AtlasPlace place = atlas.Place(match.place);
    for (const std::uint32_t shown : {place.russian_name, place.latin_name})
      if (BeginsWith(atlas, shown, folded)) {
        match.name = shown;
        break;
      }
  }
  return best;
}

}  // namespace radix
