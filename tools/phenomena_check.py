#!/usr/bin/python3
"""Check data for the phenomena and the eclipses, computed from DE405 and ERFA.

What it does
  Computes the events of the almanac's phenomena table from their
  definitions, with nothing of the almanac's own code or series:

  - the ephemeris is JPL's DE405 itself (Standish 1998, JPL IOM
    312.F-98-048), read from the casacore table of Debian's package
    casacore-data-jpl-de405 (Earth = EMB - Moon / (1 + EMRAT), DE405's AU);
  - apparent geocentric places: TDB - TT from ERFA's dtdb (the series of
    Fairhead and Bretagnon 1990, Astron. Astrophys. 229, 240), light time
    iterated with the Earth at TDB, deflection of light by the Sun (ERFA ld),
    annual aberration (ERFA ab), IAU 1976 precession and IAU 1980 nutation
    (ERFA pnm80: Lieske et al. 1977, Astron. Astrophys. 58, 1; Seidelmann
    1982, Celest. Mech. 27, 79), the models of the almanac's places; the
    geometric distance at TDB;
  - ecliptic longitude and latitude of date: the true equator and equinox
    turned by the true obliquity (ERFA obl80 plus the nutation in obliquity
    of ERFA nut80);
  - each event is found by sampling its function every half day over the
    year (the almanac brackets each event from predicted times instead) and
    refined by regula falsi (Illinois) on the crossing or on the central
    difference of the extremum's function;
  - UT = TT - Delta T of the year (data/delta-t.tsv rounded to 0.1 s, as the
    almanac's editions take it; 1989: 56.7 s); sidereal time for the
    eclipses from ERFA gst94;
  - lunar eclipses by the classical shadow rule, the radii of the umbra and
    penumbra 1.02 (0.998340 HP(Moon) + HP(Sun) -+ SD(Sun)), parallaxes and
    semidiameters in their arcsine forms (8.794148" and 959.6414" at 1 AU;
    the Moon 2.39634584"); greatest eclipse at the least angular distance
    of the Moon's centre from the shadow axis (the point opposite the Sun's
    apparent place);
  - solar eclipses from the vectors of the Sun and the Moon (apparent
    direction times geometric distance, Earth radii of 6378.137 km), the
    shadow axis the line through their centres: greatest eclipse at the
    least distance of the axis from the Earth's centre; the Earth an
    ellipsoid of flattening 1/298.257223563 (WGS84, ERFA gd2gc), handled by
    stretching z to a sphere; the Moon's radius 0.2725076 Earth radii for the
    penumbra and 0.272281 for the umbra, the Sun's 696000 km.  Local
    circumstances are worked from the observer's own view (topocentric
    angular radii and separation of the two disks), global contacts from
    the shadow circles against the Earth's outline on the plane through the
    Earth's centre perpendicular to the axis.

  It writes (with --root, into tests/data/ of the repository)
    phenomena_check_YYYY.tsv       every event of the years asked for
                                   (default 1962, 2026, 2049)
    phenomena_check_counts.tsv     per year 1960..2049, per event and object:
                                   the count and the sum of the event times
                                   in days from January 1.0 TT
    eclipses_check_2026_2027.tsv   the eclipses of 2026 and 2027, with local
                                   circumstances for Burgos and Madrid

How to regenerate (Debian 12; a few minutes, so not part of make regenerate)
  apt-get install -y casacore-data-jpl-de405 python3-casacore python3-numpy python3-erfa
  /usr/bin/python3 tools/phenomena_check.py            # from the repository root
  Options: --de405 PATH (default /usr/share/casacore/data/ephemerides/DE405),
           --root DIR, --jobs N.
  The numbers come from numpy and ERFA; their last printed digit may differ
  on another machine, far inside the tolerances the tests apply.
"""

import argparse
import math
import multiprocessing
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

import erfa
import numpy as np

DE405_PATH = "/usr/share/casacore/data/ephemerides/DE405"
FIRST_YEAR, LAST_YEAR = 1960, 2049
DETAIL_YEARS = (1962, 2026, 2049)
ECLIPSE_YEARS = (2026, 2027)
OBSERVERS = (("BURGOS", 42.3439, -3.6969), ("MADRID", 40.4168, -3.7038))

ARCSEC = math.pi / (180.0 * 3600.0)
EARTH_RADIUS_KM = 6378.137
SUN_RADIUS_KM = 696000.0
K_PENUMBRA, K_UMBRA = 0.2725076, 0.272281
FLATTENING = 1.0 / 298.257223563
E2 = FLATTENING * (2.0 - FLATTENING)
SOLAR_PARALLAX = 8.794148           # arcsec at 1 AU
SD_SUN, SD_MOON = 959.6414, 2.39634584

# JPL body indices of the pointer table.
JPL = {"MERCURY": 0, "VENUS": 1, "EMB": 2, "MARS": 3, "JUPITER": 4, "SATURN": 5, "URANUS": 6,
       "NEPTUNE": 7, "PLUTO": 8, "MOON": 9, "SUN": 10}
PLANETS = ("MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE")
STEP = 0.5  # days between samples


