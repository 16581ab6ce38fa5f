#!/usr/bin/python3
"""Fits the built-in ephemeris of the almanac to JPL's DE200.

What it does
  Reads JPL's Development Ephemeris DE200 (Standish 1990, Astron. Astrophys.
  233, 252) from the casacore table of Debian's package
  casacore-data-jpl-de200 and fits the twelve coefficient blocks of the
  built-in ephemeris over the span 1988 December 15.0 to 1990 January 19.0
  TDB (JD 2447510.5 to 2447910.5):

    Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto:
        barycentric positions, one series per coordinate over the whole span;
    Earth: barycentric position (the Earth itself: EMB - Moon / (1 + EMRAT)),
        one series per coordinate on each of five 80-day sub-spans;
    Earth velocity: barycentric, fitted as its own series over the whole span
        to DE200's velocity (the derivative of DE200's own series);
    Moon: geocentric position, one series per coordinate per 80-day sub-span.

  Each series of n terms is the interpolating Chebyshev series at the n
  Gauss-Chebyshev nodes of its interval, x_k = cos(pi (k + 1/2) / n),
  k = 0..n-1:  c_j = (2/n) sum_k f(x_k) cos(j pi (k + 1/2) / n), j = 0..n-1,
  so the first coefficient comes out doubled, as the series convention
  value(t) = c_0/2 + sum_{j>=1} c_j T_j(t) wants.  Units: AU and AU/day with
  DE200's own AU (149597870.66 km) and EMRAT (81.300587).

  End matching of the sub-span blocks (Earth, Moon): the interpolating series
  of two neighbouring sub-spans miss DE200 at their common end by up to
  4e-11 AU (Earth) in opposite directions, so they would disagree there by
  as much.  Each sub-span series is therefore given the linear correction
  a + b t (c_0 -= 2a, c_1 -= b) that makes it pass through DE200 at both of
  its ends; neighbouring series then meet to rounding (about 1e-16 AU).  The
  correction is no larger than the end misses, far below the fit error, and
  leaves the whole-span blocks exactly as interpolated.

  It writes
    src/astro/data/de200_series.h    declarations of the span and the blocks
    src/astro/data/de200_series.cpp  the coefficients as constant data,
                                     full double precision ("%.17g")
    tests/data/de200_check.tsv       DE200's own positions (not the fit's) of
                                     every body and the Earth's velocity at
                                     about three hundred instants of the span,
                                     both ends and the sub-span boundaries
                                     included, for the unit tests
  and prints the maximum fit error of every block (full and reduced term
  counts) on a dense grid over the span.

How to regenerate (Debian 12)
  apt-get install -y casacore-data-jpl-de200 python3-casacore python3-numpy
  /usr/bin/python3 tools/fit_ephemeris.py            # from the repository root
  Options: --de200 PATH  (default /usr/share/casacore/data/ephemerides/DE200)
           --root DIR    (repository root; default: the parent of tools/)
  The output files are committed; building the almanac needs neither
  casacore nor Python.

DE200 table layout (casacore): one row per 32-day record, column MJD = the
record's first instant (TDB, JD = MJD + 2400000.5), column x = the record's
coefficients in JPL's order without the two leading dates (JPL pointer p,
1-based, is x[p - 3]); column keyword x/Description = JPL's pointer table
(pointers, coefficients per coordinate, sub-intervals per record) for
Mercury, Venus, EMB, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Moon
(geocentric), Sun, nutations, librations.  Positions in km.
"""

import argparse
import math
import os
import sys

import numpy as np
from casacore import tables

# ---- the span and the blocks ----------------------------------------------

FIRST_DATE = 2447510.5   # 1988 December 15.0 TDB
LAST_DATE = 2447910.5    # 1990 January 19.0 TDB
MIDDLE_DATE = 2447710.5  # 1989 July 3.0 TDB
HALF_SPAN = 200.0        # days
SUB_SPANS = 5
SUB_WIDTH = 2.0 * HALF_SPAN / SUB_SPANS  # 80 days

# JPL body indices in the pointer table.
JPL_MERCURY, JPL_VENUS, JPL_EMB, JPL_MARS, JPL_JUPITER, JPL_SATURN, \
    JPL_URANUS, JPL_NEPTUNE, JPL_PLUTO, JPL_MOON, JPL_SUN = range(11)

