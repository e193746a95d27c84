/*
 * Shows the settings as one full-screen form and keeps the edited values. The form's fields work
 * directly on Settings, except three chart options that are edited as plain numbers in
 * SetupChoices: ChoicesOf makes the numbers on entry and ApplyChoices turns them back before the
 * form closes or saves. SetupScreen loops over the form's exit keys: Enter steps a choice and
 * resumes editing, F2 saves and resumes, and another exit ends the loop. OpenSetupScreen supplies
 * the save step, which writes the preferences file, and afterwards checks whether the database
 * file changed.
 */
#include "screens/setup_screen.h"

#include <vector>

#include "base/cp866.h"
#include "base/text.h"
#include "kit/entry_screen.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "shell/preferences.h"
#include "shell/services.h"
#include "sphere/houses.h"

namespace radix {

namespace {

constexpr kit::EntryColours kSetupColours{0x70, 0x1E, 0x5E};
constexpr std::uint8_t kSetupFillCharacter = 0xB0;
constexpr std::uint8_t kSetupTextAttribute = 0x12;
constexpr std::uint8_t kSetupFrameAttribute = 0x12;
constexpr std::uint8_t kSetupTitleAttribute = 0x30;
constexpr int kChoiceWidth = 37;
// The longest text the two text fields accept, and the length WithDirectorySeparator cuts to.
constexpr std::size_t kSettingTextMax = 79;

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& texts) {
  return {texts.begin(), texts.end()};
}

// The house systems' names, in the order Enter steps through them.
std::vector<std::string> HouseSystemTexts() {
  std::vector<std::string> texts;
  for (const HouseSystemRecord& system : HouseSystems()) texts.emplace_back(system.russian_name);
  return texts;
}

// Takes the row before the columns, whereas FieldPlace wants column then row for the prompt and
// again for the field. Both parts share the one row.
kit::FieldPlace Place(std::string_view prompt, int row, int prompt_column, int field_column) {
  return {std::string(prompt), prompt_column, row, field_column, row};
}

// The choices edited as numbers: the house system, the ephemeris, the
// latitude of the houses (0 the ephemeris's own, then HouseLatitude + 1).
struct SetupChoices {
  std::uint8_t house_system = 0;
  std::uint8_t ephemeris = 0;
  std::uint8_t house_latitude = 0;
};

// The latitude is shifted by one to make room for "not set": no value gives 0, and the enumerator
// with value 0 gives 1. ApplyChoices undoes the shift.
SetupChoices ChoicesOf(const ChartOptions& chart) {
  SetupChoices c;
  c.house_system = chart.house_system;
  c.ephemeris = static_cast<std::uint8_t>(chart.ephemeris);
  c.house_latitude = chart.house_latitude ? static_cast<std::uint8_t>(static_cast<int>(*chart.house_latitude) + 1) : 0;
  return c;
}

void ApplyChoices(const SetupChoices& c, ChartOptions& chart) {
  // A number that HouseSystemOfNumber does not know falls back to the topocentric system instead
  // of failing.
  chart.house_system = HouseSystemOfNumber(c.house_system).value_or(kTopocentric);
  chart.ephemeris = c.ephemeris == 1 ? EphemerisTier::kPrecise : EphemerisTier::kTheory;
  // Reset first, so choice 0 leaves the option empty. Choice 2 becomes the enumerator with value
  // 1.
  chart.house_latitude.reset();
  if (c.house_latitude > 0) chart.house_latitude = static_cast<HouseLatitude>(c.house_latitude - 1);
}

// The fifteen fields, in the order of SetupField.
void AddSetupFields(kit::EntryForm& form, Settings& s, SetupChoices& choices) {
  const int max = static_cast<int>(kSettingTextMax);
  // The order of these calls gives the fields their numbers, and StepChoice compares those numbers
  // with SetupField. A field added or moved here needs the same change in the enum; the place on
  // the screen does not matter.
  form.AddTextField(Place("Буфферная директория..."_cp, 3, 4, 28), 30, s.buffer_directory, max);
  form.AddYesNoField(Place(" ПЛУТОН из Б.Д........."_cp, 21, 4, 28), s.chart.pluto_from_file);
  form.AddTextField(Place("Собственная Б.Д......."_cp, 22, 4, 28), 12, s.database_file, max);
  form.AddRealField(Place("Планета в последних     гр. принадлежит след. дому"_cp, 11, 30, 50), "9.9", -1.0, 10.0, 2,
                    s.chart.cusp_orb);
  form.AddRealField(Place(" Угол РАЗДВИЖКИ.....    градусов "_cp, 12, 30, 50), "9.9", -1.0, 10.0, 2, s.spread_angle);
  form.AddChoiceField(Place("Асп. ТРАНЗИТА."_cp, 13, 30, 43), kChoiceWidth, Texts(kTransitAspectModeTexts),
                      s.transit_aspect_mode);
  form.AddChoiceField(Place(" ПЕЧАТЬ       "_cp, 14, 30, 43), kChoiceWidth, Texts(kPrintModeTexts), s.print_mode);
  form.AddChoiceField(Place("СИСТЕМА ДОМОВ "_cp, 15, 30, 43), kChoiceWidth, HouseSystemTexts(), choices.house_system);
  form.AddYesNoField(Place("Сфер. геометрия "_cp, 17, 30, 46), s.spherical_geometry);
  form.AddWholeField(Place("Количество вычисляемых циклов "_cp, 18, 30, 60), "9", 1, 9, s.cycle_count);
  form.AddYesNoField(Place("Дирекциии в информ. файле     "_cp, 19, 30, 60), s.directions_in_info_file);
  form.AddYesNoField(Place("Прогрессивный формат в таблице"_cp, 20, 30, 60), s.progressive_format);
  form.AddYesNoField(Place("Проверка принтера"_cp, 21, 35, 60), s.printer_check);
  // On the screen this and the next field stand above the other choices, at rows 8 and 9, but they
  // are added last and so carry the last two numbers.
  form.AddChoiceField(Place("ЭФЕМЕРИДЫ     "_cp, 8, 30, 43), kChoiceWidth, Texts(kEphemerisTexts), choices.ephemeris);
  form.AddChoiceField(Place("ШИРОТА ДОМОВ  "_cp, 9, 30, 43), kChoiceWidth, Texts(kHouseLatitudeTexts),
                      choices.house_latitude);
}

// The background, the frame round the whole screen and the hint in its
// bottom edge.
void DrawSetupBackground(kit::Screen& screen) {
  screen.SetFillCharacter(kSetupFillCharacter);
  screen.SetTextAttribute(kSetupTextAttribute);
  const kit::TextWindow whole{1, 1, kit::kScreenColumns, kit::kScreenRows};
  screen.DrawFrame(whole, kSetupFrameAttribute, kSetupTitle, kSetupTitleAttribute);
  // The window lies one cell inside the frame, so clearing it fills the background without erasing
  // the border.
  screen.SetWindow(2, 2, kit::kScreenColumns - 1, kit::kScreenRows - 1);
  screen.ClearWindow();
  // Centres the hint. Its CP866 text has one byte per character, so size() is its width: 9
  // characters on an 80-column screen give (80 - 9) / 2 + 1 = 36.
  const int hint_column = (kit::kScreenColumns - static_cast<int>(kSetupEscapeHint.size())) / 2 + 1;
  screen.WriteAt(hint_column, kit::kScreenRows, kSetupEscapeHint, kSetupTitleAttribute);
}

// Enter on a choice field steps its setting to the next value, round.
void StepChoice(int field, Settings& s, SetupChoices& choices) {
  switch (field) {
    case kTransitAspectModeField:
      // The sum is computed as int, so it cannot overflow the byte before the remainder is taken.
      // With four texts, 3 steps to 0, and a stored value beyond the list comes back into range as
      // well.
      s.transit_aspect_mode = static_cast<std::uint8_t>((s.transit_aspect_mode + 1) % kTransitAspectModeTexts.size());
      break;
    case kPrintModeField:
      s.print_mode = static_cast<std::uint8_t>((s.print_mode + 1) % kPrintModeTexts.size());
      break;
    case kHouseSystemField:
      // Wraps by the count of house systems, while the other choices wrap by the size of their
      // text arrays.
      choices.house_system = static_cast<std::uint8_t>((choices.house_system + 1) % kHouseSystemCount);
      break;
    case kEphemerisField:
      choices.ephemeris = static_cast<std::uint8_t>((choices.ephemeris + 1) % kEphemerisTexts.size());
      break;
    case kHouseLatitudeField:
      choices.house_latitude = static_cast<std::uint8_t>((choices.house_latitude + 1) % kHouseLatitudeTexts.size());
      break;
    default:
      break;
  }
}

// F2 on the setup screen: the preferences file written, and a message.
void SaveSetupPreferences(kit::Console& console, const Preferences& preferences) {
  const std::optional<std::filesystem::path> path = ProgramPreferencesPath();
  std::string message;
  // The checks run in order and the first that fails supplies the message, so SavePreferences is
  // reached only with a path and with preferences that PreferencesProblem accepts.
  if (!path) {
    message = std::string("Параметры некуда сохранить: не заданы HOME и XDG_CONFIG_HOME"_cp);
  } else if (const std::optional<std::string> problem = PreferencesProblem(preferences)) {
    message = std::string("Параметры не сохранены:\r\n"_cp) + Cp866FromUtf8(*problem);
  } else if (const std::optional<FileError> fault = SavePreferences(*path, preferences)) {
    message = std::string("Параметры не сохранены:\r\n"_cp) + FileErrorText(*fault);
  } else {
    message = std::string("Параметры сохранены в файле\r\n"_cp) + Cp866FromUtf8(path->string());
  }
  ShowMessageBox(console, message, 14, 10, 0x4E, 0x4A, "Сообщение"_cp);
}

}  // namespace

