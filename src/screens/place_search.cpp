/*
 * Finds a place from the typed start of its name, and works out the clock offset there at a given
 * local time. Each edit of the query runs Search, which replaces the matches and sends the bar
 * back to the top; Refresh then repaints from the query, matches and bar. The view closes with the
 * bar's position plus one, which Picked turns back into an atlas place, so SearchPlace reads it
 * while the view still exists. CorrectionAtPlace works apart from the window and opens a menu only
 * when the local time has no single offset.
 */
#include "screens/place_search.h"

#include <algorithm>
#include <cmath>

#include "base/cp866.h"
#include "base/data_files.h"
#include "base/text.h"
#include "chart/sexagesimal.h"
#include "kit/key_help.h"
#include "kit/keys.h"
#include "kit/menus.h"
#include "kit/view.h"

namespace radix {

namespace {

constexpr kit::TextWindow kSearchArea{4, 4, 77, 22};
constexpr int kQueryRow = kSearchArea.top + 1;
constexpr int kFirstItemRow = kSearchArea.top + 3;
// Rows 7 to 21, so 15 items. Search uses the same number as its limit, which is why the list needs
// no scrolling: each match has a row.
constexpr int kItemRows = kSearchArea.bottom - kFirstItemRow;  // rows kFirstItemRow .. bottom - 1
constexpr std::size_t kQueryMax = 40;
constexpr std::string_view kQueryPrompt = " Место: "_cp;
constexpr std::string_view kNothingFound = " Такого места в атласе нет"_cp;

enum class SearchMove : std::uint8_t { kUp, kDown, kFirst, kLast, kPick, kErase };

using SearchKey = kit::KeyRow<SearchMove>;
constexpr SearchKey kSearchKeys[] = {
    {kit::keys::kUp, "предыдущее место"_cp, SearchMove::kUp},
    {kit::keys::kDown, "следующее место"_cp, SearchMove::kDown},
    {kit::keys::kHome, "первое место"_cp, SearchMove::kFirst},
    {kit::keys::kEnd, "последнее место"_cp, SearchMove::kLast},
    {kit::keys::kEnter, "выбрать место: широта, долгота и поправка на Гринвич"_cp, SearchMove::kPick},
    {kit::keys::kBackspace, "стереть последнюю букву"_cp, SearchMove::kErase},
};

const SearchKey* FindSearchKey(kit::KeyCode key) {
  // Enter and Backspace are recognised by character, whatever their scan code; terminals send
  // either 08h or 7Fh for Backspace.
  if (kit::CharOf(key) == '\r') key = kit::keys::kEnter;
  if (kit::CharOf(key) == 0x08 || kit::CharOf(key) == 0x7F) key = kit::keys::kBackspace;
  return kit::FindKeyRow(kSearchKeys, key);
}

// A letter, digit or sign. E0h is р, and the character of the grey keys
// too (arrows, Home ... Del, scan codes 47h..53h), which type nothing.
bool IsTypedCharacter(kit::KeyCode key) {
  const std::uint8_t c = kit::CharOf(key);
  const std::uint8_t scan = kit::ScanOf(key);
  return c >= 0x20 && c != 0x7F && !(c == 0xE0 && scan >= 0x47 && scan <= 0x53);
}

std::string DegreesMinutes(double degrees, char positive, char negative) {
  // The total is rounded to whole minutes before it is split, so a carry reaches the degrees:
  // 29.995 gives 1800 minutes and 30°00', not 29°60'.
  const long minutes = std::lround(std::fabs(degrees) * 60.0);
  std::string text = FormatInteger(minutes / 60) + "\xF8";  // ° in CP866
  text += (minutes % 60 < 10 ? "0" : "") + FormatInteger(minutes % 60) + "'";
  text += degrees < 0 ? negative : positive;
  return text;
}

class PlaceSearchView final : public kit::View {
 public:
  explicit PlaceSearchView(const Atlas& atlas) : atlas_(atlas) {}

  kit::TextWindow Area() const override { return kSearchArea; }

