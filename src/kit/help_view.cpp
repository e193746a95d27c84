/*
 * Breaks a screen's key help into rows once, when the view is built, then draws the slice of rows
 * that belongs to the current page. HelpLayout and DrawPage both rely on KeyWidth and TextColumn,
 * so the width used for breaking the text agrees with the place it is drawn. HandleKey changes the
 * page and redraws only if it really moved; RunModal handles Esc.
 */
#include "kit/help_view.h"

#include <algorithm>

#include "base/cp866.h"
#include "base/text.h"

namespace radix::kit {

namespace {

constexpr int kKeyColumn = 3;
constexpr int kLastColumn = kScreenColumns - 2;
// Longer key names are cut in HelpLayout, which leaves the text at least columns 30 to 78, 49
// characters.
constexpr int kKeyWidthMax = 24;
constexpr std::string_view kSeparator = " - ";
constexpr std::string_view kTitlePrefix = " Справка: "_cp;
constexpr std::string_view kLeaveHint = "Esc - выход"_cp;
constexpr std::string_view kPageHint = "   PgUp, PgDn - страницы, стр. "_cp;

enum class HelpMove { kNext, kPrevious };
struct HelpKey {
  KeyCode key;
  HelpMove move;
};
// The help's own keys (the hint on row 24 names them; Esc is RunModal's).
constexpr HelpKey kHelpKeys[] = {{keys::kPgDn, HelpMove::kNext}, {keys::kPgUp, HelpMove::kPrevious}};

int Pages(std::size_t lines) {
  // Rounds up: 21 lines make one page, 22 make two. No lines would give 0, so the maximum keeps
  // one empty page.
  return std::max(1, static_cast<int>((lines + kHelpRowsPerPage - 1) / kHelpRowsPerPage));
}

int KeyWidth(const KeyHelp& help) {
  int width = 0;
  for (const KeyHelpLine& line : help.lines) width = std::max(width, static_cast<int>(line.keys.size()));
  return std::min(width, kKeyWidthMax);
}

int TextColumn(int key_width) { return kKeyColumn + key_width + static_cast<int>(kSeparator.size()); }

// The text cut into pieces of at most `width` characters at blanks.
std::vector<std::string> BreakText(std::string_view text, std::size_t width) {
  std::vector<std::string> pieces;
  while (text.size() > width) {
    // The search includes the character just past the piece, so "abc def" at width 3 breaks into
    // "abc" and "def".
    std::size_t cut = text.rfind(' ', width);
    // With no usable blank the word is cut at the full width, which also makes the loop advance;
    // width must not be 0.
    if (cut == std::string_view::npos || cut == 0) cut = width;
    pieces.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // Added even when empty, so a line without text still gets a row for its keys.
  pieces.emplace_back(text);
  return pieces;
}

}  // namespace

std::vector<KeyHelpLine> HelpLayout(const KeyHelp& help) {
  const int key_width = KeyWidth(help);
  const auto text_width = static_cast<std::size_t>(kLastColumn - TextColumn(key_width) + 1);
  std::vector<KeyHelpLine> layout;
  for (const KeyHelpLine& line : help.lines) {
    std::string keys = CutTo(line.keys, static_cast<std::size_t>(key_width));
    for (std::string& piece : BreakText(line.text, text_width)) {
      layout.push_back({std::move(keys), std::move(piece)});
      // Only the first piece carries the keys; DrawPage leaves out the separator on rows where
      // they are empty.
      keys.clear();
    }
  }
  return layout;
}

int HelpPageCount(const KeyHelp& help) {
  return Pages(HelpLayout(help).size());
}

// The layout and width are computed from help_, not from the moved parameter, so help_ must stay
// declared before them.
HelpView::HelpView(KeyHelp help)
    : help_(std::move(help)), layout_(HelpLayout(help_)), key_width_(KeyWidth(help_)) {}

void HelpView::Draw(Console& console) {
  Screen& screen = console.screen();
  screen.SetCursorVisible(false);
  DrawPage(screen);
}

void HelpView::DrawPage(Screen& screen) const {
  const TextWindow whole{1, 1, kScreenColumns, kScreenRows};
  // Clears the previous page, whose rows would otherwise show below a shorter last one.
  screen.FillArea(whole, Cell{' ', kHelpWindowAttribute});
  screen.DrawFrame(whole, kHelpFrameAttribute, std::string(kTitlePrefix) + help_.title + " ", kHelpFrameAttribute);
  const int pages = Pages(layout_.size());
  const std::size_t first = static_cast<std::size_t>(page_ * kHelpRowsPerPage);
  for (std::size_t i = first; i < layout_.size() && i < first + kHelpRowsPerPage; ++i) {
    const int row = kHelpFirstRow + static_cast<int>(i - first);
    const KeyHelpLine& line = layout_[i];
    screen.WriteAt(kKeyColumn, row, line.keys, kHelpKeyAttribute);
    if (!line.keys.empty()) screen.WriteAt(kKeyColumn + key_width_, row, kSeparator, kHelpWindowAttribute);
    screen.WriteAt(TextColumn(key_width_), row, line.text, kHelpWindowAttribute);
  }
  std::string hint(kLeaveHint);
  if (pages > 1) hint += std::string(kPageHint) + std::to_string(page_ + 1) + "/" + std::to_string(pages);
  screen.WriteAt(kKeyColumn, kScreenRows - 1, hint, kHelpFrameAttribute);
}

ViewOutcome HelpView::HandleKey(Console& console, KeyCode key) {
  const HelpKey* row = FindKeyRow(kHelpKeys, key);
  if (row == nullptr) return ViewOutcome::Continue();
  const int pages = Pages(layout_.size());
  const int before = page_;
  // PgUp on the first page and PgDn on the last stay put. Pages is at least 1, so the upper bound
  // never falls below 0.
  page_ = std::clamp(page_ + (row->move == HelpMove::kNext ? 1 : -1), 0, pages - 1);
  if (page_ != before) DrawPage(console.screen());
  return ViewOutcome::Continue();
}

void ShowKeyHelp(Console& console, const KeyHelp& help) {
  HelpView view(help);
  RunModal(console, view);
}

}  // namespace radix::kit
