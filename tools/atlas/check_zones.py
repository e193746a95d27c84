#!/usr/bin/env python3
"""Checks radix-tool's time zone offsets against Python's zoneinfo on the same tzdata.

  tools/atlas/check_zones.py [--cases N] [--seed S] [--tool build/src/app/radix-tool]

Random places of data/atlas.dat (their zones and longitudes) and random local
times from 1800 to 2037:
  - `radix-tool zone ZONE D.M.Y.H:MM00` against zoneinfo: the offset in
    seconds, the abbreviation, summer time, and whether the local time was
    skipped or repeated (with both offsets);
  - `radix-tool chart --zone ZONE --local ... --lat --lon` for the times
    before the zone's first standard time: the place's own local mean time,
    longitude * 240 s, rounded to the minute as the correction is.
Run by hand; prints the counts and every disagreement.
"""
import argparse
import concurrent.futures
import datetime
import math
import pathlib
import random
import re
import subprocess
import sys
import zoneinfo

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def varint(data, pos):
    value, shift = 0, 0
    while True:
        b = data[pos]
        pos += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return value, pos


def zigzag(data, pos):
    v, pos = varint(data, pos)
    return (-(v >> 1) - 1 if v & 1 else v >> 1), pos


def read_places(path):
    """(zone, latitude, longitude) of every place of the atlas file."""
    data = path.read_bytes()
    pos = len(b"RADIX-ATLAS\n")
    _, pos = varint(data, pos)
    count, pos = varint(data, pos)
    zones = []
    for _ in range(count):
        n, pos = varint(data, pos)
        zones.append(data[pos:pos + n].decode())
        pos += n
    count, pos = varint(data, pos)
    for _ in range(count):
        pos += 2
        _, pos = varint(data, pos)
    count, pos = varint(data, pos)
    places = []
    for _ in range(count):
        lat, pos = zigzag(data, pos)
        lon, pos = zigzag(data, pos)
        _, pos = varint(data, pos)
        zone, pos = varint(data, pos)
        _, pos = varint(data, pos)
        places.append((zones[zone], lat / 10000, lon / 10000))
    return places


def packed(value):
    """Decimal degrees as D.MMSS, rounded to the second."""
    sign = "-" if value < 0 else ""
    seconds = round(abs(value) * 3600)
    return f"{sign}{seconds // 3600}.{seconds // 60 % 60:02d}{seconds % 60:02d}"


def expected(zone, local):
    """What zoneinfo says: ('unique', offset, abbr, dst) or (kind, (off, abbr, dst), (off, abbr, dst))."""
    tz = zoneinfo.ZoneInfo(zone)
    first = local.replace(tzinfo=tz, fold=0)
    second = local.replace(tzinfo=tz, fold=1)
    def period(d):
        return (int(d.utcoffset().total_seconds()), d.tzname(), bool(d.dst()))
    if first.utcoffset() == second.utcoffset():
        return ("unique",) + period(first)
    back = first.astimezone(datetime.timezone.utc).astimezone(tz).replace(tzinfo=None)
    kind = "skipped" if back != local else "repeated"
    # zoneinfo's fold=0 of a skipped time uses the offset before the change.
    return (kind, period(first), period(second))


def offset_seconds(text):
    sign = -1 if text[0] == "-" else 1
    parts = [int(p) for p in text[1:].split(":")] + [0, 0]
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2])


PERIOD = re.compile(r"^(before|after|offset):\s+([+-][\d:]+) ([^,\s]+)(, summer time)?")


def tool_zone(tool, zone, local):
    text = f"{local.day}.{local.month}.{local.year}.{local.hour}:{local.minute:02d}00"
    out = subprocess.run([tool, "zone", zone, text], capture_output=True, text=True).stdout
    periods = {}
    for line in out.splitlines():
        m = PERIOD.match(line)
        if m:
            periods[m.group(1)] = (offset_seconds(m.group(2)), m.group(3), bool(m.group(4)))
    if "offset" in periods:
        return ("unique",) + periods["offset"]
    kind = "skipped" if "never happened" in out else "repeated"
    return (kind, periods.get("before"), periods.get("after"))


