#!/usr/bin/env python3
"""Writes tests/ephemeris/data/crosscheck.tsv: charts computed by chart.py
over a spread of moments, places, house systems and settings, every object
switched on, for the C++ engine's comparison test.

    python3 tools/crosscheck/make_fixture.py [output path]

The cases come from a fixed seed, so the file is the same on every run.
"""

import os
import random
import sys

import chart as engine

OUTPUT = os.path.join(engine.REPOSITORY, "tests", "ephemeris", "data", "crosscheck.tsv")
NODE_PLANETS = [0, 2, 3, 4, 5, 6, 7, 8, 9]
CUSP_ORBS = [5.0, 5.0, 5.0, 2.5, 0.0, 10.0]


def whole_second_moment(rng, t_low, t_high):
    """A moment between t_low and t_high whose Greenwich hour is a whole
    second at least a minute away from midnight (a moment on midnight may
    come back as the end of the previous day, which would only test the
    rounding of the date conversion)."""
    while True:
        t = rng.uniform(t_low, t_high)
        year, month, day, _hour = engine.date_from_moment(t)
        hour = rng.randint(60, 86400 - 60) / 3600.0
        moment = engine.moment_from_date(year, month, day, hour)
        back = engine.date_from_moment(moment)
        if back[:3] == (year, month, day) and abs(back[3] - hour) < 1e-6:
            return moment


def moment_of(year, month, day, hour):
    return engine.moment_from_date(year, month, day, hour)