  void Draw(kit::Console& console) override {
    kit::Screen& screen = console.screen();
    screen.FillArea(kSearchArea, kit::Cell{' ', kit::kListWindowColours.window});
    screen.DrawFrame(kSearchArea, kit::kListWindowColours.frame, kPlaceSearchTitle, kit::kListWindowColours.title);
    Refresh(console);
  }

  kit::ViewOutcome HandleKey(kit::Console& console, kit::KeyCode key) override {
    if (const SearchKey* row = FindSearchKey(key)) {
      // This is -1 for an empty list; the max(0, ...) in the moves below keeps the bar at 0 then.
      const int last = static_cast<int>(matches_.size()) - 1;
      switch (row->move) {
        case SearchMove::kPick:
          // With nothing to pick, Enter leaves the window open and the query as it was.
          if (matches_.empty()) return kit::ViewOutcome::Continue();
          return kit::ViewOutcome::Close(bar_ + 1);
        case SearchMove::kUp: bar_ = std::max(0, bar_ - 1); break;
        case SearchMove::kDown: bar_ = std::max(0, std::min(last, bar_ + 1)); break;
        case SearchMove::kFirst: bar_ = 0; break;
        case SearchMove::kLast: bar_ = std::max(0, last); break;
        case SearchMove::kErase:
          // The query is CP866, one byte a letter, so this removes a whole letter. Erasing the
          // last one empties the list through Search.
          if (!query_.empty()) query_.pop_back();
          Search();
          break;
      }
    } else if (IsTypedCharacter(key) && query_.size() < kQueryMax) {
      query_ += static_cast<char>(kit::CharOf(key));
      Search();
    }
    Refresh(console);
    return kit::ViewOutcome::Continue();
  }

  kit::KeyHelp Help() const override {
    kit::KeyHelp help{std::string("Место рождения из атласа"_cp),
                      {{std::string("А..Я, A..Z"_cp), std::string("начало названия места"_cp)}}};
    kit::AddKeyRows(help, kSearchKeys);
    return help;
  }

  // Maps the modal result back to a place. Values run from 1 to the number of matches; anything
  // outside that range means no pick. The matches must be those on screen when the view closed.
  std::optional<std::uint32_t> Picked(int value) const {
    if (value < 1 || value > static_cast<int>(matches_.size())) return std::nullopt;
    return matches_[static_cast<std::size_t>(value - 1)].place;
  }

  void Search() {
    // An empty query lists nothing and does not reach the atlas.
    matches_ = query_.empty() ? std::vector<AtlasMatch>{} : SearchAtlas(atlas_, query_, kItemRows);
    bar_ = 0;
  }

 private:
  void Refresh(kit::Console& console) {
    kit::Screen& screen = console.screen();
    const int width = kSearchArea.Width() - 2;
    const std::uint8_t window = kit::kListWindowColours.window;
    // Padding to the full width wipes what a longer query left behind. Prompt and query take at
    // most 8 + 40 = 48 of the 72 columns inside the frame.
    screen.WriteAt(kSearchArea.left + 1, kQueryRow, PadRight(std::string(kQueryPrompt) + query_, width), window);
    screen.WriteAt(kSearchArea.left + 1, kQueryRow + 1, std::string(static_cast<std::size_t>(width), '\xC4'), window);
    for (int i = 0; i < kItemRows; ++i) {
      std::string line;
      if (i < static_cast<int>(matches_.size())) line = PlaceLine(atlas_, matches_[static_cast<std::size_t>(i)], width);
      // The message needs a typed query; before the first letter the list is simply blank.
      if (i == 0 && matches_.empty() && !query_.empty()) line = std::string(kNothingFound);
      // The bar index is 0 even without matches, so the list is tested too, or the message row
      // would be highlighted.
      const std::uint8_t attribute = i == bar_ && !matches_.empty() ? kit::kListWindowColours.bar : window;
      screen.WriteAt(kSearchArea.left + 1, kFirstItemRow + i, PadRight(CutTo(line, static_cast<std::size_t>(width)), width),
                     attribute);
    }
    screen.SetCursor(kSearchArea.left + 1 + static_cast<int>(kQueryPrompt.size() + query_.size()), kQueryRow);
    screen.SetCursorVisible(true);
  }