def julian_date(year, month, day):
    """Julian date of 0h of a Gregorian date (Fliegel and Van Flandern 1968)."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045 - 0.5


def read_delta_t(path):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("year") or not line.strip():
                continue
            year, value, _ = line.rstrip("\n").split("\t")
            out[int(year)] = float(Decimal(value).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))
    out[1989] = 56.7
    return out


class De405:
    def __init__(self, path):
        from casacore import tables
        t = tables.table(path, ack=False)
        kw = t.getkeywords()
        self.au = float(kw["AU"])
        self.emrat = float(kw["EMRAT"])
        self.days = float(kw["dMJD"])
        ptr = np.asarray(t.getcolkeywords("x")["Description"]).ravel().astype(int)
        self.pointer, self.ncoef, self.nsub = ptr[0:13], ptr[13:26], ptr[26:39]
        self.jd0 = np.asarray(t.getcol("MJD"), dtype=float) + 2400000.5
        self.coef = np.asarray(t.getcol("x"), dtype=float)
        t.close()
        self.c = 299792.458 * 86400.0 / self.au  # AU per day

    def raw(self, body, jd, derivative=False):
        """Position (km) or velocity (km/day) of JPL body `body`, N x 3."""
        rec = np.clip(np.floor((jd - self.jd0[0]) / self.days).astype(int), 0, len(self.jd0) - 1)
        dt = jd - self.jd0[rec]
        nsub, nc = int(self.nsub[body]), int(self.ncoef[body])
        sublen = self.days / nsub
        sub = np.clip(np.floor(dt / sublen).astype(int), 0, nsub - 1)
        tc = 2.0 * (dt - sub * sublen) / sublen - 1.0
        first = self.pointer[body] - 3 + sub * 3 * nc
        idx = first[:, None, None] + (np.arange(3) * nc)[None, :, None] + np.arange(nc)[None, None, :]
        c = self.coef[rec[:, None, None], idx]
        T = np.empty((len(jd), nc))
        T[:, 0] = 1.0
        T[:, 1] = tc
        for n in range(2, nc):
            T[:, n] = 2.0 * tc * T[:, n - 1] - T[:, n - 2]
        if not derivative:
            return np.einsum("nac,nc->na", c, T)
        D = np.zeros((len(jd), nc))
        D[:, 1] = 1.0
        for n in range(2, nc):
            D[:, n] = 2.0 * T[:, n - 1] + 2.0 * tc * D[:, n - 1] - D[:, n - 2]
        return np.einsum("nac,nc->na", c, D) * (2.0 / sublen)

    def earth(self, jd, derivative=False):
        emb = self.raw(JPL["EMB"], jd, derivative)
        moon = self.raw(JPL["MOON"], jd, derivative)
        return (emb - moon / (1.0 + self.emrat)) / self.au

    def bary(self, name, jd):
        """Barycentric position, AU, N x 3."""
        if name == "MOON":
            return self.earth(jd) + self.raw(JPL["MOON"], jd) / self.au
        if name == "EARTH":
            return self.earth(jd)
        return self.raw(JPL[name], jd) / self.au


def unit(v):
    return v / np.linalg.norm(v, axis=-1, keepdims=True)


def wrap180(a):
    return (a + 180.0) % 360.0 - 180.0


class Places:
    """Apparent geocentric places at an array of TT instants."""

    def __init__(self, eph, tt, delta_t):
        self.eph = eph
        self.tt = np.atleast_1d(np.asarray(tt, dtype=float))
        tt = self.tt
        self.tdb = tt + erfa.dtdb(tt, 0.0, 0.0, 0.0, 0.0, 0.0) / 86400.0
        self.ut = tt - delta_t / 86400.0
        self.E = eph.earth(self.tdb)
        self.Ev = eph.earth(self.tdb, True)
        self.S = eph.bary("SUN", self.tdb)
        self.R = erfa.pnm80(self.tdb, 0.0)
        dpsi, deps = erfa.nut80(self.tdb, 0.0)
        self.eps = erfa.obl80(self.tdb, 0.0) + deps
        self.cache = {}

    def apparent(self, name):
        """(true-of-date unit vectors, geometric distances AU)."""
        if name in self.cache:
            return self.cache[name]
        eph, E, tdb = self.eph, self.E, self.tdb
        g = eph.bary(name, tdb) - E
        dist = np.linalg.norm(g, axis=1)
        tau = dist / eph.c
        for _ in range(4):
            P = eph.bary(name, tdb - tau)
            g = P - E
            tau = np.linalg.norm(g, axis=1) / eph.c
        p = unit(g)
        e = E - self.S
        em = np.linalg.norm(e, axis=1)
        if name != "SUN":
            q = unit(P - self.S)
            p = erfa.ld(1.0, p, q, e / em[:, None], em, 1e-9)
        v = self.Ev / eph.c
        bm1 = np.sqrt(1.0 - np.sum(v * v, axis=1))
        p = erfa.ab(p, v, em, bm1)
        p = np.einsum("nij,nj->ni", self.R, p)
        self.cache[name] = (p, dist)
        return p, dist

    def ecliptic(self, name):
        """(longitude deg [0, 360), latitude deg, distance AU)."""
        p, dist = self.apparent(name)
        ce, se = np.cos(self.eps), np.sin(self.eps)
        x = p[:, 0]
        y = ce * p[:, 1] + se * p[:, 2]
        z = -se * p[:, 1] + ce * p[:, 2]
        lon = np.degrees(np.arctan2(y, x)) % 360.0
        lat = np.degrees(np.arcsin(np.clip(z, -1.0, 1.0)))
        return lon, lat, dist


# ---- root finding ----------------------------------------------------------

def illinois(f, a, b, tol=1e-9, iterations=100):
    """Roots of f in the brackets [a, b] (arrays; f(a), f(b) of opposite
    signs) by regula falsi with the Illinois modification."""
    a = np.array(a, dtype=float)
    b = np.array(b, dtype=float)
    if a.size == 0:
        return a
    fa, fb = f(a), f(b)
    for _ in range(iterations):
        denom = fb - fa
        c = np.where(denom != 0.0, b - fb * (b - a) / np.where(denom != 0.0, denom, 1.0), b)
        c = np.where((c - a) * (c - b) <= 0.0, c, 0.5 * (a + b))
        fc = f(c)
        swap = fc * fb < 0.0
        a_new = np.where(swap, b, a)
        fa_new = np.where(swap, fb, fa * 0.5)
        a, fa, b, fb = a_new, fa_new, c, fc
        if np.all((np.abs(b - a) < tol) | (fc == 0.0)):
            break
    return b


def crossings(t, h, increasing_only=True):
    """Intervals [t_i, t_i+1] where the angle h (deg, in (-180, 180]) crosses
    zero (not across the wrap); direction +1 increasing, -1 decreasing."""
    out = []
    for i in range(len(t) - 1):
        if abs(h[i]) < 90.0 and abs(h[i + 1]) < 90.0:
            if h[i] < 0.0 <= h[i + 1]:
                out.append((t[i], t[i + 1], 1))
            elif not increasing_only and h[i] >= 0.0 > h[i + 1]:
                out.append((t[i], t[i + 1], -1))
    return out


def sign_changes(t, d):
    """Intervals where d changes sign: (a, b, +1 for - to +, -1 for + to -)."""
    out = []
    for i in range(len(t) - 1):
        if d[i] < 0.0 <= d[i + 1]:
            out.append((t[i], t[i + 1], 1))
        elif d[i] >= 0.0 > d[i + 1]:
            out.append((t[i], t[i + 1], -1))
    return out


# ---- the phenomena of one year -----------------------------------------------

class Year:
    def __init__(self, eph, year, delta_t):
        self.eph, self.year, self.delta_t = eph, year, delta_t
        self.start = julian_date(year, 1, 1)
        self.end = julian_date(year + 1, 1, 1)
        self.grid = np.arange(self.start - 3.0, self.end + 3.0 + 1e-9, STEP)
        self.P = Places(eph, self.grid, delta_t)

    def places(self, t):
        return Places(self.eph, t, self.delta_t)

    def inside(self, t):
        return self.start <= t < self.end

    def solve_angle(self, intervals, fn):
        if not intervals:
            return []
        a = np.array([i[0] for i in intervals])
        b = np.array([i[1] for i in intervals])
        roots = illinois(lambda t: fn(self.places(t)), a, b)
        return list(zip(roots, [i[2] for i in intervals]))

    def solve_extremum(self, intervals, fn, h=0.01):
        def derivative(t):
            return (fn(self.places(t + h)) - fn(self.places(t - h))) / (2.0 * h)
        if not intervals:
            return []
        a = np.array([i[0] for i in intervals])
        b = np.array([i[1] for i in intervals])
        roots = illinois(derivative, a, b)
        return list(zip(roots, [i[2] for i in intervals]))

    def grid_derivative(self, fn, h=0.01):
        t = self.grid
        return (fn(self.places(t + h)) - fn(self.places(t - h))) / (2.0 * h)

    def events(self):
        ev = []  # (jd_tt, event, object, value, note)
        P, t = self.P, self.grid

        def elong(name):
            return lambda p: p.ecliptic(name)[0] - p.ecliptic("SUN")[0]

        # Moon phases.
        for target, name in ((0, "new_moon"), (90, "first_quarter"), (180, "full_moon"),
                             (270, "last_quarter")):
            fn = lambda p, target=target: wrap180(
                p.ecliptic("MOON")[0] - p.ecliptic("SUN")[0] - target)
            for r, _ in self.solve_angle(crossings(t, fn(P)), fn):
                ev.append((r, name, "MOON", None, ""))
        # Seasons.
        for target, name in ((0, "march_equinox"), (90, "june_solstice"),
                             (180, "september_equinox"), (270, "december_solstice")):
            fn = lambda p, target=target: wrap180(p.ecliptic("SUN")[0] - target)
            for r, _ in self.solve_angle(crossings(t, fn(P)), fn):
                ev.append((r, name, "SUN", None, ""))
        # Apsides of the Moon (km) and of the Earth (AU).
        km = self.eph.au
        moon_dist = lambda p: p.apparent("MOON")[1] * km
        for r, d in self.solve_extremum(sign_changes(t, self.grid_derivative(moon_dist)), moon_dist):
            ev.append((r, "perigee" if d > 0 else "apogee", "MOON",
                       float(moon_dist(self.places([r]))[0]), ""))
        sun_dist = lambda p: np.linalg.norm(self.eph.earth(p.tdb) - p.S, axis=1)
        for r, d in self.solve_extremum(sign_changes(t, self.grid_derivative(sun_dist)), sun_dist):
            ev.append((r, "perihelion" if d > 0 else "aphelion", "EARTH",
                       float(sun_dist(self.places([r]))[0]), ""))
        # Planets.
        for planet in PLANETS:
            inner = planet in ("MERCURY", "VENUS")
            for target in (0, 180):
                if inner and target == 180:
                    continue
                fn = lambda p, target=target, planet=planet: wrap180(elong(planet)(p) - target)
                for r, _ in self.solve_angle(crossings(t, fn(P), increasing_only=False), fn):
                    if inner:
                        q = self.places([r])
                        near = q.apparent(planet)[1][0] < q.apparent("SUN")[1][0]
                        name = "inferior_conjunction" if near else "superior_conjunction"
                    else:
                        name = "conjunction" if target == 0 else "opposition"
                    ev.append((r, name, planet, None, ""))
            if inner:
                sep = lambda p, planet=planet: np.degrees(np.arccos(np.clip(np.sum(
                    p.apparent(planet)[0] * p.apparent("SUN")[0], axis=1), -1.0, 1.0)))
                for r, d in self.solve_extremum(sign_changes(t, self.grid_derivative(sep)), sep):
                    if d > 0:
                        continue  # a least elongation
                    q = self.places([r])
                    east = wrap180(elong(planet)(q))[0] > 0.0
                    ev.append((r, "greatest_elongation_east" if east else "greatest_elongation_west",
                               planet, float(sep(q)[0]), ""))

            def rate(tt, planet=planet, h=0.01):
                a = self.places(tt - h).ecliptic(planet)[0]
                b = self.places(tt + h).ecliptic(planet)[0]
                return wrap180(b - a) / (2.0 * h)
            intervals = sign_changes(t, rate(t))
            if intervals:
                roots = illinois(rate, np.array([i[0] for i in intervals]),
                                 np.array([i[1] for i in intervals]))
                for r, (_, _, d) in zip(roots, intervals):
                    # Within a few degrees of the Sun the rate reverses only
                    # by the deflection of a planet passing behind the Sun's
                    # disk (Neptune 2003 Jan 30), not by its motion: no
                    # stationary point (real ones are 15 degrees or more from
                    # the Sun).
                    if abs(wrap180(elong(planet)(self.places([r]))[0])) < 5.0:
                        continue
                    ev.append((r, "stationary_direct" if d > 0 else "stationary_retrograde",
                               planet, None, ""))
            # Conjunction with the Moon.
            fn = lambda p, planet=planet: wrap180(p.ecliptic("MOON")[0] - p.ecliptic(planet)[0])
            for r, _ in self.solve_angle(crossings(t, fn(P)), fn):
                q = self.places([r])
                value = q.ecliptic(planet)[1][0] - q.ecliptic("MOON")[1][0]
                ev.append((r, "moon_conjunction", planet, float(value), ""))
        # Eclipses at the full and new Moons.
        for e in list(ev):
            if e[1] == "full_moon":
                le = lunar_eclipse(self, e[0])
                if le:
                    ev.append((le["jd"], "lunar_eclipse", "MOON", le["umbral"], le["type"]))
            elif e[1] == "new_moon":
                se = solar_eclipse(self, e[0])
                if se:
                    ev.append((se["jd"], "solar_eclipse", "SUN", se["magnitude"], se["type"]))
        ev = [e for e in ev if self.inside(e[0])]
        ev.sort(key=lambda e: e[0])
        return ev


# ---- lunar eclipses ---------------------------------------------------------

def lunar_quantities(p):
    """Angular distance of the Moon from the shadow axis, the radii of the
    umbra and penumbra and the Moon's semidiameter, arcsec."""
    m, dm = p.apparent("MOON")
    s, ds = p.apparent("SUN")
    sigma = np.arccos(np.clip(-np.sum(m * s, axis=1), -1.0, 1.0)) / ARCSEC
    hp_m = np.arcsin(SOLAR_PARALLAX / (dm / ARCSEC)) / ARCSEC
    sd_m = np.arcsin(SD_MOON / (dm / ARCSEC)) / ARCSEC
    hp_s = np.arcsin(SOLAR_PARALLAX / (ds / ARCSEC)) / ARCSEC
    sd_s = np.arcsin(SD_SUN / (ds / ARCSEC)) / ARCSEC
    umbra = 1.02 * (0.998340 * hp_m + hp_s - sd_s)
    penumbra = 1.02 * (0.998340 * hp_m + hp_s + sd_s)
    return sigma, umbra, penumbra, sd_m


