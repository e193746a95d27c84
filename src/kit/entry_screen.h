// EntryForm: a data-entry screen. Fields are added one by one, each with a
// prompt (text, column, row), a field position, a picture or width, a range
// and the variable it edits in place; Edit then lets the user move between
// the fields and type until Esc or one of the added exit keys, and returns
// that key. Fields are numbered from 0 in the order they were added.
//
// Keys: Enter, Down and Tab go to the next field, Up and Shift-Tab to the
// previous one (both wrap around); Left, Right, Home, End, Backspace and Del
// work inside the field; printable CP866 characters are typed (the first
// one typed after entering a field replaces its old text). Space steps a
// choice field to its next text; Y or N answers a yes/no field. Added exit
// keys are looked at before all of these. F1 shows them all
// (kit/entry_form_keys.cpp holds the table).
//
// A field's variable changes only when the field is left (or the form is
// ended) with a valid text that differs from what was shown. A text that is
// not a number, or a number outside the range, is refused: a message is
// shown until the next key, the field shows its last valid value again and
// the cursor stays in it.
//
// Pictures: '9' a digit; '#' a digit, a sign or a blank; '.' the decimal
// point of a real field; any other character (e.g. 'c', 'X') stands for one
// character of a text field. The field is as wide as its picture. A real
// field shows as many decimals as its picture has after the point, or the
// given decimal places when the picture has no point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/cp866.h"
#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/screen.h"

namespace radix::kit {

// The three colours of an entry form.
struct EntryColours {
  std::uint8_t prompt = 0x79;
  std::uint8_t field = 0x1E;     // a field the cursor is not in
  std::uint8_t selected = 0x2F;  // the field the cursor is in
  constexpr bool operator==(const EntryColours&) const = default;
};

// Where a field's prompt and its editable part go (screen columns and rows).
struct FieldPlace {
  std::string prompt;  // CP866; drawn in the prompt colour
  int prompt_column = 1;
  int prompt_row = 1;
  int field_column = 1;
  int field_row = 1;
};

class EntryForm {
 public:
  explicit EntryForm(Console& console) : console_(console) {}

  void SetColours(const EntryColours& colours) { colours_ = colours; }
  // Editing ends when this key is pressed; Edit returns it. Esc always ends.
  // The description (CP866) is what F1 says the key does.
  void AddExitKey(KeyCode key, std::string_view description = {});
  // The title of F1's help (CP866); "Ввод данных" unless set.
  void SetHelpTitle(std::string_view title) { help_title_ = std::string(title); }
  // Where refusal messages appear (screen position and attribute); by
  // default column 1, row 25, attribute 4Eh.
  void SetMessagePlace(int column, int row, std::uint8_t attribute);

  // Text, `width` columns wide on the screen; up to max_length characters
  // (0: as many as the width), scrolled within the field when longer.
  int AddTextField(const FieldPlace& place, int width, std::string& value, int max_length = 0);
  // Text with a picture such as "cccc": as wide as the picture.
  int AddTextField(const FieldPlace& place, std::string_view picture, std::string& value);
  // Whole numbers from low to high, e.g. picture "#9999" or "99".
  int AddWholeField(const FieldPlace& place, std::string_view picture, std::int32_t low, std::int32_t high,
                    std::int32_t& value);
  int AddWholeField(const FieldPlace& place, std::string_view picture, std::int32_t low, std::int32_t high,
                    std::uint8_t& value);
  // Reals from low to high, e.g. picture "#99.9999".
  int AddRealField(const FieldPlace& place, std::string_view picture, double low, double high, int decimals,
                   double& value);
  // "Y" or "N", one column wide.
  int AddYesNoField(const FieldPlace& place, bool& value);
  // value indexes choices (0-based); shown `width` columns wide. A value
  // outside the list shows blank.
  int AddChoiceField(const FieldPlace& place, int width, std::vector<std::string> choices, std::uint8_t& value);
  int AddChoiceField(const FieldPlace& place, int width, std::vector<std::string> choices, std::int32_t& value);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The field the next Edit starts in (out of range: field 0).
  void SetCurrentField(int field);
  int CurrentField() const { return current_; }

  // Draws every prompt and field from the variables' present values.
  void Draw();
  // Draws, then edits until Esc or an added exit key (through
  // kit::RunModal); returns that key. The field the cursor was in stays the
  // current field for the next Edit.
  KeyCode Edit();

  // The text a field shows now (CP866, as wide as the field).
  std::string FieldText(int field) const;

 private:
  enum class Kind { kText, kWhole, kReal, kYesNo, kChoice };
  using Variable = std::variant<std::string*, std::int32_t*, std::uint8_t*, double*, bool*>;
  struct Field {
    Kind kind = Kind::kText;
    FieldPlace place;
    std::string picture;
    int width = 1;
    int max_length = 1;
    double low = 0, high = 0;
    int decimals = 0;
    std::vector<std::string> choices;
    Variable variable;
  };

  int Add(Field field);
  std::string Formatted(const Field& field) const;
  std::string StartText(const Field& field) const;
  std::string DisplayText(int field) const;
  bool AcceptsCharacter(const Field& field, std::uint8_t character) const;
  // Checks the edit text of the current field and stores it; false (after
  // showing the message) when it is refused.
  bool Commit();
  void ShowMessage(std::string_view text);
  void DrawField(int field);
  void BeginField();
  void Type(std::uint8_t character);
  void ShowCurrentField();
  // What one key does while editing: the exit key that ends the editing, or
  // nothing when the editing goes on.
  std::optional<KeyCode> EditKey(KeyCode key);
  bool IsExitKey(KeyCode key) const;
  void GoToField(int step);
  void EditInField(int move);
  // F1's lines: the exit keys, the form's own keys, typing.
  KeyHelp Help() const;
  class EditView;

  Console& console_;
  EntryColours colours_{};
  struct ExitKey {
    KeyCode key;
    std::string description;
  };
  std::vector<ExitKey> exit_keys_;
  std::string help_title_ = std::string("Ввод данных"_cp);
  std::vector<Field> fields_;
  int current_ = 0;
  bool editing_ = false;
  int message_column_ = 1, message_row_ = kScreenRows;
  std::uint8_t message_attribute_ = 0x4E;
  SavedRegion message_saved_;
  bool message_shown_ = false;
  // Editing state of the current field.
  std::string edit_text_;
  int edit_position_ = 0;
  int edit_offset_ = 0;  // first character shown, for scrolled text fields
  bool edited_ = false;
  bool fresh_ = true;  // nothing typed or moved since entering the field
};

}  // namespace radix::kit
