// P and p on the main screen: the days between the natal date and the list
// entry under the cursor, and the date that entry stands for under the key
// of the secondary progression (one day after birth for one year of life).
#pragma once

#include <optional>
#include <string>

#include "kit/keys.h"
#include "screens/main_screen.h"

namespace radix {

// Latin P and p only: a Cyrillic letter on the same key has another code.
inline constexpr kit::KeyCode kLatinCapitalP = kit::MakeKey(0x19, 'P');
inline constexpr kit::KeyCode kLatinSmallP = kit::MakeKey(0x19, 'p');

inline constexpr int kTimeDifferenceColumn = 18;
inline constexpr int kTimeDifferenceRow = 10;
inline constexpr std::uint8_t kTimeDifferenceAttribute = 0x30;

// The three lines, CR LF between them: the days from natal_moment to
// entry_moment (2 decimals in 11 columns), then the date of the progressed
// moment.
std::string TimeDifferenceText(double natal_moment, double entry_moment);

// The message for the cursor entry of the list against the natal date
// fields; nullopt when the entry is empty or does not read.
std::optional<std::string> CursorTimeDifference(const ProgramState& state);

// P, p: shows the message; nothing when there is none.
KeyOutcome ShowTimeDifference(MainScreenContext& context);

}  // namespace radix