def build_cases():
    rng = random.Random(19630402)
    moments = []
    # the whole span, years about -1100 to 2200
    moments += [("span", whole_second_moment(rng, -30.0, 3.0)) for _ in range(170)]
    # before the calendar reform
    moments += [("julian", whole_second_moment(rng, -30.0, -3.18)) for _ in range(30)]
    # inside the years of the first Pluto table, 1901 February to 1998 September
    moments += [("pluto-table", whole_second_moment(rng, 0.0109, 0.9874)) for _ in range(45)]
    # inside the Chiron table and after the Pluto table, 1801 to 2200
    moments += [("chiron-table", whole_second_moment(rng, -0.98, 3.0)) for _ in range(45)]
    # edges: January and December lookups, the table limits, the Pluto limit
    edges = [
        ("pluto-january", moment_of(1950, 1, 17, 6.25)),
        ("pluto-december", moment_of(1932, 12, 24, 21.5)),
        ("pluto-first-day", moment_of(1901, 2, 1, 3.0)),
        ("pluto-last-day", moment_of(1998, 9, 30, 21.0)),
        ("pluto-before-table", moment_of(1901, 1, 31, 12.0)),
        ("pluto-past-1998", moment_of(1998, 10, 2, 12.0)),
        ("pluto-table-start", moment_of(1901, 2, 1, 0.0)),
        ("pluto-old-table-end", moment_of(1998, 10, 1, 0.0)),
        ("pluto-2026", moment_of(2026, 1, 1, 0.0)),
        ("pluto-across-0-aries", moment_of(2067, 5, 16, 12.0)),
        ("pluto-across-0-aries", moment_of(2067, 10, 20, 6.0)),
        ("pluto-last-day", moment_of(2399, 10, 31, 21.0)),
        ("pluto-table-end", moment_of(2399, 11, 1, 0.0)),
        ("pluto-after-table", moment_of(2399, 11, 2, 12.0)),
        ("chiron-first-day", moment_of(1801, 3, 23, 12.0)),
        ("chiron-last-day", moment_of(2399, 10, 11, 12.0)),
        ("chiron-after-table", moment_of(2399, 10, 12, 12.0)),
        ("chiron-before-table", moment_of(1801, 3, 20, 12.0)),
        ("chiron-january", moment_of(1850, 1, 9, 15.75)),
        ("chiron-december", moment_of(2100, 12, 28, 2.5)),
        ("before-chiron", moment_of(1799, 6, 1, 12.0)),
        ("reform-julian", moment_of(1582, 10, 4, 18.0)),
        ("reform-gregorian", moment_of(1582, 10, 15, 6.0)),
        ("year-zero", moment_of(0, 7, 1, 12.0)),
        ("epoch", 0.0),
        ("j2000", 1.0),
        ("moscow-1990", moment_of(1990, 6, 15, 18.5)),
        ("pluto-limit", -34.0),
        ("below-pluto-limit", -34.2),
        ("below-pluto-limit", -34.9),
        ("below-pluto-limit", -35.5),
    ]
    moments += edges

    polar = [70.0, -75.0, 85.0, 70.0, -75.0, 85.0, 66.0, -67.0]
    cases = []
    for number, (kind, moment) in enumerate(moments):
        if number % 29 == 7:
            lat = polar[(number // 29) % len(polar)]
        else:
            lat = round(rng.uniform(-65.0, 65.0), 4)
        lon = round(rng.uniform(-180.0, 180.0), 4)
        house_system = number % 6
        node_planet = NODE_PLANETS[number % len(NODE_PLANETS)]
        if kind == "below-pluto-limit":
            node_planet = 9 if moment > -35.0 else 0
        pluto_from_file = (number // 2) % 2 == 0 or kind.startswith("pluto")
        cusp_orb = CUSP_ORBS[number % len(CUSP_ORBS)]
        cases.append((number + 1, kind, moment, lat, lon, house_system, node_planet, pluto_from_file, cusp_orb))
    # every house system at the polar latitudes, where Placidus and Koch fall back
    for extra, lat in enumerate([70.0, -75.0, 85.0]):
        for house_system in range(6):
            number = len(cases) + 1
            moment = whole_second_moment(rng, -5.0, 1.5)
            lon = round(rng.uniform(-180.0, 180.0), 4)
            cases.append((number, "polar", moment, lat, lon, house_system,
                          NODE_PLANETS[number % len(NODE_PLANETS)], extra % 2 == 0, 5.0))
    # beyond the polar circles Placidus and Koch find cusps at some sidereal
    # times and not at others
    for extra in range(30):
        number = len(cases) + 1
        lat = [66.8, -67.5, 68.0, -70.0, 72.0][extra % 5]
        moment = whole_second_moment(rng, -10.0, 2.0)
        lon = round(rng.uniform(-180.0, 180.0), 4)
        cases.append((number, "polar-semi-arc", moment, lat, lon, 1 if extra % 3 else 4,
                      NODE_PLANETS[number % len(NODE_PLANETS)], extra % 2 == 0, 5.0))
    # Chiron passing 0 degrees Aries: the three months straddle the wrap
    for year, month, day in [(1820, 4, 20), (1868, 7, 2), (1918, 10, 11), (1969, 1, 25), (2018, 9, 14),
                             (2068, 5, 30), (2167, 9, 16)]:
        number = len(cases) + 1
        moment = moment_of(year, month, day, rng.randint(3600, 82800) / 3600.0)
        cases.append((number, "chiron-wrap", moment, round(rng.uniform(-65.0, 65.0), 4),
                      round(rng.uniform(-180.0, 180.0), 4), number % 6,
                      NODE_PLANETS[number % len(NODE_PLANETS)], True, 5.0))
    # the Sun just before the Descendant (a day chart by the cusp orb) or
    # just before the Ascendant (a night chart)
    for extra in range(12):
        target = 7 if extra % 2 == 0 else 1
        cusp_orb = [5.0, 2.5, 10.0][extra % 3]
        house_system = extra % 6
        while True:
            moment = whole_second_moment(rng, -30.0, 3.0)
            lat = round(rng.uniform(-65.0, 65.0), 4)
            lon = round(rng.uniform(-180.0, 180.0), 4)
            time_of_day = engine.date_from_moment(moment)[3]
            longitudes = engine.chart(moment, lat, lon, time_of_day, [1] * engine.OBJECT_COUNT, house_system, 0,
                                      False, cusp_orb)
            before = engine.reduce360(longitudes[engine.CUSP_OBJECT[target]] - longitudes[engine.SUN])
            if 0.0 < before < cusp_orb:
                break
        number = len(cases) + 1
        cases.append((number, "sun-before-des" if target == 7 else "sun-before-asc", moment, lat, lon, house_system,
                      NODE_PLANETS[number % len(NODE_PLANETS)], False, cusp_orb))
    # the rims: the equator and next to the poles in every system, the polar
    # circle (at the poles themselves the tangent of the latitude is a
    # rounding artefact near 1.6e16 and the cusps are noise), the ends of the years the data entry accepts (-3000 and
    # 3000) and beyond them up to Pluto's eccentricity limit, cusp orbs of 0
    # and 30 degrees
    for lat in [0.0, 89.99, -89.99, 66.56, -66.56]:
        for house_system in range(6):
            number = len(cases) + 1
            moment = whole_second_moment(rng, -30.0, 3.0)
            lon = round(rng.uniform(-180.0, 180.0), 4)
            cases.append((number, "rim-latitude", moment, lat, lon, house_system,
                          NODE_PLANETS[number % len(NODE_PLANETS)], number % 2 == 0, 5.0))
    for moment in [moment_of(-3000, 1, 1, 12.0), moment_of(3000, 12, 31, 12.0), 20.0, 30.0, 36.0, -33.99]:
        for node_planet, cusp_orb in [(9, 0.0), (9, 30.0), (4, 5.0)]:
            number = len(cases) + 1
            cases.append((number, "far-moment", moment, round(rng.uniform(-65.0, 65.0), 4),
                          round(rng.uniform(-180.0, 180.0), 4), number % 6, node_planet, False, cusp_orb))
    return cases


def format_longitude(value):
    return "-" if value is None else "%.9f" % value


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else OUTPUT
    marks = [1] * engine.OBJECT_COUNT
    lines = [
        "# Charts for the cross-check of the chart engine, computed by tools/crosscheck/chart.py (every object on)."
        " Columns: case, kind, moment (centuries from JD 2415020.0), time_of_day (Greenwich hours, from the"
        " date of the moment), latitude, longitude (east positive), house_system (0..5), node_planet,"
        " pluto_from_file (0/1), cusp_orb, houses_used (the system the cusps come from), then the 31"
        " longitudes by ObjectId 0..30 ('-' = not computed). Regenerate: python3 tools/crosscheck/make_fixture.py",
    ]
    header = ["case", "kind", "moment", "time_of_day", "latitude", "longitude", "house_system",
              "node_planet", "pluto_from_file", "cusp_orb", "houses_used"]
    header += ["l%d" % k for k in range(engine.OBJECT_COUNT)]
    lines.append("\t".join(header))
    for number, kind, moment, lat, lon, house_system, node_planet, pluto_from_file, cusp_orb in build_cases():
        time_of_day = engine.date_from_moment(moment)[3]
        longitudes = engine.chart(moment, lat, lon, time_of_day, marks, house_system, node_planet,
                                  pluto_from_file, cusp_orb)
        used = engine.houses_used(moment, lat, lon, time_of_day, house_system)
        fields = [str(number), kind, repr(moment), repr(time_of_day), repr(lat), repr(lon), str(house_system),
                  str(node_planet), "1" if pluto_from_file else "0", repr(cusp_orb), str(used)]
        fields += [format_longitude(v) for v in longitudes]
        lines.append("\t".join(fields))
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="ascii", newline="\n") as target:
        target.write("\n".join(lines) + "\n")
    print("%d cases written to %s" % (len(lines) - 2, output))


if __name__ == "__main__":
    main()
