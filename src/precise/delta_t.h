// TT - UT, the difference between terrestrial (dynamical) time and
// universal time, from the polynomial expressions of Espenak and Meeus
// (Five Millennium Canon of Solar Eclipses, NASA TP-2006-214141; the same
// expressions in Espenak's "Polynomial Expressions for Delta T"): measured
// values smoothed from 1620 to 2005, the extrapolation of their parabola
// -20 + 32 u^2 (u centuries from 1820) before -500 and after 2150, and the
// joining expressions between. No correction for the lunar secular
// acceleration is applied: the expressions are made for the value the
// precise ephemeris's Moon (ELP/MPP02, fitted to DE405) uses.
#pragma once

namespace radix::precise {

// TT - UT in seconds at a decimal year (2000.0 is 2000 January 1, 0h).
double DeltaTSeconds(double decimal_year);

// The decimal year of a Julian day (universal time): 2000 plus the days
// from 2000 January 1, 0h, over the mean Gregorian year of 365.2425 days.
double DecimalYear(double julian_day);

// TT - UT in days for a Julian day of universal time.
double DeltaTDays(double julian_day_ut);

}  // namespace radix::precise
