#!/usr/bin/python3
"""Writes the check data of one day of the navigator's daily pages, computed
from JPL's DE405 and the IAU models of ERFA, independently of the almanac's
C++ code and of its fitted series.

What it computes, for one UT day D (default 2027 June 21):
  hour rows, at 0 h to 24 h UT (hour 24 is 0 h of the next day and serves
  the differences of 23 h):
    ARIES    GHA of the first point of Aries
    SUN      GHA, Dec, d
    MOON     GHA, Dec, v (GHA's hourly excess over 14 deg 19.0'), d, HP
    VENUS, MARS, JUPITER, SATURN  GHA, Dec, v (over 15 deg 00.0'), d
  with v(h) = GHA(h + 1) - GHA(h) - the mean rate and d(h) = Dec(h + 1) -
  Dec(h) (north positive), both in minutes of arc, from the unrounded
  values;
  star rows: SHA = 360 deg - RA and Dec of the 57 navigation stars at 12 h
  UT, with their full names (data/navigation-stars.tsv) and the catalogue
  data of the built-in list (data/bright-stars.tsv);
  day rows: the Sun's semidiameter at 12 h, the equation of time at 0 h and
  12 h (apparent minus mean solar time at Greenwich, 12 h + GHA/15 - UT,
  minutes, positive when the Sun is ahead of the mean Sun) and its meridian
  passage (the UT of GHA = 0); the Moon's semidiameter at 12 h, its upper
  and lower meridian passages (GHA = 0 and GHA = 180 deg; absent when the
  day has none), its age at 12 h (days since the preceding new Moon, the
  instant at which the apparent ecliptic longitudes of date of the Sun and
  the Moon are equal) and its illuminated fraction at 12 h, percent, from
  the geocentric phase angle; the planets' meridian passages and visual
  magnitudes at 12 h;
  event rows: at each of the 31 standard latitudes 72 N to 60 S, on the
  Greenwich meridian, where local mean time is UT: sunrise, sunset, the
  beginning and end of civil and nautical twilight, moonrise and moonset.

Conventions (those of the nautical almanacs' explanation pages):
  - UT is UT1; TT = UT + Delta T, the value of the edition of the year:
    data/delta-t.tsv at July 1.0 of D's year rounded to 0.1 s (halves away
    from zero), 68.7 s for 2027; TDB from TT by ERFA's dtdb.
  - Apparent geocentric places of date: DE405 barycentric positions, light
    time iterated (the Earth at TDB), the Sun's deflection of light (ld,
    ldsun), annual aberration with DE405's velocity of the Earth (ab), then
    ERFA's IAU 2006/2000A bias-precession-nutation matrix (pnm06a) to the
    true equator and equinox of date.  Stars: the catalogue place (FK5,
    J2000.0, taken as ICRS) moved by proper motion, parallax and radial
    velocity to the Earth's barycentric position (pmpx).  The IAU 1976/1980
    models differ from these by less than 0.1" in 2027.
  - GHA = Greenwich apparent sidereal time (gst06a, equinox-based, from UT1
    and TT) - RA; SHA = 360 deg - RA; both referred to the true equinox of
    date.
  - HP = asin(6378.14 km / distance) (the equatorial radius of the IAU 1976
    system); the Moon's SD = asin(0.2725 sin HP); the Sun's SD =
    959.63" / distance in AU.
  - Rise and set: the geocentric altitude of the centre equals the standard
    altitude HP - SD - 34' (the upper limb on the horizon, 34' of
    refraction; for the Moon its parallax), with HP and SD of the instant;
    civil and nautical twilight: the centre at -6 and -12 deg.  Morning
    events are the crossings upward, evening events downward, within 0 h to
    24 h LMT of the day.  When the day has none:
      above    the centre stays above that altitude all day and, for a
               twilight, the Sun stays above the horizon too (the printed
               almanacs' open rectangle);
      night    twilight lasts all night: the Sun sets but stays above the
               twilight altitude all day (the printed almanacs' ////);
      below    the centre stays below that altitude all day (the filled
               rectangle);
      otherwise the first such crossing in the next 24 h, given in hours
      after 0 h of D (24 and more: on the next day).
    Crossings are found on a grid of 10 minutes of exact places and refined
    by bisection to 0.1 s.
  - Meridian passages: the UT of GHA = 0 (the Moon also 180 deg) within the
    day, refined by bisection to 0.1 s; magnitudes by the phase laws of the
    Explanatory Supplement to the Astronomical Almanac (1992), table 7.? :
    Venus -4.40 + 0.09 x + 2.39 x^2 - 0.65 x^3 (x = i / 100 deg), Mars
    -1.52 + 0.016 i, Jupiter -9.40 + 0.005 i, Saturn -8.88 + 0.044 |dU| -
    2.60 sin|B| + 1.25 sin^2 B, each plus 5 log10(r Delta); i the phase
    angle, B the Earth's saturnicentric latitude over the ring plane and dU
    the difference of the saturnicentric longitudes of the Sun and the
    Earth in that plane (Saturn's pole: alpha 40.589 deg, delta 83.537 deg,
    J2000.0).

It writes
  tests/data/nautical_check_YYYY-MM-DD.tsv  (tab-separated; '#' lines are
  comments; the first field of each row names its kind, and each kind has
  its own heading line starting with '#kind')

How to run (Debian 12, from the repository root, by hand):
  apt-get install -y casacore-data-jpl-de405 python3-casacore python3-numpy python3-erfa
  /usr/bin/python3 tools/nautical_check.py [--date 2027-06-21]
  Options: --de405 PATH  (default /usr/share/casacore/data/ephemerides/DE405)
           --root DIR    (repository root; default: the parent of tools/)
"""

