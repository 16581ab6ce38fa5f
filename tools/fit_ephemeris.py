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
  counts) on a grid of every 1/32 day over the span, ends included.
  tools/fit_editions.py fits the editions of the other years to DE405 with
  the code of this script.

The same bits on every machine
  The committed files are checked by regenerating them, so every number
  they hold must come out with the same bits wherever the script runs.
  Vectorised library code does not promise that: its cosines, its matrix
  products and its sums may use other instruction sequences, other orders of
  summation and fused multiply-adds from one processor or library version to
  the next, and the last bits of the coefficients then move.  So here:
  - numpy serves only to read the casacore table; every value is turned at
    once into a Python float, and all arithmetic is on Python floats, IEEE
    doubles in which every + - * / is rounded to nearest on its own, in the
    order the code writes it;
  - every sum over nodes or terms (the fit sums, the series and DE200's
    Chebyshev sums) is math.fsum, the exactly rounded sum of its terms, so
    the result does not depend on an order of summation; the recurrences
    for T_j(t) and T_j'(t) run in a fixed order;
  - the cosines cos(pi m / (2n)) of the nodes and of the fit sums do not come
    from the C library, whose cos is not correctly rounded and may change
    with its version: cos_pi() reduces the angle exactly (rational multiples
    of pi), sums the Taylor series of cos or sin in integer fixed point with
    a proven error bound, and rounds once to the nearest double, raising the
    precision until the bound decides the rounding (correctly rounded);
  - the pseudo-random instants of the check table come from a 64-bit linear
    congruential generator in integer arithmetic.
  tests/tools/fit_ephemeris_test.py checks this without DE200: the fit of a
  known Chebyshev series, identical bytes from two runs of the writer on a
  synthetic source, and cos_pi against exact root brackets.

How to regenerate (Debian 12)
  apt-get install -y casacore-data-jpl-de200 python3-casacore python3-numpy
  /usr/bin/python3 tools/fit_ephemeris.py            # from the repository root
  Options: --de200 PATH  (default /usr/share/casacore/data/ephemerides/DE200)
           --root DIR    (repository root; default: the parent of tools/)
  The output files are committed; building the almanac needs neither
  casacore nor Python.  The script imports casacore and numpy only when it
  reads DE200, so its fitting and writing can be imported and tested
  without them.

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
from fractions import Fraction
from operator import mul

fsum = math.fsum

# ---- the span and the blocks ----------------------------------------------


class Span:
    """The span of one set of series: first date (TDB JD) and half span
    (days).  Instants inside are day offsets from the first date, so that
    instants on a fine binary grid stay exact."""

    def __init__(self, first, half):
        self.first = first
        self.half = half
        self.days = 2.0 * half
        self.last = first + self.days
        self.middle = first + half
        self.sub_width = self.days / SUB_SPANS


SUB_SPANS = 5
SPAN_1989 = Span(2447510.5, 200.0)  # 1988 December 15.0 to 1990 January 19.0 TDB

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

# Every quantity a block or a check row asks for.
QUANTITIES = [q for _, q in CHECK_ROWS]

# Step of the error grid, days.
ERROR_GRID_STEP = 1.0 / 32.0


# ---- correctly rounded cosines ----------------------------------------------

_PI_CACHE = {}


def _pi_fixed(bits):
    """(P, E) with |pi 2^bits - P| <= E, by Machin's formula
    pi = 16 atan(1/5) - 4 atan(1/239) in integer arithmetic."""
    if bits not in _PI_CACHE:
        one = 1 << bits

        def atan_inv(k):
            # sum_i (-1)^i / ((2i + 1) k^(2i + 1)), scaled by `one`.  The term
            # floor(one / k^(2i+1)) is exact floor division; dividing it by
            # 2i + 1 errs by less than 2, and the tail after the last term
            # (once it is 0) is less than 1.
            total, term, i, k2 = 0, one // k, 0, k * k
            while term:
                q = term // (2 * i + 1)
                total += -q if i & 1 else q
                term //= k2
                i += 1
            return total, 2 * i + 1

        a5, e5 = atan_inv(5)
        a239, e239 = atan_inv(239)
        _PI_CACHE[bits] = (16 * a5 - 4 * a239, 16 * e5 + 4 * e239)
    return _PI_CACHE[bits]