def tool_mean_time(tool, zone, lat, lon, local):
    text = f"{local.day}.{local.month}.{local.year}.{local.hour}:{local.minute:02d}00"
    run = subprocess.run([tool, "record", "--zone", zone, "--local", text, "--lat", packed(lat), "--lon", packed(lon)],
                         capture_output=True, text=True)
    m = re.search(r"record line: \S+ (\d+)\.(\d+)\.(-?\d+)\.(\d+):(\d\d)(\d\d)", run.stderr)
    if not m:
        return None
    d, mo, y, h, mi, s = (int(g) for g in m.groups())
    greenwich = datetime.datetime(y, mo, d, h, mi, s)
    return round((local - greenwich).total_seconds())


def near_change(zone, year, rng):
    """A local time near one of the zone's changes of offset in that year, or None."""
    tz = zoneinfo.ZoneInfo(zone)
    utc = datetime.timezone.utc
    day = datetime.datetime(year, 1, 1, tzinfo=utc)
    changes = []
    while day.year == year:
        following = day + datetime.timedelta(days=1)
        if day.astimezone(tz).utcoffset() != following.astimezone(tz).utcoffset():
            t = day
            while t.astimezone(tz).utcoffset() == day.astimezone(tz).utcoffset():
                t += datetime.timedelta(minutes=15)
            changes.append((t, day.astimezone(tz).utcoffset()))
        day = following
    if not changes:
        return None
    instant, before = rng.choice(changes)
    wall = (instant + before).replace(tzinfo=None)
    return (wall + datetime.timedelta(minutes=rng.randint(-90, 90))).replace(second=0)


def half_away(x):
    """The nearest whole number, halves away from zero (as the C++ library rounds)."""
    return int(math.copysign(math.floor(abs(x) + 0.5), x))


def random_local(rng, low=1800, high=2037):
    start = datetime.datetime(low, 1, 1)
    span = (datetime.datetime(high, 12, 31) - start).total_seconds()
    moment = start + datetime.timedelta(seconds=rng.uniform(0, span))
    return moment.replace(second=0, microsecond=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cases", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=19)
    parser.add_argument("--tool", default=str(ROOT / "build" / "src" / "app" / "radix-tool"))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    places = read_places(ROOT / "data" / "atlas.dat")
    # The clocks' changes matter most: a quarter of the cases are within
    # an hour and a half of one.
    cases = []
    for i in range(args.cases):
        zone, lat, lon = rng.choice(places)
        local = random_local(rng)
        if i % 4 == 0:
            near = near_change(zone, rng.randint(1916, 2037), rng)
            local = near or local
        cases.append((zone, lat, lon, local))
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        zone_results = list(pool.map(lambda c: tool_zone(args.tool, c[0], c[3]), cases))
        # A day or more before standard time began: at the change itself a
        # place's own mean time may meet the new time in a gap or an overlap
        # of its own, which zoneinfo cannot know.
        mean_cases = [c for c in cases if expected(c[0], c[3])[2] == "LMT" and
                      expected(c[0], c[3] + datetime.timedelta(days=1))[2] == "LMT"][:1000]
        mean_results = list(pool.map(lambda c: tool_mean_time(args.tool, c[0], c[1], c[2], c[3]), mean_cases))
    bad = 0
    kinds = {"unique": 0, "skipped": 0, "repeated": 0}
    for (zone, _, _, local), got in zip(cases, zone_results):
        want = expected(zone, local)
        kinds[want[0]] += 1
        if got != want:
            bad += 1
            print(f"zone {zone} {local}: zoneinfo {want}, radix-tool {got}")
    bad_mean = 0
    for (zone, lat, lon, local), got in zip(mean_cases, mean_results):
        reference = expected(zone, local)[1]
        own = half_away(lon * 240)
        own += -86400 if own - reference > 43200 else 86400 if reference - own > 43200 else 0
        want = half_away(own / 60) * 60
        if got != want:
            bad_mean += 1
            print(f"mean time {zone} {lat} {lon} {local}: expected {want} s, radix-tool {got}")
    print(f"{len(cases)} local times in {len(set(c[0] for c in cases))} zones: {kinds}; {bad} disagree")
    print(f"{len(mean_cases)} of them before standard time, at the place's longitude: {bad_mean} disagree")
    return 1 if bad or bad_mean else 0


if __name__ == "__main__":
    sys.exit(main())