# name, C++ table, quantity, full count, reduced count, sub-spans
# quantity: JPL index of a barycentric body, or 'earth', 'earthvel', 'moon'.
BLOCKS = [
    ("Sun", "SunSeries", JPL_SUN, 40, 16, 1),
    ("Mercury", "MercurySeries", JPL_MERCURY, 200, 120, 1),
    ("Venus", "VenusSeries", JPL_VENUS, 40, 20, 1),
    ("Earth", "EarthSeries", "earth", 50, 20, SUB_SPANS),
    ("Earth velocity", "EarthVelocitySeries", "earthvel", 120, 10, 1),
    ("Mars", "MarsSeries", JPL_MARS, 24, 14, 1),
    ("Jupiter", "JupiterSeries", JPL_JUPITER, 10, 6, 1),
    ("Saturn", "SaturnSeries", JPL_SATURN, 6, 4, 1),
    ("Uranus", "UranusSeries", JPL_URANUS, 6, 4, 1),
    ("Neptune", "NeptuneSeries", JPL_NEPTUNE, 6, 4, 1),
    ("Pluto", "PlutoSeries", JPL_PLUTO, 6, 4, 1),
    ("Moon", "MoonSeries", "moon", 80, 50, SUB_SPANS),
]

# Rows of the check table: label, quantity (as in BLOCKS).
CHECK_ROWS = [
    ("SUN", JPL_SUN), ("MERCURY", JPL_MERCURY), ("VENUS", JPL_VENUS),
    ("EARTH", "earth"), ("EARTH_VELOCITY", "earthvel"), ("MARS", JPL_MARS),
    ("JUPITER", JPL_JUPITER), ("SATURN", JPL_SATURN), ("URANUS", JPL_URANUS),
    ("NEPTUNE", JPL_NEPTUNE), ("PLUTO", JPL_PLUTO), ("MOON_GEOCENTRIC", "moon"),
]


# ---- DE200 -----------------------------------------------------------------

class De200:
    """DE200 read from its casacore table.  Times are TDB day offsets from
    FIRST_DATE, so that instants on a fine binary grid stay exact."""

    def __init__(self, path):
        t = tables.table(path, ack=False)
        kw = t.getkeywords()
        self.au = float(kw["AU"])
        self.emrat = float(kw["EMRAT"])
        self.record_days = float(kw["dMJD"])
        ptr = np.asarray(t.getcolkeywords("x")["Description"]).reshape(3, 13)
        self.pointer, self.ncoef, self.nsub = ptr[0], ptr[1], ptr[2]
        mjd = np.asarray(t.getcol("MJD"), dtype=float)
        self.coef = np.asarray(t.getcol("x"), dtype=float)
        t.close()
        self.rec_start = mjd + 2400000.5 - FIRST_DATE  # exact: half-integers
        if np.any(np.diff(self.rec_start) != self.record_days):
            raise SystemExit("DE200 records are not contiguous")

    def _series(self, body, off):
        """Coefficients (N, 3, ncoef), argument tc (N,) and sub-interval
        length for JPL body `body` at offsets off (N,)."""
        off = np.asarray(off, dtype=float)
        rec = np.floor((off - self.rec_start[0]) / self.record_days).astype(int)
        rec = np.minimum(rec, len(self.rec_start) - 1)
        dt = off - self.rec_start[rec]
        nsub, nc = int(self.nsub[body]), int(self.ncoef[body])
        sublen = self.record_days / nsub
        sub = np.minimum(np.floor(dt / sublen).astype(int), nsub - 1)
        tc = 2.0 * (dt - sub * sublen) / sublen - 1.0
        first = int(self.pointer[body]) - 3 + sub * 3 * nc
        idx = first[:, None] + np.arange(3 * nc)[None, :]
        c = self.coef[rec[:, None], idx].reshape(len(off), 3, nc)
        return c, tc, sublen

    def _raw(self, body, off, derivative):
        c, tc, sublen = self._series(body, off)
        nc = c.shape[2]
        # T_j(tc) and T_j'(tc) by the recurrences.
        T = np.zeros((len(tc), nc))
        T[:, 0] = 1.0
        if nc > 1:
            T[:, 1] = tc
        for j in range(2, nc):
            T[:, j] = 2.0 * tc * T[:, j - 1] - T[:, j - 2]
        if not derivative:
            return np.einsum("nij,nj->ni", c, T)
        D = np.zeros_like(T)
        if nc > 1:
            D[:, 1] = 1.0
        for j in range(2, nc):
            D[:, j] = 2.0 * T[:, j - 1] + 2.0 * tc * D[:, j - 1] - D[:, j - 2]
        return np.einsum("nij,nj->ni", c, D) * (2.0 / sublen)

    def value(self, quantity, off):
        """DE200 position (AU) or, for 'earthvel', velocity (AU/day), (N, 3)."""
        off = np.atleast_1d(np.asarray(off, dtype=float))
        if quantity == "moon":
            km = self._raw(JPL_MOON, off, False)
        elif quantity == "earth":
            km = (self._raw(JPL_EMB, off, False)
                  - self._raw(JPL_MOON, off, False) / (1.0 + self.emrat))
        elif quantity == "earthvel":
            km = (self._raw(JPL_EMB, off, True)
                  - self._raw(JPL_MOON, off, True) / (1.0 + self.emrat))
        else:
            km = self._raw(quantity, off, False)
        return km / self.au


