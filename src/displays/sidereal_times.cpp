// F5: the Sidereal Time table.
#include "displays/sidereal_times.h"

#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"
#include "settings/output.h"
#include "settings/settings.h"

void ShowSiderealTimes() {
  const DecodedDate start = DecodeStartDate();
  const double step = DecodeInterval(start.form);
  // The settings keep the longitude folded (the F1 screen shows it so from
  // then on), as the table folds it for its title and lines.
  const double longitude = Settings.longitude;
  Settings.longitude = FoldLongitude(longitude);
  SiderealTimesTable(start.days, step, Settings.lineCount, longitude, EchoLine);
  PausePrompt();
}
