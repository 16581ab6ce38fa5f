#!/usr/bin/env python3
"""Tests of tools/fit_ephemeris.py and tools/fit_editions.py that need no
ephemeris file: the fit of a known Chebyshev series, byte-identical output of
two runs of the writers on a synthetic source, and the correctly rounded
cosines against exact root brackets.
Run: python3 tests/tools/fit_ephemeris_test.py"""

import math
import os
import random
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import fit_ephemeris as fe  # noqa: E402  (casacore and numpy are not imported)
import fit_editions  # noqa: E402


def exact_series(a, t):
    """a_0/2 + sum_{j>=1} a_j T_j(t) for doubles a_j and t, computed exactly in
    integers and rounded once.  With t = m / 2^e, T_j(t) = U_j / 2^(e j):
    U_0 = 1, U_1 = m, U_j = 2 m U_{j-1} - 2^(2e) U_{j-2}; with a_j = A_j / 2^g,
    2^(g + e (n-1) + 1) value = A_0 2^(e (n-1)) + sum 2 A_j U_j 2^(e (n-1-j))."""
    m, d = t.as_integer_ratio()
    e = d.bit_length() - 1
    ratios = [Fraction(v) for v in a]
    g = max(r.denominator.bit_length() - 1 for r in ratios)
    n = len(a)
    total, u_prev, u = 0, 0, 1                    # U_{j-1}, U_j
    for j, r in enumerate(ratios):
        if j == 1:
            u_prev, u = u, m
        elif j > 1:
            u_prev, u = u, 2 * m * u - d * d * u_prev
        A = r.numerator << (g - (r.denominator.bit_length() - 1))
        total += (A if j == 0 else 2 * A * u) << (e * (n - 1 - j))
    return total / (1 << (g + e * (n - 1) + 1))


class PolynomialSource(fe.Source):
    """Each coordinate a known Chebyshev series in the day offset itself."""
    name, au, emrat = "POLY", 1.0, 1.0

    def __init__(self, coefs):
        self.coefs = coefs

    def value(self, quantity, off):
        return [exact_series(c, off) for c in self.coefs]


class SyntheticSource(fe.Source):
    """Smooth made-up motions over a 400-day span, one per quantity, in
    plain float arithmetic."""
    name, au, emrat = "SYNTHETIC", 149597870.5, 81.25

    def value(self, quantity, off):
        i = fe.QUANTITIES.index(quantity)
        u = off / 200.0 - 1.0
        out = []
        for axis in range(3):
            a = 0.1 * (i + 1) - 0.05 * axis
            out.append(a + (0.3 - 0.01 * i) * u + 0.05 * u * u * u
                       + 0.001 / (1.5 + u + 0.1 * axis) + 1e-6 * u ** (8 + i))
        return out


class SyntheticEphemeris:
    def over(self, span):
        return SyntheticSource()


def write_synthetic(root):
    """The 1989 files and those of two editions (fitted in two processes),
    from the synthetic source."""
    fe.write_1989(root, SyntheticSource())
    delta_t = fit_editions.read_delta_t(os.path.join(ROOT, "data", "delta-t.tsv"))
    fit_editions.write_all(root, SyntheticEphemeris(), [1960, 2026], delta_t, 2)


def exact_cos_bracket(d, num, den):
    """True when d is cos(pi num / den) rounded to nearest: d is that cosine,
    or the cosine lies strictly between the midpoints of d and its
    neighbours.  cos(pi a / b), 0 < a / b < 1 in lowest terms, is a simple
    root of U_{b-1}(x) = sin(b acos x) / sin(acos x), whose roots lie more
    than an ulp apart, so a sign change of U_{b-1} across the two midpoints
    brackets it; U_{b-1} is evaluated exactly in integers."""
    r = Fraction(num, den) % 2
    if r > 1:
        r = 2 - r
    if r == 0:
        return d == 1.0
    if r == 1:
        return d == -1.0
    b = r.denominator

    def sign_u(x):  # sign of U_{b-1}(x), x a Fraction with a power-of-2 denominator
        X, D = x.numerator, x.denominator
        v0, v1 = 1, 2 * X                      # U_k(x) D^k
        for _ in range(b - 2):
            v0, v1 = v1, 2 * X * v1 - D * D * v0
        u = 1 if b == 1 else v1
        return (u > 0) - (u < 0)

    if sign_u(Fraction(d)) == 0:
        return True
    lo = (Fraction(d) + Fraction(math.nextafter(d, -2.0))) / 2
    hi = (Fraction(d) + Fraction(math.nextafter(d, 2.0))) / 2
    return sign_u(lo) * sign_u(hi) < 0