# ---- fitting and evaluation -------------------------------------------------

def fit_interval(de, quantity, start, width, n):
    """Interpolating Chebyshev series of n terms at the Gauss-Chebyshev nodes
    of [start, start + width] (day offsets); returns (3, n), c_0 doubled."""
    k = np.arange(n)
    theta = math.pi * (k + 0.5) / n
    nodes = np.cos(theta)
    f = de.value(quantity, start + 0.5 * width * (1.0 + nodes))  # (n, 3)
    cosjk = np.cos(np.outer(np.arange(n), theta))                # (j, k)
    return (2.0 / n) * (cosjk @ f).T


def match_ends(de, quantity, start, width, c):
    """Linear correction of series c (3, n) on [start, start + width] so that
    it equals DE200 at both ends (t = -1 and t = +1)."""
    ends = de.value(quantity, np.array([start, start + width]))  # (2, 3)
    miss_lo = chebyshev_sum(c, np.array([-1.0]))[0] - ends[0]
    miss_hi = chebyshev_sum(c, np.array([1.0]))[0] - ends[1]
    c = c.copy()
    c[:, 0] -= miss_lo + miss_hi          # 2a, a = (lo + hi) / 2
    c[:, 1] -= 0.5 * (miss_hi - miss_lo)  # b
    return c


def fit_block(de, block):
    _, _, quantity, full, _, subs = block
    width = 2.0 * HALF_SPAN / subs
    parts = []
    for s in range(subs):
        c = fit_interval(de, quantity, s * width, width, full)
        if subs > 1:
            c = match_ends(de, quantity, s * width, width, c)
        parts.append(c)
    return np.concatenate(parts, axis=1)  # (3, subs * full)


def chebyshev_sum(c, t):
    """Clenshaw's recurrence for value = c_0/2 + sum c_j T_j(t); c (3, n)."""
    n = c.shape[1]
    b0 = np.repeat(c[:, n - 1][:, None], len(t), axis=1)
    b1 = np.zeros_like(b0)
    b2 = np.zeros_like(b0)
    for j in range(n - 2, -1, -1):
        b2 = b1
        b1 = b0
        b0 = c[:, j][:, None] + 2.0 * t[None, :] * b1 - b2
    return ((b0 - b2) / 2.0).T


def evaluate_block(coef, block, count, off):
    full, subs = block[3], block[5]
    width = 2.0 * HALF_SPAN / subs
    k = np.minimum(np.floor(off / width).astype(int), subs - 1)
    out = np.zeros((len(off), 3))
    for s in range(subs):
        m = k == s
        if np.any(m):
            t = (off[m] - (s * width + 0.5 * width)) / (0.5 * width)
            out[m] = chebyshev_sum(coef[:, s * full: s * full + count], t)
    return out


# ---- output ----------------------------------------------------------------

def cpp_numbers(values, indent="    "):
    lines = []
    for i in range(0, len(values), 3):
        lines.append(indent + ", ".join("%.17g" % v for v in values[i:i + 3]) + ",")
    return "\n".join(lines)


