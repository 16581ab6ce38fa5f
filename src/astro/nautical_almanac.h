// The navigator's daily pages: for one UT day, the values the printed
// nautical almanacs tabulate hour by hour and for the day.
//
// Hour by hour (0 h to 23 h UT): the Greenwich hour angle (GHA) of the first
// point of Aries; GHA and declination of Venus, Mars, Jupiter and Saturn with
// their v (the hourly excess of GHA over 15 deg 00.0') and d (the hourly
// change of declination); the Sun's GHA, declination and d; the Moon's GHA,
// v (over 14 deg 19.0'), declination, d and horizontal parallax (HP).  For
// the day: the sidereal hour angle (SHA) and declination of the navigation
// stars, the Sun's semidiameter, its equation of time at 0 h and 12 h and
// its meridian passage, the Moon's semidiameter, meridian passages, age and
// illuminated fraction, the planets' meridian passages and magnitudes, and,
// at the standard latitudes of the printed pages, on the Greenwich
// meridian, the times of sunrise, sunset, civil and nautical twilight,
// moonrise and moonset in local mean time.
//
// Conventions: instants are UT (UT1); places are taken at TT = UT + the
// Delta T of the edition, apparent places of date in full accuracy; GHA is
// the Greenwich apparent sidereal time less the right ascension, and SHA is
// 360 deg less the right ascension, both from the true equinox of date.
// Every routine here is a function of its arguments alone.
//
// References:
//   The Nautical Almanac (HM Nautical Almanac Office), the explanation of
//     the daily pages and of the rising, setting and twilight tables.
//   Bowditch, N., The American Practical Navigator, Pub. No. 9, National
//     Imagery and Mapping Agency 2002, chapters 19 (the almanacs) and 20
//     (sight reduction).
//   Seidelmann, P. K. (ed.) 1992, Explanatory Supplement to the
//     Astronomical Almanac, University Science Books: chapter 9 (rising,
//     setting and twilight) and chapter 7 (the magnitudes of the planets).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "astro/accuracy.h"
#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/place.h"

inline constexpr int PageHours = 24;
inline constexpr int PagePlanets = 4;  // Venus, Mars, Jupiter, Saturn, in this order
inline constexpr std::array<Body, PagePlanets> PagePlanetBodies = {Body::Venus, Body::Mars,
                                                                   Body::Jupiter, Body::Saturn};

// The mean hourly rates of GHA over which v is counted, minutes of arc: the
// increment tables of the printed almanacs use 15 deg 00.0' for the Sun and
// the planets and 14 deg 19.0' for the Moon.
inline constexpr double PlanetHourlyRateArcmin = 900.0;
inline constexpr double MoonHourlyRateArcmin = 859.0;

// The standard latitudes of the rising, setting and twilight tables, degrees
// (north positive), in the order of the printed pages.
inline constexpr int StandardLatitudeCount = 31;
inline constexpr std::array<double, StandardLatitudeCount> StandardLatitudes = {
    72, 70, 68, 66,  64,  62,  60,  58,  56,  54,  52,  50,  45,  40,  35, 30,
    20, 10, 0,  -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60};

// One hour of a body: GHA (degrees, [0, 360)) and declination (degrees) at
// the hour; v and d (minutes of arc) from this hour to the next, v only for
// the Moon and the planets; the Moon's HP (minutes of arc).  A field the
// page has none of is 0.
struct HourValues {
  double ghaDegrees = 0.0;
  double decDegrees = 0.0;
  double vArcmin = 0.0;  // GHA(h + 1) - GHA(h) - the mean rate
  double dArcmin = 0.0;  // Dec(h + 1) - Dec(h), north positive
  double hpArcmin = 0.0;
};

// The meridian passages of a body within the day: the instants at which
// its GHA passes 0 (or, for the Moon's lower passage, 180 deg), hours of UT
// after 0 h of the day.  A day holds none (the Moon, about once a month),
// one, or, when the passages come earlier each day, two.
struct Passages {
  int count = 0;
  double hours[2] = {0.0, 0.0};
};

// The events of the rising, setting and twilight tables, in the order of the
// printed pages.
enum class PageEvent : int16_t {
  NauticalMorning,  // the Sun's centre rises through -12 deg
  CivilMorning,     // through -6 deg
  Sunrise,          // the upper limb on the horizon
  Sunset,
  CivilEvening,
  NauticalEvening,
  Moonrise,
  Moonset
};
inline constexpr int PageEventCount = 8;

// What an event cell holds.
enum class EventMark : int16_t {
  Time,      // an instant
  Above,     // above that altitude all day (and, for a twilight, the Sun
             // above the horizon all day): the printed pages' open rectangle
  AllNight,  // twilight all night: the Sun sets but stays above the
             // twilight altitude (the printed pages' ////)
  Below      // below that altitude all day: the filled rectangle
};

// An event: its mark and, for Time, the instant in hours of local mean time
// after 0 h of the day; 24 or more is on the next day (a day without the
// event gets the next one within 24 hours).
struct EventCell {
  EventMark mark = EventMark::Below;
  double hours = 0.0;
};

