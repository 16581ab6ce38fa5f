// F5: the Sidereal Time table.
#include "displays/sidereal_times.h"

#include <string>

#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"
#include "settings/output.h"
#include "settings/settings.h"

// Runs the sidereal time display from the shared Settings: it decodes the start date, then the
// interval, whose reading depends on the form of that date, and echoes the headings and one
// SiderealTimeLine per instant before pausing. Decoding also rewrites Settings, leaving a negative
// date or interval as its magnitude.
void ShowSiderealTimes() {
  const DecodedDate start = DecodeStartDate();
  const double step = DecodeInterval(start.form);

  std::string lonText, latText;
  double noLatitude = 0.0;
  // Comes before the fold, so the title is made from the longitude as it stood on entry.
  FormatLonLat(Settings.longitude, noLatitude, lonText, latText);
  // The settings keep the longitude folded (the F1 screen shows it so from
  // then on); the lines use the folded value.
  Settings.longitude = FoldLongitude(Settings.longitude);

  std::string line;
  PutField(line, 18, "* * Sidereal Times for Longitude " + lonText + " * *");
  EchoLine(line);
  EchoLine("");
  EchoLine(ComposeLine({{41, "Greenwich Sidereal Times"}, {67, "Local Apparent"}}));
  EchoLine(ComposeLine(
      {{13, "Date"}, {31, "Time"}, {42, "Apparent"}, {56, "Mean"}, {68, "Sidereal Time"}}));
  EchoLine(ComposeLine({{3, "Julian Date"},
                        {17, "Year"},
                        {22, "Mon"},
                        {26, "Da"},
                        {30, "h  m  s"},
                        {40, "h  m  s"},
                        {54, "h  m  s"},
                        {69, "h  m  s"}}));

  for (int i = 0; i < Settings.lineCount; ++i) {
    EchoLine(SiderealTimeLine(TableInstant(start.days, step, i), Settings.longitude));
  }
  PausePrompt();
}
