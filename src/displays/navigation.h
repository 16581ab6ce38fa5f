// F7: the Navigation table.
//
// For the start date of the settings read as UT and the settings' latitude and
// longitude as the assumed position: Greenwich hour angle, declination,
// computed altitude and azimuth of one object (followed by the Sun) or of
// the 63 navigation objects, the altitude corrections of those above the
// horizon and the Greenwich hour angle of Aries.  Reduced accuracy; places
// at TDT = UT + DeltaT, the Delta T of the edition.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/observer.h"
#include "astro/sight_reduction.h"
#include "catalog/catalog.h"
#include "displays/table_columns.h"
#include "displays/table_output.h"
#include "settings/output.h"
#include "settings/settings.h"

// The menu action for F7: object prompt, title, headings and table lines
// (through EchoLine), pause prompt; places from the ephemeris of `edition`.
// The values of the run come from `settings` (never written), the objects
// from `catalog` and the echo goes to `output`; returns what it decoded of
// the settings, for the menu to keep (KeepDecoded).
SettingsDecoded ShowNavigation(const SettingsRecord& settings, Catalog& catalog, OutputFile& output,
                               EphemerisContext& context);

// What the object prompt lists.  The Earth, which has no place seen from
// the Earth's centre, is left out: the prompt takes it as any object, but
// the table has no row for it.  ALL is taken with catalog 1 alone.
ObjectChoice NavigationChoice(const Catalog& catalog);

// The 63 navigation objects, each 8 characters, blank-filled: the Sun, the
// Moon, Venus, Mars, Jupiter, Saturn and 57 stars of the built-in catalog,
// spelled so that LookupObject finds them ("_" matches a blank).
extern const std::array<std::string_view, 63> NavObjects;

// Entry i (1 to 63) of NavObjects.
std::string NavObjectName(int i);

// True for the typed name field that asks for all objects: exactly "ALL"
// or "all", blank-filled ("All" is a name like any other).
bool IsAllObjectsKeyword(std::string_view typed8);

// The six title lines and the three heading lines for the UT Julian date
// and the assumed position (longitude already in (-180, 180]).
std::vector<std::string> NavigationHeadings(double ut, double longitude, double latitude);

// How a row is shown.
enum class NavRowKind { Full, WithoutCorrections, Left };

// Which line a row gets from its computed altitude: above -0.5 degrees the
// full line; otherwise the line without corrections for row 1 of a
// single-object table or for the Sun at -12 degrees or higher; else none.
// keptStar: a star that is kept below the horizon too (--all-stars) gets
// the line without corrections.
NavRowKind NavigationRowKind(double hcDegrees, bool firstOfSingleObject, bool sun,
                             bool keptStar = false);

// An object line: the 8-character name, GHA, declination, Hc, Zn (degrees)
// and, when `corrections` is not null, the four corrections (arcminutes);
// without them the four rule groups.
std::string NavigationObjectLine(std::string_view name8, double gha, double dec, double hc,
                                 double zn, const AltitudeCorrections* corrections);

// The closing line: "ARIES" and the Greenwich hour angle of Aries (degrees).
std::string AriesLine(double ghaAries);

// The columns of the record of a line: the object (a navigation star by its
// full name), the instant (Julian date and ISO 8601, UT), GHA, declination
// (north positive), Hc and Zn in degrees, the four corrections in minutes
// of arc, a mark that tells why they are left empty, a star's SHA (degrees)
// and a body's HP (minutes of arc) (the Aries line fills the object, the
// instant and the GHA alone).
std::vector<std::string> NavigationColumns();

// Writes the headings and the rows, each with its record, to `out` for all
// objects or for the typed name (and the Sun), then the Aries line, at the
// UT Julian date `ut` for the assumed position of `observer` (its longitude
// brought into (-180, 180] here); the places are those of `edition` at TDT =
// UT + DeltaT(edition).  A place the ephemeris refuses gives its message and
// the edition's span and ends the table there (no Aries line).  Returns the
// lines written (the object lines and the Aries line) and why the table
// ended early.  With allStars the stars below -0.5 degrees keep their
// lines, without corrections.
TableResult NavigationTable(Catalog& catalog, bool allObjects, std::string_view typed8, double ut,
                            const Observer& observer, EphemerisContext& context,
                            const TableOutput& out, bool allStars = false);
