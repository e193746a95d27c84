// The help window of F1: a screen's keys and what they do (a KeyHelp) over
// the whole 80 x 25 screen, a page at a time (PgUp, PgDn), until Esc.
// kit::RunModal opens it for a view with help; it is itself a view run by
// RunModal, and has no help of its own.
#pragma once

#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/key_help.h"
#include "kit/view.h"

namespace radix::kit {

inline constexpr std::uint8_t kHelpWindowAttribute = 0x70;
inline constexpr std::uint8_t kHelpFrameAttribute = 0x7E;
inline constexpr std::uint8_t kHelpKeyAttribute = 0x74;
// The help's lines stand on rows 3 to 23; row 2 keeps the clock, row 24
// says which keys leave and turn the pages.
inline constexpr int kHelpFirstRow = 3;
inline constexpr int kHelpRowsPerPage = 21;

// The lines of the help as they are laid out: a text too long for its
// column is broken at its last blank that fits onto further lines without
// keys.
std::vector<KeyHelpLine> HelpLayout(const KeyHelp& help);
// How many pages the help fills (at least 1).
int HelpPageCount(const KeyHelp& help);

class HelpView final : public View {
 public:
  explicit HelpView(KeyHelp help);
  void Draw(Console& console) override;
  ViewOutcome HandleKey(Console& console, KeyCode key) override;
  bool LeavesClockRow() const override { return true; }

 private:
  void DrawPage(Screen& screen) const;

  KeyHelp help_;
  std::vector<KeyHelpLine> layout_;
  int key_width_ = 0;
  int page_ = 0;
};

// Shows the help through RunModal until Esc; the screen comes back as it was.
void ShowKeyHelp(Console& console, const KeyHelp& help);

}  // namespace radix::kit