def write_sources(root, fits, errors):
    data = os.path.join(root, "src", "astro", "data")
    os.makedirs(data, exist_ok=True)
    note = ("// Generated by tools/fit_ephemeris.py from JPL's DE200; do not edit.\n"
            "// Regenerate: /usr/bin/python3 tools/fit_ephemeris.py (see its header).\n")
    h = [note,
         "// The coefficient data of the built-in ephemeris (astro/ephemeris.h).\n",
         "#pragma once\n\n#include \"astro/ephemeris.h\"\n\n",
         "// The span of the series.\n",
         "extern const EphemerisSpan SeriesSpan;\n\n",
         "// One block per series; capacity = sub-spans x full count.\n"]
    for name, table, _, full, reduced, subs in BLOCKS:
        h.append("extern const BodySeries<%d> %s;  // %s: %d x %d terms, reduced %d\n"
                 % (subs * full, table, name, subs, full, reduced))
    with open(os.path.join(data, "de200_series.h"), "w") as f:
        f.write("".join(h))

    c = [note,
         "//\n// Chebyshev series fitted to DE200 by interpolation at the Gauss-Chebyshev\n"
         "// nodes of each interval, the sub-span series matched to DE200 at their ends;\n"
         "// the first coefficient of every series is doubled.\n"
         "// Positions in AU (barycentric; the Moon geocentric), the Earth's velocity in\n"
         "// AU/day; mean equator and equinox of J2000.0; argument TDB.\n"
         "// Maximum fit error against DE200 over the span (x, y, z; full / reduced):\n"]
    for (name, *_), (ef, er) in zip(BLOCKS, errors):
        c.append("//   %-15s %.2e / %.2e\n" % (name, ef, er))
    c.append("\n#include \"astro/data/de200_series.h\"\n\n")
    c.append("const EphemerisSpan SeriesSpan = {%.17g, %.17g, %.17g, %.17g};\n"
             % (LAST_DATE, FIRST_DATE, MIDDLE_DATE, HALF_SPAN))
    for (name, table, _, full, reduced, subs), coef in zip(BLOCKS, fits):
        c.append("\n// %s\nconst BodySeries<%d> %s = {\n" % (name, subs * full, table))
        for axis in range(3):
            c.append("  {\n%s\n  },\n" % cpp_numbers(coef[axis]))
        c.append("  %d,\n  %d,\n};\n" % (full, reduced))
    with open(os.path.join(data, "de200_series.cpp"), "w") as f:
        f.write("".join(c))


def check_offsets():
    """Instants of the check table (day offsets from the first date): a
    regular grid of 1.5625 days, the sub-span boundaries and pseudo-random
    instants, all on a 1/1024-day grid so that the Julian dates are exact."""
    grid = np.arange(257) * 1.5625
    bounds = np.arange(1, SUB_SPANS) * SUB_WIDTH
    rng = np.random.default_rng(1989)
    extra = np.round(rng.uniform(0.0, 2.0 * HALF_SPAN, 40) * 1024.0) / 1024.0
    return np.unique(np.concatenate([grid, bounds, extra]))


def write_check(root, de, path):
    off = check_offsets()
    values = {label: de.value(q, off) for label, q in CHECK_ROWS}
    lines = ["# DE200's own values (not the fitted series) at instants of the span\n",
             "# 1988 Dec 15.0 - 1990 Jan 19.0 TDB; written by tools/fit_ephemeris.py.\n",
             "# Positions in AU, barycentric, except MOON_GEOCENTRIC (Moon minus Earth);\n",
             "# EARTH_VELOCITY is the Earth's barycentric velocity in AU/day.  Frame: mean\n",
             "# equator and equinox of J2000.0.  AU = %.11g km, EMRAT = %.9g.\n" % (de.au, de.emrat),
             "# tdb_jd\tseries\tx\ty\tz\n"]
    for i, o in enumerate(off):
        jd = FIRST_DATE + o
        for label, _ in CHECK_ROWS:
            v = values[label][i]
            lines.append("%.17g\t%s\t%.17g\t%.17g\t%.17g\n" % (jd, label, v[0], v[1], v[2]))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("".join(lines))
    return len(off)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--de200", default="/usr/share/casacore/data/ephemerides/DE200")
    ap.add_argument("--root", default=os.path.dirname(here))
    args = ap.parse_args()

    de = De200(args.de200)
    fits = [fit_block(de, b) for b in BLOCKS]

    # Dense grid: every 1/128 day over the span, ends included.
    off = np.arange(int(2 * HALF_SPAN * 128) + 1) / 128.0
    errors = []
    print("block            full error   reduced error   (max |x|,|y|,|z|; AU or AU/day)")
    for b, coef in zip(BLOCKS, fits):
        ref = de.value(b[2], off)
        ef = np.max(np.abs(evaluate_block(coef, b, b[3], off) - ref))
        er = np.max(np.abs(evaluate_block(coef, b, b[4], off) - ref))
        errors.append((ef, er))
        print("%-15s  %.3e    %.3e" % (b[0], ef, er))

    write_sources(args.root, fits, errors)
    n = write_check(args.root, de, os.path.join(args.root, "tests", "data", "de200_check.tsv"))
    print("leading x: Sun %.13g  Earth %.13g  Moon %.13g  Pluto %.13g"
          % (fits[0][0, 0], fits[3][0, 0], fits[11][0, 0], fits[10][0, 0]))
    print("wrote src/astro/data/de200_series.{h,cpp} and tests/data/de200_check.tsv (%d instants)" % n)
    return 0


if __name__ == "__main__":
    sys.exit(main())
