// The editions 1960-2059: lookup in the generated table.
#include "astro/edition.h"

#include <charconv>

#include "astro/data/de200_series.h"
#include "astro/data/edition_table.h"
#include "dates/dates.h"

namespace {

// The year of the edition the almanac was made for, with the DE200 series.
constexpr int DefaultEditionYear = 1989;

}  // namespace

// The table runs in year order from 1960 without gaps, so a year's offset from the first is its
// index: 1989 gives 29. The range check must come before the indexing.
const Edition* FindEdition(int year) {
  if (year < FirstEditionYear || year > LastEditionYear) return nullptr;
  return &EditionTable[year - FirstEditionYear];
}

const Edition& DefaultEdition() { return EditionTable[DefaultEditionYear - FirstEditionYear]; }

namespace {

// Both ends are inclusive. A null edition gives false, so EditionForDate can pass on a failed
// lookup unchecked; a NaN date fails the comparisons and gives false too.
bool SpanHolds(const Edition* edition, double date) {
  return edition != nullptr && date >= edition->span.firstAllowedDate &&
         date <= edition->span.lastAllowedDate;
}

}  // namespace

// Neighbouring spans overlap from December 15 to January 19, and the calendar year decides between
// them: 1988 December 20 gives the 1988 edition, although the 1989 span holds it too.
const Edition* EditionForDate(double date) {
  const int year = CalendarYearOf(date);
  const Edition* edition = FindEdition(year);
  // A date of 1959 has no edition of its own but may lie in the early days of the 1960 span;
  // SpanHolds below still turns away 1959 December 1.
  if (edition == nullptr && year < FirstEditionYear) edition = FindEdition(FirstEditionYear);
  if (edition == nullptr && year > LastEditionYear) edition = FindEdition(LastEditionYear);
  return SpanHolds(edition, date) ? edition : nullptr;
}

namespace {

// The record of the joined editions, constant data: the span from the first
// date of the 1960 edition (1959 December 15.0) to the last of the 2059
// edition (2060 January 19.0), TDB; the series those of 1989, never
// evaluated (EditionAt always gives a year's edition in its place).
constexpr double JoinedFirstDate = 2436917.5, JoinedLastDate = 2473477.5;
// The span fields go last, first, middle, half: the middle works out at 2455197.5 and the half
// span at 18280 days. Year 0 equals no real edition's year.
const Edition JoinedEditionRecord = {
    0,
    {JoinedLastDate, JoinedFirstDate, (JoinedFirstDate + JoinedLastDate) / 2.0,
     (JoinedLastDate - JoinedFirstDate) / 2.0},
    {&SunSeries, &MercurySeries, &VenusSeries, &EarthSeries, &EarthVelocitySeries, &MarsSeries,
     &JupiterSeries, &SaturnSeries, &UranusSeries, &NeptuneSeries, &PlutoSeries, &MoonSeries},
    0.0,
    false,
    "DE200 and DE405"};

}  // namespace

const Edition& JoinedEditions() { return JoinedEditionRecord; }

// Identity is by address, so a copy of the joined record would not be recognised; pass it by
// reference.
bool IsJoined(const Edition& edition) { return &edition == &JoinedEditions(); }

// An ordinary edition comes back unchanged whatever the date. For the joined one the year is
// clamped to keep the index inside the table, without testing the span.
const Edition& EditionAt(const Edition& edition, double tdb) {
  if (!IsJoined(edition)) return edition;
  int year = CalendarYearOf(tdb);
  if (year < FirstEditionYear) year = FirstEditionYear;
  if (year > LastEditionYear) year = LastEditionYear;
  return EditionTable[year - FirstEditionYear];
}

// Going through EditionAt keeps the joined record's placeholder 0.0 from being returned.
double DeltaTAt(const Edition& edition, double tdb) {
  return EditionAt(edition, tdb).deltaTSeconds;
}

std::string EditionDateText(double jd) {
  int16_t year, month, day;
  std::string monthName;
  double hours;
  JulianToCalendar(jd, year, month, day, monthName, hours);
  return std::to_string(year) + " " + monthName + " " + std::to_string(day);
}

// The "0h" is fixed text, right because the spans end at midnight, where a Julian date ends in .5.
std::string EditionSpanText(const Edition& edition) {
  return EditionDateText(edition.span.firstAllowedDate) + " 0h to " +
         EditionDateText(edition.span.lastAllowedDate) + " 0h";
}

std::string EditionDeltaTText(const Edition& edition) {
  char buf[32];
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, edition.deltaTSeconds, std::chars_format::fixed, 1);
  // to_chars writes no terminating null, so r.ptr marks the end of the text.
  return std::string(buf, r.ptr);
}

std::vector<std::string> EditionSpanLines(const Edition& edition, double date) {
  if (IsJoined(edition))
    return {"The almanac covers " + EditionDateText(edition.span.firstAllowedDate) + " to " +
            EditionDateText(edition.span.lastAllowedDate) + "."};
  std::vector<std::string> lines = {"This edition covers " +
                                    EditionDateText(edition.span.firstAllowedDate) + " to " +
                                    EditionDateText(edition.span.lastAllowedDate) + "."};
  const Edition* other = EditionForDate(date);
  // No advice is added when no span holds the date or when the lookup leads back to this same
  // edition.
  if (other != nullptr && other->year != edition.year)
    lines.push_back("For that date start the almanac with --year " + std::to_string(other->year) +
                    ".");
  return lines;
}
