// End-to-end: the command line as scripts use it: civil time and zones by
// name in the rise and set table, civil start dates, the range of the
// joined editions, values a table could only show as nonsense refused, "?"
// as the object, options before the table's name, catalogs found from any
// folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"

using namespace e2e;

namespace {

// The records of a TSV table, each as {column: cell}.
std::vector<std::map<std::string, std::string>> Records(const std::string& tsv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(tsv);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  std::vector<std::map<std::string, std::string>> records;
  for (size_t r = 1; r < rows.size(); ++r) {
    std::map<std::string, std::string> record;
    for (size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
      record[rows[0][c]] = rows[r][c];
    records.push_back(record);
  }
  return records;
}

ProgramRun Tsv(std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "tsv"});
  return RunProgram(CT_BINARY, args, MakeTempDir());
}

// Rise and set of the Sun in Berlin across the changes of summer time of
// 2026 (the last Sundays of March and October, at 1 h UT): with
// --zone Europe/Berlin every time of a day before March 29 is the time of
// the fixed zone +1, from March 29 on that of +2 (shown +02:00), and back
// to +1 from October 25; the note under the title names both.
TEST(CommandLineScripts, BerlinTimesTakeTheOffsetInForceOnEachDay) {
  struct Change {
    const char* start;
    const char* lastDayBefore;  // the last date of the first offset
    const char* before;
    const char* after;
    int daysBefore;    // shown days with the first offset
    const char* note;  // the zones in the order met
  } const changes[] = {{"2026-03-25", "2026-03-28", "1", "2", 4, "CET +01:00, CEST +02:00"},
                       {"2026-10-21", "2026-10-24", "2", "1", 3, "CEST +02:00, CET +01:00"}};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.start);
    const std::vector<std::string> table = {"riseset", "--object", "SUN",   "--lat",
                                            "52.52",   "--lon",    "13.40", "--start",
                                            c.start,   "--lines",  "8",     "--twilight"};
    auto with = [&](const char* zone) {
      std::vector<std::string> args = table;
      args.insert(args.end(), {"--zone", zone});
      return args;
    };
    const ProgramRun named = Tsv(with("Europe/Berlin"));
    ASSERT_EQ(named.exitCode, 0) << named.err;
    const auto berlin = Records(named.out);
    const auto before = Records(Tsv(with(c.before)).out);
    const auto after = Records(Tsv(with(c.after)).out);
    ASSERT_EQ(berlin.size(), before.size());
    ASSERT_EQ(berlin.size(), after.size());
    ASSERT_GE(berlin.size(), 8u);
    int days[2] = {0, 0};
    for (size_t i = 0; i < berlin.size(); ++i) {
      const std::string& rise = berlin[i].at("rise_iso_zone");
      if (rise.empty()) continue;  // the transit-only line of an east longitude
      const bool changed = rise.substr(0, 10) > c.lastDayBefore;
      const auto& fixed = changed ? after[i] : before[i];
      ++days[changed];
      for (const char* column : {"rise_iso_zone", "local_transit_iso_zone", "set_iso_zone",
                                 "civil_morning_iso_zone", "astronomical_evening_iso_zone"})
        EXPECT_EQ(berlin[i].at(column), fixed.at(column)) << column << " " << rise;
      EXPECT_EQ(rise.substr(rise.size() - 6), changed == (c.after[0] == '2') ? "+02:00" : "+01:00")
          << rise;
    }
    EXPECT_EQ(days[0], c.daysBefore);
    EXPECT_GE(days[1], 4);
    const ProgramRun text = RunProgram(CT_BINARY, with("Europe/Berlin"), MakeTempDir());
    EXPECT_NE(text.out.find("\nZone Europe/Berlin: " + std::string(c.note) + "\n"),
              std::string::npos)
        << text.out;
  }
  // A name the database does not have is a usage error.
  const ProgramRun unknown = RunProgram(
      CT_BINARY, {"riseset", "--object", "SUN", "--zone", "Europe/Atlantis"}, MakeTempDir());
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "celestitablero: --zone takes hours from -14 to +14 (-6, 5.5 or +5:45) or a time zone "
            "name (Europe/Berlin): Europe/Atlantis\n");
}

