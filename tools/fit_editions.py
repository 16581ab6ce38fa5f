#!/usr/bin/python3
"""Fits the series of the almanac's editions 1960 to 2059 to JPL's DE405.

What it does
  The edition of year Y covers Y-1 December 15.0 to Y+1 January 19.0 TDB:
  400 days, or 401 when the span holds February 29 of Y.  Its span record
  has half span 200 or 200.5 days and middle date first date + half span;
  its twelve blocks have the layout, the full and reduced term counts and
  the five equal sub-spans (2 x half span / 5 days each) of the 1989 series.
  DE405 runs from 1959 December 10 to 2060 January 30, so it holds the spans
  of the first (from 1959 December 15.0) and the last (to 2060 January
  19.0) editions whole; a span it does not cover stops the script.
  Every edition except 1989 is fitted to JPL's Development Ephemeris DE405
  (Standish 1998, JPL IOM 312.F-98-048), read from the casacore table of
  Debian's package casacore-data-jpl-de405, by the method and in the
  machine-independent arithmetic of tools/fit_ephemeris.py (interpolation at
  the Gauss-Chebyshev nodes, end matching of the sub-span blocks, the Earth's
  velocity fitted to DE405's velocity, Earth = EMB - Moon / (1 + EMRAT), with
  DE405's own AU and EMRAT).  The 1989 edition is the DE200 series that
  tools/fit_ephemeris.py writes; this script only points the table at them.

  Delta T of each DE405 edition: the year's value of data/delta-t.tsv
  rounded to 0.1 s, halves away from zero, on its decimal text; predicted
  when its kind is "predicted".  1989 keeps its 56.7 s.

  It writes
    src/astro/data/de405_series.h        declarations of every DE405 block
    src/astro/data/de405_YYY0s.cpp       the blocks of one decade ("%.17g")
    src/astro/data/edition_table.h       declaration of EditionTable
    src/astro/data/edition_table.cpp     the 100 Edition records, 1960..2059,
                                         and the summary of the fit errors
    tests/data/de405_check_YYYY.tsv      DE405's own values at about three
                                         hundred instants of the editions
                                         1960, 2026, 2049 and 2059, both ends and
                                         the sub-span boundaries included
  and prints, for every edition and block, the maximum fit error (x, y, z)
  of the full and the reduced series against DE405 on a grid of every 1/8
  day over the span, ends included, then the worst per block over all
  editions and every (year, block) whose term count misses the 1989 bounds:
  full error above 3 x the 1989 full bound, or reduced error above
  max(1989 reduced bound, 1e-5 AU).

  The editions are fitted in parallel processes (--jobs); each is computed
  on its own, so the output does not depend on their number.

How to regenerate (Debian 12)
  apt-get install -y casacore-data-jpl-de405 python3-casacore python3-numpy
  /usr/bin/python3 tools/fit_editions.py             # from the repository root
  Options: --de405 PATH  (default /usr/share/casacore/data/ephemerides/DE405)
           --root DIR    (repository root; default: the parent of tools/)
           --jobs N      (processes; default: the number of processors)
  `make regenerate` runs it after tools/fit_ephemeris.py.
"""

import argparse
import multiprocessing
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

import fit_ephemeris as fe

FIRST_YEAR, LAST_YEAR = 1960, 2059
DE200_YEAR = 1989
DE200_DELTA_T = "56.7"
CHECK_YEARS = (1960, 2026, 2049, 2059)
ERROR_GRID_STEP = 1.0 / 8.0

# The fit errors of the 1989 series against DE200 (full, reduced; AU, the
# Earth's velocity AU/day) as published with the fit method, the yardstick
# of the term counts.
BOUNDS_1989 = {
    "Sun": ("1.9e-9", "1.8e-8"), "Mercury": ("4.9e-10", "8.8e-7"), "Venus": ("4.8e-10", "1.3e-6"),
    "Earth": ("1.6e-10", "2.7e-7"), "Earth velocity": ("7.3e-8", "1.45e-5"),
    "Mars": ("5.5e-10", "6.4e-9"), "Jupiter": ("4.1e-10", "2.2e-7"), "Saturn": ("2.0e-10", "5.5e-6"),
    "Uranus": ("2.1e-11", "2.4e-7"), "Neptune": ("3.8e-12", "2.7e-8"), "Pluto": ("3.7e-12", "4.0e-8"),
    "Moon": ("9.0e-12", "8.5e-9"),
}
FULL_FACTOR = 3.0
REDUCED_FLOOR = 1e-5

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
SHORT = ["Sun", "Mercury", "Venus", "Earth", "EarthVel", "Mars", "Jupiter", "Saturn", "Uranus",
         "Neptune", "Pluto", "Moon"]


