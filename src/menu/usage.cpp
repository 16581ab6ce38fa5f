// The text of `celestitablero --help` and `--version`, and the command line.
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "catalog/catalog_search.h"
#include "console/console.h"
#include "dates/dates.h"
#include "menu/command_line.h"
#include "menu/menu.h"
#include "menu/options.h"

namespace {

// "  F1  Initial Values" and the like; a key whose display is still to come
// says so.
std::string KeyText(const MenuEntry& e) {
  // Two blanks and the key are padded to six columns, so that F1 and F10 both have their label
  // starting in column 7. The resize cuts as well as pads: a key of more than four characters
  // would lose its end.
  std::string text = "  " + std::string(e.key);
  text.resize(6, ' ');
  text += e.label;
  // A null action is the sole sign of a key that is not yet built, so giving the entry an action
  // in the menu's table removes the note here too.
  if (e.action == nullptr) text += " (not yet built)";
  return text;
}

// One run of years as PredictedDeltaTYears writes it.
std::string YearRun(int first, int last) {
  // The open-ended form is tried first but asks for at least two years. Were LastEditionYear 2059,
  // a run from 2030 to 2059 would read "from 2030 on", while a run of 2059 alone falls through to
  // the next test and reads "2059".
  if (last == LastEditionYear && first < last) return "from " + std::to_string(first) + " on";
  if (first == last) return std::to_string(first);
  return std::to_string(first) + " to " + std::to_string(last);
}

// "celestitablero: <message>" (control bytes quoted), an empty line and the
// usage, on standard error; the status of a usage error.
int UsageError(const std::string& message) {
  ReportError("celestitablero", message);
  std::fputs("\n", stderr);
  // The usage goes to standard error, not through PrintOnStandardOutput, so a caller that
  // redirects standard output gets none of it mixed with data. The status is 2 whether or not
  // these writes succeed.
  std::fputs(UsageText().c_str(), stderr);
  return 2;
}

// What the interactive almanac takes on its command line.
struct ProgramOptions {
  // The pointer does double duty: it picks the edition, and its being non-null tells RunProgram
  // that --year was given at all. Filling in the default edition here would lose that second
  // meaning.
  const Edition* edition = nullptr;  // --year: that edition; null: 1989
  FileEncoding outputEncoding = FileEncoding::Cp437;
};

}  // namespace

int PrintOnStandardOutput(const std::string& text) {
  // Standard output is usually buffered, so a full disk may show only when the buffer is flushed;
  // without the flush a failed write could still end with status 0. A short fwrite already settles
  // the matter, and the flush is then not tried.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    ReportError("celestitablero", "write error on standard output");
    return 1;
  }
  return 0;
}

// Collects the years whose edition has a predicted Delta T into runs, joined by commas. If just
// 2026, 2027 and 2029 were predicted, with later editions following, the text would be "2026 to
// 2027, 2029". It is empty when no year is predicted, and the caller has to allow for that.
std::string PredictedDeltaTYears() {
  std::string text;
  for (int year = FirstEditionYear; year <= LastEditionYear; ++year) {
    // A year without an edition counts as not predicted, so a gap in the editions ends a run
    // instead of being bridged by it.
    auto predicted = [](int y) {
      const Edition* e = FindEdition(y);
      return e != nullptr && e->deltaTPredicted;
    };
    if (!predicted(year)) continue;
    int last = year;
    while (last < LastEditionYear && predicted(last + 1)) ++last;
    if (!text.empty()) text += ", ";
    text += YearRun(year, last);
    // Moves on to the end of the run just written. The loop's own increment then goes to the year
    // after it, so no year is written twice.
    year = last;
  }
  return text;
}

const char* const ProgramVersion = "2.11.89";

std::string VersionText() {
  // The first operand has to be a std::string: a literal and ProgramVersion are both plain
  // character pointers, which + cannot join.
  return std::string("celestitablero ") + ProgramVersion +
         ", an astronomical almanac for the year 1989\n";
}