  const Atlas& atlas_;
  std::string query_;
  std::vector<AtlasMatch> matches_;
  int bar_ = 0;
};

std::string OffsetItem(const ZonePeriod& period) {
  // Offsets are kept in seconds and may not be whole minutes, as with local mean time: 9017 s is
  // shown as 2 hours 30 minutes.
  std::string text = FormatHoursMinutes(RoundToMinute(period.offset_seconds / 3600.0)) + " " +
                     Cp866FromUtf8(period.abbreviation);
  if (period.summer) text += std::string(" летнее время"_cp);
  if (period.local_mean_time) text += std::string(" местное среднее время"_cp);
  return text;
}

}  // namespace

const Atlas* UseAtlas(AtlasState& state) {
  // Until one is read, every use looks again: a file put right meanwhile
  // (or installed) is found at the next F4.
  if (!state.atlas) {
    state.tried = true;
    AtlasLoad loaded = LoadAtlas(ProgramDataDirectories());
    state.atlas = std::move(loaded.atlas);
    // Replaced on each attempt, so the reason for an earlier failure does not outlive a later
    // load.
    state.problem = std::move(loaded.problem);
  }
  // The pointer refers into state and stays good while state.atlas is not replaced; this function
  // loads only when it is empty.
  return state.atlas ? &*state.atlas : nullptr;
}

// The columns add up to 65 characters: mark 1, name 24, region 18, country 2, latitude 7,
// longitude 8 and 5 spaces between them. Longitude has one place more than latitude for its third
// degree digit, as in 179°59'W.
std::string PlaceLine(const Atlas& atlas, const AtlasMatch& match, int width) {
  const AtlasPlace place = atlas.Place(match.place);
  // A name found spelt one letter off is marked with a tilde.
  std::string line = (match.near ? "~" : " ") + PadRight(CutTo(AtlasNameText(atlas, match.name), 24), 24) + " " +
                     PadRight(CutTo(AtlasRegionName(atlas, place.region), 18), 18) + " " +
                     PadRight(std::string(atlas.RegionCountry(place.region)), 2) + "  " +
                     PadLeft(DegreesMinutes(place.latitude, 'N', 'S'), 7) + " " +
                     PadLeft(DegreesMinutes(place.longitude, 'E', 'W'), 8);
  return CutTo(line, static_cast<std::size_t>(std::max(width, 0)));
}

std::optional<std::uint32_t> SearchPlace(kit::Console& console, const Atlas& atlas) {
  PlaceSearchView view(atlas);
  const int value = kit::RunModal(console, view);
  return view.Picked(value);
}

std::optional<double> CorrectionAtPlace(kit::Console& console, const Zone& zone, const CalendarDate& local,
                                        double longitude) {
  // The whole time of day goes into the seconds field with hour and minute at zero: 13.5 hours
  // becomes 48600. OffsetAtLocalTime therefore has to accept seconds far beyond 59.
  const CivilTime civil{local.year, local.month, local.day, 0, 0, static_cast<int>(std::lround(local.hour * 3600.0))};
  const LocalTimeOffset found = OffsetAtLocalTime(zone, civil, longitude);
  // A unique time is answered from found.period without asking; the skipped and repeated kinds are
  // answered from found.earlier and found.later.
  if (found.kind == LocalTimeKind::kUnique) return RoundToMinute(found.period.offset_seconds / 3600.0);
  const std::string title = found.kind == LocalTimeKind::kSkipped ? std::string(" Такого времени не было: часы переведены вперед "_cp)
                                                                  : std::string(" Это время было дважды: часы переведены назад "_cp);
  const std::string items = OffsetItem(found.earlier) + std::string(" (до перевода)"_cp) + "&" +
                            OffsetItem(found.later) + std::string(" (после перевода)"_cp) + "@";
  const int choice = kit::PopupMenu(console, items, title, 14, 12, 0x4E, 0x2F, 1);
  if (choice == 0) return std::nullopt;
  // Item 1 is the offset before the clock change, matching the order in which the items were
  // joined above.
  const ZonePeriod& period = choice == 1 ? found.earlier : found.later;
  return RoundToMinute(period.offset_seconds / 3600.0);
}

}  // namespace radix