def lunar_eclipse(y, t_full):
    sigma = lambda t: lunar_quantities(y.places(t))[0]
    h = 0.001
    tg = illinois(lambda t: (sigma(t + h) - sigma(t - h)) / (2 * h),
                  np.array([t_full - 0.25]), np.array([t_full + 0.25]))[0]
    s, u, pen, sd = (v[0] for v in lunar_quantities(y.places([tg])))
    pmag = (pen + sd - s) / (2.0 * sd)
    if pmag <= 0.0:
        return None
    umag = (u + sd - s) / (2.0 * sd)
    kind = "total" if umag >= 1.0 else "partial" if umag > 0.0 else "penumbral"
    out = {"jd": tg, "type": kind, "umbral": umag, "penumbral": pmag, "contacts": {}}

    def contact(radius, sign, before):
        def f(t):
            s, u, pen, sd = lunar_quantities(y.places(t))
            return s - ({"p": pen, "u": u}[radius] + sign * sd)
        a, b = (tg - 0.3, tg) if before else (tg, tg + 0.3)
        return illinois(f, np.array([a]), np.array([b]))[0]
    out["contacts"]["p1"] = contact("p", 1, True)
    out["contacts"]["p4"] = contact("p", 1, False)
    if umag > 0.0:
        out["contacts"]["u1"] = contact("u", 1, True)
        out["contacts"]["u4"] = contact("u", 1, False)
    if umag >= 1.0:
        out["contacts"]["u2"] = contact("u", -1, True)
        out["contacts"]["u3"] = contact("u", -1, False)
    return out


