#include "screens/entry_screens.h"

#include <cmath>
#include <optional>

#include "base/cp866.h"
#include "base/text.h"
#include "chart/chart_list.h"
#include "chart/sexagesimal.h"
#include "jobs/chart_source.h"
#include "kit/entry_screen.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "screens/place_search.h"
#include "shell/services.h"
#include "sphere/calendar.h"

namespace radix {

namespace {

CalendarDate ChartDate(const ChartSlot& slot) { return {slot.year, slot.month, slot.day, slot.time_of_day}; }

// Goes through SetChartDate rather than setting the fields one by one, so that the slot's Moment
// follows the date.
void StoreChartDate(ChartSlot& slot, const CalendarDate& date) {
  SetChartDate(slot, date.year, date.month, date.day, date.hour);
}

constexpr std::uint8_t kEntryTextAttribute = 0x13;
constexpr std::uint8_t kEntryFrameAttribute = 0x74;
constexpr kit::EntryColours kEntryColours{0x79, 0x1E, 0x2F};
constexpr std::size_t kTitleMax = 60;
constexpr int kNameWidth = 54;
constexpr int kFrameWidth = 70;  // columns a .. a + 69
// The closing prompt fills columns a + 1 to a + 63, so its field of four takes a + 65 to a + 68,
// just inside the frame's right edge at a + 69.
constexpr int kClosingFieldOffset = 65;

constexpr double kLatitudeMax = 90.0;
constexpr double kLongitudeMax = 180.0;

constexpr int kMessageColumn = 20;
constexpr int kMessageRow = 12;
constexpr std::uint8_t kMessageAttribute = 0x4E;
constexpr std::uint8_t kMessageTitleAttribute = 0x4A;

constexpr kit::TextWindow kGreenwichBox{20, 11, 55, 13};
constexpr std::uint8_t kGreenwichAttribute = 0x2F;
constexpr kit::EntryColours kGreenwichColours{0x2F, 0x3F, 0x3F};
// The prompt's 28 characters start at column 21 and end at 48; the six of the field then take 49
// to 54, inside the box edge at 55.
constexpr int kGreenwichFieldColumn = 49;

void ShowEntryMessage(kit::Console& console, std::string_view text) {
  ShowMessageBox(console, text, kMessageColumn, kMessageRow, kMessageAttribute, kMessageTitleAttribute,
                 kMessageTitle);
}

// What the form edits: the shown fields in local time and packed form.
struct EntryValues {
  std::string name;
  // With the time shown this is local time with a packed hour; without it, the slot's Greenwich
  // date with a decimal hour.
  CalendarDate date;
  double latitude = 0.0;
  double longitude = 0.0;
};

// The correction is added while the hour is still decimal, and only the result is packed.
// Greenwich 2.5 with a correction of 3 gives 5.5, shown as 5.30; adding to a packed hour would mix
// minutes with hundredths.
EntryValues ValuesToShow(const ChartSlot& slot, const EntryFields& shown, double correction) {
  EntryValues values{slot.name, ChartDate(slot), ToPacked(slot.geo_latitude), ToPacked(slot.geo_longitude)};
  if (shown.time) {
    values.date = GreenwichToLocal(values.date, correction);
    values.date.hour = ToPacked(values.date.hour);
  }
  return values;
}

// Undoes ValuesToShow in the opposite order: unpack first, then take the correction off. The
// correction may have changed during editing; the typed local time then stands and the Greenwich
// time moves. 5.30 is stored as 2.5 with a correction of 3, but as 3.5 with a correction of 2.
void StoreValues(const EntryValues& values, const EntryFields& shown, double correction, ChartSlot& slot) {
  CalendarDate date = ChartDate(slot);
  if (shown.time) {
    // Every date field was shown in local time, whether on the form or not.
    date = values.date;
    date.hour = FromPacked(date.hour);
    date = LocalToGreenwich(date, correction);
  } else {
    // Without the time nothing was converted, so the shown parts replace the slot's own and its
    // hour stays as it was.
    if (shown.year) date.year = values.date.year;
    if (shown.month) date.month = values.date.month;
    if (shown.day) date.day = values.date.day;
  }
  StoreChartDate(slot, date);
  if (shown.latitude) slot.geo_latitude = FromPacked(values.latitude);
  if (shown.longitude) slot.geo_longitude = FromPacked(values.longitude);
  if (shown.name) slot.name = values.name.empty() ? std::string(kEmptyName) : values.name;
}

// The form's fields, each on the next row from row + 1, then the closing
// prompt with its field of four characters that edits nothing.
struct EntryLayout {
  // Field numbers as the form returned them, used to send the user back to a refused value; -1
  // means the field is not on the form.
  int day_field = -1;
  int latitude_field = -1;
  int longitude_field = -1;
  int closing_row = 0;
};

// The form edits values and closing in place, so both must outlive it. Fields that are not shown
// take no row, and the ones below move up.
EntryLayout AddEntryFields(kit::EntryForm& form, int a, int b, const EntryFields& shown, EntryValues& values,
                           std::string& closing) {
  EntryLayout layout;
  // The natal form at row 10 puts its seven fields on rows 11 to 17 and the closing prompt on row
  // 18; EntryScreen then sets the frame's bottom edge on row 19.
  int row = b + 1;
  // The place of the next row's prompt (column a + 1) and field.
  const auto next_row = [&](std::string_view prompt, int field_column) {
    const kit::FieldPlace place{std::string(prompt), a + 1, row, field_column, row};
    ++row;
    return place;
  };
  CalendarDate& date = values.date;
  // The name must stay the first field added: EntryScreen returns to it as field 0.
  if (shown.name) form.AddTextField(next_row(" Имя......."_cp, a + 12), kNameWidth, values.name);
  if (shown.year) form.AddWholeField(next_row(" Год......."_cp, a + 12), "#9999", -3000, 3000, date.year);
  if (shown.month) form.AddWholeField(next_row(" Месяц....."_cp, a + 12), "99", 1, 12, date.month);
  if (shown.day) layout.day_field = form.AddWholeField(next_row(" День......"_cp, a + 12), "99", 1, 31, date.day);
  if (shown.time)
    form.AddRealField(next_row(" Час.......         часов.минут/секунд"_cp, a + 13), "#99.9999", -10.0, 24.0, 7,
                      date.hour);
  if (shown.latitude)
    layout.latitude_field = form.AddRealField(next_row(" Широта....           Град.минут/секунд"_cp, a + 14), "##9.9999", -90.0, 90.0, 5,
                      values.latitude);
  if (shown.longitude)
    layout.longitude_field = form.AddRealField(next_row(" Долгота...           Град.минут/секунд"_cp, a + 13), "###9.9999", -180.0, 180.0,
                      5, values.longitude);
  layout.closing_row = row;
  form.AddTextField(next_row(kEntryClosingPrompt, a + kClosingFieldOffset), "cccc", closing);
  return layout;
}

bool HasSpace(std::string_view name) { return name.find(' ') != std::string_view::npos; }

// A value the form's ranges let through but the chart cannot hold: a day
// past the month's end (it would run on into the next month), a packed
// latitude or longitude whose minutes of 60 or more carry it past 90 or 180
// degrees (its record line would not read back). The field to edit again
// and the message.
struct Refusal {
  int field;
  std::string message;
};

// Each test runs only if its fields are shown, so the field number in a refusal is never -1.
// Limits are compared after unpacking: a latitude typed as 89.75 is within the field's range, but
// means 89 degrees 75 minutes, or 90.25, and is refused.
std::optional<Refusal> RefusedValue(const EntryValues& values, const EntryFields& shown, const EntryLayout& layout) {
  const CalendarDate& date = values.date;
  if (shown.year && shown.month && shown.day && !DateExists(date.year, date.month, date.day))
    return Refusal{layout.day_field, NoSuchDayMessage(date.year, date.month)};
  if (shown.latitude && std::fabs(FromPacked(values.latitude)) > kLatitudeMax)
    return Refusal{layout.latitude_field, std::string(kLatitudeRangeMessage)};
  if (shown.longitude && std::fabs(FromPacked(values.longitude)) > kLongitudeMax)
    return Refusal{layout.longitude_field, std::string(kLongitudeRangeMessage)};
  return std::nullopt;
}

// The zone of the place taken from the atlas on this form, and the form's
// date and time it was looked up for: when they change, it is looked up
// again as the form is left.
struct ZoneOnForm {
  Zone zone;
  double longitude = 0.0;  // degrees
  EntryValues values;      // as the form held them after F4
};

// The form's local date and time, decimal hours.
CalendarDate LocalOnForm(const EntryValues& values) {
  CalendarDate local = values.date;
  local.hour = FromPacked(local.hour);
  return local;
}

// F4: the place from the atlas into the form, and the correction in force
// there at the form's date and time. Esc in the question of a time the
// clocks skipped or passed twice leaves the form as it was.
void PlaceFromAtlas(kit::Console& console, AtlasState& state, EntryValues& values, double& correction,
                    std::optional<ZoneOnForm>& on_form) {
  const Atlas* atlas = UseAtlas(state);
  if (atlas == nullptr) {
    ShowEntryMessage(console, state.problem);
    return;
  }
  const std::optional<std::uint32_t> picked = SearchPlace(console, *atlas);
  if (!picked) return;
  const AtlasPlace place = atlas->Place(*picked);
  const std::string zone_name(atlas->ZoneName(place.zone));
  const std::optional<Zone> zone = LoadZone(zone_name);
  if (!zone) {
    values.latitude = ToPacked(place.latitude);
    values.longitude = ToPacked(place.longitude);
    ShowEntryMessage(console, std::string("Нет часового пояса "_cp) + Cp866FromUtf8(zone_name) +
                                  std::string("\r\nПоправку на Гринвич введите сами (F2)"_cp));
    return;
  }
  const std::optional<double> found = CorrectionAtPlace(console, *zone, LocalOnForm(values), place.longitude);
  if (!found) return;
  values.latitude = ToPacked(place.latitude);
  values.longitude = ToPacked(place.longitude);
  correction = *found;
  on_form = ZoneOnForm{*zone, place.longitude, values};
  state.natal_place = ChosenPlace{zone_name, std::string(AtlasPlaceName(*atlas, *picked)), FromPacked(values.latitude),
                                  FromPacked(values.longitude)};
}

// Leaving the form: the place of F4 still on it but its date or time
// changed, the correction is looked up again for them (a time the clocks
// skipped or passed twice asked again); false when that question was left
// with Esc, and the form goes on.
bool CorrectionForDateOnForm(kit::Console& console, const std::optional<ZoneOnForm>& on_form,
                             const EntryValues& values, double& correction) {
  if (!on_form || values.latitude != on_form->values.latitude || values.longitude != on_form->values.longitude)
    return true;
  const CalendarDate now = values.date, then = on_form->values.date;
  if (now.year == then.year && now.month == then.month && now.day == then.day && now.hour == then.hour) return true;
  if (!DateExists(now.year, now.month, now.day)) return true;  // refused below
  const std::optional<double> found = CorrectionAtPlace(console, on_form->zone, LocalOnForm(values), on_form->longitude);
  if (!found) return false;
  correction = *found;
  return true;
}

}  // namespace

std::string EntryFrameTitle(std::string_view title, bool time_shown, double correction) {
  std::string text(title);
  if (time_shown) text += std::string("  ПОПРАВКА НА ГРИНВИЧ="_cp) + FormatHoursMinutes(correction) + std::string(" ЧАС."_cp);
  return CutTo(text, kTitleMax);
}

// The upper limit depends on the year as well as the month: February 2023 gives 28.
std::string NoSuchDayMessage(std::int32_t year, std::int32_t month) {
  return std::string("Такого дня в этом месяце нет\r\nДопустимые значения от 1 до "_cp) +
         FormatInteger(DaysInMonth(year, month));
}

void EntryScreen(kit::Console& console, int column, int row, std::string_view title, ChartSlot& slot,
                 const EntryFields& shown, double& greenwich_correction, AtlasState* atlas) {
  kit::Screen& screen = console.screen();
  const kit::ScreenState caller = screen.SaveState();
  const kit::SavedRegion whole = screen.SaveWholeScreen();

  EntryValues values = ValuesToShow(slot, shown, greenwich_correction);
  std::optional<ZoneOnForm> zone_on_form;
  std::string closing;
  kit::EntryForm form(console);
  form.SetColours(kEntryColours);
  form.AddExitKey(kit::keys::kF2, "поправка на Гринвич (местное время = Гринвич + поправка)"_cp);
  const bool atlas_key = atlas != nullptr && shown.latitude && shown.longitude && shown.time;
  if (atlas_key)
    form.AddExitKey(kit::keys::kF4, "место из атласа (или Alt-4): широта, долгота и поправка на дату и время формы"_cp);
  form.SetHelpTitle(title);
  const EntryLayout layout = AddEntryFields(form, column, row, shown, values, closing);
  {
    kit::FramedWindow frame(screen, {column, row, column + kFrameWidth - 1, layout.closing_row + 1},
                            kEntryTextAttribute, kEntryFrameAttribute, kEntryFrameAttribute,
                            EntryFrameTitle(title, shown.time, greenwich_correction));
    for (;;) {
      const kit::KeyCode exit = form.Edit();
      bool again = exit == kit::keys::kF2 || (atlas_key && exit == kit::keys::kF4);
      if (again && shown.time) {
        if (exit == kit::keys::kF2) {
          GreenwichPrompt(console, greenwich_correction);
          zone_on_form.reset();  // a correction typed by hand stands
        }
        if (exit == kit::keys::kF4) PlaceFromAtlas(console, *atlas, values, greenwich_correction, zone_on_form);
        frame.SetTitle(EntryFrameTitle(title, shown.time, greenwich_correction));
      }
      if (!again && !CorrectionForDateOnForm(console, zone_on_form, values, greenwich_correction)) again = true;
      if (zone_on_form) frame.SetTitle(EntryFrameTitle(title, shown.time, greenwich_correction));
      if (shown.name && HasSpace(values.name)) {
        ShowEntryMessage(console, kNameSpaceMessage);
        form.SetCurrentField(0);
        again = true;
      } else if (const std::optional<Refusal> refusal = again ? std::nullopt : RefusedValue(values, shown, layout)) {
        ShowEntryMessage(console, refusal->message);
        form.SetCurrentField(refusal->field);
        again = true;
      }
      if (!again) break;
    }
  }
  StoreValues(values, shown, greenwich_correction, slot);

  screen.RestoreRegion(whole);
  screen.RestoreState(caller);
  console.Flush();
}

void GreenwichPrompt(kit::Console& console, double& greenwich_correction) {
  kit::Screen& screen = console.screen();
  const kit::ScreenState caller = screen.SaveState();
  const kit::SavedRegion whole = screen.SaveWholeScreen();
  {
    kit::FramedWindow box(screen, kGreenwichBox, kGreenwichAttribute, kGreenwichAttribute, kGreenwichAttribute,
                          kGreenwichPromptTitle);
    kit::EntryForm form(console);
    form.SetColours(kGreenwichColours);
    form.SetHelpTitle("Поправка на Гринвич"_cp);
    const int row = kGreenwichBox.top + 1;
    // Hours and minutes, typed as the other times are (5.30 for 5 h 30 min).
    double packed = ToPacked(RoundToMinute(greenwich_correction));
    form.AddRealField({std::string(kGreenwichPromptText), kGreenwichBox.left + 1, row, kGreenwichFieldColumn, row},
                      "##9.99", -24.0, 24.0, 2, packed);
    // Only Esc closes the box; after any other exit key the same field is edited again.
    while (form.Edit() != kit::keys::kEsc) {
    }
    greenwich_correction = RoundToMinute(FromPacked(packed));
  }
  screen.RestoreRegion(whole);
  screen.RestoreState(caller);
  console.Flush();
}

// The atlas is passed here alone, since the transit form shows no place. Both forms share the
// correction kept in the settings, so a change made on one is in force on the other.
KeyOutcome EnterNatalData(MainScreenContext& context) {
  ChartSlot& natal = context.state.charts[kNatalSlot];
  EntryScreen(context.console, kEntryScreenColumn, kEntryScreenRow, kNatalEntryTitle, natal, kNatalEntryFields,
              context.state.settings.greenwich_correction, &context.state.atlas);
  StoreEntry(context.state.chart_list, 1, natal);
  return KeyOutcome::kHandled;
}

KeyOutcome EnterTransitData(MainScreenContext& context) {
  ChartSlot& transit = context.state.charts[kTransitSlot];
  EntryScreen(context.console, kEntryScreenColumn, kEntryScreenRow, kTransitEntryTitle, transit, kTransitEntryFields,
              context.state.settings.greenwich_correction);
  // The test comes after the conversion, so it looks at the Greenwich day. Local 01:00 on the 2nd
  // with a correction of 3 is 22:00 on the 1st, and that start is moved to the 2nd. Storing it
  // again also renews the slot's Moment.
  if (const CalendarDate start = TransitStartDate(ChartDate(transit)); start.day != transit.day)
    StoreChartDate(transit, start);
  StoreEntry(context.state.chart_list, 2, transit);
  return KeyOutcome::kHandled;
}

}  // namespace radix