import argparse
import datetime
import math
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

import erfa
import numpy as np

import fit_ephemeris as fe

SPEED_OF_LIGHT_AU_PER_DAY = erfa.DC  # ERFA's c, AU per day
EARTH_RADIUS_KM = 6378.14
MOON_RADIUS_RATIO = 0.2725
SUN_SD_AT_1AU_ARCSEC = 959.63
HORIZON_REFRACTION_ARCMIN = 34.0
ARCSEC = math.pi / (180.0 * 3600.0)
DEG = math.pi / 180.0

LATITUDES = [72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50, 45, 40, 35, 30, 20, 10, 0,
             -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60]
PLANETS = [("VENUS", fe.JPL_VENUS), ("MARS", fe.JPL_MARS), ("JUPITER", fe.JPL_JUPITER),
           ("SATURN", fe.JPL_SATURN)]
MOON_MEAN_RATE_ARCMIN = 14 * 60 + 19.0
PLANET_MEAN_RATE_ARCMIN = 15 * 60.0
SATURN_POLE = (40.589 * DEG, 83.537 * DEG)
GRID_MINUTES = 10


# ---- time scales --------------------------------------------------------------

def read_delta_t(path, year):
    """Delta T (s) of `year` in data/delta-t.tsv, rounded to 0.1 s."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields and fields[0] == str(year):
                return float(Decimal(fields[1]).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))
    raise SystemExit("%s: no Delta T for %d" % (path, year))


class Clock:
    """UT, TT and TDB of an instant given as hours after 0 h UT of the day."""

    def __init__(self, jd0, delta_t):
        self.jd0 = jd0           # 0 h UT, a half-integral Julian date
        self.delta_t = delta_t   # s

    def scales(self, hours):
        ut = hours / 24.0
        tt = ut + self.delta_t / 86400.0
        tdb = tt + erfa.dtdb(self.jd0, tt, ut % 1.0, 0.0, 0.0, 0.0) / 86400.0
        return ut, tt, tdb      # day fractions after jd0


# ---- DE405 -----------------------------------------------------------------------

class Ephemeris:
    """Barycentric positions (AU) and the Earth's velocity (AU/day) from DE405
    at TDB day offsets from a Julian date."""

    def __init__(self, path, jd0):
        jpl = fe.JplEphemeris(path, "DE405")
        self.first = jd0 - 64.0
        self.src = jpl.over(fe.Span(self.first, 64.0))
        self.jd0 = jd0

    def _off(self, tdb):
        return (self.jd0 - self.first) + tdb

    def body(self, jpl_body, tdb):
        return np.array(self.src.value(jpl_body, self._off(tdb)))

    def earth(self, tdb):
        return np.array(self.src.value("earth", self._off(tdb)))

    def earth_velocity(self, tdb):
        return np.array(self.src.value("earthvel", self._off(tdb)))

    def moon(self, tdb):
        """Barycentric position of the Moon."""
        return self.earth(tdb) + np.array(self.src.value("moon", self._off(tdb)))


# ---- apparent places -----------------------------------------------------------

def radec(v):
    ra, dec = erfa.c2s(v)
    return (ra / DEG) % 360.0, dec / DEG


class Place:
    def __init__(self, ra_deg, dec_deg, distance_au, vector):
        self.ra = ra_deg            # degrees, true equinox of date
        self.dec = dec_deg          # degrees
        self.distance = distance_au  # geometric, at TDB
        self.vector = vector        # geocentric apparent unit vector of date


class Sky:
    def __init__(self, eph, clock):
        self.eph = eph
        self.clock = clock

    def _frame(self, tt, tdb):
        jd0 = self.clock.jd0
        earth = self.eph.earth(tdb)
        sun = self.eph.body(fe.JPL_SUN, tdb)
        velocity = self.eph.earth_velocity(tdb) / SPEED_OF_LIGHT_AU_PER_DAY
        helio = earth - sun
        em = float(np.linalg.norm(helio))
        bm1 = math.sqrt(1.0 - float(velocity @ velocity))
        npb = erfa.pnm06a(jd0, tt)
        return earth, sun, velocity, helio / em, em, bm1, npb

    def body(self, hours, which):
        """Apparent place of "SUN", "MOON" or a JPL planet index."""
        _, tt, tdb = self.clock.scales(hours)
        earth, sun, velocity, e_hat, em, bm1, npb = self._frame(tt, tdb)

        def position(t):
            if which == "MOON":
                return self.eph.moon(t)
            return self.eph.body(fe.JPL_SUN if which == "SUN" else which, t)

        geometric = float(np.linalg.norm(position(tdb) - earth))
        tau = geometric / SPEED_OF_LIGHT_AU_PER_DAY
        for _ in range(10):
            p = position(tdb - tau) - earth
            new_tau = float(np.linalg.norm(p)) / SPEED_OF_LIGHT_AU_PER_DAY
            if abs(new_tau - tau) < 1e-12:
                break
            tau = new_tau
        p_hat = p / np.linalg.norm(p)
        if which != "SUN":
            q = position(tdb - tau) - self.eph.body(fe.JPL_SUN, tdb - tau)
            p_hat = erfa.ld(1.0, p_hat, q / np.linalg.norm(q), e_hat, em, 1e-9)
        proper = erfa.ab(p_hat, velocity, em, bm1)
        v = npb @ proper
        ra, dec = radec(v)
        return Place(ra, dec, geometric, v)

    def star(self, hours, star):
        _, tt, tdb = self.clock.scales(hours)
        earth, sun, velocity, e_hat, em, bm1, npb = self._frame(tt, tdb)
        ra = star["ra_h"] * 15.0 * DEG
        dec = star["dec_deg"] * DEG
        pr = star["pmra_s_per_cy"] * 15.0 / 100.0 * ARCSEC    # rad / year, d(RA)/dt
        pd = star["pmdec_arcsec_per_cy"] / 100.0 * ARCSEC     # rad / year
        pmt = (self.clock.jd0 - 2451545.0 + tdb) / 365.25
        pco = erfa.pmpx(ra, dec, pr, pd, star["parallax_arcsec"], star["rv_km_s"], pmt, earth)
        pnat = erfa.ldsun(pco, e_hat, em)
        v = npb @ erfa.ab(pnat, velocity, em, bm1)
        return radec(v)

    def gast_degrees(self, hours):
        ut, tt, _ = self.clock.scales(hours)
        jd0 = self.clock.jd0
        return erfa.gst06a(jd0, ut, jd0, tt) / DEG

    def gha(self, hours, place):
        return (self.gast_degrees(hours) - place.ra) % 360.0

    def true_obliquity(self, hours):
        _, tt, _ = self.clock.scales(hours)
        jd0 = self.clock.jd0
        _, deps = erfa.nut06a(jd0, tt)
        return erfa.obl06(jd0, tt) + deps


def horizontal_parallax(distance_au):
    return math.asin(EARTH_RADIUS_KM / (distance_au * erfa.DAU / 1000.0))


def semidiameter(which, distance_au):
    """Radians."""
    if which == "SUN":
        return SUN_SD_AT_1AU_ARCSEC / distance_au * ARCSEC
    return math.asin(MOON_RADIUS_RATIO * math.sin(horizontal_parallax(distance_au)))


def signed_arcmin(deg):
    """An angle difference (degrees) into (-180, 180], in minutes of arc."""
    d = (deg + 180.0) % 360.0 - 180.0
    return d * 60.0


# ---- root finding --------------------------------------------------------------

def bisect(f, a, b, fa, tolerance_hours=0.1 / 3600.0):
    """A root of f in [a, b], f(a) = fa and f(b) of the other sign."""
    while b - a > tolerance_hours:
        m = 0.5 * (a + b)
        fm = f(m)
        if (fm > 0.0) == (fa > 0.0):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def gha_crossings(sky, which, start, end, target_deg):
    """Hours in [start, end) at which the GHA of `which` passes target_deg."""
    def f(h):
        return signed_arcmin(sky.gha(h, sky.body(h, which)) - target_deg)

    out = []
    step = 1.0
    h = start
    fa = f(h)
    while h < end:
        fb = f(h + step)
        # GHA increases: a passage is a change from negative to positive.
        if fa < 0.0 <= fb and fb - fa < 60.0 * 180.0:
            t = bisect(f, h, h + step, fa)
            if start <= t < end:
                out.append(t)
        h += step
        fa = fb
    return out


# ---- rise, set and twilight ----------------------------------------------------

def altitude_samples(sky, which, hours):
    """(sin dec, cos dec, GHA radians, standard altitude radians) at each hour."""
    out = []
    for h in hours:
        p = sky.body(h, which)
        hp = horizontal_parallax(p.distance)
        sd = semidiameter(which, p.distance)
        h0 = hp - sd - HORIZON_REFRACTION_ARCMIN / 60.0 * DEG
        out.append((p, sky.gha(h, p) * DEG, h0))
    return out


def altitude(p, gha, latitude_deg):
    phi = latitude_deg * DEG
    dec = p.dec * DEG
    s = math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(gha)
    return math.asin(max(-1.0, min(1.0, s)))


def events(sky, which, latitude, level_rad, grid, grid_values):
    """Crossings (hours, +1 upward / -1 downward) of the altitude `level_rad`
    (None: the standard altitude of the instant) over the grid."""
    def f_at(h, sample=None):
        if sample is None:
            p = sky.body(h, which)
            g = sky.gha(h, p) * DEG
            hp = horizontal_parallax(p.distance)
            h0 = hp - semidiameter(which, p.distance) - HORIZON_REFRACTION_ARCMIN / 60.0 * DEG
        else:
            p, g, h0 = sample
        level = h0 if level_rad is None else level_rad
        return altitude(p, g, latitude) - level

    values = [f_at(h, s) for h, s in zip(grid, grid_values)]
    crossings = []
    for i in range(len(grid) - 1):
        fa, fb = values[i], values[i + 1]
        if (fa > 0.0) != (fb > 0.0):
            t = bisect(f_at, grid[i], grid[i + 1], fa)
            crossings.append((t, 1 if fb > 0.0 else -1))
    return crossings, values


def classify(crossings, values, grid, direction, sun_above_all_day=None):
    """The event of one direction on day 0 h - 24 h: (hours, mark)."""
    for t, d in crossings:
        if d == direction and 0.0 <= t < 24.0:
            return t, ""
    day = [v for h, v in zip(grid, values) if h <= 24.0]
    if all(v > 0.0 for v in day):
        if sun_above_all_day is False:
            return None, "night"
        return None, "above"
    if all(v < 0.0 for v in day):
        return None, "below"
    for t, d in crossings:
        if d == direction and 24.0 <= t < 48.0:
            return t, ""
    return None, "above" if values[-1] > 0.0 else "below"


# ---- magnitudes, phase, age ----------------------------------------------------

def phase_angle(sky, hours, jpl_body, place):
    """Phase angle (degrees) and heliocentric and geocentric distances (AU)."""
    _, _, tdb = sky.clock.scales(hours)
    earth = sky.eph.earth(tdb)
    tau = place.distance / SPEED_OF_LIGHT_AU_PER_DAY
    p = sky.eph.body(jpl_body, tdb - tau)
    sun = sky.eph.body(fe.JPL_SUN, tdb - tau)
    helio = p - sun
    geo = p - earth
    r, delta = float(np.linalg.norm(helio)), float(np.linalg.norm(geo))
    i = math.acos(max(-1.0, min(1.0, float(helio @ geo) / (r * delta)))) / DEG
    return i, r, delta, helio, geo


def saturn_ring_terms(helio, geo):
    """B (radians) and |dU| (degrees) in the ring plane of Saturn."""
    a, d = SATURN_POLE
    pole = np.array([math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)])
    node = np.cross([0.0, 0.0, 1.0], pole)
    node /= np.linalg.norm(node)
    third = np.cross(pole, node)

    def latlon(v):
        u = v / np.linalg.norm(v)
        return math.asin(float(u @ pole)), math.atan2(float(u @ third), float(u @ node))

    b_earth, u_earth = latlon(-geo)
    _, u_sun = latlon(-helio)
    du = abs(signed_arcmin((u_sun - u_earth) / DEG)) / 60.0
    return b_earth, du


def magnitude(name, i, r, delta, helio, geo):
    x = i / 100.0
    m = 5.0 * math.log10(r * delta)
    if name == "VENUS":
        return m - 4.40 + 0.09 * x + 2.39 * x * x - 0.65 * x ** 3
    if name == "MARS":
        return m - 1.52 + 0.016 * i
    if name == "JUPITER":
        return m - 9.40 + 0.005 * i
    b, du = saturn_ring_terms(helio, geo)
    sb = math.sin(abs(b))
    return m - 8.88 + 0.044 * du - 2.60 * sb + 1.25 * sb * sb


def ecliptic_longitude(place, obliquity):
    a, d = place.ra * DEG, place.dec * DEG
    return math.atan2(math.sin(a) * math.cos(obliquity) + math.tan(d) * math.sin(obliquity),
                      math.cos(a)) / DEG


def elongation_in_longitude(sky, hours):
    """Moon minus Sun in apparent ecliptic longitude of date, (-180, 180]."""
    eps = sky.true_obliquity(hours)
    lm = ecliptic_longitude(sky.body(hours, "MOON"), eps)
    ls = ecliptic_longitude(sky.body(hours, "SUN"), eps)
    return signed_arcmin(lm - ls) / 60.0


def moon_age(sky, hours):
    """Days from the preceding new Moon to `hours`."""
    elong = elongation_in_longitude(sky, hours) % 360.0
    t = hours - elong / 12.19 * 24.0      # the mean synodic rate, degrees a day
    for _ in range(20):
        e = elongation_in_longitude(sky, t)
        dt = -e / 12.19 * 24.0
        t += dt
        if abs(dt) < 1e-5:
            break
    return (hours - t) / 24.0


def illuminated_percent(sky, hours):
    moon = sky.body(hours, "MOON")
    sun = sky.body(hours, "SUN")
    psi = math.acos(max(-1.0, min(1.0, float(moon.vector @ sun.vector))))
    i = math.atan2(sun.distance * math.sin(psi), moon.distance - sun.distance * math.cos(psi))
    return 50.0 * (1.0 + math.cos(i))


# ---- the check file -----------------------------------------------------------

def read_tsv(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        header = None
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            if line.startswith("#"):
                if "\t" in line and not rows:
                    header = line[1:].split("\t")
                continue
            rows.append(dict(zip(header, line.split("\t"))))
    return rows


def read_stars(root):
    """The 57 navigation stars: (number, full name, catalogue data), in the
    order of data/navigation-stars.tsv."""
    catalog = {int(r["entry"]): r for r in read_tsv(os.path.join(root, "data", "bright-stars.tsv"))}
    out = []
    for r in read_tsv(os.path.join(root, "data", "navigation-stars.tsv")):
        c = catalog[int(r["entry"])]
        data = {k: float(c[k]) for k in ("ra_h", "dec_deg", "pmra_s_per_cy",
                                         "pmdec_arcsec_per_cy", "parallax_arcsec", "rv_km_s")}
        out.append((int(r["entry"]), r["name"], data))
    return out


def fmt(x, decimals):
    return "" if x is None else "%.*f" % (decimals, x)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--date", default="2027-06-21")
    ap.add_argument("--de405", default="/usr/share/casacore/data/ephemerides/DE405")
    ap.add_argument("--root", default=os.path.dirname(here))
    args = ap.parse_args()

    day = datetime.date.fromisoformat(args.date)
    jd0 = float(sum(erfa.cal2jd(day.year, day.month, day.day)))
    delta_t = read_delta_t(os.path.join(args.root, "data", "delta-t.tsv"), day.year)
    clock = Clock(jd0, delta_t)
    sky = Sky(Ephemeris(args.de405, jd0), clock)
    stars = read_stars(args.root)

    out = ["# Check data of the navigator's daily pages for %s (UT day), written by" % args.date,
           "# tools/nautical_check.py from JPL's DE405 (Debian casacore-data-jpl-de405) and the",
           "# IAU models of ERFA (Debian python3-erfa %s); stars from data/bright-stars.tsv" % erfa.__version__,
           "# (FK5), names from data/navigation-stars.tsv.  Delta T %.1f s (data/delta-t.tsv)." % delta_t,
           "# Conventions and units: see the header of tools/nautical_check.py.  Regenerate:",
           "#   /usr/bin/python3 tools/nautical_check.py --date %s" % args.date]

    # Hour rows.
    out.append("#kind\tobject\thour\tgha_degrees\tdec_degrees\tv_arcmin\td_arcmin\thp_arcmin")
    hours = list(range(25))
    aries = [sky.gast_degrees(h) % 360.0 for h in hours]
    for h in range(24):
        out.append("hour\tARIES\t%d\t%.7f\t\t\t\t" % (h, aries[h]))
    bodies = [("SUN", "SUN", None), ("MOON", "MOON", MOON_MEAN_RATE_ARCMIN)]
    bodies += [(name, jpl, PLANET_MEAN_RATE_ARCMIN) for name, jpl in PLANETS]
    for name, which, rate in bodies:
        places = [sky.body(h, which) for h in hours]
        gha = [sky.gha(h, p) for h, p in zip(hours, places)]
        for h in range(24):
            v = None if rate is None else signed_arcmin(gha[h + 1] - gha[h]) - rate
            d = (places[h + 1].dec - places[h].dec) * 60.0
            hp = horizontal_parallax(places[h].distance) / ARCSEC / 60.0 if name == "MOON" else None
            out.append("hour\t%s\t%d\t%.7f\t%.7f\t%s\t%s\t%s"
                       % (name, h, gha[h], places[h].dec, fmt(v, 4), fmt(d, 4), fmt(hp, 4)))

    # Star rows.
    out.append("#kind\tnumber\tname\tsha_degrees\tdec_degrees")
    for number, name, data in stars:
        ra, dec = sky.star(12.0, data)
        out.append("star\t%d\t%s\t%.7f\t%.7f" % (number, name, (360.0 - ra) % 360.0, dec))

    # Day rows.
    out.append("#kind\tobject\tquantity\tvalue")

    def day_row(obj, quantity, value, decimals):
        out.append("day\t%s\t%s\t%s" % (obj, quantity, fmt(value, decimals)))

    sun12 = sky.body(12.0, "SUN")
    day_row("SUN", "semidiameter_arcmin", semidiameter("SUN", sun12.distance) / ARCSEC / 60.0, 4)
    for h in (0.0, 12.0):
        gha = sky.gha(h, sky.body(h, "SUN"))
        eot = signed_arcmin(gha + 180.0 - 15.0 * h) / 60.0 * 4.0    # minutes of time
        day_row("SUN", "equation_of_time_%dh_minutes" % h, eot, 4)
    for t in gha_crossings(sky, "SUN", 0.0, 24.0, 0.0):
        day_row("SUN", "meridian_passage_hours", t, 5)
    moon12 = sky.body(12.0, "MOON")
    day_row("MOON", "semidiameter_arcmin", semidiameter("MOON", moon12.distance) / ARCSEC / 60.0, 4)
    for t in gha_crossings(sky, "MOON", 0.0, 24.0, 0.0):
        day_row("MOON", "upper_passage_hours", t, 5)
    for t in gha_crossings(sky, "MOON", 0.0, 24.0, 180.0):
        day_row("MOON", "lower_passage_hours", t, 5)
    day_row("MOON", "age_days", moon_age(sky, 12.0), 4)
    day_row("MOON", "illuminated_percent", illuminated_percent(sky, 12.0), 3)
    for name, jpl in PLANETS:
        for t in gha_crossings(sky, jpl, 0.0, 24.0, 0.0):
            day_row(name, "meridian_passage_hours", t, 5)
        place = sky.body(12.0, jpl)
        i, r, delta, helio, geo = phase_angle(sky, 12.0, jpl, place)
        day_row(name, "magnitude", magnitude(name, i, r, delta, helio, geo), 3)

    # Event rows.
    out.append("#kind\tlatitude_degrees\tevent\thours\tmark")
    grid = [m / 60.0 for m in range(0, 48 * 60 + 1, GRID_MINUTES)]
    samples = {b: altitude_samples(sky, b, grid) for b in ("SUN", "MOON")}
    for lat in LATITUDES:
        sun_h, sun_v = events(sky, "SUN", lat, None, grid, samples["SUN"])
        sun_up_all_day = all(v > 0.0 for h, v in zip(grid, sun_v) if h <= 24.0)
        rows = []
        for level, morning, evening in ((-12.0, "nautical_morning", "nautical_evening"),
                                        (-6.0, "civil_morning", "civil_evening")):
            c, v = events(sky, "SUN", lat, level * DEG, grid, samples["SUN"])
            rows.append((morning, classify(c, v, grid, 1, sun_up_all_day)))
            rows.append((evening, classify(c, v, grid, -1, sun_up_all_day)))
        rows.append(("sunrise", classify(sun_h, sun_v, grid, 1)))
        rows.append(("sunset", classify(sun_h, sun_v, grid, -1)))
        moon_c, moon_v = events(sky, "MOON", lat, None, grid, samples["MOON"])
        rows.append(("moonrise", classify(moon_c, moon_v, grid, 1)))
        rows.append(("moonset", classify(moon_c, moon_v, grid, -1)))
        for event, (t, mark) in rows:
            out.append("event\t%d\t%s\t%s\t%s" % (lat, event, fmt(t, 5), mark))

    path = os.path.join(args.root, "tests", "data", "nautical_check_%s.tsv" % args.date)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s (%d lines)" % (os.path.relpath(path, args.root), len(out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
