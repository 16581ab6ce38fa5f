// The composed lines of the Sidereal Time table.
#include <cmath>
#include <string>
#include <utility>

#include "astro/constants.h"
#include "astro/time_scales.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"
#include "displays/table_columns.h"

namespace {

// The three sidereal times of a line, hours.
struct SiderealTimes {
  // SiderealTimesAt fills this by position, so reordering the fields would swap times without a
  // compile error.
  double apparent, mean, local;
};

// Local time is the apparent time plus the longitude in hours, east positive. The sum is not
// reduced to a day here: an apparent time of 2 h at longitude -75 gives 2 - 5 = -3 h, and the
// formatters receive it that way.
SiderealTimes SiderealTimesAt(double jd, double longitude) {
  // Truncation is toward zero: 2460000.75 splits into 2460000 and 0.75, but a negative date gets a
  // negative fraction, -0.25 giving 0 and -0.25.
  const double whole = std::trunc(jd);
  const double fraction = jd - whole;
  const double mean = SiderealTime(whole, fraction, SiderealKind::Mean, Accuracy::Full);
  const double apparent = SiderealTime(whole, fraction, SiderealKind::Apparent, Accuracy::Full);
  return {apparent, mean, apparent + longitude / DegreesPerHourOfRa};
}

// The line and the record from the times of the line, computed once.
std::string LineOf(double jd, const SiderealTimes& t) {
  std::string line = TableDateColumns(jd);
  PutField(line, 38, CircleSexagesimal(t.apparent, 3, 2, 4, 14));
  PutField(line, 53, CircleSexagesimal(t.mean, 3, 2, 4, 13));
  PutField(line, 67, CircleSexagesimal(t.local, 3, 2, 4, 14));
  return line;
}

// The sidereal times take any date: one too far for the date columns of the
// line (Julian date width 13, the year width 6) shows asterisks there, and
// its record has empty cells and the mark.
TableCells CellsOf(double jd, double longitude, const SiderealTimes& t) {
  std::string jdCell = FieldDecimalCell(jd, 13, 5);
  std::string isoCell = IsoInstantCell(jd, 0);
  // One empty cell is enough to set the mark, and the other keeps its value. This must be tested
  // before the strings are moved into the result.
  const bool far = jdCell.empty() || isoCell.empty();
  return {DecimalCell(longitude, 4),
          std::move(jdCell),
          std::move(isoCell),
          far ? "shown as asterisks" : "",
          CircleDecimalCell(t.apparent, 24.0, 8),
          CircleDecimalCell(t.mean, 24.0, 8),
          CircleDecimalCell(t.local, 24.0, 8)};
}

}  // namespace

std::string SiderealTimeLine(double jd, double longitude) {
  return LineOf(jd, SiderealTimesAt(jd, longitude));
}

TableCells SiderealTimeCells(double jd, double longitude) {
  return CellsOf(jd, longitude, SiderealTimesAt(jd, longitude));
}

// The names pair with the cells of CellsOf by position, so a change to one needs the same change
// in the other.
std::vector<std::string> SiderealTimeColumns() {
  return {"longitude_degrees",
          "jd_ut",
          "iso_ut",
          "instant_mark",
          "apparent_sidereal_time_hours",
          "mean_sidereal_time_hours",
          "local_apparent_sidereal_time_hours"};
}

std::vector<std::string> SiderealTimesHeadings(const std::string& lonText) {
  std::string title;
  PutField(title, 18, "* * Sidereal Times for Longitude " + lonText + " * *");
  return {title, "", ComposeLine({{41, "Greenwich Sidereal Times"}, {67, "Local Apparent"}}),
          ComposeLine(
              {{13, "Date"}, {31, "Time"}, {42, "Apparent"}, {56, "Mean"}, {68, "Sidereal Time"}}),
          ComposeLine({{3, "Julian Date"},
                       {17, "Year"},
                       {22, "Mon"},
                       {26, "Da"},
                       {30, "h  m  s"},
                       {40, "h  m  s"},
                       {54, "h  m  s"},
                       {69, "h  m  s"}})};
}

TableResult SiderealTimesTable(double start, double step, int lineCount, double longitude,
                               const TableOutput& out) {
  std::string lonText, latText;
  FormatLonLat(longitude, 0.0, lonText, latText);
  // The title text is made from the longitude as given; the local times and the records use the
  // folded one.
  longitude = FoldLongitude(longitude);
  for (const std::string& line : SiderealTimesHeadings(lonText)) out.line(line);
  // The header goes out before any record, because a receiver may key the cells by these names.
  out.Header(SiderealTimeColumns());
  int written = 0;
  for (int i = 0; i < lineCount; ++i) {
    // Each instant comes from the start and the index, not from the line before.
    const double jd = TableInstant(start, step, i);
    const SiderealTimes t = SiderealTimesAt(jd, longitude);
    if (out.tableLines) out.line(LineOf(jd, t));
    if (out.cells) out.cells(CellsOf(jd, longitude, t));
    ++written;
  }
  // Nothing ends this table early; a lineCount of zero or less leaves the headings and a count of
  // 0.
  return {TableStatus::Complete, written, TableEnd::None};
}