def _cos_sin_fixed(r, bits, want_sin):
    """(V, E): |f(pi r) 2^bits - V| <= E for f = sin or cos, r a Fraction in
    [0, 1/4] (so that pi r <= pi/4 < 1), by the Taylor series in fixed point."""
    one = 1 << bits
    p, ep = _pi_fixed(bits)
    x = p * r.numerator // r.denominator          # |x - pi r one| <= ep + 1
    ex = ep + 1
    x2 = x * x >> bits                            # error <= 2 ex + 1 (x < one)
    ex2 = 2 * ex + 1
    # Each term T_k = floor(T_{k-1} x2 / (one (2k-1+s)(2k+s))), s = 1 for sin:
    # the ratio is below 1/2, so the error of a term stays below ex2 + 2 (plus
    # the error of x itself for sin); the tail after the first zero term is
    # below 1.
    term = x if want_sin else one
    total, k = term, 0
    while term:
        k += 1
        a = 2 * k if want_sin else 2 * k - 1
        term = term * x2 // (one * a * (a + 1))
        total += -term if k & 1 else term
    return total, (k + 3) * (ex2 + 2) + ex + 1


def cos_pi(num, den):
    """cos(pi num / den) rounded once to the nearest double (correctly
    rounded), for integers num, den (den > 0)."""
    r = Fraction(num, den) % 2                    # angle pi r, r in [0, 2)
    if r > 1:
        r = 2 - r                                 # cos(2 pi - a) = cos a
    sign = 1.0
    if r > Fraction(1, 2):
        r, sign = 1 - r, -1.0                     # cos(pi - a) = -cos a
    if r == 0:
        return sign
    if r == Fraction(1, 2):
        return 0.0
    want_sin = r > Fraction(1, 4)                 # cos a = sin(pi/2 - a)
    if want_sin:
        r = Fraction(1, 2) - r
    bits = 160
    while True:
        v, e = _cos_sin_fixed(r, bits, want_sin)
        one = 1 << bits
        lo, hi = (v - e) / one, (v + e) / one    # int / int: correctly rounded
        if lo == hi:
            return sign * lo
        bits *= 2


_COS_ROWS = {}


def cosine_rows(n):
    """rows[j][k] = cos(j pi (k + 1/2) / n) = cos(pi j (2k + 1) / (2n)), correctly
    rounded, for j, k = 0..n-1; row 1 holds the nodes x_k."""
    if n not in _COS_ROWS:
        circle = [cos_pi(m, 2 * n) for m in range(4 * n)]  # period 4n in m
        _COS_ROWS[n] = [[circle[j * (2 * k + 1) % (4 * n)] for k in range(n)]
                        for j in range(n)]
    return _COS_ROWS[n]


# ---- Chebyshev arithmetic ---------------------------------------------------

def chebyshev_t(t, n):
    """T_0(t) .. T_{n-1}(t) by the recurrence T_j = 2t T_{j-1} - T_{j-2}."""
    if n < 2:
        return [1.0][:n]
    T = [1.0, t]
    t2 = 2.0 * t
    a, b = 1.0, t
    for _ in range(n - 2):
        a, b = b, t2 * b - a
        T.append(b)
    return T


def chebyshev_dt(t, n):
    """T_0'(t) .. T_{n-1}'(t): T_j' = 2 T_{j-1} + 2t T_{j-1}' - T_{j-2}'."""
    T = chebyshev_t(t, n)
    D = [0.0, 1.0]
    t2 = 2.0 * t
    for j in range(2, n):
        D.append((2.0 * T[j - 1] + t2 * D[j - 1]) - D[j - 2])
    return D[:n]


def halved(c):
    """c with its first coefficient halved (exact), for series_value."""
    return [0.5 * c[0]] + c[1:]


def series_value(h, T):
    """c_0/2 + sum_{j>=1} c_j T_j, h = halved(c), T = T_0.. (at least as
    many as h; T_0 = 1)."""
    return fsum(map(mul, h, T))


# ---- JPL ephemerides --------------------------------------------------------

