/*
 * Holds the fields of an entry form, each tied to a variable of the caller, and edits one at a
 * time in a text buffer. BeginField fills edit_text_ from the variable, Type changes the buffer,
 * and Commit checks it and writes the variable, or shows a message and reloads the old value. A
 * choice field goes past the buffer: Type stores its new index at once. DisplayText shows the
 * buffer for the field being edited and the formatted variable for the others, so the variables
 * must live as long as the form uses them.
 */
#include "kit/entry_screen.h"

#include <algorithm>
#include <cmath>

#include "base/cp866.h"
#include "base/text.h"
#include "kit/keys.h"
#include "kit/view.h"

namespace radix::kit {

namespace {

// A real for a message: as few decimals as it needs (at most `decimals`).
std::string ShortReal(double x, int decimals) {
  std::string text = FormatFixed(x, 0, decimals);
  // Without a point the zeros belong to the number: 100 must not become 1. With one, 12.50 gives
  // 12.5 and 3.00 gives 3.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// Bytes from 0x80 up pass, since CP866 has its Cyrillic letters there.
bool IsPrintable(std::uint8_t c) { return c >= 0x20 && c != 0x7F; }

// The whole number or real right-aligned in width; stars when it cannot fit.
std::string FitRight(std::string text, int width) {
  // Cut digits would read as another number, so 12345 in a width of 3 gives ***.
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return PadLeft(text, static_cast<std::size_t>(width));
}

std::string FitLeft(std::string_view text, int width) {
  return PadRight(text.substr(0, static_cast<std::size_t>(width)), static_cast<std::size_t>(width));
}

constexpr int kRefusalToneHertz = 800;
constexpr int kRefusalToneMilliseconds = 60;

}  // namespace

void EntryForm::SetMessagePlace(int column, int row, std::uint8_t attribute) {
  message_column_ = column;
  message_row_ = row;
  message_attribute_ = attribute;
}

int EntryForm::Add(Field field) {
  // An empty picture gives a width of 0; at least 1 leaves the cursor a cell to stand in and the
  // buffer room for one character.
  field.width = std::max(field.width, 1);
  field.max_length = std::max(field.max_length, 1);
  fields_.push_back(std::move(field));
  // The index returned is the one SetCurrentField and FieldText take.
  return static_cast<int>(fields_.size()) - 1;
}

int EntryForm::AddTextField(const FieldPlace& place, int width, std::string& value, int max_length) {
  Field f;
  f.kind = Kind::kText;
  f.place = place;
  f.width = width;
  // A limit above the width makes the field scroll: the buffer holds max_length characters and
  // width of them show.
  f.max_length = max_length > 0 ? max_length : width;
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddTextField(const FieldPlace& place, std::string_view picture, std::string& value) {
  Field f;
  f.kind = Kind::kText;
  f.place = place;
  f.picture = std::string(picture);
  // The picture's length is both the cells shown and the characters accepted.
  f.width = f.max_length = static_cast<int>(picture.size());
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddWholeField(const FieldPlace& place, std::string_view picture, std::int32_t low,
                             std::int32_t high, std::int32_t& value) {
  Field f;
  f.kind = Kind::kWhole;
  f.place = place;
  f.picture = std::string(picture);
  f.width = f.max_length = static_cast<int>(picture.size());
  f.low = low;
  f.high = high;
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddWholeField(const FieldPlace& place, std::string_view picture, std::int32_t low,
                             std::int32_t high, std::uint8_t& value) {
  Field f;
  f.kind = Kind::kWhole;
  f.place = place;
  f.picture = std::string(picture);
  f.width = f.max_length = static_cast<int>(picture.size());
  f.low = std::clamp(low, 0, 255);  // a byte holds nothing else
  f.high = std::clamp(high, 0, 255);
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddRealField(const FieldPlace& place, std::string_view picture, double low, double high,
                            int decimals, double& value) {
  Field f;
  f.kind = Kind::kReal;
  f.place = place;
  f.picture = std::string(picture);
  f.width = f.max_length = static_cast<int>(picture.size());
  f.low = low;
  f.high = high;
  const std::size_t point = picture.find('.');
  // A point in the picture overrides `decimals`: "##.##" has 5 characters with the point at 2, so
  // 5 - 2 - 1 = 2 decimals.
  f.decimals = point != std::string_view::npos ? static_cast<int>(picture.size() - point - 1)
                                               : std::max(decimals, 0);
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddYesNoField(const FieldPlace& place, bool& value) {
  Field f;
  f.kind = Kind::kYesNo;
  f.place = place;
  f.width = f.max_length = 1;
  f.variable = &value;
  return Add(std::move(f));
}

// The variable holds an index into `choices`, counted from 0.
int EntryForm::AddChoiceField(const FieldPlace& place, int width, std::vector<std::string> choices,
                              std::uint8_t& value) {
  Field f;
  f.kind = Kind::kChoice;
  f.place = place;
  f.width = f.max_length = width;
  f.choices = std::move(choices);
  f.variable = &value;
  return Add(std::move(f));
}

int EntryForm::AddChoiceField(const FieldPlace& place, int width, std::vector<std::string> choices,
                              std::int32_t& value) {
  Field f;
  f.kind = Kind::kChoice;
  f.place = place;
  f.width = f.max_length = width;
  f.choices = std::move(choices);
  f.variable = &value;
  return Add(std::move(f));
}

void EntryForm::SetCurrentField(int field) {
  current_ = field >= 0 && field < FieldCount() ? field : 0;
  // During editing the buffer is reloaded for the new field; text typed in the old one and not
  // committed is dropped.
  if (editing_) BeginField();
}

namespace {

// Reads either integer width for the whole and choice fields; a pointer of another type gives 0.
long long WholeOf(const std::variant<std::string*, std::int32_t*, std::uint8_t*, double*, bool*>& v) {
  if (auto p = std::get_if<std::int32_t*>(&v)) return **p;
  if (auto p = std::get_if<std::uint8_t*>(&v)) return **p;
  return 0;
}

}  // namespace

std::string EntryForm::Formatted(const Field& field) const {
  switch (field.kind) {
    case Kind::kText:
      return FitLeft(*std::get<std::string*>(field.variable), field.width);
    case Kind::kWhole:
      return FitRight(FormatInteger(WholeOf(field.variable)), field.width);
    case Kind::kReal: {
      const double x = *std::get<double*>(field.variable);
      // Decimals are given up one by one until the number fits: 1234.50 in a width of 6 is 7
      // characters long with two decimals, and fits as 1234.5 with one. Stars appear only when
      // even the whole part is too long.
      for (int d = field.decimals; d >= 0; --d) {
        std::string text = FormatFixed(x, 0, d);
        if (static_cast<int>(text.size()) <= field.width) return PadLeft(text, static_cast<std::size_t>(field.width));
      }
      return std::string(static_cast<std::size_t>(field.width), '*');
    }
    case Kind::kYesNo:
      return *std::get<bool*>(field.variable) ? "Y" : "N";
    case Kind::kChoice: {
      const long long k = WholeOf(field.variable);
      // An index outside the list shows as blanks instead of reading past its end.
      std::string text = k >= 0 && k < static_cast<long long>(field.choices.size())
                             ? field.choices[static_cast<std::size_t>(k)]
                             : std::string();
      return FitLeft(text, field.width);
    }
  }
  return {};
}

std::string EntryForm::StartText(const Field& field) const {
  switch (field.kind) {
    case Kind::kText:
      // Taken from the variable, not from Formatted, which would cut a scrolling field to its
      // shown width and add blanks to the buffer.
      return CutTo(*std::get<std::string*>(field.variable), static_cast<std::size_t>(field.max_length));
    case Kind::kWhole:
    case Kind::kReal:
      // The buffer starts with the number as shown, perhaps with fewer decimals than the variable
      // has. Leaving the field unedited does not write it back, so the variable keeps its full
      // precision.
      return Trim(Formatted(field));
    case Kind::kYesNo:
    case Kind::kChoice:
      return Formatted(field);
  }
  return {};
}

void EntryForm::BeginField() {
  if (fields_.empty()) return;
  edit_text_ = StartText(fields_[static_cast<std::size_t>(current_)]);
  edit_position_ = 0;
  edit_offset_ = 0;
  // While this is false Commit accepts the field without touching the variable.
  edited_ = false;
  // The first character typed then replaces the old text; a cursor or erasing key clears the flag
  // in EditInField, and typing inserts from there on.
  fresh_ = true;
}

std::string EntryForm::DisplayText(int field) const {
  const Field& f = fields_[static_cast<std::size_t>(field)];
  if (!editing_ || field != current_ || f.kind == Kind::kChoice) return Formatted(f);
  // The start is held to the text's length because substr throws beyond it, and erasing can leave
  // the text shorter than the offset.
  return FitLeft(std::string_view(edit_text_).substr(std::min<std::size_t>(edit_offset_, edit_text_.size())),
                 f.width);
}

std::string EntryForm::FieldText(int field) const {
  if (field < 0 || field >= FieldCount()) return {};
  return DisplayText(field);
}

void EntryForm::DrawField(int field) {
  const Field& f = fields_[static_cast<std::size_t>(field)];
  const bool selected = editing_ && field == current_;
  // DisplayText fills the field's whole width, so a shorter value wipes what a longer one left on
  // the screen.
  console_.screen().WriteAt(f.place.field_column, f.place.field_row, DisplayText(field),
                            selected ? colours_.selected : colours_.field);
}

void EntryForm::Draw() {
  for (int i = 0; i < FieldCount(); ++i) {
    const Field& f = fields_[static_cast<std::size_t>(i)];
    console_.screen().WriteAt(f.place.prompt_column, f.place.prompt_row, f.place.prompt, colours_.prompt);
    DrawField(i);
  }
}

void EntryForm::ShowMessage(std::string_view text) {
  Screen& screen = console_.screen();
  // The old message must go first, or it would be saved as the background and come back when the
  // new one is removed.
  if (message_shown_) screen.RestoreRegion(message_saved_);
  // The last column is included: 5 characters from column 10 end at 14.
  const int right = message_column_ + static_cast<int>(text.size()) - 1;
  message_saved_ = screen.SaveRegion(message_column_, message_row_, right, message_row_);
  screen.WriteAt(message_column_, message_row_, text, message_attribute_);
  message_shown_ = true;
  console_.Tone(kRefusalToneHertz, kRefusalToneMilliseconds);
}

// Judges a character by itself, not by its position: a second point or a sign in the middle gets
// into the buffer and is left to the parsing in Commit. A sign needs a '#' in the picture.
bool EntryForm::AcceptsCharacter(const Field& field, std::uint8_t c) const {
  switch (field.kind) {
    case Kind::kText:
      return IsPrintable(c);
    case Kind::kWhole:
    case Kind::kReal: {
      if (c >= '0' && c <= '9') return true;
      const bool signed_picture = field.picture.find('#') != std::string::npos;
      if ((c == '-' || c == '+') && signed_picture) return true;
      return c == '.' && field.kind == Kind::kReal;
    }
    case Kind::kYesNo:
    case Kind::kChoice:
      return false;
  }
  return false;
}

// True means the field may be left. On false GoToField and EditKey stay in it, and the variable
// has not been changed.
bool EntryForm::Commit() {
  if (fields_.empty() || !edited_) return true;
  Field& f = fields_[static_cast<std::size_t>(current_)];
  auto refuse = [&](std::string_view message) {
    ShowMessage(message);
    BeginField();  // back to the last valid value
    return false;
  };
  switch (f.kind) {
    case Kind::kText:
      *std::get<std::string*>(f.variable) = edit_text_;
      break;
    case Kind::kWhole: {
      std::string text = Trim(edit_text_);
      // An emptied number counts as 0 and must still lie in the range: with limits 1 to 12 it is
      // refused.
      std::optional<int> value = text.empty() ? std::optional<int>(0) : ParseInteger(text);
      if (!value) return refuse("Неверное число"_cp);
      if (*value < f.low || *value > f.high)
        return refuse(std::string("Допустимые значения от "_cp) + FormatInteger(static_cast<long long>(f.low)) +
                      std::string(" до "_cp) + FormatInteger(static_cast<long long>(f.high)));
      if (auto p = std::get_if<std::int32_t*>(&f.variable)) **p = *value;
      // The cast loses nothing, as the byte overload of AddWholeField keeps both limits within 0
      // to 255.
      if (auto p = std::get_if<std::uint8_t*>(&f.variable)) **p = static_cast<std::uint8_t>(*value);
      break;
    }
    case Kind::kReal: {
      std::string text = Trim(edit_text_);
      std::optional<double> value = text.empty() ? std::optional<double>(0.0) : ParseReal(text);
      // A NaN has to be caught here, because both range comparisons below are false for it.
      if (!value || !std::isfinite(*value)) return refuse("Неверное число"_cp);
      if (*value < f.low || *value > f.high)
        return refuse(std::string("Допустимые значения от "_cp) + ShortReal(f.low, f.decimals) +
                      std::string(" до "_cp) + ShortReal(f.high, f.decimals));
      *std::get<double*>(f.variable) = *value;
      break;
    }
    case Kind::kYesNo:
      *std::get<bool*>(f.variable) = edit_text_ == "Y";
      break;
    case Kind::kChoice:
      break;
  }
  // Reloading shows the value as stored, so 007 turns into 7, and makes the field fresh again.
  BeginField();
  return true;
}

void EntryForm::Type(std::uint8_t c) {
  if (!IsPrintable(c)) return;
  Field& f = fields_[static_cast<std::size_t>(current_)];
  if (f.kind == Kind::kYesNo) {
    // Small letters are accepted too: 'y' is stored as 'Y', the form Commit compares with.
    const std::uint8_t upper = (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
    if (upper == 'Y' || upper == 'N') {
      // The letter replaces the buffer instead of being inserted, so it stays one character long.
      edit_text_ = std::string(1, static_cast<char>(upper));
      edited_ = true;
    } else {
      ShowMessage("Введите Y или N"_cp);
    }
    return;
  }
  if (f.kind == Kind::kChoice) {
    if (c == ' ' && !f.choices.empty()) {
      // Goes round the list: with 3 choices, index 2 gives (2 + 1) % 3 = 0. The variable changes
      // at once, so leaving the form does not undo it.
      const long long next = (WholeOf(f.variable) + 1) % static_cast<long long>(f.choices.size());
      if (auto p = std::get_if<std::int32_t*>(&f.variable)) **p = static_cast<std::int32_t>(next);
      if (auto p = std::get_if<std::uint8_t*>(&f.variable)) **p = static_cast<std::uint8_t>(next);
    }
    return;
  }
  // Tested before the fresh text is cleared, so that a character the field does not take leaves
  // the old value standing.
  if (!AcceptsCharacter(f, c)) return;
  if (fresh_) {
    edit_text_.clear();
    edit_position_ = 0;
    edit_offset_ = 0;
    fresh_ = false;
  }
  // Checked after the clearing above, so a full field can still be typed over from its start.
  if (static_cast<int>(edit_text_.size()) >= f.max_length) return;
  // Inserts at the cursor and moves the rest right; ShowCurrentField keeps the position within the
  // text.
  edit_text_.insert(static_cast<std::size_t>(edit_position_), 1, static_cast<char>(c));
  ++edit_position_;
  edited_ = true;
}

}  // namespace radix::kit
