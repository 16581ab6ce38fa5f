// The composed lines of the Sidereal Time table.
#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/time_scales.h"
#include "console/console.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"
#include "displays/table_columns.h"

namespace {

// The three sidereal times of a line, hours.
struct SiderealTimes {
  double apparent, mean, local;
};

SiderealTimes SiderealTimesAt(double jd, double longitude) {
  const double whole = std::trunc(jd);
  const double fraction = jd - whole;
  const double mean = SiderealTime(whole, fraction, SiderealKind::Mean, Accuracy::Full);
  const double apparent = SiderealTime(whole, fraction, SiderealKind::Apparent, Accuracy::Full);
  return {apparent, mean, apparent + longitude / DegreesPerHourOfRa};
}

}  // namespace

std::string SiderealTimeLine(double jd, double longitude) {
  const SiderealTimes t = SiderealTimesAt(jd, longitude);
  std::string line = TableDateColumns(jd);
  PutField(line, 38, CircleSexagesimal(t.apparent, 3, 2, 4, 14));
  PutField(line, 53, CircleSexagesimal(t.mean, 3, 2, 4, 13));
  PutField(line, 67, CircleSexagesimal(t.local, 3, 2, 4, 14));
  return line;
}

TableCells SiderealTimeCells(double jd, double longitude) {
  const SiderealTimes t = SiderealTimesAt(jd, longitude);
  return {DecimalCell(longitude, 4),
          DecimalCell(jd, 5),
          IsoInstantCell(jd, 0),
          CircleDecimalCell(t.apparent, 24.0, 8),
          CircleDecimalCell(t.mean, 24.0, 8),
          CircleDecimalCell(t.local, 24.0, 8)};
}

std::vector<std::string> SiderealTimeColumns() {
  return {"longitude_degrees",
          "jd_ut",
          "iso_ut",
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

void SiderealTimesTable(double start, double step, int lineCount, double longitude,
                        const TableOutput& out) {
  std::string lonText, latText;
  FormatLonLat(longitude, 0.0, lonText, latText);
  longitude = FoldLongitude(longitude);
  for (const std::string& line : SiderealTimesHeadings(lonText)) out.line(line);
  for (int i = 0; i < lineCount; ++i) {
    const double jd = TableInstant(start, step, i);
    out.line(SiderealTimeLine(jd, longitude));
    if (out.cells) out.cells(SiderealTimeCells(jd, longitude));
  }
}