class JplEphemeris:
    """A JPL ephemeris (DE200, DE405) read from its casacore table; its
    numbers as Python floats."""

    def __init__(self, path, name):
        import numpy as np                 # only here: reading the table
        from casacore import tables
        t = tables.table(path, ack=False)
        kw = t.getkeywords()
        self.name = name
        self.au = float(kw["AU"])
        self.emrat = float(kw["EMRAT"])
        self.record_days = float(kw["dMJD"])
        ptr = [int(v) for v in np.asarray(t.getcolkeywords("x")["Description"]).ravel()]
        self.pointer, self.ncoef, self.nsub = ptr[0:13], ptr[13:26], ptr[26:39]
        self.record_jd = [float(m) + 2400000.5 for m in np.asarray(t.getcol("MJD")).tolist()]
        self.coef = [[float(v) for v in row] for row in np.asarray(t.getcol("x")).tolist()]
        t.close()
        for a, b in zip(self.record_jd, self.record_jd[1:]):
            if b - a != self.record_days:
                raise SystemExit("%s records are not contiguous" % name)

    def over(self, span):
        return JplSource(self, span)


class Source:
    """What the fit reads: value(quantity, off), the position (AU) or, for
    'earthvel', the velocity (AU/day) at day offset off from the span's first
    date, as [x, y, z]; name, au (km) and emrat for the check table."""

    def values(self, off):
        """{quantity: value(quantity, off)} for every quantity of QUANTITIES."""
        return {q: self.value(q, off) for q in QUANTITIES}


class JplSource(Source):
    """The values of a JPL ephemeris at day offsets from span.first."""

    def __init__(self, jpl, span):
        self.jpl = jpl
        self.name = jpl.name
        self.au, self.emrat = jpl.au, jpl.emrat
        # exact: both are half-integer Julian dates
        self.rec_start = [jd - span.first for jd in jpl.record_jd]
        if not (self.rec_start[0] <= 0.0 and span.days <= self.rec_start[-1] + jpl.record_days):
            raise SystemExit("%s does not cover JD %.1f to %.1f"
                             % (jpl.name, span.first, span.last))

    def _raw(self, body, off, derivative):
        """Position (km) or velocity (km/day) of JPL body `body`."""
        jpl = self.jpl
        rec = math.floor((off - self.rec_start[0]) / jpl.record_days)
        rec = min(rec, len(self.rec_start) - 1)
        dt = off - self.rec_start[rec]
        nsub, nc = jpl.nsub[body], jpl.ncoef[body]
        sublen = jpl.record_days / nsub
        sub = min(math.floor(dt / sublen), nsub - 1)
        tc = 2.0 * (dt - sub * sublen) / sublen - 1.0
        first = jpl.pointer[body] - 3 + sub * 3 * nc
        c = jpl.coef[rec]
        if derivative:
            D = chebyshev_dt(tc, nc)
            scale = 2.0 / sublen
            return [fsum(map(mul, c[first + a * nc:first + (a + 1) * nc], D)) * scale
                    for a in range(3)]
        T = chebyshev_t(tc, nc)
        return [fsum(map(mul, c[first + a * nc:first + (a + 1) * nc], T)) for a in range(3)]

    def _earth(self, off, derivative):
        emb = self._raw(JPL_EMB, off, derivative)
        moon = self._raw(JPL_MOON, off, derivative)
        return [(e - m / (1.0 + self.emrat)) / self.au for e, m in zip(emb, moon)]

    def value(self, quantity, off):
        """Position (AU) or, for 'earthvel', velocity (AU/day) at offset off."""
        if quantity == "earth":
            return self._earth(off, False)
        if quantity == "earthvel":
            return self._earth(off, True)
        body = JPL_MOON if quantity == "moon" else quantity
        return [v / self.au for v in self._raw(body, off, False)]

    def values(self, off):
        """As Source.values, each JPL series evaluated once."""
        au, k = self.au, 1.0 + self.emrat
        out = {}
        for q in QUANTITIES:
            if not isinstance(q, str):
                out[q] = [v / au for v in self._raw(q, off, False)]
        moon = self._raw(JPL_MOON, off, False)
        out["moon"] = [v / au for v in moon]
        out["earth"] = [(e - m / k) / au for e, m in zip(self._raw(JPL_EMB, off, False), moon)]
        out["earthvel"] = [(e - m / k) / au for e, m in
                           zip(self._raw(JPL_EMB, off, True), self._raw(JPL_MOON, off, True))]
        return out


# ---- fitting ----------------------------------------------------------------

