// The keys of an entry form while it edits: the exit keys the caller added,
// then the form's own table, which F1 shows as it dispatches.
#include <algorithm>

#include "base/cp866.h"
#include "kit/entry_screen.h"
#include "kit/key_help.h"
#include "kit/keys.h"
#include "kit/view.h"

namespace radix::kit {

namespace {

enum class FormMove { kNextField, kPreviousField, kLeft, kRight, kHome, kEnd, kBackspace, kDelete };
using FormKey = KeyRow<FormMove>;
constexpr FormKey kFormKeys[] = {
    {keys::kEnter, "следующее поле"_cp, FormMove::kNextField},
    {keys::kDown, "следующее поле"_cp, FormMove::kNextField},
    {keys::kTab, "следующее поле"_cp, FormMove::kNextField},
    {keys::kUp, "предыдущее поле"_cp, FormMove::kPreviousField},
    {keys::kShiftTab, "предыдущее поле"_cp, FormMove::kPreviousField},
    {keys::kLeft, "курсор влево"_cp, FormMove::kLeft},
    {keys::kRight, "курсор вправо"_cp, FormMove::kRight},
    {keys::kHome, "к началу поля"_cp, FormMove::kHome},
    {keys::kEnd, "к концу поля"_cp, FormMove::kEnd},
    {keys::kBackspace, "стереть знак перед курсором"_cp, FormMove::kBackspace},
    {keys::kDel, "стереть знак под курсором"_cp, FormMove::kDelete},
};

// What typing does, which no single key stands for.
constexpr std::string_view kTypingKeys = "Буквы, цифры"_cp;
constexpr std::string_view kTypingText = "ввод в поле (первый знак заменяет прежнее значение)"_cp;
constexpr std::string_view kChoiceText = "следующее значение поля выбора"_cp;
constexpr std::string_view kYesNoKeys = "Y, N";
constexpr std::string_view kYesNoText = "да, нет"_cp;
constexpr std::string_view kEscapeText = "закончить ввод"_cp;

}  // namespace

void EntryForm::AddExitKey(KeyCode key, std::string_view description) {
  for (ExitKey& exit : exit_keys_) {
    if (exit.key == key) {
      exit.description = std::string(description);
      return;
    }
  }
  exit_keys_.push_back({key, std::string(description)});
}

bool EntryForm::IsExitKey(KeyCode key) const {
  return key == keys::kEsc ||
         std::any_of(exit_keys_.begin(), exit_keys_.end(), [key](const ExitKey& exit) { return exit.key == key; });
}

KeyHelp EntryForm::Help() const {
  KeyHelp help{help_title_, {}};
  for (const ExitKey& exit : exit_keys_) {
    if (!exit.description.empty()) AddKeyLine(help, exit.key, exit.description);
  }
  for (const FormKey& row : kFormKeys) {
    if (!IsExitKey(row.key)) AddKeyLine(help, row.key, row.description);
  }
  help.lines.push_back({std::string(kTypingKeys), std::string(kTypingText)});
  const auto has = [this](Kind kind) {
    return std::any_of(fields_.begin(), fields_.end(), [kind](const Field& f) { return f.kind == kind; });
  };
  if (has(Kind::kChoice)) AddKeyLine(help, keys::kSpace, kChoiceText);
  if (has(Kind::kYesNo)) help.lines.push_back({std::string(kYesNoKeys), std::string(kYesNoText)});
  AddKeyLine(help, keys::kEsc, kEscapeText);
  return help;
}

// The form as a view for RunModal: it draws the prompts and the fields, and
// after every key shows the current field with the cursor in it. Esc is one
// of the form's exit keys, so the view takes it like any other key.
class EntryForm::EditView final : public View {
 public:
  explicit EditView(EntryForm& form) : form_(form) {}
  TextWindow Area() const override { return {1, 1, 0, 0}; }  // nothing to save: the fields stay
  void Draw(Console&) override {
    form_.Draw();
    form_.ShowCurrentField();
  }
  ViewOutcome HandleKey(Console&, KeyCode key) override {
    const std::optional<KeyCode> exit = form_.EditKey(key);
    if (exit) return ViewOutcome::Close(*exit);
    form_.ShowCurrentField();
    return ViewOutcome::Continue();
  }
  std::optional<int> EscapeValue() const override { return std::nullopt; }
  KeyHelp Help() const override { return form_.Help(); }