// Puts the text together anew at each call. The keys, the span and Delta T of the default edition,
// the range of years and the catalog folders are asked of the code that owns them; the rest is
// fixed wording that must be kept in step by hand. Both --help and UsageError show this same text.
std::string UsageText() {
  std::string t =
      "Usage: celestitablero [--year YEAR] [--file-encoding utf-8|cp437]\n"
      "       celestitablero --help | --version\n"
      "       celestitablero TABLE [OPTION...]\n"
      "\n"
      "An interactive astronomical almanac for the year 1989 on an 80-column\n"
      "terminal.  Without arguments it shows its menu of function keys:\n";
  // Entries are taken in pairs, entry 0 beside entry 1, then 2 beside 3. Each pass reads i + 1
  // without a test, so MenuTable must hold an even number of entries.
  for (std::size_t i = 0; i < MenuTable.size(); i += 2) {
    std::string line = KeyText(MenuTable[i]);
    // Pads the left entry so that the right one starts in column 36. A longer entry would be cut:
    // after the six columns of the key 29 remain for the label, or 13 when the 16 characters of "
    // (not yet built)" follow it.
    line.resize(35, ' ');
    t += line + KeyText(MenuTable[i + 1]) + "\n";
  }
  t += "  Alt+F1 shows the menu again.  Esc 1 to Esc 9 work as F1 to F9, Esc 0 as F10.\n"
       "With --year (see below), F12 (or Esc n) shows the navigator's daily\n"
       "page of the day of F1's start date (UT), and after the F7 table its sight\n"
       "questions reduce a sextant altitude to an intercept (Enter skips them).\n"
       "At an object prompt, ? lists the names it accepts.  Most actions end with a\n"
       "pause: Enter goes on, any other line is first run as a shell command.\n"
       "\n"
       "Dates are typed as a Julian date (2447527.5) or as yymmdd.hhmmss\n"
       "(890101.123000 is 1989 January 1, 12:30:00); an interval as days or, after\n"
       "a yymmdd start date, as ddd.hhmmss.  The ephemeris spans ";
  // The span and the Delta T of the 1989 edition, from the table of the
  // editions.
  const std::string span = EditionSpanText(DefaultEdition());
  // The span is broken over two lines at its first " to ", because the text before it already
  // fills most of a line. EditionSpanText must contain that separator, as the result of find is
  // used unchecked.
  const size_t to = span.find(" to ");
  // Adding 3 keeps " to" at the end of the line without its last blank, and adding 4 starts the
  // next line just after that blank. For "A to B" the separator is at 1, which gives "A to" and
  // "B".
  t += span.substr(0, to + 3) + "\n" + span.substr(to + 4) +
       "; a table stops at the first date outside it.  The dates of\n"
       "the tables are taken as:\n"
       "  F3 Positions            TDT (apparent, astrometric places),\n"
       "                          TDB (heliocentric, barycentric coordinates)\n"
       "  F4 Physical Ephemeris   TDB\n"
       "  F5 Sidereal Time        UT\n"
       "  F6 Rise & Set Times     TDT, shown in zone time (TDT + time zone)\n"
       "  F7 Navigation           UT (places at TDT = UT + " +
       EditionDeltaTText(DefaultEdition()) +
       " s)\n"
       "  F8 Daily Configuration  TDT\n"
       "\n";
  // The range of years follows the constants, but the dates 1959 Dec 15 and 2060 Jan 19 below are
  // fixed text. They fit a first year of 1960 and a last one of 2059, by the rule of YEAR-1 Dec 15
  // to YEAR+1 Jan 19, and must be changed along with the constants.
  t += "--year YEAR, " + std::to_string(FirstEditionYear) + " to " +
       std::to_string(LastEditionYear) +
       ", starts the almanac in YEAR instead, the editions of\n"
       "all the years joined: each instant from the edition of its TDB year (each\n"
       "spans YEAR-1 Dec 15 0h to YEAR+1 Jan 19 0h), a table running from 1959 Dec 15\n"
       "to 2060 Jan 19; F7 takes the places at TDT = UT + the Delta T of the instant's\n"
       "edition, and F6 shows civil time, UT + zone (UT = TDT - Delta T).  F1's time\n"
       "zone and line 6 of CT.DFT may then name a zone (Europe/Berlin), as --zone.\n"
       "Its menu adds F11 (or Esc P): the phenomena of YEAR, a screenful at a time,\n"
       "and F12 (or Esc n), with --year 1989 too.\n";
  const std::string predicted = PredictedDeltaTYears();
  // With no predicted year the whole sentence is left out, since it would otherwise end in an
  // empty list.
  if (!predicted.empty()) t += "Delta T is a prediction for the years " + predicted + ".\n";
  t += "\n"
       "Files, in the current folder:\n"
       "  CT.DFT       read at start-up when it exists: the initial values\n"
       "  (any name)   the output file opened at F2: every table line is appended\n"
       "               to it, in code page 437 with CR LF line ends, or with\n"
       "               --file-encoding utf-8 in UTF-8 with LF line ends (the\n"
       "               characters a UTF-8 screen shows)\n"
       "  catalogs     read at F9: STAR1.CAT (answer 1 or 2), RADIO1.CAT (3),\n"
       "               MESSIER.CAT (4), $USER.CAT (5 or more), or the file named;\n"
       "               a catalog file not in the current folder is looked for in\n";
  // The folders finish the sentence begun above, one to a line, in the order CatalogFolders gives
  // them.
  for (const std::string& folder : CatalogFolders()) t += "                 " + folder + "\n";
  // From here on nothing is computed: a change to the table command's options, ranges or defaults
  // needs a change here as well. Of the exit statuses listed, 1 is also what PrintOnStandardOutput
  // returns on failure and 2 what UsageError returns.
  t += "Nothing else is written.  Catalog files are made with ctcat (ctcat --help).\n"
       "\n"
       "celestitablero TABLE [OPTION...] prints one table on standard output and\n"
       "ends, without the menu; the options may come before or after TABLE.  TABLE\n"
       "(and the options it takes):\n"
       "  positions      F3  --object NAME\n"
       "                     --kind apparent|astrometric|heliocentric|barycentric\n"
       "                     (apparent when not given)\n"
       "  physical       F4  --object NAME  --table illumination|rotation\n"
       "                     (rotation when not given, as an empty answer at F4)\n"
       "  sidereal       F5\n"
       "  riseset        F6  --object NAME  --twilight (the Sun: the twilight table)\n"
       "                     --per-day: one record per calendar day of the zone\n"
       "  navigation     F7  --object NAME|ALL  --all-stars (ALL: the stars below\n"
       "                     the horizon too)\n"
       "  configuration  F8\n"
       "  phenomena          the Moon's phases, the seasons, the apsides, the planets'\n"
       "                     conjunctions, elongations and stations, the Moon's\n"
       "                     conjunctions with the planets and the eclipses, in UT\n"
       "                     (TT - Delta T): --event NAME,... (new_moon, full_moon,\n"
       "                     march_equinox, perigee, opposition, lunar_eclipse, ...)\n"
       "                     --object NAME (MOON, SUN, EARTH, MERCURY to NEPTUNE)\n"
       "  eclipses           one record per eclipse, with its contacts and the local\n"
       "                     circumstances at --lat, --lon of a solar eclipse\n"
       "                     Both take the events of --year YEAR (not given: the year\n"
       "                     of the start, today's) or of --start DATE --end DATE,\n"
       "                     and --zone for zone time beside the UT.\n"
       "  nautical           the navigator's daily pages from --start: hour by hour\n"
       "                     GHA and Dec of Aries, the Sun, the Moon and four planets\n"
       "                     with v, d and HP; the 57 stars' SHA and Dec; passages;\n"
       "                     rising, setting and twilight at 72 N to 60 S\n"
       "                     --days N (1 to 3660; 1 when not given)\n"
       "  sight              a sight from the sextant to the intercept:\n"
       "                     --object NAME --time UT --hs ALTITUDE (35 12.4)\n"
       "                     --limb lower|upper  --index-error MIN (on the arc +)\n"
       "                     --height-of-eye METRES  --temperature C  --pressure HPA\n"
       "                     --assumed (Hc at the assumed position)\n"
       "                     nautical and sight take the edition of each date\n"
       "                     unless --year is given\n"
       "NAME is typed as at an object prompt: a name, its start or an entry number;\n"
       "--object '?' prints the names the table takes and ends.\n"
       "The initial values, for every table (as F1 takes them):\n"
       "  --start DATE     a Julian date, yymmdd.hhmmss or 1989-01-01T12:30; ending in\n"
       "                   Z or an offset (2026-03-01T12:00+01:00) a civil time (UT)\n"
       "  --end DATE       in place of --lines: every line to DATE, included\n"
       "  --interval STEP  days, or ddd.hhmmss after a yymmdd.hhmmss date\n"
       "  --lines N        number of lines, 1 or more\n"
       "  --lat DEGREES    latitude, north positive, -90 to 90 (40.5, -33.9, 33.9S,\n"
       "                   40 30.5N, 40d30.5m N or -40 30.5: minutes below 60)\n"
       "  --lon DEGREES    longitude, east positive, -180 to 360 (-90, 151.2, 90W or\n"
       "                   15 30.0W); above 180 folded as F1 folds it (270 is -90)\n"
       "  --zone HOURS     time zone, zone time minus UT, -14 to +14 (-6, 5.5, +5:45),\n"
       "                   or a zone of the time zone database (Europe/Berlin): the\n"
       "                   offset in force at each instant, summer time included\n"
       "A value not given comes from CT.DFT when there is one (a CT.DFT that cannot\n"
       "be read gives the built-in values, with a warning), else the built-in value.\n"
       "  --catalog FILE   a catalog in place of the built-in stars: a catalog\n"
       "                   number or a file name, as answered at F9\n"
       "  --year YEAR      start on January 1.0 of YEAR\n"
       "The tables join the editions, as --year does; without --start, --year and\n"
       "CT.DFT they start at 0 h of today (UTC).  navigation and configuration take\n"
       "--lines, --interval and --end too, one table per instant.\n"
       "  --format text    the title, headings and lines as the screen shows them\n"
       "                   (the default), without the control column\n"
       "  --format csv     a header row naming the columns with their units, then one\n"
       "                   record per table line (RFC 4180, CR LF line ends, UTF-8):\n"
       "                   the object, the instant as a Julian date and in ISO 8601\n"
       "                   with its time scale (jd_tdt, iso_tdt), the values in\n"
       "                   decimal (ra_hours, dec_degrees, distance_au, ...); a cell\n"
       "                   that the line shows as a mark is empty, and a _mark column\n"
       "                   says what it means\n"
       "  --format tsv     the same with tabs, LF line ends\n"
       "Exit status: 0; 1 when a date the ephemeris refused ended the table (the\n"
       "lines before it are printed, the message goes to standard error) or standard\n"
       "output failed; 2 for an unknown option, table or object, an object the table\n"
       "does not take (the Earth for riseset and navigation), a malformed value or one\n"
       "outside its range.\n"
       "\n"
       "See also: man celestitablero\n";
  return t;
}