// How a day's computation ended.
enum class PageStatus : int16_t {
  Ok = 0,
  PlaceRefused = 1  // the ephemeris refused an instant the page needs
};

// The SHA and declination of a star.
struct StarPage {
  double shaDegrees = 0.0;  // [0, 360)
  double decDegrees = 0.0;
};

// One day of the daily pages.
struct NauticalDay {
  PageStatus status = PageStatus::Ok;
  PlaceStatus placeStatus = PlaceStatus::Ok;  // the refusal, when PlaceRefused
  double jdUt = 0.0;                          // 0 h UT of the day
  double deltaTSeconds = 0.0;                 // TT - UT used

  std::array<double, PageHours> ariesGhaDegrees{};
  std::array<HourValues, PageHours> sun{};
  std::array<HourValues, PageHours> moon{};
  std::array<std::array<HourValues, PageHours>, PagePlanets> planets{};

  std::vector<StarPage> stars;  // at 12 h UT, in the order given
  double starsJdUt = 0.0;       // the instant of the stars' places

  double sunSemidiameterArcmin = 0.0;  // at 12 h
  // Apparent minus mean solar time at Greenwich, minutes of time, at 0 h and
  // 12 h UT: positive when the Sun is ahead of the mean Sun.
  std::array<double, 2> equationOfTimeMinutes{};
  Passages sunPassage;

  double moonSemidiameterArcmin = 0.0;  // at 12 h
  Passages moonUpperPassage;            // GHA 0
  Passages moonLowerPassage;            // GHA 180 deg
  // Days from the preceding new Moon (the apparent ecliptic longitudes of
  // date of the Sun and the Moon equal) to 12 h UT; not known when that new
  // Moon lies before the edition's span.
  bool moonAgeKnown = false;
  double moonAgeDays = 0.0;
  double moonIlluminatedPercent = 0.0;  // at 12 h, from the geocentric phase angle

  std::array<Passages, PagePlanets> planetPassages{};
  std::array<double, PagePlanets> planetMagnitudes{};  // visual, at 12 h

  // events[latitude index][event]: StandardLatitudes, PageEvent order.
  std::array<std::array<EventCell, PageEventCount>, StandardLatitudeCount> events{};
};

// ComputeNauticalDay: one day of the daily pages.
//
// Given:
//   jdUt     Julian date of 0 h UT of the day (a half-integral date)
//   stars    the stars whose SHA and declination the page gives
//   context  the ephemeris context: its edition's ephemeris and Delta T
//            serve the places
// Returned:
//   the day; status PlaceRefused (with the refusal) when the ephemeris
//   refused an instant of the day or of the following day (rising, setting
//   and twilight look up to 48 hours ahead, the Moon's age back to the
//   preceding new Moon, which may lie outside the span without failing the
//   day)
// Notes:
//   1. Places: apparent, full accuracy, at TT = UT + DeltaT(edition), at
//      each whole hour from -1 h to 49 h (the Sun and the Moon) or to 25 h
//      (the planets); v and d are the differences of the unrounded values
//      to the next hour.  HP = asin(8.794148" / distance in arcseconds);
//      semidiameters as ComputePlace gives them.
//   2. Between the hours, GHA (made continuous) and declination are
//      interpolated by the cubic through the four nearest hours (errors
//      below 0.01').
//   3. Rising and setting: the geocentric altitude of the centre equals
//      the standard altitude HP - SD - 34' (the upper limb on the horizon
//      with 34' of refraction); twilight: the centre at -6 and -12 deg.
//      Morning events cross upward, evening events downward, within 0 h to
//      24 h of local mean time; on the Greenwich meridian that is UT.  The
//      crossings are found on a grid of 10 minutes and refined by
//      bisection to 0.1 s; the marks Above, AllNight and Below are decided
//      on that grid over the day.
//   4. Equation of time: 12 h + GHA(Sun) / 15 - UT, brought into
//      (-12 h, 12 h], in minutes.
//   5. The Moon's age: the new Moon found by secant iteration on the
//      difference of the ecliptic longitudes of date (the apparent places
//      turned by the true obliquity).  Illuminated fraction (1 + cos i) / 2,
//      with the phase angle i = atan2(R sin psi, D - R cos psi) from the
//      elongation psi and the distances R of the Sun and D of the Moon.
//   6. Magnitudes as PhysicalEphemeris gives them at 12 h.
NauticalDay ComputeNauticalDay(double jdUt, const std::vector<StarData>& stars,
                               EphemerisContext& context);

// MoonAge: the Moon's age.
//
// Given:
//   jdUt     Julian date of 0 h UT of a day
//   hours    hours of UT after it
//   context  the ephemeris context: its edition's ephemeris and Delta T
//            serve the places
// Returned:
//   true with `ageDays`, the days from the preceding new Moon to the
//   instant (as NauticalDay::moonAgeDays); false when the ephemeris refused
//   a place on the way (the new Moon lies outside the edition's span)
bool MoonAge(double jdUt, double hours, EphemerisContext& context, double& ageDays);

// The instant of a day's hours as a fraction of a day: the UT Julian date
// of `hours` after 0 h of `jdUt`.
inline double PageInstant(double jdUt, double hours) { return jdUt + hours / 24.0; }
