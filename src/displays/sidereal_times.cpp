// F5: the Sidereal Time table.
#include "displays/sidereal_times.h"

#include "console/console.h"
#include "dates/dates.h"
#include "displays/table_columns.h"
#include "settings/output.h"
#include "settings/settings.h"

SettingsDecoded ShowSiderealTimes(const SettingsRecord& settings, OutputFile& output) {
  const DecodedDate start = DecodeStartDate(settings);
  const double step = DecodeInterval(settings, start.form);
  SiderealTimesTable(start.days, step, settings.lineCount, settings.longitude, TableOutput(output));
  PausePrompt();
  // The settings keep the longitude folded, as the table folds it for its
  // title and lines.
  return {.startDate = true, .interval = true, .longitudeFolded = true};
}
