// The phenomena and eclipse tables: the events of a year (or of a span of
// dates) as a printed almanac's phenomena page lists them, and one record
// per eclipse with the circumstances at the observer.
//
// Each instant is computed in the edition of its own TT year and shown in
// UT = TT - that edition's Delta T (and in zone time beside it when a zone
// is given).  Text lines to the minute ("Mar 20 14 46  Equinox"); records
// to the second.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/eclipses.h"
#include "astro/ephemeris_context.h"
#include "astro/phenomena.h"
#include "dates/dates.h"
#include "displays/table_output.h"
#include "settings/output.h"

// What a phenomena or eclipse table lists.
//   startTt, endTt  the events at startTt <= t < endTt (TT Julian dates)
//   year            the calendar year when the span is one (its title), else 0
//   kinds           the kinds wanted; empty for every kind
//   object          only the events of this body, when given
//   zone            zone time beside UT, when given
//   latitude, longitude  the observer of the eclipse table (degrees, north
//                   and east positive)
struct PhenomenaSelection {
  double startTt = 0.0;
  double endTt = 0.0;
  int year = 0;
  std::vector<PhenomenonKind> kinds;
  std::optional<Body> object;
  std::optional<ZoneOffset> zone;
  double latitude = 0.0;
  double longitude = 0.0;
};

// How the search of a span went.
enum class PhenomenaTableStatus {
  Ok,
  OutsideEditions,  // part of the span lies outside the editions' years
  Refused           // the ephemeris refused a date a search needed
};

// The record names of a body: "SUN", "MERCURY", ..., "MOON".
const char* PhenomenonObjectName(Body body);

// The body of a record name, either case; none for an unknown name.
std::optional<Body> PhenomenonObjectOfName(std::string_view name);

// The words of an event on the phenomena page: "New Moon", "Equinox",
// "Moon at perigee, 357197 km", "Jupiter 3.2 N of Moon", "Total eclipse of
// the Sun", ...
std::string PhenomenonWords(const Phenomenon& event);

// The columns of the phenomena records: event, object, jd_tt, iso_tt,
// iso_ut (and iso_zone after it with a zone), value, unit, note.
std::vector<std::string> PhenomenaColumns(bool zone);

// The columns of the eclipse records (with a zone, each *_iso_ut column is
// followed by its *_iso_zone column).
std::vector<std::string> EclipseColumns(bool zone);

// The events of the selection (the table's lines), each with the Delta T
// of its edition, seconds.
struct ListedPhenomenon {
  Phenomenon event;
  double deltaTSeconds = 0.0;
};
struct PhenomenaList {
  PhenomenaTableStatus status = PhenomenaTableStatus::Ok;
  std::vector<ListedPhenomenon> events;
};
PhenomenaList ListPhenomena(const PhenomenaSelection& selection);

// The title lines of the phenomena page: the year (or the span) and the
// time scale of its times.
std::vector<std::string> PhenomenaTitle(const PhenomenaSelection& selection,
                                        const PhenomenaList& list);

// One line of the phenomena page (a composed line, control column first):
// "Mar 20 14 46  Equinox", with the zone time after the UT with a zone.
std::string PhenomenonLine(const ListedPhenomenon& event, const std::optional<ZoneOffset>& zone);

// The record of an event, in the order of PhenomenaColumns.
TableCells PhenomenonCells(const ListedPhenomenon& event, const std::optional<ZoneOffset>& zone);

// The phenomena table: the header of the records (PhenomenaColumns), the
// title, then a line (and a record) per event.  Ends early (DateBeforeSpan
// or DateAfterSpan) when the span reaches beyond the editions' years.
TableResult PhenomenaTable(const PhenomenaSelection& selection, const TableOutput& out);

// The menu action of F11 (the editions other than the 1989 almanac): the
// phenomena of the edition's year, through EchoLine (the screen and the
// output file), a screenful at a time with the pause prompt between, and
// the pause prompt at the end.
void ShowPhenomena(OutputFile& output, EphemerisContext& context);

// The eclipse table: the header of the records (EclipseColumns), then a
// block of lines and a record per eclipse.
TableResult EclipsesTable(const PhenomenaSelection& selection, const TableOutput& out);
