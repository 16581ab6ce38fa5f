// Rise and set by local day: one record (or text line) per calendar day of
// the zone, from the rise, transit and set table regrouped by the zone date
// of each event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astro/ephemeris_context.h"
#include "astro/observer.h"
#include "catalog/catalog.h"
#include "displays/table_output.h"

// The columns of a record of a local day: the object and the date; the
// rise, the local transit and the set of that day in zone time (ISO 8601 to
// the minute with the offset) with the azimuths and the transit's side and
// altitude, each with its mark; with `twilight`, for each twilight and each
// of morning and evening, the zone time and the mark.
std::vector<std::string> RiseSetDayColumns(bool twilight);

// Writes one line and one record per calendar day of the zone, the days
// `firstDate` to `lastDate` (Julian dates of 0 h of the first and the last
// day; one day apart), each with the rise, the local transit and the set
// (and, with `twilight`, the twilight times) whose zone times fall on it.
// A day with no such event has an empty cell and a mark in words: "up all
// day" (the object does not rise or set that day, staying up), "down all
// day" (staying below), "none this day" (a day the event skips: the Moon's
// rise or transit once a month); the transit's altitude at -2 degrees and
// lower has its mark as in the table by transit.  The events come from
// RiseSetTable run over the days from two before to two after, in the same
// zone (`zoneName` or the observer's offset).  No day is missing or given
// twice.  Returns the table's result (the days written).
TableResult RiseSetDaysTable(const Catalog& catalog, const FoundObject& object,
                             std::string_view displayName, const Observer& observer,
                             double firstDate, double lastDate, EphemerisContext& context,
                             const TableOutput& out, bool twilight, std::string_view zoneName);