# ---- solar eclipses ---------------------------------------------------------

STRETCH = 1.0 / math.sqrt(1.0 - E2)  # z factor that turns the ellipsoid into the unit sphere


def solar_vectors(p):
    """Geocentric Sun and Moon (true equator of date), Earth radii."""
    s, ds = p.apparent("SUN")
    m, dm = p.apparent("MOON")
    k = p.eph.au / EARTH_RADIUS_KM
    return s * (ds * k)[:, None], m * (dm * k)[:, None]


def fundamental(p):
    """x, y of the Moon on the plane through the Earth's centre perpendicular
    to the axis (Earth radii), the radii l1, l2 of the penumbra and umbra on
    it, the axis direction d (unit, towards the Sun) and rho1."""
    S, M = solar_vectors(p)
    G = S - M
    dsm = np.linalg.norm(G, axis=1)
    g = G / dsm[:, None]
    zhat = np.array([0.0, 0.0, 1.0])
    ex = unit(np.cross(np.broadcast_to(zhat, g.shape), g))
    ey = np.cross(g, ex)
    x = np.sum(M * ex, axis=1)
    y = np.sum(M * ey, axis=1)
    z = np.sum(M * g, axis=1)
    rs = SUN_RADIUS_KM / EARTH_RADIUS_KM
    sf1 = (rs + K_PENUMBRA) / dsm
    sf2 = (rs - K_UMBRA) / dsm
    tf1 = sf1 / np.sqrt(1 - sf1 ** 2)
    tf2 = sf2 / np.sqrt(1 - sf2 ** 2)
    l1 = (z + K_PENUMBRA / sf1) * tf1          # the penumbra's vertex beyond the Moon
    l2 = (z - K_UMBRA / sf2) * tf2             # negative: the umbra's vertex below the plane
    rho1 = np.sqrt(1.0 - E2 * (1.0 - g[:, 2] ** 2))
    return x, y, l1, l2, g, rho1, S, M


