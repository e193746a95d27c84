/* Reference positions from the Swiss Ephemeris (libswe-dev) and its JPL-based
 * files (swe-standard-data), for measuring radix-tool and for the fixtures of
 * the precise ephemeris. Run by hand or by measure.js; never part of Radix.
 *
 * Reads one request a line on standard input, answers one line each:
 *
 *   C JD_UT DELTA_T LAT LON HSYS
 *       a chart at JD_UT (universal time) with DELTA_T seconds of TT - UT
 *       (or "swiss" for the library's own), the place in degrees (east and
 *       north positive) and a house system letter. Answers JD_TT, DELTA_T,
 *       the apparent geocentric longitudes of date of the Sun, Moon, Mercury
 *       .. Pluto, Chiron, true node, mean node, mean apogee ("-" where the
 *       files do not reach), then the Ascendant, the MC and cusps 1..12 at
 *       the geographic latitude.
 *   E JD_UT
 *       the true and the mean obliquity, the nutation in longitude and in
 *       obliquity and the apparent sidereal time, degrees.
 *   B COUNT
 *       times COUNT charts of the Swiss Ephemeris with its files, as
 *       bench/chart_bench.cpp times Radix's: 64 moments of a year and a
 *       half from 1990 at Moscow, the Sun to Pluto, the mean node and the
 *       mean apogee, Chiron, the Placidus houses; answers the microseconds
 *       of processor time a chart.
 *   X JD_TT BODY
 *       the geometric heliocentric position of Swiss body number BODY at
 *       JD_TT, rectangular, ecliptic and equinox J2000, in AU.
 *
 * Build: cc -O2 swiss_reference.c -lswe -lm -o swiss_reference
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <swephexp.h>

static const int kBodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN,
                              SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_CHIRON, SE_TRUE_NODE, SE_MEAN_NODE,
                              SE_MEAN_APOG};

static void Chart(double jd_ut, const char* delta_t, double lat, double lon, int hsys) {
  char error[AS_MAXCH];
  double dt_days;
  if (strcmp(delta_t, "swiss") == 0) {
    swe_set_delta_t_userdef(SE_DELTAT_AUTOMATIC);
    dt_days = swe_deltat_ex(jd_ut, SEFLG_SWIEPH, error);
  } else {
    dt_days = atof(delta_t) / 86400.0;
    swe_set_delta_t_userdef(dt_days);
  }
  const double jd_tt = jd_ut + dt_days;
  printf("%.9f\t%.6f", jd_tt, dt_days * 86400.0);
  for (size_t i = 0; i < sizeof kBodies / sizeof kBodies[0]; ++i) {
    double x[6];
    const int flag = swe_calc(jd_tt, kBodies[i], SEFLG_SWIEPH, x, error);
    const int from_files = flag >= 0 && (flag & SEFLG_SWIEPH) != 0;
    /* The lunar points are formulas (mean) or come from the Moon's file. */
    if (from_files || (flag >= 0 && kBodies[i] >= SE_MEAN_NODE && kBodies[i] <= SE_MEAN_APOG))
      printf("\t%.9f", x[0]);
    else
      printf("\t-");
  }
  double cusps[13], ascmc[10];
  swe_houses_ex(jd_ut, 0, lat, lon, hsys, cusps, ascmc);
  printf("\t%.9f\t%.9f", ascmc[0], ascmc[1]);
  for (int k = 1; k <= 12; ++k) printf("\t%.9f", cusps[k]);
  printf("\n");
}

static void Time(long count) {
  static const int kStandard[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,     SE_MARS,     SE_JUPITER,
                                  SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO,     SE_TRUE_NODE, SE_MEAN_APOG,
                                  SE_CHIRON};
  char error[AS_MAXCH];
  double x[6], cusps[13], ascmc[10], sink = 0;
  struct timespec start, end;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
  for (long k = 0; k < count; ++k) {
    const double jd_ut = 2447892.5 + (k % 64) * (8.6 + 7.0 / 24.0);
    const double jd_tt = jd_ut + swe_deltat_ex(jd_ut, SEFLG_SWIEPH, error);
    for (size_t i = 0; i < sizeof kStandard / sizeof kStandard[0]; ++i) {
      swe_calc(jd_tt, kStandard[i], SEFLG_SWIEPH, x, error);
      sink += x[0];
    }
    swe_houses_ex(jd_ut, 0, 55.75, 37.6167, 'P', cusps, ascmc);
    sink += cusps[1];
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
  const double us = ((end.tv_sec - start.tv_sec) * 1e9 + (end.tv_nsec - start.tv_nsec)) / 1e3;
  printf("%.3f\t%g\n", us / count, sink);
}

static void Heliocentric(double jd_tt, int body) {
  char error[AS_MAXCH];
  double x[6];
  const int flags = SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_J2000 | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NONUT;
  const int flag = swe_calc(jd_tt, body, flags, x, error);
  if (flag < 0 || (flag & SEFLG_SWIEPH) == 0) {
    printf("-\n");
    return;
  }
  printf("%.15e\t%.15e\t%.15e\n", x[0], x[1], x[2]);
}

int main(int argc, char** argv) {
  swe_set_ephe_path(argc > 1 ? argv[1] : "/usr/share/libswe/ephe");
  char line[512];
  while (fgets(line, sizeof line, stdin)) {
    char kind, delta_t[64], hsys[8];
    double a, b, c;
    int body;
    if (sscanf(line, " %c", &kind) != 1) continue;
    if (kind == 'C' && sscanf(line, " C %lf %63s %lf %lf %7s", &a, delta_t, &b, &c, hsys) == 5) {
      Chart(a, delta_t, b, c, hsys[0]);
    } else if (kind == 'E' && sscanf(line, " E %lf", &a) == 1) {
      char error[AS_MAXCH];
      double x[6];
      const double jd_tt = a + swe_deltat_ex(a, SEFLG_SWIEPH, error);
      swe_calc(jd_tt, SE_ECL_NUT, 0, x, error);
      printf("%.9f\t%.9f\t%.9f\t%.9f\t%.9f\n", x[0], x[1], x[2], x[3], swe_sidtime(a) * 15);
    } else if (kind == 'B' && sscanf(line, " B %d", &body) == 1 && body > 0) {
      Time(body);
    } else if (kind == 'X' && sscanf(line, " X %lf %d", &a, &body) == 2) {
      Heliocentric(a, body);
    } else {
      printf("?\n");
    }
    fflush(stdout);
  }
  swe_close();
  return 0;
}
