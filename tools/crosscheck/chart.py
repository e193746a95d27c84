"""A second, independent computation of a chart's 31 longitudes.

Written in plain Python from the written algorithms of the chart engine, not
from its C++ sources, so that the two implementations check each other.
Every step is taken literally: the order of the terms, the truncations, the
values that are reduced and the ones that are not, and the in-place
perturbation of the mean elements within one chart.

    chart(moment, lat, lon, time_of_day, marks, house_system, node_planet,
          pluto_from_file, cusp_orb) -> list of 31 longitudes (None = not computed)

The Pluto and Chiron tables are read from the repository's data/pl.dat and
data/chiron.dat, the Jupiter and Saturn perturbation rows from the
repository's tests/ephemeris/data/outer-planet-terms.tsv (the file the engine's
own rows are checked against; RADIX_TERMS names another copy).
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA_DIRECTORY = os.path.join(REPOSITORY, "data")
TERMS_FILE = os.environ.get(
    "RADIX_TERMS", os.path.join(REPOSITORY, "tests", "ephemeris", "data", "outer-planet-terms.tsv"))

NOT_COMPUTED = 1.0e9
PLUTO_LIMIT = -34.0
HALF_TURN = 180.0

# ObjectId
SUN, MOON, MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO = range(10)
ASCENDANT, DESCENDANT, NADIR, ZENITH = 10, 11, 12, 13
ASCENDING_NODE, DESCENDING_NODE = 14, 15
WHITE_MOON, BLACK_MOON, PROSERPINA, CHIRON = 24, 25, 26, 27
PART_OF_FORTUNE, POINT_OF_SATURN, PLANET_NODE = 28, 29, 30
OBJECT_COUNT = 31

# Cusp number 1..12 -> ObjectId
CUSP_OBJECT = [None, 10, 16, 17, 12, 18, 19, 11, 20, 21, 13, 22, 23]

DEGREES_PER_RADIAN_REAL6 = 57.29577951307874
PI_EXTENDED = 3.14159265358979324
RADIANS_PER_DEGREE = 0.017453292519943295


# ---------------------------------------------------------------- angles

def sin_deg(x):
    return math.sin(x * RADIANS_PER_DEGREE)


def cos_deg(x):
    return math.cos(x * RADIANS_PER_DEGREE)


def arc_sin(x):
    return math.atan(x / math.sqrt(1.0 - x * x))


def arc_tan2(y, x):
    if x > 0:
        return math.atan(y / x)
    if y > 0 and x == 0:
        return math.pi / 2
    if y >= 0 and x < 0:
        return math.atan(y / x) + math.pi
    if y < 0 and x == 0:
        return -math.pi / 2
    if y < 0 and x < 0:
        return math.atan(y / x) - math.pi
    return 0.0  # both zero: no caller needs a value


def arc_tan2_deg(y, x):
    return arc_tan2(y, x) * DEGREES_PER_RADIAN_REAL6


def solve_kepler(m, e):
    big_e = m
    while True:
        next_e = m + e * 57.29577951308232 * sin_deg(big_e)
        delta = abs(big_e - next_e)
        big_e = next_e
        if delta <= 0.00001:
            return big_e


def reduce_modulo(x, m):
    return x - m * math.floor(x / m)


def reduce360(x):
    return x - 360.0 * math.floor(x / 360.0)


def trunc(x):
    return int(math.trunc(x))


# ---------------------------------------------------------------- calendar

def moment_from_date(year, month, day, hour):
    if year < 0:
        year += 1
    key = year + month * 0.01 + (day + hour / 24.0) * 0.0001
    if month > 2:
        y, m = year, month
    else:
        y, m = year - 1, month + 12
    if y < 0:
        jd = trunc(30.6001 * (m + 1)) + trunc(365.25 * y - 0.75) + day + hour / 24.0 + 1720994.5
    else:
        jd = trunc(30.6001 * (m + 1)) + trunc(365.25 * y) + day + hour / 24.0 + 1720994.5
    if key >= 1582.1015:
        a = trunc(y / 100.0)
        b = 2 - a + trunc(a / 4.0)
        jd = jd + b
    return (jd - 2415020.0) / 36525.0


def date_from_moment(t):
    jd = t * 36525.0 + 2415020.0 + 0.5
    z = trunc(jd)
    f = jd - z
    if z < 2299161:
        a = z
    else:
        alpha = trunc((z - 1867216.25) / 36524.25)
        a = z + 1 + alpha - trunc(alpha / 4.0)
    b = a + 1524
    c = trunc((b - 122.1) / 365.25)
    d = trunc(365.25 * c)
    e = trunc((b - d) / 30.6001)
    day_with_fraction = b - d - trunc(30.6001 * e) + f
    month = e - 1 if e < 13.5 else e - 13
    year = c - 4716 if month > 2.5 else c - 4715
    day = trunc(day_with_fraction)
    hour = (day_with_fraction - trunc(day_with_fraction)) * 24.0
    if year < 0:
        year -= 1
    return year, month, day, hour


# ---------------------------------------------------------------- Sun and Moon

def compute_sun(t):
    l = 279.69668 + 36000.76892 * t + 0.0003025 * t * t
    m = 358.47583 + 35999.04975 * t - 0.000150 * t * t - 0.0000033 * t * t * t
    e = 0.01675104 - 0.0000418 * t - 0.000000126 * t * t
    big_e = solve_kepler(m, e)
    v = 2.0 * arc_tan2_deg(math.sqrt((1.0 + e) / (1.0 - e)) * sin_deg(big_e / 2.0), cos_deg(big_e / 2.0))
    sun = l + v - m
    r = 1.00000023 * (1.0 - e * cos_deg(big_e))
    omega = 259.18 - 1934.142 * t
    sun = sun - 0.00569 - 0.00479 * sin_deg(omega)
    a = 153.23 + 22518.7541 * t
    b = 216.57 + 45037.5082 * t
    c = 312.69 + 32964.3577 * t
    d = 350.74 + 445267.1142 * t - 0.00144 * t * t
    e2 = 231.19 + 20.20 * t
    h = 353.40 + 65928.7155 * t
    sun = sun + 0.00134 * cos_deg(a) + 0.00154 * cos_deg(b) + 0.00200 * cos_deg(c) \
        + 0.00179 * sin_deg(d) + 0.00178 * sin_deg(e2)
    r = r + (5.43 * sin_deg(a) + 15.75 * sin_deg(b) + 16.27 * sin_deg(c)
             + 30.76 * cos_deg(d) + 9.27 * sin_deg(h)) * 1e-6
    return sun, r


# (coefficient, factor power of E, multiples of D, M, M', F)
MOON_TERMS = [
    (6.288750, 0, 0, 0, 1, 0),
    (1.274018, 0, 2, 0, -1, 0),
    (0.658309, 0, 2, 0, 0, 0),
    (0.213616, 0, 0, 0, 2, 0),
    (-0.185596, 1, 0, 1, 0, 0),
    (-0.114336, 0, 0, 0, 0, 2),
    (0.058793, 0, 2, 0, -2, 0),
    (0.057212, 1, 2, -1, -1, 0),
    (0.053320, 0, 2, 0, 1, 0),
    (0.045874, 1, 2, -1, 0, 0),
    (0.041024, 1, 0, -1, 1, 0),
    (-0.034718, 0, 1, 0, 0, 0),
    (-0.030465, 1, 0, 1, 1, 0),
    (0.015326, 0, 2, 0, 0, -2),
    (-0.012528, 0, 0, 0, 1, 2),
    (-0.010980, 0, 0, 0, -1, 2),
    (0.010674, 0, 4, 0, -1, 0),
    (0.010034, 0, 0, 0, 3, 0),
    (0.008548, 0, 4, 0, -2, 0),
    (-0.007910, 1, 2, 1, -1, 0),
    (-0.006783, 1, 2, 1, 0, 0),
    (0.005162, 0, -1, 0, 1, 0),
    (0.005000, 1, 1, 1, 0, 0),
    (0.004049, 1, 2, -1, 1, 0),
    (0.003996, 0, 2, 0, 2, 0),
    (0.003862, 0, 4, 0, 0, 0),
    (0.003665, 0, 2, 0, -3, 0),
    (0.002695, 1, 0, -1, 2, 0),
    (0.002602, 0, -2, 0, 1, -2),
    (0.002396, 1, 2, -1, -2, 0),
    (-0.002349, 0, 1, 0, 1, 0),
    (0.002249, 2, 2, -2, 0, 0),
    (-0.002125, 1, 0, 1, 2, 0),
    (-0.002079, 2, 0, 2, 0, 0),
    (0.002059, 2, 2, -2, -1, 0),
    (-0.001773, 0, 2, 0, 1, -2),
    (-0.001595, 0, 2, 0, 0, 2),
    (0.001220, 1, 4, -1, -1, 0),
    (-0.001110, 0, 0, 0, 2, 2),
    (0.000892, 0, -3, 0, 1, 0),
    (-0.000811, 1, 2, 1, 1, 0),
    (0.000761, 1, 4, -1, -2, 0),
    (0.000717, 2, 0, -2, 1, 0),
    (0.000704, 2, -2, -2, 1, 0),
    (0.000693, 1, 2, 1, -2, 0),
    (0.000598, 1, 2, -1, 0, -2),
    (0.000550, 0, 4, 0, 1, 0),
    (0.000538, 0, 0, 0, 4, 0),
    (0.000531, 1, 4, -1, 0, 0),
    (0.000486, 0, -1, 0, 2, 0),
]


def compute_moon(t):
    t2 = t * t
    t3 = t * t * t
    lp = 270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3
    m = 358.475833 + 35999.0498 * t - 0.000150 * t2 - 0.0000033 * t3
    mp = 296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3
    d = 350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3
    f = 11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3
    e = 1.0 - 0.002495 * t - 0.00000752 * t2
    omega = 259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3
    omega = omega - 1.6 * sin_deg(2.0 * d - 2.0 * f)
    s1 = sin_deg(51.2 + 20.2 * t)
    s2 = 0.003964 * sin_deg(346.56 + 132.87 * t - 0.0091733 * t2)
    sin_omega = sin_deg(omega)
    add_lp = 0.000233 * s1 + s2 + 0.001964 * sin_omega
    add_m = -0.001778 * s1
    add_mp = 0.000817 * s1 + s2 + 0.002541 * sin_omega
    add_d = 0.002011 * s1 + s2 + 0.001964 * sin_omega
    add_f = s2 - 0.024691 * sin_omega - 0.004328 * sin_deg(omega + 275.05 - 2.30 * t)
    lp += add_lp
    m += add_m
    mp += add_mp
    d += add_d
    f += add_f
    longitude = lp
    for coefficient, power, kd, km, kmp, kf in MOON_TERMS:
        factor = 1.0 if power == 0 else (e if power == 1 else e * e)
        argument = kd * d + km * m + kmp * mp + kf * f
        longitude += coefficient * factor * sin_deg(argument)
    perigee = 334.32955555 + 4069.0340333333334 * t - 0.010325 * t2 - 0.0000125 * t3
    black_moon = perigee - (2.076 / 3600.0) * sin_omega \
        - 0.0005833333333333334 * sin_deg(20.2 * (100.0 * t - 18.5) + 41.1) + 180.0
    return longitude, omega, black_moon


# ---------------------------------------------------------------- special points

def compute_proserpina(t):
    year, month, day, _hour = date_from_moment(t)
    n = (year - 1900) * 12 + (month - 1)
    a = 0.0384 * (n + day / 30.5) - 8.64
    b = (month - 1) + day / 30.5 + 3.23
    c = (year - 2009) / 65.0
    return 180.0 + a + 0.35 * math.sin(0.523 * (b - c))


def house_of_longitude(longitudes, longitude, cusp_orb):
    x = reduce_modulo(longitude + cusp_orb, 360.0)
    big_x = trunc(x * 10000.0)
    for k in range(1, 13):
        a = trunc(longitudes[CUSP_OBJECT[k]] * 10000.0)
        b = trunc(longitudes[CUSP_OBJECT[k % 12 + 1]] * 10000.0)
        if b < a:
            b += 3600000
        if a <= big_x < b or a <= big_x + 3600000 < b:
            return k
    return 0


def is_day_chart(longitudes, cusp_orb):
    return 7 <= house_of_longitude(longitudes, longitudes[SUN], cusp_orb) <= 12


# ---------------------------------------------------------------- houses

class NoCusps(Exception):
    """The chosen system has no cusps at this latitude."""


def compute_houses(t, geo_longitude, geo_latitude, hour, house_system):
    theta = 15.0 * (hour + 6.6460659 + 2400.051262 * t + 0.00002581 * t * t)
    eps0 = 23.45229 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t
    sun_mean = 279.6967 + 36000.7689 * t + 0.000303 * t * t
    node = 259.1833 - 1934.142 * t + 0.002078 * t * t
    delta_eps = (9.21 + 0.00091 * t) * cos_deg(node) + (0.5522 - 0.00029 * t) * cos_deg(2.0 * sun_mean) \
        - 0.0904 * cos_deg(2.0 * node)
    eps = eps0 + delta_eps / 3600.0
    phi = math.atan(0.993305 * math.tan(geo_latitude * RADIANS_PER_DEGREE)) / RADIANS_PER_DEGREE
    r = theta + geo_longitude
    try:
        return house_cusps(r, eps, phi, house_system), house_system
    except NoCusps:
        return house_cusps(r, eps, phi, 0), 0


def house_cusps(r, eps, phi, house_system):
    """Cusps 1..12 (index 0 unused) for the meridian's right ascension r,
    the obliquity eps and the geocentric latitude phi, not reduced."""
    tan_phi = math.tan(phi * RADIANS_PER_DEGREE)
    sin_eps = sin_deg(eps)
    cos_eps = cos_deg(eps)

    def cusp(h, p):
        return arc_tan2_deg(sin_deg(r + h), cos_deg(r + h) * cos_eps - p * tan_phi * sin_eps)

    cusps = [None] * 13
    offsets = [None] + [60.0 + 30.0 * k for k in range(1, 13)]
    # Beyond the polar circles some points of the ecliptic never rise or
    # set: Placidus and Koch have no cusps there, whatever their formulas
    # would still give.
    if house_system in (1, 4) and not abs(tan_phi * math.tan(eps * RADIANS_PER_DEGREE)) < 1.0:
        raise NoCusps()
    if house_system == 0:
        for k in range(1, 13):
            q = offsets[k] / 90.0 - 1.0
            m = (trunc(q) % 4) + (q - trunc(q))
            f = abs(abs(m) - 2.0) - 1.0
            cusps[k] = cusp(offsets[k], f)
    elif house_system == 1:
        d = tan_phi * math.tan(eps * RADIANS_PER_DEGREE)
        for k in range(7, 13):
            g = (k - 10) / 3.0
            x = semi_arc(d, r, g)
            alpha = r + g * x
            cusps[k] = arc_tan2_deg(sin_deg(alpha), cos_deg(alpha) * cos_eps)
        for k in range(1, 7):
            cusps[k] = cusps[k + 6] + 180.0
    elif house_system == 2:
        for k in range(1, 13):
            cusps[k] = cusp(offsets[k], sin_deg(offsets[k]))
    elif house_system == 3:
        for k in range(1, 13):
            h = arc_tan2_deg(sin_deg(offsets[k]) * cos_deg(phi), cos_deg(offsets[k]))
            cusps[k] = cusp(h, sin_deg(h))
    elif house_system == 4:
        sine = sin_deg(r) * tan_phi * math.tan(eps * RADIANS_PER_DEGREE)
        if abs(sine) >= 1.0:
            raise NoCusps()
        a = arc_sin(sine) * DEGREES_PER_RADIAN_REAL6
        for k in range(1, 13):
            n = reduce_modulo(offsets[k], 360.0)
            if n < 180.0:
                q = n / 90.0 - 1.0
                s = 1.0
            else:
                q = n / 90.0 - 3.0
                s = -1.0
            b = r + n + q * a
            cusps[k] = arc_tan2_deg(sin_deg(b), cos_deg(b) * cos_eps - s * tan_phi * sin_eps)
    elif house_system == 5:
        cusps[1] = cusp(90.0, 1.0)
        for k in range(2, 13):
            cusps[k] = cusps[1] + 30.0 * (k - 1)
    else:
        raise ValueError("house system %r" % house_system)
    return cusps


def semi_arc(d_factor, r, g):
    """The Placidus semi-arc search: walk up from 0 in whole degrees to the
    first sign change of f, then halve the step down to 0.0005 degrees.
    No sign change up to 360 degrees means there are no Placidus cusps."""

    def f(x):
        return cos_deg(x) + d_factor * sin_deg(r + g * x)

    step = 1.0
    x = 0.0
    d = 1.0
    while d > 0 or step > 0.0005:
        if step == 1.0 and x >= 360.0:
            raise NoCusps()
        d = f(x) * f(x + step)
        x = x + step
        if d < 0:
            x = x - step
            step = step / 2.0
    return x


# ---------------------------------------------------------------- planets

L_POLY = [
    (178.179078, 149474.07078, 0.0003011, 0.0),
    (342.76705277, 58519.21191, 0.0003097, 0.0),
    (0.0, 0.0, 0.0, 0.0),
    (293.737334, 19141.69551, 0.0003107, 0.0),
    (238.049257, 3036.301986, 0.0003347, -0.00000165),
    (266.564377, 1223.509884, 0.0003245, -0.0000058),
    (244.19747, 429.863546, 0.000316, -0.0000006),
    (84.457994, 219.885914, 0.0003205, -0.0000006),
    (93.028792084, 145.25099167, 0.00920833, 0.0),
]
E_POLY = [
    (0.20561421, 0.00002046, -0.00000003, 0.0),
    (0.00682069, -0.00004774, 0.000000091, 0.0),
    (0.0, 0.0, 0.0, 0.0),
    (0.0933129, 0.000092064, -0.000000077, 0.0),
    (0.04833475, 0.00016418, -0.0000004676, -0.0000000017),
    (0.05589232, -0.0003455, -0.000000728, 0.00000000074),
    (0.0463444, -0.00002658, 0.000000077, 0.0),
    (0.00899704, 0.00000633, -0.000000002, 0.0),
    (0.24814025, -0.000066099, 0.0005632, 0.0),
]
I_POLY = [
    (7.002881, 0.0018608, -0.0000183, 0.0),
    (3.393630555, 0.0010058, -0.000001, 0.0),
    (0.0, 0.0, 0.0, 0.0),
    (1.850333, -0.000675, 0.0000126, 0.0),
    (1.308736, -0.0056961, 0.0000039, 0.0),
    (2.492519, -0.0039189, -0.00001549, 0.00000004),
    (0.772464, 0.0006253, 0.0000395, 0.0),
    (1.779242, -0.0095436, -0.0000091, 0.0),
    (17.08175764, 0.005675, 0.00301944, 0.0),
]
NODE_POLY = [
    (47.145944, 1.1852083, 0.0001739, 0.0),
    (75.77964722, 0.89985, 0.00041, 0.0),
    (0.0, 0.0, 0.0, 0.0),
    (48.786442, 0.7709917, -0.0000014, -0.00000533),
    (99.443414, 1.01053, 0.00035222, -0.00000851),
    (112.790414, 0.8731951, -0.00015218, -0.00000531),
    (73.477111, 0.4986678, 0.0013117, 0.0),
    (130.681389, 1.098935, 0.00024987, -0.000004718),
    (109.6365022, -0.00267222, 0.003255555, 0.0),
]
M_POLY = [
    (102.27938, 149472.51529, 0.000007, 0.0),
    (212.60322, 58517.803858, 0.001286, 0.0),
    (358.47583, 35999.04975, -0.00015, -0.0000033),
    (319.529425, 19139.85475, 0.0003118611111113, 0.0),
    (225.32833, 3034.69202, -0.000722, 0.0),
    (175.46622, 1221.55147, -0.000502, 0.0),
    (72.64878, 428.37911, 0.000079, 0.0),
    (37.73063, 218.46134, -0.00007, 0.0),
    (229.68743028, 145.91383889, 0.393361103, 0.0),
]
AXIS = [0.3870986, 0.72333162, 0.0, 1.5236884, 5.202561, 9.554747, 19.21814, 30.10957, 39.5294024]


def polynomial(c, t):
    return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t


def compute_mean_elements(t):
    """One dict per theory index 0..8 with L, a, e, i, node, M."""
    return [dict(L=polynomial(L_POLY[p], t), a=AXIS[p], e=polynomial(E_POLY[p], t),
                 i=polynomial(I_POLY[p], t), node=polynomial(NODE_POLY[p], t),
                 M=polynomial(M_POLY[p], t)) for p in range(9)]


def new_perturbations():
    return dict(both=0.0, longitude=0.0, anomaly=0.0, eccentricity=0.0, axis=0.0,
                helio_longitude=0.0, helio_latitude=0.0, radius=0.0)


# Mercury: (amplitude, multiples of M0, M1, M2, M4, M5, constant)
MERCURY_LONGITUDE = [
    (0.0001975564, {1: 1, 0: -1}, 54.499782667),
    (0.0000661111, {1: 1}, 90.0),
    (0.0001531984, {1: 2, 0: -3}, -71.170820383),
    (0.0005835439, {1: 2, 0: -2}, -71.142434546),
    (0.0010342722, {1: 2, 0: -1}, -70.693977164),
    (0.0002024846, {1: 2}, -69.775140569),
    (0.0001155556, {1: 3, 0: -3}, 0.0),
    (0.0003688882, {1: 3, 0: -2}, -14.789678781),
    (0.0001477778, {1: 2, 0: -1}, 180.0),
    (0.000081686, {1: 4, 0: -3}, -138.72243099),
    (0.0001345881, {1: 4, 0: -2}, -136.42164723),
    (0.0000505556, {1: 5, 0: -5}, 90.0),
    (0.0001872222, {1: 5, 0: -4}, 90.0),
    (0.0007804909, {1: 5, 0: -3}, 100.12610552),
    (0.0020435148, {1: 5, 0: -2}, 102.21877961),
    (0.0004085258, {1: 5, 0: -1}, 102.28794627),
    (0.0001016667, {1: 5}, 90.0),
    (0.0000544444, {2: 1, 0: -1}, 0.0),
    (0.0000552778, {2: 2, 0: -2}, -90.0),
    (0.0001231609, {2: 2, 0: -1}, -128.49835527),
    (0.0000916667, {2: 4, 0: -2}, -90.0),
    (0.0002244283, {2: 4, 0: -1}, -55.896890755),
    (0.0000497222, {4: 1, 0: -2}, -90.0),
    (0.0001936111, {4: 1, 0: -1}, -90.0),
    (0.0001594805, {4: 1}, -146.72511202),
    (0.0000561111, {4: 2, 0: -3}, 90.0),
    (0.0002604449, {4: 2, 0: -2}, 53.020106325),
    (0.0008804244, {4: 2, 0: -1}, 55.59295787),
    (0.0001387421, {4: 2}, 58.091893064),
    (0.0000883333, {4: 3, 0: -1}, 90.0),
    (0.0001056732, {5: 2, 0: -1}, -149.86281594),
]
MERCURY_RADIUS = [
    (7.525, {4: 2, 0: -1}, 53.013),
    (6.802, {1: 5, 0: -3}, -259.918),
    (5.457, {1: 2, 0: -2}, -71.188),
    (3.569, {1: 5, 0: -1}, -77.75),
]
VENUS_LONGITUDE = [
    (0.00313, {2: 2, 1: -2}, -148.225),
    (0.00198, {2: 3, 1: -3}, 2.565),
    (0.00136, {2: 1, 1: -1}, -119.107),
    (0.00096, {2: 3, 1: -2}, -135.912),
    (0.00082, {4: 1, 1: -1}, -208.087),
]
VENUS_RADIUS = [
    (22.501, {2: 2, 1: -2}, -58.208),
    (19.045, {2: 3, 1: -3}, 92.577),
    (6.887, {4: 1, 1: -1}, -118.09),
    (5.172, {2: 1, 1: -1}, -29.11),
    (3.62, {2: 5, 1: -4}, -104.208),
    (3.283, {2: 4, 1: -4}, 63.513),
    (3.074, {4: 2, 1: -2}, -55.167),
]
MARS_LONGITUDE = [
    (0.00705, {4: 1, 3: -1}, -48.958),
    (0.00607, {4: 2, 3: -1}, -188.35),
    (0.00445, {4: 2, 3: -2}, -191.897),
    (0.00388, {2: 1, 3: -2}, 20.495),
    (0.00238, {2: 1, 3: -1}, 35.097),
    (0.00204, {2: 2, 3: -3}, 158.638),
    (0.00177, {3: 3, 1: -1}, -57.602),
    (0.00136, {2: 2, 3: -4}, 154.093),
    (0.00104, {4: 1}, 17.618),
]
MARS_RADIUS = [
    (53.227, {4: 1, 3: -1}, 41.1306),
    (50.989, {4: 2, 3: -2}, -101.9847),
    (38.278, {4: 2, 3: -1}, -98.3292),
    (15.996, {2: 1, 3: -1}, -55.555),
    (14.764, {2: 2, 3: -3}, 68.622),
    (8.966, {4: 1, 3: -2}, 43.615),
    (7.914, {4: 3, 3: -2}, -139.737),
    (7.004, {4: 2, 3: -3}, -102.888),
    (6.62, {2: 1, 3: -2}, 113.202),
    (4.93, {4: 3, 3: -3}, -76.243),
    (4.693, {2: 3, 3: -5}, 190.603),
    (4.571, {2: 2, 3: -4}, 244.702),
    (4.409, {4: 3, 3: -1}, -115.828),
]


def argument(multiples, anomalies, constant):
    # Terms are written in the order they appear in the series: the first
    # listed multiple first, then the second, then the constant.
    x = 0.0
    for index, multiple in multiples.items():
        x += multiple * anomalies[index]
    return x + constant


def inner_sum(rows, function, anomalies):
    total = 0.0
    for amplitude, multiples, constant in rows:
        total += amplitude * function(argument(multiples, anomalies, constant))
    return total


# Jupiter and Saturn rows: {(planet, sum): [(c0, c1, c2, factor1, factor2)]}
_OUTER_ROWS = None
UNITS = {"1 deg": 1.0, "0.001 deg": 0.001, "1e-7": 1e-7, "1e-6 AU": 1e-6}


def outer_rows():
    global _OUTER_ROWS
    if _OUTER_ROWS is None:
        rows = {}
        units = {}
        with open(TERMS_FILE, encoding="utf-8") as source:
            for line in source:
                if line.startswith("#") or line.startswith("planet\t") or not line.strip():
                    continue
                fields = line.rstrip("\n").split("\t")
                planet, total, unit = fields[0], fields[1], fields[2]
                c0, c1, c2 = float(fields[4]), float(fields[5]), float(fields[6])
                rows.setdefault((planet, total), []).append((c0, c1, c2, fields[7], fields[8]))
                units[(planet, total)] = UNITS[unit]
        _OUTER_ROWS = (rows, units)
    return _OUTER_ROWS


def factor_value(text, arguments):
    if text == "-":
        return 1.0
    function, operand = text.split(" ")
    multiple = 1
    digits = ""
    while operand and operand[0].isdigit():
        digits += operand[0]
        operand = operand[1:]
    if digits:
        multiple = int(digits)
    x = multiple * arguments[operand]
    return sin_deg(x) if function == "sin" else cos_deg(x)


def tsv_sum(planet, total, nu, arguments):
    rows, units = outer_rows()
    s = 0.0
    for c0, c1, c2, f1, f2 in rows[(planet, total)]:
        coefficient = c0 + c1 * nu + c2 * nu * nu
        s += coefficient * factor_value(f1, arguments) * factor_value(f2, arguments)
    return s * units[(planet, total)]


def planet_perturbations(p, t, elements):
    pert = new_perturbations()
    anomalies = {0: elements[0]["M"], 1: elements[1]["M"], 2: elements[2]["M"],
                 3: elements[3]["M"], 4: elements[4]["M"], 5: elements[5]["M"]}
    if p == 0:
        pert["longitude"] = inner_sum(MERCURY_LONGITUDE, sin_deg, anomalies)
        pert["radius"] = 0.000001 * inner_sum(MERCURY_RADIUS, cos_deg, anomalies)
    elif p == 1:
        pert["both"] = 0.00077 * sin_deg(237.24 + 150.27 * t)
        h = pert["both"]
        for amplitude, multiples, constant in VENUS_LONGITUDE:
            h += amplitude * cos_deg(argument(multiples, anomalies, constant))
        pert["helio_longitude"] = h
        pert["radius"] = 0.000001 * inner_sum(VENUS_RADIUS, cos_deg, anomalies)
    elif p == 3:
        x = 3.0 * anomalies[4] - 8.0 * anomalies[3] + 4.0 * anomalies[2]
        pert["both"] = -0.01133 * sin_deg(x) - 0.00933 * cos_deg(x)
        pert["helio_longitude"] = inner_sum(MARS_LONGITUDE, cos_deg, anomalies)
        pert["radius"] = 0.000001 * inner_sum(MARS_RADIUS, cos_deg, anomalies)
    elif 4 <= p <= 7:
        outer_perturbations(p, t, elements[p]["e"], pert)
    return pert


def outer_perturbations(p, t, e, pert):
    nu = t / 5.0 + 0.1
    P = 237.47555 + 3034.9061 * t
    Q = 265.9165 + 1222.1139 * t
    S = 243.51721 + 428.4677 * t
    V = 5.0 * Q - 2.0 * P
    W = 2.0 * P - 6.0 * Q + 3.0 * S
    zeta = Q - P
    if p in (4, 5):
        arguments = {"V": V, "W": W, "zeta": zeta, "Q": Q}
        name = "Jupiter"
        if p == 5:
            name = "Saturn"
            arguments["psi"] = S - Q
        a = tsv_sum(name, "A", nu, arguments)
        b = tsv_sum(name, "B", nu, arguments)
        pert["longitude"] = a
        pert["anomaly"] = a - b / e
        pert["eccentricity"] = tsv_sum(name, "e", nu, arguments)
        pert["axis"] = tsv_sum(name, "a", nu, arguments)
        return
    G = 83.76922 + 218.4901 * t
    H = 2.0 * G - S
    if p == 6:
        zeta, eta, theta = S - P, S - Q, G - S
        a = (864.319 - 1.583 * nu) * sin_deg(H) + (82.222 - 6.833 * nu) * cos_deg(H) \
            + 36.017 * sin_deg(2 * H) - 3.019 * cos_deg(2 * H) + 8.122 * sin_deg(W)
        a *= 0.001
        b = 0.120303 * sin_deg(H) + (0.019472 - 0.000947 * nu) * cos_deg(H) + 0.006197 * sin_deg(2 * H)
        ecc = (-3349 + 163 * nu) * sin_deg(H) + 20981 * cos_deg(H) + 1311 * cos_deg(2 * H)
        ecc *= 0.0000001
        axis = -0.003825 * cos_deg(H)
        hl = (10.122 - 0.988 * nu) * sin_deg(S + eta) \
            + (-38.581 + 2.031 * nu - 1.91 * nu * nu) * cos_deg(S + eta) \
            + (34.964 - 1.038 * nu + 0.868 * nu * nu) * cos_deg(2 * S + eta) \
            + 5.594 * sin_deg(S + 3 * theta) \
            - 14.808 * sin_deg(zeta) \
            - 5.794 * sin_deg(eta) \
            + 2.347 * cos_deg(eta) \
            + 9.872 * sin_deg(theta) \
            + 8.803 * sin_deg(2 * theta) \
            - 4.308 * sin_deg(3 * theta)
        hl *= 0.001
        hb = 458 * sin_deg(eta) * sin_deg(S) \
            - 642 * cos_deg(eta) * sin_deg(S) \
            - 517 * cos_deg(4 * theta) * sin_deg(S) \
            - 347 * sin_deg(eta) * cos_deg(S) \
            - 853 * cos_deg(eta) * cos_deg(S) \
            - 517 * sin_deg(4 * eta) * cos_deg(S) \
            + 403 * cos_deg(2 * theta) * sin_deg(2 * S) \
            + 403 * sin_deg(2 * theta) * cos_deg(2 * S)
        hb *= 0.000001
        rad = 5795 * cos_deg(S) * sin_deg(eta) \
            - 1165 * sin_deg(S) * sin_deg(eta) \
            + 1388 * cos_deg(2 * S) * sin_deg(eta) \
            - 25948 \
            + 4985 * cos_deg(zeta) \
            + 1351 * cos_deg(S) * cos_deg(eta) \
            + 5702 * sin_deg(S) * cos_deg(eta) \
            + 1388 * sin_deg(2 * S) * cos_deg(eta) \
            - 1230 * cos_deg(S) \
            + 904 * cos_deg(2 * theta) \
            + 3354 * cos_deg(eta) \
            + 894 * cos_deg(theta) \
            - 894 * cos_deg(3 * theta)
        rad *= 0.000001
    else:
        zeta, eta, theta = G - P, G - Q, G - S
        a = (-0.589833 + 0.001089 * nu) * sin_deg(H) + (-0.056094 + 0.004658 * nu) * cos_deg(H) \
            - 0.024286 * sin_deg(2 * H)
        b = 24.039 * sin_deg(H) - 25.303 * cos_deg(H) + 6.206 * sin_deg(2 * H) - 5.992 * cos_deg(2 * H)
        b *= 0.001
        ecc = 4389 * sin_deg(H) + 1129 * sin_deg(2 * H) + 4262 * cos_deg(H) + 1089 * cos_deg(2 * H)
        ecc *= 0.0000001
        axis = -817 * sin_deg(H) + 8189 * cos_deg(H) + 781 * cos_deg(2 * H)
        axis *= 0.000001
        hl = -9.556 * sin_deg(zeta) - 5.178 * sin_deg(eta) + 2.572 * sin_deg(2 * theta) \
            - 2.972 * cos_deg(2 * theta) * sin_deg(G) - 2.833 * sin_deg(2 * theta) * cos_deg(G)
        hl *= 0.001
        hb = 0.000336 * cos_deg(2 * theta) * sin_deg(G) + 0.000364 * sin_deg(2 * theta) * cos_deg(G)
        rad = 4992 * cos_deg(zeta) - 40596 + 2744 * cos_deg(eta) + 2044 * cos_deg(theta) + 1051 * cos_deg(2 * theta)
        rad *= 0.000001
    pert["longitude"] = a
    pert["anomaly"] = a - b / e
    pert["eccentricity"] = ecc
    pert["axis"] = axis
    pert["helio_longitude"] = hl
    pert["helio_latitude"] = hb
    pert["radius"] = rad


def planet_position(p, t, elements, sun_longitude, sun_radius):
    pert = planet_perturbations(p, t, elements)
    el = elements[p]
    el["L"] = el["L"] + pert["both"] + pert["longitude"]
    el["M"] = el["M"] + pert["both"] + pert["anomaly"]
    el["a"] = el["a"] + pert["axis"]
    el["e"] = el["e"] + pert["eccentricity"]
    l_mean, a, e, i, node, m = el["L"], el["a"], el["e"], el["i"], el["node"], el["M"]
    big_e = solve_kepler(m, e)
    v = 2.0 * arc_tan2_deg(math.sqrt((1.0 + e) / (1.0 - e)) * sin_deg(big_e / 2.0), cos_deg(big_e / 2.0))
    r = a * (1.0 - e * cos_deg(big_e)) + pert["radius"]
    u = l_mean + v - m - node
    helio_l = arc_tan2_deg(cos_deg(i) * sin_deg(u), cos_deg(u)) + node + pert["helio_longitude"]
    helio_b = arc_sin(sin_deg(u) * sin_deg(i)) * 180.0 / PI_EXTENDED + pert["helio_latitude"]
    n = r * cos_deg(helio_b) * sin_deg(helio_l - sun_longitude)
    d = r * cos_deg(helio_b) * cos_deg(helio_l - sun_longitude) + sun_radius
    return arc_tan2_deg(n, d) + sun_longitude, node


# ---------------------------------------------------------------- tables

def real6_value(six):
    exponent = six[0]
    if exponent == 0:
        return 0.0
    mantissa = six[1] | six[2] << 8 | six[3] << 16 | six[4] << 24 | (six[5] & 0x7F) << 32
    value = (1.0 + mantissa / float(1 << 39)) * 2.0 ** (exponent - 129)
    return -value if six[5] & 0x80 else value


def polint(xa, ya, n, x):
    """Neville's algorithm; arrays indexed from 1 (element 0 unused)."""
    c = [0.0] * (n + 1)
    d = [0.0] * (n + 1)
    ns = 1
    dif = abs(x - xa[1])
    for i in range(1, n + 1):
        dift = abs(x - xa[i])
        if dift < dif:
            ns = i
            dif = dift
        c[i] = ya[i]
        d[i] = ya[i]
    y = ya[ns]
    ns = ns - 1
    dy = 0.0
    for m in range(1, n):
        for i in range(1, n - m + 1):
            ho = xa[i] - x
            hp = xa[i + m] - x
            w = c[i + 1] - d[i]
            den = ho - hp
            if den == 0:
                raise ZeroDivisionError("pause in routine POLINT")
            den = w / den
            d[i] = hp * den
            c[i] = ho * den
        if 2 * ns < n - m:
            dy = c[ns + 1]
        else:
            dy = d[ns]
            ns = ns - 1
        y = y + dy
    return y, dy