def ellipse_distance(x, y, rho1):
    """Signed distance of the points (x, y) from the ellipse of semi-axes 1 and
    rho1 (positive outside), by dense sampling and refinement."""
    th = np.linspace(0.0, 2.0 * math.pi, 721)[None, :]
    ex = np.cos(th)
    ey = rho1[:, None] * np.sin(th)
    d2 = (ex - x[:, None]) ** 2 + (ey - y[:, None]) ** 2
    k = np.argmin(d2, axis=1)
    t0 = th[0, k]
    lo, hi = t0 - 2 * math.pi / 720, t0 + 2 * math.pi / 720
    phi = 0.5 * (math.sqrt(5) - 1)
    for _ in range(60):
        a = hi - phi * (hi - lo)
        b = lo + phi * (hi - lo)
        fa = (np.cos(a) - x) ** 2 + (rho1 * np.sin(a) - y) ** 2
        fb = (np.cos(b) - x) ** 2 + (rho1 * np.sin(b) - y) ** 2
        hi = np.where(fa < fb, b, hi)
        lo = np.where(fa < fb, lo, a)
    best = 0.5 * (lo + hi)
    d = np.sqrt((np.cos(best) - x) ** 2 + (rho1 * np.sin(best) - y) ** 2)
    inside = x ** 2 + (y / rho1) ** 2 < 1.0
    return np.where(inside, -d, d)


def to_earth(v, ut):
    """True-of-date vectors (Earth radii) to geodetic latitude and east
    longitude (degrees)."""
    th = erfa.gst94(ut, 0.0)
    c, s = np.cos(th), np.sin(th)
    X = c * v[:, 0] + s * v[:, 1]
    Y = -s * v[:, 0] + c * v[:, 1]
    xyz = np.stack([X, Y, v[:, 2]], axis=1) * (EARTH_RADIUS_KM * 1000.0)
    elong, phi, _ = erfa.gc2gd(1, xyz)
    return np.degrees(phi), np.degrees(elong)


def axis_point(p):
    """The point where the axis meets the Earth (central) or, when it misses,
    the point of the Earth's outline nearest to it; True when central."""
    S, M = solar_vectors(p)
    st = np.array([1.0, 1.0, STRETCH])
    Ms, Ss = M * st, S * st
    u = unit(Ms - Ss)          # towards the Earth
    b = np.sum(Ms * u, axis=1)
    c = np.sum(Ms * Ms, axis=1) - 1.0
    disc = b * b - c
    central = disc >= 0.0
    s_hit = -b - np.sqrt(np.where(central, disc, 0.0))
    hit = Ms + s_hit[:, None] * u
    foot = Ms - b[:, None] * u
    limb = unit(foot)
    point = np.where(central[:, None], hit, limb) / st
    return point, central


