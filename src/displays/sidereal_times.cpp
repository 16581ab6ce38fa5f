// F5: the Sidereal Time table.
#include "displays/sidereal_times.h"

#include <string>

#include "console/console.h"
#include "dates/dates.h"
#include "settings/output.h"
#include "settings/settings.h"

void ShowSiderealTimes() {
  State.AccuracyMode = 1;

  double jd, step;
  DecodeDate(Settings.startDate, jd);
  DecodeDate(Settings.interval, step);

  std::string lonText, latText;
  double noLatitude = 0.0;
  FormatLonLat(Settings.longitude, noLatitude, lonText, latText);

  std::string line;
  PutField(line, 18, "* * Sidereal Times for Longitude " + lonText + " * *");
  EchoLine(line);
  EchoLine("");
  line.clear();
  PutField(line, 41, "Greenwich Sidereal Times");
  PutField(line, 67, "Local Apparent");
  EchoLine(line);
  line.clear();
  PutField(line, 13, "Date");
  PutField(line, 31, "Time");
  PutField(line, 42, "Apparent");
  PutField(line, 56, "Mean");
  PutField(line, 68, "Sidereal Time");
  EchoLine(line);
  line.clear();
  PutField(line, 3, "Julian Date");
  PutField(line, 17, "Year");
  PutField(line, 22, "Mon");
  PutField(line, 26, "Da");
  PutField(line, 30, "h  m  s");
  PutField(line, 40, "h  m  s");
  PutField(line, 54, "h  m  s");
  PutField(line, 69, "h  m  s");
  EchoLine(line);

  for (int i = 1; i <= Settings.lineCount; ++i) {
    EchoLine(SiderealTimeLine(jd, Settings.longitude));
    jd += step;
  }
  PausePrompt();
}