def fit_interval(src, quantity, start, width, n):
    """Interpolating Chebyshev series of n terms at the Gauss-Chebyshev nodes
    of [start, start + width] (day offsets); [cx, cy, cz], c_0 doubled."""
    rows = cosine_rows(n)
    f = [src.value(quantity, start + 0.5 * width * (1.0 + x)) for x in rows[1]]
    out = []
    for axis in range(3):
        fa = [v[axis] for v in f]
        out.append([2.0 * fsum(map(mul, fa, rows[j])) / n for j in range(n)])
    return out


def end_values(c):
    """The series c at t = -1 and t = +1 (T_j(+-1) = (+-1)^j)."""
    lo = fsum([0.5 * c[0]] + [-v if j & 1 else v for j, v in enumerate(c) if j])
    hi = fsum([0.5 * c[0]] + c[1:])
    return lo, hi


def match_ends(src, quantity, start, width, c):
    """Linear correction of series c on [start, start + width] so that it
    equals the source at both ends (t = -1 and t = +1)."""
    lo_ref = src.value(quantity, start)
    hi_ref = src.value(quantity, start + width)
    out = []
    for axis in range(3):
        ca = list(c[axis])
        lo, hi = end_values(ca)
        miss_lo, miss_hi = lo - lo_ref[axis], hi - hi_ref[axis]
        ca[0] -= miss_lo + miss_hi            # 2a, a = (lo + hi) / 2
        ca[1] -= 0.5 * (miss_hi - miss_lo)    # b
        out.append(ca)
    return out


def fit_block(src, span, block):
    """The block's coefficients [x, y, z], each subs * full values."""
    _, _, quantity, full, _, subs = block
    width = span.days / subs
    out = [[], [], []]
    for s in range(subs):
        c = fit_interval(src, quantity, s * width, width, full)
        if subs > 1:
            c = match_ends(src, quantity, s * width, width, c)
        for axis in range(3):
            out[axis].extend(c[axis])
    return out


def fit_all(src, span):
    return [fit_block(src, span, b) for b in BLOCKS]


def grid_offsets(span, step):
    """Every `step` days over the span (step a power of 2), both ends."""
    count = int(span.days / step)
    off = [i * step for i in range(count + 1)]
    if off[-1] != span.days:
        off.append(span.days)
    return off


def fit_errors(src, span, fits, step=ERROR_GRID_STEP):
    """Maximum |fit - source| over x, y, z on the grid, [(full, reduced)]
    per block."""
    worst = [[0.0, 0.0] for _ in BLOCKS]
    whole_n = max(b[3] for b in BLOCKS if b[5] == 1)
    sub_n = max(b[3] for b in BLOCKS if b[5] > 1)
    # terms[k]: for sub-span k, one entry per block and coordinate: (block,
    # quantity, axis, whole span?, halved full series, halved reduced series).
    terms = [[] for _ in range(SUB_SPANS)]
    for b, ((_, _, q, full, reduced, subs), coef) in enumerate(zip(BLOCKS, fits)):
        for k in range(SUB_SPANS):
            s = 0 if subs == 1 else k
            for axis in range(3):
                ca = coef[axis]
                terms[k].append((worst[b], q, axis, subs == 1,
                                 halved(ca[s * full:(s + 1) * full]),
                                 halved(ca[s * full:s * full + reduced])))
    width = span.sub_width
    half = 0.5 * width
    for off in grid_offsets(span, step):
        t_whole = chebyshev_t((off - span.half) / span.half, whole_n)
        k = min(math.floor(off / width), SUB_SPANS - 1)
        t_sub = chebyshev_t((off - (k * width + half)) / half, sub_n)
        ref = src.values(off)
        for w, q, axis, whole, hf, hr in terms[k]:
            T = t_whole if whole else t_sub
            r = ref[q][axis]
            ef = abs(fsum(map(mul, hf, T)) - r)
            er = abs(fsum(map(mul, hr, T)) - r)
            if ef > w[0]:
                w[0] = ef
            if er > w[1]:
                w[1] = er
    return [tuple(w) for w in worst]


# ---- the check table --------------------------------------------------------

def lcg(seed):
    """64-bit linear congruential generator (Knuth's MMIX constants): the
    high 32 bits of each state."""
    x = seed
    while True:
        x = (6364136223846793005 * x + 1442695040888963407) % (1 << 64)
        yield x >> 32