def topocentric(p, site):
    """Angular radii of the Sun, the Moon (penumbral and umbral radius) and
    their separation (radians), and the Sun's altitude (degrees) seen from
    site, an N x 3 array of true-of-date positions in Earth radii."""
    S, M = solar_vectors(p)
    s, m = S - site, M - site
    ds, dm = np.linalg.norm(s, axis=1), np.linalg.norm(m, axis=1)
    rs = np.arcsin(SUN_RADIUS_KM / EARTH_RADIUS_KM / ds)
    rm1 = np.arcsin(K_PENUMBRA / dm)
    rm2 = np.arcsin(K_UMBRA / dm)
    sep = np.arccos(np.clip(np.sum(s * m, axis=1) / (ds * dm), -1.0, 1.0))
    return rs, rm1, rm2, sep, s / ds[:, None]


def magnitude(rs, rm1, rm2, sep):
    central = sep <= np.abs(rs - rm2)
    return np.where(central, (rm1 + rm2) / (2 * rs + rm1 - rm2),
                    (rs + rm1 - sep) / (2 * rs + rm1 - rm2))


def obscuration(rs, rm1, rm2, sep):
    """Fraction of the Sun's disk covered: circle overlap with the Moon of the
    penumbral radius; 1 in totality, (rm2 / rs)^2 in the annular phase."""
    out = np.zeros_like(rs)
    for i in range(len(rs)):
        R, r, d = rs[i], rm1[i], sep[i]
        if d <= abs(rs[i] - rm2[i]):
            out[i] = 1.0 if rm2[i] >= rs[i] else (rm2[i] / rs[i]) ** 2
        elif d >= R + r:
            out[i] = 0.0
        else:
            a1 = r * r * math.acos((d * d + r * r - R * R) / (2 * d * r))
            a2 = R * R * math.acos((d * d + R * R - r * r) / (2 * d * R))
            a3 = 0.5 * math.sqrt((-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R))
            out[i] = (a1 + a2 - a3) / (math.pi * R * R)
    return out


def solar_eclipse(y, t_new):
    def r2(t):
        x, yy = fundamental(y.places(t))[0:2]
        return x * x + yy * yy
    h = 0.001
    tg = illinois(lambda t: (r2(t + h) - r2(t - h)) / (2 * h),
                  np.array([t_new - 0.25]), np.array([t_new + 0.25]))[0]
    p = y.places([tg])
    x, yy, l1, l2, g, rho1, S, M = fundamental(p)
    dist = ellipse_distance(x, yy, rho1)[0]
    if dist >= l1[0]:
        return None
    gamma = math.copysign(math.hypot(x[0], yy[0]), yy[0])
    point, central = axis_point(p)
    lat, lon = to_earth(point, p.ut)
    rs, rm1, rm2, sep, _ = topocentric(p, point)
    mag = magnitude(rs, rm1, rm2, sep)[0]
    if central[0]:
        total_here = rm2[0] > rs[0]
        # The ends of the central line: where the axis touches the Earth.
        def miss(t):
            q = y.places(t)
            S, M = solar_vectors(q)
            st = np.array([1.0, 1.0, STRETCH])
            u = unit(M * st - S * st)
            b = np.sum(M * st * u, axis=1)
            return np.sum((M * st) ** 2, axis=1) - b * b - 1.0
        ends = [illinois(miss, np.array([tg - 0.15]), np.array([tg]))[0],
                illinois(miss, np.array([tg]), np.array([tg + 0.15]))[0]]
        end_total = []
        for te in ends:
            q = y.places([te])
            pt, _ = axis_point(q)
            a, _, c, _, _ = topocentric(q, pt)
            end_total.append(c[0] > a[0])
        if total_here and all(end_total):
            kind = "total"
        elif not total_here and not any(end_total):
            kind = "annular"
        else:
            kind = "hybrid"
    elif dist < abs(l2[0]):
        kind = "total" if l2[0] < 0 else "annular"
    else:
        kind = "partial"
    out = {"jd": tg, "type": kind, "gamma": gamma, "magnitude": mag, "lat": lat[0], "lon": lon[0],
           "contacts": {}}

    def contact(radius, inner, before):
        def f(t):
            x, yy, l1, l2, g, rho1, _, _ = fundamental(y.places(t))
            d = ellipse_distance(x, yy, rho1)
            r = l1 if radius == "p" else np.abs(l2)
            return (-d if inner else d) - r
        a, b = (tg - 0.3, tg) if before else (tg, tg + 0.3)
        return illinois(f, np.array([a]), np.array([b]))[0]
    out["contacts"]["p1"] = contact("p", False, True)
    out["contacts"]["p4"] = contact("p", False, False)
    if dist < abs(l2[0]):
        out["contacts"]["u1"] = contact("u", False, True)
        out["contacts"]["u4"] = contact("u", False, False)
        if -dist > abs(l2[0]):
            out["contacts"]["u2"] = contact("u", True, True)
            out["contacts"]["u3"] = contact("u", True, False)
    return out