 private:
  EntryForm& form_;
};

KeyCode EntryForm::Edit() {
  Screen& screen = console_.screen();
  const bool cursor_was_visible = screen.Cursor().visible;
  if (current_ < 0 || current_ >= FieldCount()) current_ = 0;
  editing_ = true;
  BeginField();
  EditView view(*this);
  // The fields stay drawn and the cursor where the editing left it; only
  // whether it shows is put back below.
  const auto key = static_cast<KeyCode>(
      RunModal(console_, view, {.restore_area = false, .restore_state = false, .show_on_close = false}));
  if (fields_.empty()) {
    editing_ = false;
    return key;
  }
  DrawField(current_);
  editing_ = false;
  DrawField(current_);
  screen.SetCursorVisible(cursor_was_visible);
  return key;
}

// Keeps the cursor inside the part of the field that is shown, draws the
// field and puts the cursor in it.
void EntryForm::ShowCurrentField() {
  if (fields_.empty()) return;
  Screen& screen = console_.screen();
  const Field& f = fields_[static_cast<std::size_t>(current_)];
  const int length = static_cast<int>(edit_text_.size());
  edit_position_ = std::clamp(edit_position_, 0, length);
  if (f.max_length > f.width) {
    if (edit_position_ < edit_offset_) edit_offset_ = edit_position_;
    if (edit_position_ >= edit_offset_ + f.width) edit_offset_ = edit_position_ - f.width + 1;
  } else {
    edit_offset_ = 0;
  }
  DrawField(current_);
  const int column = f.kind == Kind::kChoice ? 0 : std::min(edit_position_ - edit_offset_, f.width - 1);
  screen.SetCursor(f.place.field_column + column, f.place.field_row);
  screen.SetCursorVisible(true);
}

std::optional<KeyCode> EntryForm::EditKey(KeyCode key) {
  if (message_shown_) {
    console_.screen().RestoreRegion(message_saved_);
    message_shown_ = false;
  }
  const bool exit_key = IsExitKey(key);
  if (fields_.empty()) return exit_key ? std::optional<KeyCode>(key) : std::nullopt;
  if (exit_key) return Commit() ? std::optional<KeyCode>(key) : std::nullopt;
  const FormKey* row = FindKeyRow(kFormKeys, key);
  if (row == nullptr) {
    Type(CharOf(key));
  } else if (row->move == FormMove::kNextField || row->move == FormMove::kPreviousField) {
    GoToField(row->move == FormMove::kNextField ? +1 : -1);
  } else {
    EditInField(static_cast<int>(row->move));
  }
  return std::nullopt;
}

// Leaves the current field for the next (+1) or the previous (-1) one, round
// the form, when its text is accepted.
void EntryForm::GoToField(int step) {
  if (!Commit()) return;
  const int previous = current_;
  current_ = (current_ + (step > 0 ? 1 : FieldCount() - 1)) % FieldCount();
  editing_ = false;
  DrawField(previous);
  editing_ = true;
  BeginField();
}

// The moves that work inside the current field (a FormMove).
void EntryForm::EditInField(int move) {
  const Field& f = fields_[static_cast<std::size_t>(current_)];
  const int length = static_cast<int>(edit_text_.size());
  const bool has_text = f.kind == Kind::kText || f.kind == Kind::kWhole || f.kind == Kind::kReal;
  fresh_ = false;
  switch (static_cast<FormMove>(move)) {
    case FormMove::kLeft:
      if (edit_position_ > 0) --edit_position_;
      break;
    case FormMove::kRight:
      if (edit_position_ < length) ++edit_position_;
      break;
    case FormMove::kHome:
      edit_position_ = 0;
      break;
    case FormMove::kEnd:
      edit_position_ = length;
      break;
    case FormMove::kBackspace:
      if (has_text && edit_position_ > 0) {
        edit_text_.erase(static_cast<std::size_t>(edit_position_ - 1), 1);
        --edit_position_;
        edited_ = true;
      }
      break;
    case FormMove::kDelete:
      if (has_text && edit_position_ < length) {
        edit_text_.erase(static_cast<std::size_t>(edit_position_), 1);
        edited_ = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace radix::kit