std::string WithDirectorySeparator(std::string_view directory) {
  std::string out(directory);
  // A drive-style "C:" stays as it is, while "data" becomes "data/". The emptiness test must come
  // first, because back() on an empty string is undefined.
  if (!out.empty() && out.back() != '/' && out.back() != '\\' && out.back() != ':') out += '/';
  return CutTo(out, kSettingTextMax);
}

void SetupScreen(kit::Console& console, Settings& settings, const std::function<void(const Settings&)>& save) {
  kit::Screen& screen = console.screen();
  // The screen's contents and its state are saved separately, before the form changes the fill
  // character, the attribute and the window. Both are restored after the loop.
  const kit::ScreenState caller = screen.SaveState();
  const kit::SavedRegion whole = screen.SaveWholeScreen();
  // The frame round the whole screen is a window's: the clock stays off it.
  const kit::WindowCover cover(screen, {1, 1, kit::kScreenColumns, kit::kScreenRows});

  kit::EntryForm form(console);
  // Registering Enter as an exit key makes Edit return on it, which lets the loop below step the
  // choice and enter the form again.
  form.AddExitKey(kit::keys::kEnter, "следующее значение поля выбора"_cp);
  form.SetHelpTitle("Конфигурация"_cp);
  form.SetColours(kSetupColours);
  DrawSetupBackground(screen);
  SetupChoices choices = ChoicesOf(settings.chart);
  AddSetupFields(form, settings, choices);
  // F2 is offered only when there is something to call, so a caller without save gets a form that
  // can only be edited and closed.
  if (save) form.AddExitKey(kit::keys::kF2, "сохранить параметры: с ними начнется следующий запуск"_cp);
  for (;;) {
    const kit::KeyCode exit = form.Edit();
    if (exit == kit::keys::kEnter) {
      // The stepped house system, ephemeris and latitude stay in choices for now; settings.chart
      // follows at the next exit that is not Enter.
      StepChoice(form.CurrentField(), settings, choices);
      continue;
    }
    // Must come before both the break and the save, or the three numbered choices would be missing
    // from the result.
    ApplyChoices(choices, settings.chart);
    if (exit != kit::keys::kF2 || !save) break;
    // The separator is added to a copy, so the directory field on the form keeps what the user
    // typed while editing goes on.
    Settings saved = settings;
    saved.buffer_directory = WithDirectorySeparator(saved.buffer_directory);
    save(saved);
  }

  screen.RestoreRegion(whole);
  screen.RestoreState(caller);
  console.Flush();
  settings.buffer_directory = WithDirectorySeparator(settings.buffer_directory);
}

KeyOutcome OpenSetupScreen(MainScreenContext& context) {
  ProgramState& state = context.state;
  // A copy, not a reference: the form edits the setting in place, and the old name is needed for
  // the comparison afterwards.
  const std::string database_file = state.settings.database_file;
  SetupScreen(context.console, state.settings, [&](const Settings& settings) {
    // The natal chart's marks are read at the moment of saving and go into the file together with
    // the settings.
    SaveSetupPreferences(context.console, Preferences{settings, state.charts[kNatalSlot].marks});
  });
  // A line number kept from the old file would mean nothing in the new one. Reopening the form
  // without changing the name leaves the position alone.
  if (state.settings.database_file != database_file) state.database_file_line = 1;
  return KeyOutcome::kHandled;
}

}  // namespace radix
