// Time zones by name and civil times with a zone designator.
//
// NamedZoneOffsetAt gives the offset from UT in force at an instant in a
// zone of the IANA time zone database (Europe/Berlin, America/New_York), as
// the system installs it (Debian's tzdata in /usr/share/zoneinfo, or the
// folder that TZDIR names), read through the cctz library: summer time and
// every past change of a zone's rules included, and, beyond the last change
// written in a zone's file, the zone's rule for the years after it, so that
// summer time goes on to 2060 and later.  ParseIsoCivilTime reads an
// ISO 8601 date and time that ends in Z or an offset as the UT instant it
// names.
//
// Instants are Julian dates of UT.  UT here is civil time, UTC: it differs
// from UT1 by less than 0.9 s, and the database's offsets are offsets from
// UTC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class NamedZoneStatus : int16_t {
  Found = 0,              // offset and abbreviation given
  UnknownName = 1,        // not the name of a zone of the database
  NoDatabase = 2,         // the system has no time zone database to read
  InstantOutOfRange = 3,  // the instant is not finite, or before JD 0 or after JD 1e7
};

// The offset of a zone at one instant.
struct NamedZoneOffset {
  NamedZoneStatus status = NamedZoneStatus::UnknownName;
  int32_t offsetSeconds = 0;  // zone time minus UT, s (+3600 for CET, -14400 for EDT)
  bool summerTime = false;    // the zone's daylight-saving time is in force
  std::string abbreviation;   // as the database gives it: "CET", "CEST", "AEDT", "+0545"
};

// True when `name` has the form of a zone name: parts separated by "/",
// each beginning with a letter and made of letters, digits and ". _ + -"
// (Europe/Berlin, America/Argentina/Buenos_Aires, Etc/GMT+5, UTC).  Paths
// (a leading "/", "..") and everything else are refused before the
// database is asked.
bool HasZoneNameForm(std::string_view name);

// The offset in force in the zone `name` at the UT instant `utJulianDate`.
//
// Given:
//   name          a zone name of the IANA database, exactly as the database
//                 spells it (case matters: europe/berlin is not a zone)
//   utJulianDate  the instant, Julian date of UT; taken to the nearest
//                 millisecond, so that an instant computed for a change of
//                 offset (2026 March 29 1h UT in Europe/Berlin) falls on the
//                 side of the new offset
// Returned:
//   status Found with the offset and the abbreviation; UnknownName for a
//   name without the form of HasZoneNameForm or not in the database,
//   NoDatabase when not even Etc/UTC can be read; InstantOutOfRange.  Only
//   Found sets the other fields.
// Notes:
//   The change happens at the instant the database gives: from that instant
//   (included) the new offset is in force.
NamedZoneOffset NamedZoneOffsetAt(std::string_view name, double utJulianDate);

// Reads an ISO 8601 civil date and time that ends in a zone designator:
//   YYYY-MM-DDThh:mm[:ss]Z        UT (also a lower-case z)
//   YYYY-MM-DDThh:mm[:ss]+hh:mm   local time hh:mm ahead of UT ("-" behind)
//   YYYY-MM-DDThh:mm[:ss]+hh      the same in whole hours
// The date and time are read as ParseIsoDate reads them (proleptic Gregorian
// calendar, four digits of year, every field in range); the offset's hours
// run from 00 to 23 and its minutes from 00 to 59.  A date without a time
// cannot carry a zone.
//
// Given:
//   text  the typed text, nothing before or after it
// Returned:
//   true and utJulianDate = the UT instant (local time minus the offset) as a
//   Julian date; false for any other text (no designator included), and
//   utJulianDate unchanged.
bool ParseIsoCivilTime(std::string_view text, double& utJulianDate);

// An offset from UT as ISO 8601 writes it: "+01:00", "-05:00", "+05:45",
// "+00:00"; seconds beyond whole minutes (offsets of local mean time before
// 1972, Monrovia's -00:44:30) as "-00:44:30".
std::string IsoZoneOffsetText(int32_t offsetSeconds);