def local_circumstances(y, tg, lat, lon):
    """Local circumstances of the solar eclipse of greatest eclipse tg at
    the geodetic latitude and east longitude (degrees), height 0."""
    xyz = erfa.gd2gc(1, math.radians(lon), math.radians(lat), 0.0) / (EARTH_RADIUS_KM * 1000.0)
    normal = np.array([math.cos(math.radians(lat)) * math.cos(math.radians(lon)),
                       math.cos(math.radians(lat)) * math.sin(math.radians(lon)),
                       math.sin(math.radians(lat))])

    def site(p):
        th = erfa.gst94(p.ut, 0.0)
        c, s = np.cos(th), np.sin(th)
        rot = lambda v: np.stack([c * v[0] - s * v[1], s * v[0] + c * v[1],
                                  np.full_like(c, v[2])], axis=1)
        return rot(xyz), rot(normal)

    def view(t):
        p = y.places(t)
        pos, n = site(p)
        rs, rm1, rm2, sep, sdir = topocentric(p, pos)
        alt = np.degrees(np.arcsin(np.sum(sdir * n, axis=1)))
        return rs, rm1, rm2, sep, alt

    t = np.arange(tg - 0.25, tg + 0.25, 0.002)
    rs, rm1, rm2, sep, alt = view(t)
    out = {}
    outer = sep - (rs + rm1)
    if np.all(outer > 0.0):
        # Beyond the penumbra all through (or too briefly inside it to show
        # on the grid): refine the least margin to be sure.
        k = int(np.argmin(outer))
        h = 1e-4
        tm = illinois(lambda tt: (view(tt + h)[3] - view(tt - h)[3]) / (2 * h),
                      np.array([t[max(k - 1, 0)]]), np.array([t[min(k + 1, len(t) - 1)]]))[0]
        rs, rm1, rm2, sep, alt = view(np.array([tm]))
        if sep[0] >= rs[0] + rm1[0]:
            return {"type": "not visible"}
    k = int(np.argmin(sep))
    h = 1e-4
    tm = illinois(lambda tt: (view(tt + h)[3] - view(tt - h)[3]) / (2 * h),
                  np.array([t[k - 1]]), np.array([t[k + 1]]))[0]
    rs, rm1, rm2, sep, alt = view(np.array([tm]))
    out["maximum"] = tm
    out["magnitude"] = magnitude(rs, rm1, rm2, sep)[0]
    out["obscuration"] = obscuration(rs, rm1, rm2, sep)[0]
    out["alt_maximum"] = alt[0]
    f_outer = lambda tt: (lambda v: v[3] - (v[0] + v[1]))(view(tt))
    f_inner = lambda tt: (lambda v: v[3] - np.abs(v[0] - v[2]))(view(tt))
    out["begin"] = illinois(f_outer, np.array([tm - 0.25]), np.array([tm]))[0]
    out["end"] = illinois(f_outer, np.array([tm]), np.array([tm + 0.25]))[0]
    if sep[0] < abs(rs[0] - rm2[0]):
        out["total_begin"] = illinois(f_inner, np.array([tm - 0.05]), np.array([tm]))[0]
        out["total_end"] = illinois(f_inner, np.array([tm]), np.array([tm + 0.05]))[0]
        kind = "total" if rm2[0] > rs[0] else "annular"
    else:
        kind = "partial"
    out["alt_begin"] = view(np.array([out["begin"]]))[4][0]
    out["alt_end"] = view(np.array([out["end"]]))[4][0]
    if max(out["alt_begin"], out["alt_maximum"], out["alt_end"]) < 0.0:
        kind = "not visible"
    out["type"] = kind
    return out


# ---- output -----------------------------------------------------------------

HEADER = ("# Written by tools/phenomena_check.py from JPL's DE405 (casacore-data-jpl-de405) and\n"
          "# ERFA (python3-erfa): apparent places with light time, deflection, aberration, IAU 1976\n"
          "# precession and IAU 1980 nutation; ecliptic of date with the true obliquity; UT = TT -\n"
          "# Delta T of data/delta-t.tsv to 0.1 s.  Run by hand (see its header).\n")


def fmt(v, digits):
    return "" if v is None else "%.*f" % (digits, v)


VALUE_DIGITS = {"perigee": 3, "apogee": 3, "perihelion": 9, "aphelion": 9}


def year_events(args):
    path, year, delta_t = args
    return year, Year(De405(path), year, delta_t).events()


def write_detail(root, year, events):
    with open(os.path.join(root, "tests", "data", "phenomena_check_%d.tsv" % year), "w") as f:
        f.write(HEADER)
        f.write("# The events whose TT instant falls in %d: value in km (perigee, apogee), AU\n"
                "# (perihelion, aphelion), degrees (elongations, Moon conjunctions: the planet's\n"
                "# latitude minus the Moon's) or the magnitude (eclipses); note the eclipse type.\n"
                % year)
        f.write("event\tobject\tjd_tt\tvalue\tnote\n")
        for jd, name, obj, value, note in events:
            f.write("%s\t%s\t%.7f\t%s\t%s\n" % (name, obj, jd, fmt(value, VALUE_DIGITS.get(name, 6)),
                                                 note))