int RunProgram(int argc, char** argv) {
  // Under a file-size limit (RLIMIT_FSIZE) a write past it sends SIGXFSZ,
  // which would end the process without a word; ignored, the write fails
  // (EFBIG) and is reported: on standard output with status 1, in the output
  // file of F2 as its own message.  The commands of the pause prompt get the
  // signal's default action back (InitConsole).
  std::signal(SIGXFSZ, SIG_IGN);
  // Leaves out the program's name, which needs argc to be at least 1. The strings are copies, and
  // the indexes ReadOptions reports count from the first real argument, not from argv[0].
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The table command is looked for before anything else and, when found, handles the line by
  // itself; the options of the menu below are then not read. An empty result means that the line
  // is not a table command.
  const std::vector<std::string> table = TableCommandArguments(arguments);
  if (!table.empty()) return RunTableCommand(table);
  // Only a lone --help or --version is answered. With other arguments beside it, it goes on to
  // ReadOptions, whose rules do not list it, and ends as a usage error.
  if (arguments.size() == 1 && arguments[0] == "--help") return PrintOnStandardOutput(UsageText());
  if (arguments.size() == 1 && arguments[0] == "--version")
    return PrintOnStandardOutput(VersionText());
  using P = ProgramOptions;
  // Each rule ties an option to the parser of its value and the field of ProgramOptions that
  // receives it. A new option needs a field, a row here and its wording in UsageText.
  const CommandOption<P> rules[] = {
      {"--year", YearValues(), ReadInto<&P::edition, ParseYearValue>},
      {"--file-encoding", "utf-8 or cp437", ReadInto<&P::outputEncoding, ParseFileEncodingValue>}};
  ProgramOptions options;
  // An option that is not given leaves its field at the default: a null edition and code page 437.
  // The fields are used only after both tests of the fault below have passed.
  const OptionsRead read = ReadOptions<P>(rules, arguments, options);
  if (read.fault == OptionFault::Unknown) {
    // --help and --version stand alone: what follows them is named.
    const std::string& argument = arguments[read.at];
    const bool alone = argument == "--help" || argument == "--version";
    // For "--help foo" the message names foo, the argument that does not belong. For "--year 1990
    // --help" nothing follows --help, so --help itself is named; the size test keeps the index
    // within the arguments.
    return UsageError("unknown argument: " + (alone && read.at + 1 < arguments.size()
                                                  ? arguments[read.at + 1]
                                                  : argument));
  }
  if (read.fault != OptionFault::None) return UsageError(read.message);
  // The second argument says whether --year was given, not which year it was. So --year 1989 and
  // no option at all may lead to the same edition and still start the menu differently, with the
  // editions joined only in the first case.
  MainMenu(options.edition != nullptr ? *options.edition : DefaultEdition(),
           options.edition != nullptr, options.outputEncoding);
}