class FitOfAKnownSeries(unittest.TestCase):
    # A Chebyshev series of degree < n, sampled at the n nodes, comes back
    # from the fit.  The coefficients shrink like 0.9^j, like those of the
    # ephemeris.  The nodes are doubles, not the exact cosines, and the
    # offsets the source sees are the rounded -1 + (1 + x_k); from that
    # alone the coefficients miss by a few units in the last place of the
    # largest.  The arithmetic is the same on every machine, so the measured
    # worst (4.0 units, n = 200) is the bound.
    BOUND_ULPS = 4

    def test_fit_reproduces_the_coefficients(self):
        for n in (6, 10, 24, 40, 50, 80, 120, 200):
            rnd = random.Random(n)
            coefs = [[rnd.uniform(-1.0, 1.0) * 0.9 ** j for j in range(n)] for _ in range(3)]
            coefs[0][0] = 1.75  # the doubled first coefficient
            # The interval [-1, 1] of day offsets, so that offset and t agree.
            got = fe.fit_interval(PolynomialSource(coefs), "earth", -1.0, 2.0, n)
            bound = self.BOUND_ULPS * math.ulp(max(abs(v) for c in coefs for v in c))
            for axis in range(3):
                for j in range(n):
                    self.assertLessEqual(abs(got[axis][j] - coefs[axis][j]), bound,
                                         "n %d axis %d j %d" % (n, axis, j))

    def test_end_matching_passes_through_the_source_at_both_ends(self):
        # A series of 8 terms fitted with only 6: the ends miss until matched.
        rnd = random.Random(7)
        coefs = [[rnd.uniform(-1.0, 1.0) * 0.5 ** j for j in range(8)] for _ in range(3)]
        src = PolynomialSource(coefs)
        c = fe.fit_interval(src, "earth", -1.0, 2.0, 6)
        m = fe.match_ends(src, "earth", -1.0, 2.0, c)
        for axis in range(3):
            lo, hi = fe.end_values(c[axis])
            self.assertGreater(abs(lo - src.value("earth", -1.0)[axis]), 1e-6)
            lo, hi = fe.end_values(m[axis])
            self.assertAlmostEqual(lo, src.value("earth", -1.0)[axis], delta=4e-16)
            self.assertAlmostEqual(hi, src.value("earth", 1.0)[axis], delta=4e-16)
            self.assertEqual(m[axis][2:], c[axis][2:])


class WriterIsReproducible(unittest.TestCase):
    def test_two_runs_write_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            roots = [os.path.join(tmp, "a"), os.path.join(tmp, "b")]
            runs = []
            for root, seed in zip(roots, ("0", "4242")):
                env = dict(os.environ, PYTHONHASHSEED=seed)
                runs.append(subprocess.Popen([sys.executable, os.path.abspath(__file__),
                                              "--write-synthetic", root], env=env))
            for p in runs:
                self.assertEqual(p.wait(), 0)
            files = []
            for d, _, names in os.walk(roots[0]):
                files += [os.path.relpath(os.path.join(d, f), roots[0]) for f in names]
            self.assertEqual(sorted(files), sorted(
                ["src/astro/data/de200_series.h", "src/astro/data/de200_series.cpp",
                 "tests/data/de200_check.tsv", "src/astro/data/de405_series.h",
                 "src/astro/data/de405_1960s.cpp", "src/astro/data/de405_2020s.cpp",
                 "src/astro/data/edition_table.h", "src/astro/data/edition_table.cpp",
                 "tests/data/de405_check_1960.tsv", "tests/data/de405_check_2026.tsv",
                 "tests/data/de405_check_2049.tsv", "tests/data/de405_check_2059.tsv"]))
            for f in files:
                with open(os.path.join(roots[0], f), "rb") as a, \
                        open(os.path.join(roots[1], f), "rb") as b:
                    da, db = a.read(), b.read()
                self.assertGreater(len(da), 300, f)
                self.assertEqual(da, db, f)
            with open(os.path.join(roots[0], "tests/data/de200_check.tsv")) as f:
                rows = [line for line in f if not line.startswith("#")]
            # 257 grid instants, 4 boundaries, 40 drawn: a few may coincide.
            self.assertGreater(len(rows), 12 * 290)
            self.assertEqual(len(rows) % 12, 0)


class CorrectlyRoundedCosine(unittest.TestCase):
    CASES = [
        (0, 1), (1, 1), (1, 2), (3, 2), (1, 3), (2, 3), (1, 4), (3, 4), (1, 6), (5, 6),
        (1, 5), (2, 5), (1, 7), (1, 8), (3, 8), (1, 12), (5, 12), (1, 10), (49, 100),
        (1, 80), (79, 160), (81, 160), (1, 400), (199, 400), (201, 400), (399, 400),
        (1, 240), (119, 240), (7, 5), (-3, 7), (1000001, 800), (-399, 100), (4, 2), (13, 48),
    ]

    def test_against_exact_root_brackets(self):
        for num, den in self.CASES:
            d = fe.cos_pi(num, den)
            self.assertTrue(exact_cos_bracket(d, num, den), "cos(pi %d/%d) = %r" % (num, den, d))

    def test_the_bracket_refuses_a_neighbour(self):
        # The reference is strict: one ulp off is not correctly rounded.
        for num, den in [(1, 3), (1, 4), (1, 400), (13, 48)]:
            d = fe.cos_pi(num, den)
            self.assertFalse(exact_cos_bracket(math.nextafter(d, 2.0), num, den))
            self.assertFalse(exact_cos_bracket(math.nextafter(d, -2.0), num, den))

    def test_node_rows_hold_the_nodes_symmetrically(self):
        for n in (6, 40, 80, 200):
            rows = fe.cosine_rows(n)
            for k in range(n):
                self.assertEqual(rows[0][k], 1.0)
                self.assertEqual(rows[1][k], -rows[1][n - 1 - k])
                self.assertEqual(rows[1][k], fe.cos_pi(2 * k + 1, 2 * n))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--write-synthetic":
        write_synthetic(sys.argv[2])
        sys.exit(0)
    unittest.main()
