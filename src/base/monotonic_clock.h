// The steady clock the waiting loops read (a printer that takes nothing, a
// lock held elsewhere, a child that has not ended), and a pause that a
// signal does not cut short.
#pragma once

namespace radix {

// Milliseconds of CLOCK_MONOTONIC: only differences mean anything.
long long MonotonicMilliseconds();
// Sleeps the milliseconds, again after an interruption for what is left.
void SleepMilliseconds(int milliseconds);

}  // namespace radix