def write_counts(root, results):
    with open(os.path.join(root, "tests", "data", "phenomena_check_counts.tsv"), "w") as f:
        f.write(HEADER)
        f.write("# For every year 1960-2049, event and object: the number of events whose TT instant\n"
                "# falls in the year and the sum of their instants in days from January 1.0 TT.\n")
        f.write("year\tevent\tobject\tcount\tday_sum\n")
        for year in sorted(results):
            start = julian_date(year, 1, 1)
            groups = {}
            for jd, name, obj, _, _ in results[year]:
                g = groups.setdefault((name, obj), [0, 0.0])
                g[0] += 1
                g[1] += jd - start
            for (name, obj) in sorted(groups):
                n, s = groups[(name, obj)]
                f.write("%d\t%s\t%s\t%d\t%.4f\n" % (year, name, obj, n, s))


def write_eclipses(root, eph, delta_t):
    rows, local_rows = [], []
    for year in ECLIPSE_YEARS:
        y = Year(eph, year, delta_t[year])
        ev = y.events()
        for e in [e for e in ev if e[1] == "full_moon"]:
            le = lunar_eclipse(y, e[0])
            if le and y.inside(le["jd"]):
                rows.append(("lunar", le["type"], le["jd"], None, le["umbral"], le["penumbral"],
                             None, None, le["contacts"]))
        for e in [e for e in ev if e[1] == "new_moon"]:
            se = solar_eclipse(y, e[0])
            if se and y.inside(se["jd"]):
                rows.append(("solar", se["type"], se["jd"], se["gamma"], se["magnitude"], None,
                             se["lat"], se["lon"], se["contacts"]))
                for name, lat, lon in OBSERVERS:
                    local_rows.append((se["jd"], name, lat, lon,
                                       local_circumstances(y, se["jd"], lat, lon)))
    rows.sort(key=lambda r: r[2])
    with open(os.path.join(root, "tests", "data", "eclipses_check_2026_2027.tsv"), "w") as f:
        f.write(HEADER)
        f.write("# The eclipses of 2026 and 2027.  Rows 'eclipse': kind, type, greatest eclipse (TT),\n"
                "# gamma (Earth radii, north positive), magnitude (umbral for the Moon), penumbral\n"
                "# magnitude, latitude and east longitude of the greatest eclipse (degrees) and the\n"
                "# contacts P1 U1 U2 U3 U4 P4 (TT; empty when absent).  Rows 'local': the solar\n"
                "# eclipse's greatest eclipse, the observer, its latitude and east longitude, the\n"
                "# local type, begin, total begin, maximum, total end, end (TT), magnitude,\n"
                "# obscuration and the Sun's geometric altitude at begin, maximum and end (degrees).\n")
        f.write("eclipse\tkind\ttype\tjd_tt\tgamma\tmagnitude\tpenumbral_magnitude\tlatitude\tlongitude"
                "\tp1\tu1\tu2\tu3\tu4\tp4\n")
        for kind, typ, jd, gamma, mag, pmag, lat, lon, c in rows:
            f.write("eclipse\t%s\t%s\t%.7f\t%s\t%s\t%s\t%s\t%s\t%s\n" % (
                kind, typ, jd, fmt(gamma, 5), fmt(mag, 5), fmt(pmag, 5), fmt(lat, 3), fmt(lon, 3),
                "\t".join(fmt(c.get(k), 7) for k in ("p1", "u1", "u2", "u3", "u4", "p4"))))
        f.write("local\tjd_tt\tobserver\tlatitude\tlongitude\ttype\tbegin\ttotal_begin\tmaximum"
                "\ttotal_end\tend\tmagnitude\tobscuration\talt_begin\talt_maximum\talt_end\n")
        for jd, name, lat, lon, lc in local_rows:
            g = lc.get
            f.write("local\t%.7f\t%s\t%.4f\t%.4f\t%s\t%s\n" % (
                jd, name, lat, lon, lc["type"], "\t".join([
                    fmt(g("begin"), 7), fmt(g("total_begin"), 7), fmt(g("maximum"), 7),
                    fmt(g("total_end"), 7), fmt(g("end"), 7), fmt(g("magnitude"), 5),
                    fmt(g("obscuration"), 5), fmt(g("alt_begin"), 3), fmt(g("alt_maximum"), 3),
                    fmt(g("alt_end"), 3)])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--de405", default=DE405_PATH)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--years", default="%d-%d" % (FIRST_YEAR, LAST_YEAR),
                        help="years of the counts, A-B (the whole range unless testing the tool)")
    args = parser.parse_args()
    delta_t = read_delta_t(os.path.join(args.root, "data", "delta-t.tsv"))
    first, last = (int(v) for v in args.years.split("-"))
    years = sorted(set(range(first, last + 1)) | set(DETAIL_YEARS))
    work = [(args.de405, y, delta_t[y]) for y in years]
    with multiprocessing.get_context("fork").Pool(max(1, args.jobs)) as pool:
        results = dict(pool.map(year_events, work, chunksize=1))
    for year in DETAIL_YEARS:
        write_detail(args.root, year, results[year])
    if (first, last) == (FIRST_YEAR, LAST_YEAR):
        write_counts(args.root, results)
    write_eclipses(args.root, De405(args.de405), delta_t)


if __name__ == "__main__":
    sys.exit(main())
