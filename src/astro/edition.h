// The editions of the almanac: one ephemeris of 400 (or 401) days for each
// year from 1960 to 2049, with the Delta T its navigation table uses.
//
// The edition of year Y covers Y-1 December 15.0 to Y+1 January 19.0 TDB.
// The 1989 edition is fitted to JPL's DE200, the others to DE405.
#pragma once

#include <cstdint>

#include "astro/ephemeris.h"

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

struct Edition {
  int16_t year;               // 1960..2049
  EphemerisSpan span;         // TDB Julian dates and days (halfSpan 200 or 200.5)
  EditionSeries series;       // 5 equal sub-spans for Earth and Moon
  double deltaTSeconds;       // TT - UT used by the navigation table, s (1989: 56.7)
  bool deltaTPredicted;       // the year's Delta T is a prediction
  const char* ephemerisName;  // "DE200" or "DE405"
};

inline constexpr int FirstEditionYear = 1960, LastEditionYear = 2049;

// The edition of `year`; nullptr outside FirstEditionYear..LastEditionYear.
const Edition* FindEdition(int year);

// The 1989 edition (DE200): the almanac started without a year.
const Edition& DefaultEdition();