def check_offsets(span, seed, extra=40):
    """Instants of a check table (day offsets from the first date): a regular
    grid of 1.5625 days, the last date, the sub-span boundaries and `extra`
    pseudo-random instants, all but the boundaries on a 1/1024-day grid so
    that the Julian dates are exact."""
    off = set(grid_offsets(span, 1.5625))
    off.update(span.first + s * span.sub_width - span.first for s in range(1, SUB_SPANS))
    steps = int(span.days * 1024)
    rng = lcg(seed)
    for _ in range(extra):
        off.add((next(rng) % (steps + 1)) / 1024.0)
    return sorted(off)


def write_check(path, src, span, seed, header):
    """The source's own values at the check instants; returns their count."""
    off = check_offsets(span, seed)
    lines = list(header)
    lines.append("# Positions in AU, barycentric, except MOON_GEOCENTRIC (Moon minus Earth);\n")
    lines.append("# EARTH_VELOCITY is the Earth's barycentric velocity in AU/day.  Frame: mean\n")
    lines.append("# equator and equinox of J2000.0.  AU = %.11g km, EMRAT = %.9g.\n"
                 % (src.au, src.emrat))
    lines.append("# tdb_jd\tseries\tx\ty\tz\n")
    for o in off:
        jd = span.first + o
        for label, q in CHECK_ROWS:
            v = src.value(q, o)
            lines.append("%.17g\t%s\t%.17g\t%.17g\t%.17g\n" % (jd, label, v[0], v[1], v[2]))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("".join(lines))
    return len(off)


# ---- output -----------------------------------------------------------------

def cpp_numbers(values, indent="    "):
    lines = []
    for i in range(0, len(values), 3):
        lines.append(indent + ", ".join("%.17g" % v for v in values[i:i + 3]) + ",")
    return "\n".join(lines)


def cpp_block(name, table, full, reduced, subs, coef):
    out = ["\n// %s\nconst BodySeries<%d> %s = {\n" % (name, subs * full, table)]
    for axis in range(3):
        out.append("  {\n%s\n  },\n" % cpp_numbers(coef[axis]))
    out.append("  %d,\n  %d,\n};\n" % (full, reduced))
    return "".join(out)


def write_sources(root, span, fits, errors):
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
             % (span.last, span.first, span.middle, span.half))
    for (name, table, _, full, reduced, subs), coef in zip(BLOCKS, fits):
        c.append(cpp_block(name, table, full, reduced, subs, coef))
    with open(os.path.join(data, "de200_series.cpp"), "w") as f:
        f.write("".join(c))


def print_errors(errors):
    print("block            full error   reduced error   (max |x|,|y|,|z|; AU or AU/day)")
    for b, (ef, er) in zip(BLOCKS, errors):
        print("%-15s  %.3e    %.3e" % (b[0], ef, er))


def write_1989(root, src):
    """Fits the 1989 series to `src` and writes their sources and check
    table under `root`; returns the fits, their errors and the instant count."""
    span = SPAN_1989
    fits = fit_all(src, span)
    errors = fit_errors(src, span, fits)
    write_sources(root, span, fits, errors)
    header = ["# %s's own values (not the fitted series) at instants of the span\n" % src.name,
              "# 1988 Dec 15.0 - 1990 Jan 19.0 TDB; written by tools/fit_ephemeris.py.\n"]
    n = write_check(os.path.join(root, "tests", "data", "de200_check.tsv"), src, span, 1989,
                    header)
    return fits, errors, n


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--de200", default="/usr/share/casacore/data/ephemerides/DE200")
    ap.add_argument("--root", default=os.path.dirname(here))
    args = ap.parse_args()

    src = JplEphemeris(args.de200, "DE200").over(SPAN_1989)
    fits, errors, n = write_1989(args.root, src)
    print_errors(errors)
    print("leading x: Sun %.13g  Earth %.13g  Moon %.13g  Pluto %.13g"
          % (fits[0][0][0], fits[3][0][0], fits[11][0][0], fits[10][0][0]))
    print("wrote src/astro/data/de200_series.{h,cpp} and tests/data/de200_check.tsv (%d instants)" % n)
    return 0


if __name__ == "__main__":
    sys.exit(main())