// A CT.DFT naming a zone on line 6 gives the command line that zone: the
// table is that of --zone with the name (summer time from March 29), and
// --zone overrides it.
TEST(CommandLineScripts, ZoneNamedInTheDefaultsFile) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT",
            "Start date         260327.0\n"
            "Latitude           52.52\n"
            "Longitude          13.40\n"
            "Interval           1.0\n"
            "Number of lines         4\n"
            "Time zone          Europe/Berlin\n");
  const std::vector<std::string> table = {"riseset", "--object", "SUN", "--format", "tsv"};
  auto run = [&](std::vector<std::string> args, const std::string& in) {
    args.insert(args.begin(), table.begin(), table.end());
    return RunProgram(CT_BINARY, args, in);
  };
  const ProgramRun fromFile = run({}, dir);
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "");
  const std::vector<std::string> place = {"--start", "260327.0", "--lat",   "52.52",
                                          "--lon",   "13.40",    "--lines", "4"};
  std::vector<std::string> named = place, zero = place;
  named.insert(named.end(), {"--zone", "Europe/Berlin"});
  zero.insert(zero.end(), {"--zone", "0"});
  EXPECT_EQ(fromFile.out, run(named, MakeTempDir()).out);
  std::vector<std::string> offsets;
  for (const auto& r : Records(fromFile.out))
    if (!r.at("rise_iso_zone").empty()) offsets.push_back(r.at("rise_iso_zone").substr(16));
  EXPECT_EQ(offsets, (std::vector<std::string>{"+01:00", "+01:00", "+02:00", "+02:00"}));
  EXPECT_EQ(run({"--zone", "0"}, dir).out, run(zero, MakeTempDir()).out);
  // The twilight block names the zone of the start, as the title does
  // (CET, UT + 1 on March 27), not the offset of the built-in values.
  const ProgramRun twilight =
      RunProgram(CT_BINARY, {"riseset", "--object", "SUN", "--twilight"}, dir);
  EXPECT_NE(twilight.out.find("Time Zone   UT +1\n"), std::string::npos) << twilight.out;
  EXPECT_NE(twilight.out.find("Latitude:N  52 31.2        Time Zone: UT  1\n"), std::string::npos)
      << twilight.out;
}