def three_month_moments(year, month):
    if month == 1:
        x1 = moment_from_date(year - 1, 12, 1, 0.0)
    else:
        x1 = moment_from_date(year, month - 1, 1, 0.0)
    x2 = moment_from_date(year, month, 1, 0.0)
    if month == 12:
        x3 = moment_from_date(year + 1, 1, 1, 0.0)
    else:
        x3 = moment_from_date(year, month + 1, 1, 0.0)
    return x1, x2, x3


_PLUTO = None
_CHIRON = None


def pluto_records():
    global _PLUTO
    if _PLUTO is None:
        with open(os.path.join(DATA_DIRECTORY, "pl.dat"), "rb") as source:
            raw = source.read()
        _PLUTO = [real6_value(raw[k:k + 6]) for k in range(0, len(raw) - 5, 6)]
    return _PLUTO


def chiron_words():
    global _CHIRON
    if _CHIRON is None:
        with open(os.path.join(DATA_DIRECTORY, "chiron.dat"), "rb") as source:
            raw = source.read()
        count = len(raw) // 2
        _CHIRON = list(struct.unpack("<%dH" % count, raw[:2 * count]))
    return _CHIRON


def read_pluto_file(t):
    # The range follows the file: from the instant 1901 February 1, 0h (the
    # rounded decimal would shut it out) to 0h on the first of the last month
    # whose next record the file holds.
    records = pluto_records()
    last_month = len(records) - 2
    upper = moment_from_date(1901 + last_month // 12, last_month % 12 + 1, 1, 0.0)
    if t < (2415416.5 - 2415020.0) / 36525.0 or t > upper:
        return None
    year, month, _day, _hour = date_from_moment(t)
    first = (year - 1901) * 12 + month - 2
    ys = [records[first], records[first + 1], records[first + 2]]
    # Across 0 degrees Aries the months past it are carried on beyond 360.
    carried = any(v > 340.0 for v in ys) and any(v < 20.0 for v in ys)
    if carried:
        ys = [v + 360.0 if v < 20.0 else v for v in ys]
    x1, x2, x3 = three_month_moments(year, month)
    y, _dy = polint([None, x1, x2, x3], [None] + ys, 3, t)
    return reduce360(y) if carried else y


def read_chiron_table(t):
    words = chiron_words()
    y0 = words[0]
    years = (len(words) - 1) // 12
    lower = moment_from_date(y0, 1, 1, 0.0) + 80 * 0.00002737850787
    upper = moment_from_date(y0 + years - 1, 12, 31, 0.0) - 80 * 0.00002737850787
    if t < lower or t > upper:
        return None
    year, month, _day, _hour = date_from_moment(t)
    k = (year - y0) * 12 + month - 1
    ys = [words[k] / 170.0, words[k + 1] / 170.0, words[k + 2] / 170.0]
    if any(v > 340.0 for v in ys):
        ys = [v + 360.0 if v < 20.0 else v for v in ys]
    x1, x2, x3 = three_month_moments(year, month)
    y, _dy = polint([None, x1, x2, x3], [None] + ys, 3, t)
    return reduce360(y)


# ---------------------------------------------------------------- the chart

def chart(moment, lat, lon, time_of_day, marks, house_system, node_planet, pluto_from_file, cusp_orb):
    """The 31 longitudes of one chart, None where an object is not computed.
    marks is a list of 31 ints (it is not changed)."""
    marks = list(marks)
    t = moment
    lng = [NOT_COMPUTED] * OBJECT_COUNT

    # 1. mean elements of all nine theory planets
    elements = compute_mean_elements(t)
    # 2. no Pluto before the limit
    if t < PLUTO_LIMIT:
        marks[PLUTO] = 0
    # 3. the Sun, always
    sun_longitude, sun_radius = compute_sun(t)
    lng[SUN] = reduce360(sun_longitude)
    # 4. the Moon group
    if any(marks[k] for k in (1, 14, 15, 24, 25, 28)) and lng[MOON] == NOT_COMPUTED:
        moon, node, black = compute_moon(t)
        lng[MOON] = moon
        lng[BLACK_MOON] = black
        lng[ASCENDING_NODE] = node
        lng[WHITE_MOON] = lng[BLACK_MOON] + HALF_TURN
        for k in (MOON, ASCENDING_NODE, WHITE_MOON, BLACK_MOON):
            lng[k] = reduce360(lng[k])
        lng[DESCENDING_NODE] = reduce360(lng[ASCENDING_NODE] + HALF_TURN)
    # 5. the planets and the chosen planet's node. Before the Pluto limit
    # Pluto is not computed at all, not even for its node (its eccentricity
    # nears 1 there and reaches it a little further back).
    for k in range(2, 10):
        if k == PLUTO and t < PLUTO_LIMIT:
            continue
        wanted = marks[k] != 0 or (k in (MARS, SATURN) and marks[POINT_OF_SATURN] != 0) \
            or (k == node_planet and marks[PLANET_NODE] != 0)
        if lng[k] == NOT_COMPUTED and wanted:
            index = k - 2 if k <= 3 else k - 1
            longitude, node = planet_position(index, t, elements, sun_longitude, sun_radius)
            lng[k] = reduce360(longitude)
            if k == node_planet:
                lng[PLANET_NODE] = reduce360(node)
    # 6. Chiron
    if marks[CHIRON] != 0:
        value = read_chiron_table(t)
        if value is None:
            marks[CHIRON] = 0
            lng[CHIRON] = NOT_COMPUTED
        else:
            lng[CHIRON] = value
    # 7. Pluto from its table
    if marks[PLUTO] != 0 and pluto_from_file:
        value = read_pluto_file(t)
        if value is not None:
            lng[PLUTO] = value
    # 8. Proserpina
    if marks[PROSERPINA] != 0:
        lng[PROSERPINA] = reduce360(compute_proserpina(t))
    # 9. the houses
    if any(marks[k] for k in (10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 28, 29)) \
            and lng[ASCENDANT] == NOT_COMPUTED:
        cusps, _used = compute_houses(t, lon, lat, time_of_day, house_system)
        for k in range(1, 13):
            lng[CUSP_OBJECT[k]] = reduce360(cusps[k])
    # 10. Part of Fortune
    if marks[PART_OF_FORTUNE] != 0:
        if is_day_chart(lng, cusp_orb):
            value = lng[ASCENDANT] + lng[MOON] - lng[SUN]
        else:
            value = lng[ASCENDANT] - lng[MOON] + lng[SUN]
        lng[PART_OF_FORTUNE] = reduce360(value)
    # 11. Point of Saturn
    if marks[POINT_OF_SATURN] != 0:
        if is_day_chart(lng, cusp_orb):
            value = lng[ASCENDANT] + lng[MARS] - lng[SATURN]
        else:
            value = lng[ASCENDANT] - lng[MARS] + lng[SATURN]
        lng[POINT_OF_SATURN] = reduce360(value)
    return [None if v == NOT_COMPUTED else v for v in lng]


def houses_used(moment, lat, lon, time_of_day, house_system):
    """The house system actually used (Topocentric when the chosen one has
    no cusps at this latitude)."""
    return compute_houses(moment, lon, lat, time_of_day, house_system)[1]
