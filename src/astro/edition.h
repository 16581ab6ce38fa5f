// The almanac's editions: one per year 1960 to 2059, each a span of TDB
// from December 15.0 of the year before to January 19.0 of the year after
// (400 days, 401 when the span holds February 29), with its own Chebyshev
// series and its own Delta T.
//
// The 1989 edition carries the series fitted to JPL's DE200 (Standish 1990,
// Astron. Astrophys. 233, 252; astro/data/de200_series.h); every other
// edition carries series fitted to DE405 (Standish 1998, JPL Interoffice
// Memorandum 312.F-98-048; astro/data/de405_series.h), both by
// tools/fit_ephemeris.py and tools/fit_editions.py, with the twelve blocks,
// the full and reduced term counts and the five equal sub-spans of the 1989
// series (astro/ephemeris.h).  The table of the editions is generated
// constant data (astro/data/edition_table.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astro/ephemeris.h"  // EphemerisSpan, BodySeries

// The series of one edition: one pointer per block, in the body order of
// the ephemeris (positions in AU, barycentric, the Moon geocentric; the
// Earth's barycentric velocity in AU/day; mean equator and equinox of
// J2000.0; argument TDB).  The Earth and Moon blocks hold five sub-spans of
// 2 x halfSpan / 5 days each.
struct EditionSeries {  // one pointer per block of the edition
  const BodySeries<40>* sun;
  const BodySeries<200>* mercury;
  const BodySeries<40>* venus;
  const BodySeries<250>* earth;
  const BodySeries<120>* earthVelocity;
  const BodySeries<24>* mars;
  const BodySeries<10>* jupiter;
  const BodySeries<6>* saturn;
  const BodySeries<6>* uranus;
  const BodySeries<6>* neptune;
  const BodySeries<6>* pluto;
  const BodySeries<400>* moon;
};

// One edition.
//   year             the almanac year, 1960..2059
//   span             TDB Julian dates of the last, first and middle dates
//                    (last = first + 2 halfSpan, middle = first + halfSpan)
//                    and the half span, days: 200, or 200.5 for a span with
//                    a February 29
//   series           the edition's coefficient blocks
//   deltaTSeconds    TT - UT used by the navigation table, s: the year's
//                    value at July 1.0 to 0.1 s (1989: the fixed 56.7)
//   deltaTPredicted  true when the year's Delta T is a prediction, not a
//                    measurement
//   ephemerisName    the JPL ephemeris fitted: "DE200" (1989) or "DE405"
struct Edition {
  int16_t year;        // 1960..2059
  EphemerisSpan span;  // TDB Julian dates and days
  EditionSeries series;
  double deltaTSeconds;       // TT - UT used by the navigation table, s (1989: 56.7)
  bool deltaTPredicted;       // the year's Delta T is a prediction, not a measurement
  const char* ephemerisName;  // "DE200" or "DE405"
};

inline constexpr int FirstEditionYear = 1960, LastEditionYear = 2059;

// FindEdition: the edition of a year.
//
// Given:
//   year  the almanac year
// Returned:
//   the edition of that year; nullptr outside 1960..2059
const Edition* FindEdition(int year);  // nullptr outside 1960..2059

// DefaultEdition: the edition the almanac computes with unless told
// otherwise.
//
// Returned:
//   the 1989 edition (DE200)
const Edition& DefaultEdition();  // the 1989 edition (DE200)

// EditionForDate: the edition whose span holds a date.
//
// Given:
//   date  Julian date (TDB)
// Returned:
//   the edition of the date's calendar year or, for a date of 1959 or 2060,
//   the first or the last edition when its span reaches the date; nullptr
//   when no span holds it
const Edition* EditionForDate(double date);

// EditionDateText: "2025 Dec 15", the calendar date of a Julian date (the
// day it falls in), as the span lines and the help text show the ends of a
// span.
std::string EditionDateText(double jd);

// EditionSpanText: "1988 Dec 15 0h to 1990 Jan 19 0h", the span of an
// edition as the help text gives it.
std::string EditionSpanText(const Edition& edition);

// EditionDeltaTText: "56.7", the edition's Delta T in seconds to 0.1 s.
std::string EditionDeltaTText(const Edition& edition);

// EditionSpanLines: what follows the message of a refused date, as plain
// text lines.
//
// Given:
//   edition  the edition that refused the date
//   date     the date of the table that met the refusal (Julian date)
// Returned:
//   "This edition covers <first allowed date> to <last allowed date>."
//   (dates by EditionDateText), then, when `date` lies in the span of
//   another edition, "For that date start the almanac with --year <year>."
std::vector<std::string> EditionSpanLines(const Edition& edition, double date);