def julian_date(year, month, day):
    """Julian date of 0h of a Gregorian calendar date (Fliegel and Van
    Flandern 1968, Commun. ACM 11, 657)."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    jdn = day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5


def edition_span(year):
    first = julian_date(year - 1, 12, 15)
    last = julian_date(year + 1, 1, 19)
    return fe.Span(first, (last - first) / 2.0)


def read_delta_t(path):
    """{year: (seconds as text rounded to 0.1, predicted?)}."""
    out = {}
    with open(path, encoding="utf-8") as f:
        header = None
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if header is None:
                header = fields
                if header != ["year", "delta_t_s", "kind"]:
                    raise SystemExit("%s: unexpected header %r" % (path, header))
                continue
            year, value, kind = fields
            if kind not in ("measured", "predicted"):
                raise SystemExit("%s: unknown kind %r" % (path, kind))
            tenths = Decimal(value).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP)
            out[int(year)] = (str(tenths), kind == "predicted")
    missing = [y for y in range(FIRST_YEAR, LAST_YEAR + 1) if y not in out]
    if missing:
        raise SystemExit("%s: no Delta T for %s" % (path, missing))
    return out


# ---- fitting, one edition per process ---------------------------------------

_JPL = None


def fit_edition(year):
    span = edition_span(year)
    src = _JPL.over(span)
    fits = fe.fit_all(src, span)
    return fits, fe.fit_errors(src, span, fits, ERROR_GRID_STEP)


def fit_editions(jpl, years, jobs):
    global _JPL
    _JPL = jpl
    if jobs <= 1:
        return [fit_edition(y) for y in years]
    with multiprocessing.get_context("fork").Pool(jobs) as pool:
        return pool.map(fit_edition, years, chunksize=1)


# ---- summary ----------------------------------------------------------------

def summary_lines(years, errors, step=ERROR_GRID_STEP):
    """The summary of the fit errors of all editions, as text lines."""
    out = ["Fit errors of the %d DE405 editions %d-%d against DE405: maximum over x, y, z"
           % (len(years), years[0], years[-1]),
           "on a grid of every 1/%d day over each span (AU; Earth velocity AU/day)." % round(1 / step),
           "",
           "block             worst full (year)     worst reduced (year)   1989 bounds (DE200)"]
    for b, block in enumerate(fe.BLOCKS):
        name = block[0]
        yf, ef = max(((y, e[b][0]) for y, e in zip(years, errors)), key=lambda p: p[1])
        yr, er = max(((y, e[b][1]) for y, e in zip(years, errors)), key=lambda p: p[1])
        out.append("%-15s   %.2e (%d)      %.2e (%d)       %s / %s"
                   % ((name, ef, yf, er, yr) + BOUNDS_1989[name]))
    out.append("")
    out.append("Term counts that miss the 1989 bounds (full > %g x the 1989 full bound;"
               % FULL_FACTOR)
    out.append("reduced > max(1989 reduced bound, %g AU)):" % REDUCED_FLOOR)
    misses = 0
    for y, e in zip(years, errors):
        for b, block in enumerate(fe.BLOCKS):
            name = block[0]
            bf, br = (float(v) for v in BOUNDS_1989[name])
            limits = ((e[b][0], FULL_FACTOR * bf, "full"),
                      (e[b][1], max(br, REDUCED_FLOOR), "reduced"))
            for err, limit, which in limits:
                if err > limit:
                    misses += 1
                    out.append("  %d %-15s %-7s %.2e > %.2e  (x %.2f)"
                               % (y, name, which, err, limit, err / limit))
    if not misses:
        out.append("  none")
    return out


# ---- output -----------------------------------------------------------------

NOTE = ("// Generated by tools/fit_editions.py from JPL's DE405; do not edit.\n"
        "// Regenerate: /usr/bin/python3 tools/fit_editions.py (see its header).\n")


def calendar_text(jd):
    """'1988 Dec 15.0' for a Julian date at 0h."""
    z = int(jd + 0.5)
    a = z + 32044
    b = (4 * a + 3) // 146097
    c = a - 146097 * b // 4
    d = (4 * c + 3) // 1461
    e = c - 1461 * d // 4
    m = (5 * e + 2) // 153
    day = e - (153 * m + 2) // 5 + 1
    month = m + 3 - 12 * (m // 10)
    year = 100 * b + d - 4800 + m // 10
    return "%d %s %d.0" % (year, MONTHS[month - 1], day)


def table_name(block, year):
    return "%s%d" % (block[1], year)


def decade_of(year):
    return year // 10 * 10


def write_series(root, years, fits, errors):
    data = os.path.join(root, "src", "astro", "data")
    os.makedirs(data, exist_ok=True)
    h = [NOTE,
         "// The coefficient blocks of the DE405 editions (astro/edition.h), with the\n"
         "// layout and term counts of the 1989 blocks (astro/data/de200_series.h).\n",
         "#pragma once\n\n#include \"astro/ephemeris.h\"\n"]
    for y in years:
        h.append("\n// %d\n" % y)
        for block in fe.BLOCKS:
            h.append("extern const BodySeries<%d> %s;\n" % (block[3] * block[5], table_name(block, y)))
    with open(os.path.join(data, "de405_series.h"), "w") as f:
        f.write("".join(h))

    written = []
    for decade in sorted(set(decade_of(y) for y in years)):
        in_decade = [y for y in years if decade_of(y) == decade]
        c = [NOTE,
             "//\n// Chebyshev series of the editions %d-%d fitted to DE405 by interpolation at\n"
             % (in_decade[0], in_decade[-1]),
             "// the Gauss-Chebyshev nodes of each interval, the sub-span series matched to\n"
             "// DE405 at their ends; the first coefficient of every series is doubled.\n"
             "// Positions in AU (barycentric; the Moon geocentric), the Earth's velocity in\n"
             "// AU/day; ICRF (the mean equator and equinox of J2000.0); argument TDB.\n",
             "\n#include \"astro/data/de405_series.h\"\n"]
        for y, fit, err in zip(years, fits, errors):
            if decade_of(y) != decade:
                continue
            span = edition_span(y)
            c.append("\n// ---- %d: %s - %s TDB ----\n"
                     % (y, calendar_text(span.first), calendar_text(span.last)))
            c.append("// Maximum fit error against DE405 (x, y, z; full / reduced):\n")
            for block, (ef, er) in zip(fe.BLOCKS, err):
                c.append("//   %-15s %.2e / %.2e\n" % (block[0], ef, er))
            for block, coef in zip(fe.BLOCKS, fit):
                name, _, _, full, reduced, subs = block
                c.append(fe.cpp_block("%s %d" % (name, y), table_name(block, y), full, reduced,
                                      subs, coef))
        name = "de405_%ds.cpp" % decade
        with open(os.path.join(data, name), "w") as f:
            f.write("".join(c))
        written.append(name)
    return written


def write_table(root, delta_t, summary):
    data = os.path.join(root, "src", "astro", "data")
    count = LAST_YEAR - FIRST_YEAR + 1
    with open(os.path.join(data, "edition_table.h"), "w") as f:
        f.write(NOTE + "// The table of the editions behind FindEdition (astro/edition.h).\n"
                "#pragma once\n\n#include \"astro/edition.h\"\n\n"
                "// One edition per year, FirstEditionYear to LastEditionYear, in order.\n"
                "extern const Edition EditionTable[LastEditionYear - FirstEditionYear + 1];\n")
    c = [NOTE,
         "//\n// The editions %d-%d: span (TDB Julian dates and days), series, Delta T (s)\n"
         % (FIRST_YEAR, LAST_YEAR),
         "// and its kind, ephemeris.  %d is the DE200 series of astro/data/de200_series.h;\n"
         % DE200_YEAR,
         "// the others are fitted to DE405 (astro/data/de405_series.h).\n//\n"]
    c += ["// %s\n" % line if line else "//\n" for line in summary]
    c.append("\n#include \"astro/data/edition_table.h\"\n\n"
             "#include \"astro/data/de200_series.h\"\n"
             "#include \"astro/data/de405_series.h\"\n\n")
    c.append("static_assert(LastEditionYear - FirstEditionYear + 1 == %d);\n\n" % count)
    c.append("const Edition EditionTable[LastEditionYear - FirstEditionYear + 1] = {\n")
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        span = fe.SPAN_1989 if y == DE200_YEAR else edition_span(y)
        if y == DE200_YEAR:
            names = ["&%s" % b[1] for b in fe.BLOCKS]
            dt, predicted, eph = DE200_DELTA_T, False, "DE200"
        else:
            names = ["&%s" % table_name(b, y) for b in fe.BLOCKS]
            (dt, predicted), eph = delta_t[y], "DE405"
        c.append("    {%d,\n     {%.17g, %.17g, %.17g, %.17g},\n"
                 % (y, span.last, span.first, span.middle, span.half))
        c.append("     {%s},\n" % ",\n      ".join(", ".join(names[i:i + 4]) for i in (0, 4, 8)))
        c.append("     %s, %s, \"%s\"},\n" % (dt, "true" if predicted else "false", eph))
    c.append("};\n")
    with open(os.path.join(data, "edition_table.cpp"), "w") as f:
        f.write("".join(c))


def write_checks(root, jpl):
    counts = []
    for y in CHECK_YEARS:
        span = edition_span(y)
        header = ["# DE405's own values (not the fitted series) at instants of the span\n",
                  "# %s - %s TDB of the %d edition; written by tools/fit_editions.py.\n"
                  % (calendar_text(span.first), calendar_text(span.last), y)]
        path = os.path.join(root, "tests", "data", "de405_check_%d.tsv" % y)
        counts.append(fe.write_check(path, jpl.over(span), span, y, header))
    return counts


def print_errors(years, errors):
    print("Maximum fit error against DE405 (x, y, z; AU, EarthVel AU/day), full and reduced:")
    print("year      " + " ".join("%-8s" % s for s in SHORT))
    for y, err in zip(years, errors):
        for i, which in enumerate(("full", "red.")):
            print("%4d %s " % (y, which) + " ".join("%.2e" % e[i] for e in err))


def write_all(root, jpl, years, delta_t, jobs):
    """Fits the editions `years` to `jpl` (an object with over(span), like
    fit_ephemeris.JplEphemeris) and writes every file under `root`; returns
    the errors per edition, the summary lines, the series files and the
    instant counts of the check tables."""
    results = fit_editions(jpl, years, jobs)
    fits = [r[0] for r in results]
    errors = [r[1] for r in results]
    summary = summary_lines(years, errors)
    files = write_series(root, years, fits, errors)
    write_table(root, delta_t, summary)
    counts = write_checks(root, jpl)
    return errors, summary, files, counts


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--de405", default="/usr/share/casacore/data/ephemerides/DE405")
    ap.add_argument("--root", default=os.path.dirname(here))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()

    delta_t = read_delta_t(os.path.join(args.root, "data", "delta-t.tsv"))
    jpl = fe.JplEphemeris(args.de405, "DE405")
    years = [y for y in range(FIRST_YEAR, LAST_YEAR + 1) if y != DE200_YEAR]
    errors, summary, files, counts = write_all(args.root, jpl, years, delta_t, args.jobs)
    print_errors(years, errors)
    print()
    print("\n".join(summary))
    print()
    print("wrote src/astro/data/de405_series.h, %s, edition_table.{h,cpp}" % ", ".join(files))
    print("wrote %s (%s instants)" % (", ".join("tests/data/de405_check_%d.tsv" % y
                                               for y in CHECK_YEARS),
                                     ", ".join(str(n) for n in counts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