// The zone times are civil, UT + zone with UT = TDT - Delta T (68.8 s in
// 2026, data/delta-t.tsv), and the title says so.  At longitude 0 the local
// transit is the Greenwich transit: its zone time (zone 0) is the transit's
// TDT less 68.8 s, to the minute.
TEST(CommandLineScripts, RiseAndSetTimesAreUtPlusZone) {
  const std::vector<std::string> args = {"riseset",    "--object", "SUN",    "--lat", "51.5",
                                         "--lon",      "0",        "--zone", "0",     "--start",
                                         "2026-05-01", "--lines",  "30"};
  const ProgramRun text = RunProgram(CT_BINARY, args, MakeTempDir());
  EXPECT_NE(text.out.find("\nTimes are UT + zone, Delta T 68.8 s\n"), std::string::npos)
      << text.out;
  int checked = 0;
  for (const auto& r : Records(Tsv(args).out)) {
    const double ut = std::stod(r.at("jd_tdt")) - 68.8 / 86400.0;
    const double minutes = (ut - std::floor(ut - 0.5) - 0.5) * 1440.0;
    if (std::fabs(minutes - std::floor(minutes) - 0.5) < 0.05) continue;  // rounding too close
    const long m = std::lround(minutes);
    char expected[48];
    std::snprintf(expected, sizeof expected, "%02ld:%02ld", m / 60, m % 60);
    EXPECT_EQ(r.at("local_transit_iso_zone").substr(11, 5), expected) << r.at("jd_tdt");
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

// A start date ending in Z or an offset is a civil time: UT for the tables
// of UT, UT + Delta T for those of TDT.
TEST(CommandLineScripts, StartDatesInZAndWithAnOffsetAreCivilTimes) {
  struct Case {
    std::vector<std::string> args;
    const char* column;
    const char* expected;
  } const cases[] = {
      {{"sidereal", "--start", "2026-03-01T12:00Z"}, "jd_ut", "2461101.00000"},
      {{"sidereal", "--start", "2026-03-01T12:00+01:00"}, "jd_ut", "2461100.95833"},
      {{"sidereal", "--start", "2026-03-01T12:00-05:30"}, "iso_ut", "2026-03-01T17:30:00"},
      // 12 h UT + 68.8 s.
      {{"positions", "--object", "SUN", "--start", "2026-03-01T12:00Z"},
       "iso_tdt",
       "2026-03-01T12:01:09"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--lines", "1"});
    const ProgramRun run = Tsv(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at(c.column), c.expected) << c.args[2];
  }
}

// --per-day: one record per calendar day of the zone.  Berlin through
// 2026: 365 records, one per date from January 1 to December 31; the
// Moon's rise skips a day a month, shown as a mark; at 69.65 N the midnight
// sun is a run of days marked "up all day" for rise and set.
TEST(CommandLineScripts, PerDayGivesOneRecordForEveryLocalDay) {
  const std::vector<std::string> berlin = {"--per-day",  "--lat",  "52.52",         "--lon",
                                           "13.40",      "--zone", "Europe/Berlin", "--start",
                                           "2026-01-01", "--end",  "2026-12-31"};
  for (const char* object : {"SUN", "MOON"}) {
    std::vector<std::string> args = {"riseset", "--object", object};
    args.insert(args.end(), berlin.begin(), berlin.end());
    const ProgramRun run = Tsv(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 365u) << object;
    // One per date, in order: the day counted here from January 1.
    int noRise = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const auto& r = records[i];
      static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      int month = 0, day = static_cast<int>(i) + 1;
      while (day > monthDays[month]) day -= monthDays[month++];
      char date[48];
      std::snprintf(date, sizeof date, "2026-%02d-%02d", month + 1, day);
      ASSERT_EQ(r.at("date"), date) << object;
      for (const char* event : {"rise", "set"}) {
        const std::string& iso = r.at(std::string(event) + "_iso_zone");
        if (iso.empty()) {
          EXPECT_EQ(r.at(std::string(event) + "_mark"), "none this day") << date << event;
          if (std::string(event) == "rise") ++noRise;
        } else {
          EXPECT_EQ(iso.substr(0, 10), date) << event;
          const std::string offset = iso.substr(iso.size() - 6);
          EXPECT_TRUE(offset == "+01:00" || offset == "+02:00") << iso;
        }
      }
    }
    if (std::string(object) == "SUN") {
      EXPECT_EQ(noRise, 0);
    } else {
      EXPECT_GE(noRise, 11);  // about one date a month without a moonrise
      EXPECT_LE(noRise, 13);
    }
  }
  const ProgramRun north =
      Tsv({"riseset", "--object", "SUN", "--per-day", "--lat", "69.65", "--lon", "18.96", "--zone",
           "Europe/Oslo", "--start", "2026-06-01", "--lines", "30"});
  ASSERT_EQ(north.exitCode, 0) << north.err;
  const auto days = Records(north.out);
  ASSERT_EQ(days.size(), 30u);
  for (const auto& r : days) {
    EXPECT_EQ(r.at("rise_iso_zone"), "") << r.at("date");
    EXPECT_EQ(r.at("rise_mark"), "up all day") << r.at("date");
    EXPECT_EQ(r.at("set_mark"), "up all day") << r.at("date");
    EXPECT_NE(r.at("local_transit_iso_zone"), "") << r.at("date");
  }
  // The text shows the same days, one line each.
  const ProgramRun text =
      RunProgram(CT_BINARY,
                 {"riseset", "--object", "SUN", "--per-day", "--lat", "69.65", "--lon", "18.96",
                  "--zone", "Europe/Oslo", "--start", "2026-06-01", "--lines", "30"},
                 MakeTempDir());
  EXPECT_NE(text.out.find("\n2026 Jun  1    ** ** (***) "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\n2026 Jun 30    ** ** (***) "), std::string::npos);
}

// The joined editions end on 2060 January 19: December 31 of 2059 is
// computed, January 20 of 2060 refused with the range.
TEST(CommandLineScripts, TheAlmanacRunsTo2060January19) {
  const ProgramRun last =
      Tsv({"positions", "--object", "MOON", "--start", "2059-12-31", "--lines", "1"});
  EXPECT_EQ(last.exitCode, 0);
  ASSERT_EQ(Records(last.out).size(), 1u);
  EXPECT_EQ(Records(last.out)[0].at("iso_tdt"), "2059-12-31T00:00:00");
  const ProgramRun refused =
      Tsv({"positions", "--object", "MOON", "--start", "2060-01-20", "--lines", "1"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Records(refused.out).empty());
  EXPECT_EQ(refused.err,
            "celestitablero: Julian Date after last allowed date.\n"
            "celestitablero: The almanac covers 1959 Dec 15 to 2060 Jan 19.\n");
}

// --catalog 4 (MESSIER.CAT) from a folder without catalog files reads the
// one the build wrote into run/ beside the program: the same records as
// with the file in the current folder.  The build's --help names that
// folder first.
TEST(CommandLineScripts, CatalogNumbersFindTheFilesBesideTheProgram) {
  const std::vector<std::string> args = {"positions", "--object", "M31",        "--catalog",
                                         "4",         "--start",  "2026-01-01", "--year",
                                         "2026",      "--format", "csv"};
  const std::string withFile = MakeTempDir();
  WriteFile(withFile + "/MESSIER.CAT", ReadFile(std::string(CT_BUILD_DIR) + "/run/MESSIER.CAT"));
  const ProgramRun here = RunProgram(CT_BINARY, args, withFile);
  ASSERT_EQ(here.exitCode, 0) << here.err;
  ASSERT_NE(here.out.find("\r\nM31,"), std::string::npos) << here.out;

  const ProgramRun anywhere = RunProgram(CT_BINARY, args, MakeTempDir());
  EXPECT_EQ(anywhere.exitCode, 0);
  EXPECT_EQ(anywhere.err, "");
  EXPECT_EQ(anywhere.out, here.out);

  const std::string help = RunProgram(CT_BINARY, {"--help"}, MakeTempDir()).out;
  EXPECT_NE(help.find("               a catalog file not in the current folder is looked for in\n"
                      "                 " +
                      std::string(CT_BUILD_DIR) + "/run\n"),
            std::string::npos)
      << help;
}

// Latitudes beyond the poles, longitudes outside -180 to 360, zones beyond
// 14 hours from UT and tables of no lines are usage errors: status 2, the
// message on standard error, nothing on standard output.  The edges are
// taken.
TEST(CommandLineScripts, CoordinatesAndLineCountsThatMeanNothingAreUsageErrors) {
  const std::string lat = ": A latitude is at most 90 degrees.";
  const std::string lon =
      "--lon takes degrees from -180 to 360 (-90, 151.2, 90W, 15 30.0W or 15d30m W): ";
  const std::string lines = "--lines takes a whole number from 1 to 32767: ";
  const std::string zone =
      "--zone takes hours from -14 to +14 (-6, 5.5 or +5:45) or a time zone name "
      "(Europe/Berlin): ";
  struct Case {
    const char* option;
    const char* value;
    std::string message;
  } const cases[] = {
      {"--lat", "95", "--lat 95" + lat},         {"--lat", "-90.5", "--lat -90.5" + lat},
      {"--lat", "90.01N", "--lat 90.01N" + lat}, {"--lon", "400", lon + "400"},
      {"--lon", "-180.5", lon + "-180.5"},       {"--lon", "200W", lon + "200W"},
      {"--lon", "360.1", lon + "360.1"},         {"--lines", "0", lines + "0"},
      {"--lines", "-5", lines + "-5"},           {"--zone", "15", zone + "15"},
      {"--zone", "-14:30", zone + "-14:30"},     {"--zone", "+14.1", zone + "+14.1"},
      {"--zone", "-99", zone + "-99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run =
        RunProgram(CT_BINARY, {"riseset", "--object", "SUN", c.option, c.value}, MakeTempDir());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n");
  }
  for (const char* value : {"90", "-90", "90S"}) {
    const ProgramRun run = RunProgram(
        CT_BINARY, {"sidereal", "--lat", value, "--lines", "1", "--lon", "-180"}, MakeTempDir());
    EXPECT_EQ(run.exitCode, 0) << value << run.err;
  }
  for (const char* value : {"14", "-14:00", "+13:45"}) {
    const ProgramRun run = RunProgram(
        CT_BINARY, {"riseset", "--object", "SUN", "--lines", "1", "--zone", value}, MakeTempDir());
    EXPECT_EQ(run.exitCode, 0) << value << run.err;
  }
  // 270 is folded to -90, as F1 folds it: the table of 90 W.
  const std::vector<std::string> table = {"riseset", "--object", "SUN", "--lines", "3", "--lon"};
  std::vector<std::string> east = table, west = table;
  east.push_back("270");
  west.push_back("-90");
  const ProgramRun folded = RunProgram(CT_BINARY, east, MakeTempDir());
  EXPECT_EQ(folded.exitCode, 0);
  EXPECT_EQ(folded.out, RunProgram(CT_BINARY, west, MakeTempDir()).out);
}

// --object '?' prints the list that "?" shows at the table's object prompt
// and ends with status 0: F6 takes every body and the catalog, F4 the
// planets and the Moon only, F7 all but the Earth and ALL with catalog 1.
TEST(CommandLineScripts, QuestionMarkAsTheObjectListsTheNamesTheTableTakes) {
  const std::string head = "Names accepted here; a shortened name finds the first it begins.\n";
  const std::string bodies =
      "Bodies: SUN MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO";
  const std::string blank =
      "\"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB.\n"
      "Catalog entries 1 to 200 in memory:\n"
      "    1  ALP  AND  ALPHERAT  +28    4         2  ALP  PHE  ANKAA     -42  116\n";
  const ProgramRun riseset = RunProgram(CT_BINARY, {"riseset", "--object", "?"}, MakeTempDir());
  EXPECT_EQ(riseset.exitCode, 0);
  EXPECT_EQ(riseset.err, "");
  EXPECT_EQ(riseset.out.rfind(head + bodies + " EARTH\n" + blank, 0), 0u) << riseset.out;

  const ProgramRun physical = RunProgram(CT_BINARY, {"physical", "--object", " ? "}, MakeTempDir());
  EXPECT_EQ(physical.exitCode, 0);
  EXPECT_EQ(physical.out,
            head + "Bodies: MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO\n");

  const ProgramRun navigation =
      RunProgram(CT_BINARY, {"navigation", "--object", "?"}, MakeTempDir());
  EXPECT_EQ(navigation.exitCode, 0);
  EXPECT_EQ(navigation.out.rfind(head + bodies + "\n" +
                                     "ALL: the Sun, the Moon, four planets and 57 navigation "
                                     "stars in one table.\n" +
                                     blank,
                                 0),
            0u)
      << navigation.out;
}

// The options may come before the table's name, or on both sides of it: the
// same table.  The value of an option is never taken for a table's name.
TEST(CommandLineScripts, OptionsMayComeBeforeTheTableName) {
  const std::string dir = MakeTempDir();
  const ProgramRun after =
      RunProgram(CT_BINARY, {"riseset", "--year", "2028", "--object", "SUN", "--lines", "3"}, dir);
  ASSERT_EQ(after.exitCode, 0) << after.err;
  ASSERT_NE(after.out.find("2028 Jan  1"), std::string::npos) << after.out;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--year", "2028", "riseset", "--object", "SUN", "--lines", "3"},
           {"--year", "2028", "--object", "SUN", "--lines", "3", "riseset"},
           {"--year=2028", "--object=SUN", "riseset", "--lines", "3"}}) {
    const ProgramRun run = RunProgram(CT_BINARY, args, dir);
    EXPECT_EQ(run.exitCode, 0) << args[2];
    EXPECT_EQ(run.out, after.out) << args[2];
  }
  // "--object riseset": riseset is the object's name, positions the table.
  const ProgramRun object = RunProgram(CT_BINARY, {"--object", "riseset", "positions"}, dir);
  EXPECT_EQ(object.exitCode, 2);
  EXPECT_EQ(object.out, "");
  EXPECT_EQ(object.err, "celestitablero: unknown object: riseset\n");
}

}  // namespace
