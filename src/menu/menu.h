// The main menu loop, start-up and quit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "console/console.h"
#include "displays/table_columns.h"
#include "settings/almanac.h"

// One entry of the main menu: the key's scan code, the key and label shown
// in the menu box, and the action the key runs with the ephemeris context of
// the run, its edition and caches (null: not built yet).
struct MenuEntry {
  int16_t scanCode;
  const char* key;
  const char* label;
  void (*action)(Almanac& almanac, EphemerisContext& context);
};

// The ten entries, F1 to F10; adding a display is one row here.
extern const std::array<MenuEntry, 10> MenuTable;

// F11, the phenomena of the year: a key of the menu whenever the editions
// are joined (every start with a year, 1989 included), not of the 1989
// almanac.
extern const MenuEntry PhenomenaEntry;

// The program's entry: start-up, then the key loop; ends the process.
// `edition` gives the year of the title box and the built-in start date;
// the actions compute with `edition` alone (the 1989 almanac), or, when
// `joined`, with the editions joined (JoinedEditions: each instant from the
// edition of its year).  The output file of F2 is written in
// `outputEncoding`.
[[noreturn]] void MainMenu(const Edition& edition, bool joined, FileEncoding outputEncoding);

// Prints the title box (7 lines) and the menu (11 lines, 13 with the row of
// F11 and F12 when `joined`).
void DrawMenu(const Edition& edition, bool joined);

// The 18 composed lines that DrawMenu prints (20 with the row of F11 and
// F12 when `joined`); the title box names the edition's year
// ("Celestitablero for the year 1989").
std::vector<std::string> MenuLines(const Edition& edition, bool joined);

// F10: closes the output file, prints the end banner, shows the cursor, exits 0.
[[noreturn]] void QuitProgram(Almanac& almanac);

// Keeps in `settings` what a display action decoded of them, as the almanac
// keeps it: a start date or an interval typed negative as its magnitude
// (the sign applied to the time of day of that decoding only), the
// longitude of the Sidereal Time table folded into (-180, 180].
void KeepDecoded(SettingsRecord& settings, const SettingsDecoded& decoded);

// ---- command line -------------------------------------------------------------

// The program's version, as the title box shows it ("2.11.89").
extern const char* const ProgramVersion;

// What `celestitablero --version` prints: one line.
std::string VersionText();

// What `celestitablero --help` prints (and, on standard error, any other
// argument): the keys, the date forms, the ephemeris span, the time scale of
// each table's dates, --year and the years whose Delta T is predicted, the
// files read and written and where catalogs are looked for.
std::string UsageText();

// Prints text on standard output: 0, or 1 with a message on standard error
// when it could not all be written (a full disk, a closed descriptor).
int PrintOnStandardOutput(const std::string& text);

// The years of the editions whose Delta T is a prediction, from the table of
// editions: runs of years as "from 2024 on" (a run up to the last edition),
// "1990 to 1995" or "1990", joined by ", "; "" when there is none.
std::string PredictedDeltaTYears();

// The program's entry with its arguments: none runs the almanac of 1989,
// with the output file in code page 437; --year YEAR runs the edition of
// YEAR, --file-encoding utf-8 or cp437 writes the output file in that
// encoding (in either order, each as "--name value" or "--name=value", by
// the rules of the options of the tables: ReadOptions); --help and
// --version alone print their text and give 0 (1, with a message on
// standard error, when standard output cannot take it); a table's name
// first prints that table instead (RunTableCommand).  A value an option
// does not take ("celestitablero: --year takes a year from 1960 to 2059:
// 2060"), an option without its value or given twice, and anything else
// ("unknown argument: ", the argument at fault quoted) print their message
// and then the usage on standard error, and give 2.
int RunProgram(int argc, char** argv);
