// End-to-end: the phenomena and eclipse tables of the command line, and F11
// of the editions other than the 1989 almanac.
//
// The lines and records are held against what the description says of
// them (the columns, the event names, the page's wording, the 2026 March
// equinox at 14 46 UT and the total eclipse of 2026 August 12 at 17 46 UT)
// and against the counts of tests/data/phenomena_check_2026.tsv, which
// tools/phenomena_check.py computes from DE405 and ERFA.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text_patterns.h"

using namespace e2e;

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cell;
  std::stringstream ss(text);
  while (std::getline(ss, cell, sep)) out.push_back(cell);
  if (!text.empty() && text.back() == sep) out.push_back("");
  return out;
}

// The lines of a text output (LF after each).
std::vector<std::string> TextLines(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return Split(text, '\n');
}

// The records of a TSV output: header first.
std::vector<std::vector<std::string>> Records(const std::string& tsv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(tsv, '\n'))
    if (!line.empty()) rows.push_back(Split(line, '\t'));
  return rows;
}

ProgramRun Table(const std::vector<std::string>& args) { return RunProgram(CT_BINARY, args); }

// Seconds from an ISO 8601 instant "YYYY-MM-DDThh:mm:ss[+hh:mm]" of one day
// to the same day's midnight, plus days.
double IsoSeconds(const std::string& iso) {
  int y, mo, d, h, mi, s;
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6) << iso;
  // Days from a fixed origin (a civil-from-days count, Gregorian).
  const int a = (14 - mo) / 12, yy = y + 4800 - a, m = mo + 12 * a - 3;
  const long days = d + (153 * m + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400;
  return days * 86400.0 + h * 3600.0 + mi * 60.0 + s;
}

const std::vector<std::string> kPhenomenaColumns = {"event",  "object", "jd_tt", "iso_tt",
                                                    "iso_ut", "value",  "unit",  "note"};

// The object and unit of each event name, from the description.
struct EventRule {
  std::set<std::string> objects;
  std::string unit;
};
std::map<std::string, EventRule> EventRules() {
  const std::set<std::string> inner = {"MERCURY", "VENUS"};
  const std::set<std::string> outer = {"MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};
  std::set<std::string> planets = inner;
  planets.insert(outer.begin(), outer.end());
  return {{"new_moon", {{"MOON"}, ""}},
          {"first_quarter", {{"MOON"}, ""}},
          {"full_moon", {{"MOON"}, ""}},
          {"last_quarter", {{"MOON"}, ""}},
          {"march_equinox", {{"SUN"}, ""}},
          {"june_solstice", {{"SUN"}, ""}},
          {"september_equinox", {{"SUN"}, ""}},
          {"december_solstice", {{"SUN"}, ""}},
          {"perigee", {{"MOON"}, "km"}},
          {"apogee", {{"MOON"}, "km"}},
          {"perihelion", {{"EARTH"}, "au"}},
          {"aphelion", {{"EARTH"}, "au"}},
          {"greatest_elongation_east", {inner, "degrees"}},
          {"greatest_elongation_west", {inner, "degrees"}},
          {"inferior_conjunction", {inner, ""}},
          {"superior_conjunction", {inner, ""}},
          {"conjunction", {outer, ""}},
          {"opposition", {outer, ""}},
          {"stationary_retrograde", {planets, ""}},
          {"stationary_direct", {planets, ""}},
          {"moon_conjunction", {planets, "degrees"}},
          {"lunar_eclipse", {{"MOON"}, "magnitude"}},
          {"solar_eclipse", {{"SUN"}, "magnitude"}}};
}

// Counts per event and object of the check data of 2026.
std::map<std::pair<std::string, std::string>, int> CheckCounts2026() {
  std::ifstream in(std::string(CT_TEST_DATA) + "/phenomena_check_2026.tsv");
  EXPECT_TRUE(in.good());
  std::map<std::pair<std::string, std::string>, int> n;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("event\t", 0) == 0) continue;
    const auto cells = Split(line, '\t');
    ++n[{cells[0], cells[1]}];
  }
  return n;
}

TEST(PhenomenaTable, RecordsHaveTheColumnsNamesObjectsAndUnitsOfTheDescription) {
  const ProgramRun csv = Table({"phenomena", "--year", "2026", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n') + 1),
            "event,object,jd_tt,iso_tt,iso_ut,value,unit,note\r\n");
  const ProgramRun run = Table({"phenomena", "--year", "2026", "--format", "tsv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rows = Records(run.out);
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0], kPhenomenaColumns);
  const auto rules = EventRules();
  std::map<std::pair<std::string, std::string>, int> counts;
  double previous = 0.0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& r = rows[i];
    ASSERT_EQ(r.size(), kPhenomenaColumns.size()) << run.out;
    const auto rule = rules.find(r[0]);
    ASSERT_NE(rule, rules.end()) << r[0];
    EXPECT_EQ(rule->second.objects.count(r[1]), 1u) << r[0] << " " << r[1];
    EXPECT_EQ(r[6], rule->second.unit) << r[0];
    EXPECT_EQ(r[5].empty(), rule->second.unit.empty()) << r[0];
    EXPECT_EQ(r[7].empty(), r[0] != "lunar_eclipse" && r[0] != "solar_eclipse") << r[0];
    // In the year, in time order, UT = TT - Delta T of 2026 (68.8 s), to
    // the second.
    EXPECT_EQ(r[3].substr(0, 5), "2026-") << r[3];
    const double jd = std::stod(r[2]);
    EXPECT_GE(jd, previous);
    previous = jd;
    const double dt = IsoSeconds(r[3]) - IsoSeconds(r[4]);
    EXPECT_NEAR(dt, 68.8, 1.0) << r[3] << " " << r[4];
    ++counts[{r[0], r[1]}];
  }
  EXPECT_EQ(counts, CheckCounts2026());
}

TEST(PhenomenaTable, TextPageReadsAsAPrintedAlmanacs) {
  const ProgramRun run = Table({"phenomena", "--year", "2026"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = TextLines(run.out);
  ASSERT_GT(lines.size(), 200u);
  EXPECT_EQ(lines[0], "Phenomena of 2026");
  EXPECT_EQ(lines[1], "Times are UT = TT - 68.8 s");
  auto has = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("Mar 20 14 46  Equinox"));
  EXPECT_TRUE(has("Aug 12 17 46  Total eclipse of the Sun"));
  // Every line of an event: the date and the time to the minute, two
  // blanks, the words; a Moon conjunction as "Jupiter 3.2 N of Moon".
  const std::regex line(R"([A-Z][a-z]{2} [ 1-3][0-9] [ 12][0-9] [0-5][0-9]  [A-Z].*)");
  const std::regex moon(
      R"(.{14}(Mercury|Venus|Mars|Jupiter|Saturn|Uranus|Neptune) [0-9]+\.[0-9] [NS] of Moon)");
  int moonLines = 0;
  for (size_t i = 3; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], line)) << lines[i];
    if (lines[i].find("of Moon") != std::string::npos &&
        lines[i].find("eclipse") == std::string::npos) {
      EXPECT_TRUE(std::regex_match(lines[i], moon)) << lines[i];
      ++moonLines;
    }
  }
  EXPECT_EQ(moonLines, 90);  // the check data's Moon conjunctions of 2026
  // The sign of the record's value is the letter: north positive.
  const auto rows = Records(Table({"phenomena", "--year", "2026", "--format", "tsv", "--event",
                                   "moon_conjunction", "--object", "jupiter"})
                                .out);
  ASSERT_GT(rows.size(), 1u);
  const ProgramRun jupiter =
      Table({"phenomena", "--year", "2026", "--event", "moon_conjunction", "--object", "JUPITER"});
  const auto text = TextLines(jupiter.out);
  ASSERT_EQ(text.size(), rows.size() + 2);  // two title lines and a blank line
  for (size_t i = 1; i < rows.size(); ++i) {
    // The record to 0.01, the line to 0.1 degree.
    const double v = std::stod(rows[i][5]);
    double shown = 0.0;
    char letter = ' ';
    ASSERT_EQ(std::sscanf(text[i + 2].c_str() + 14, "Jupiter %lf %c of Moon", &shown, &letter), 2)
        << text[i + 2];
    EXPECT_NEAR(shown, std::fabs(v), 0.0551) << text[i + 2];
    if (std::fabs(v) >= 0.05) {
      EXPECT_EQ(letter, v < 0 ? 'S' : 'N') << text[i + 2];
    }
  }
  // A zone puts the zone time after the UT.
  const ProgramRun zoned =
      Table({"phenomena", "--year", "2026", "--zone", "2", "--event", "march_equinox"});
  ASSERT_EQ(zoned.exitCode, 0) << zoned.err;
  EXPECT_EQ(TextLines(zoned.out).back(), "Mar 20 14 46  Mar 20 16 46  Equinox");
  EXPECT_NE(zoned.out.find("zone time (UT +02:00)"), std::string::npos) << zoned.out;
}

TEST(PhenomenaTable, EventAndObjectFiltersAndTheirRefusals) {
  const auto counts = CheckCounts2026();
  struct Case {
    std::vector<std::string> args;
    std::set<std::string> events, objects;
  } const cases[] = {
      {{"--event", "full_moon,new_moon"}, {"full_moon", "new_moon"}, {"MOON"}},
      {{"--object", "JUPITER"},
       {"moon_conjunction", "opposition", "conjunction", "stationary_retrograde",
        "stationary_direct"},
       {"JUPITER"}},
      {{"--object", "moon", "--event", "perigee,lunar_eclipse"},
       {"perigee", "lunar_eclipse"},
       {"MOON"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"phenomena", "--year", "2026", "--format", "tsv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = Table(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = Records(run.out);
    std::map<std::pair<std::string, std::string>, int> found;
    for (size_t i = 1; i < rows.size(); ++i) ++found[{rows[i][0], rows[i][1]}];
    std::map<std::pair<std::string, std::string>, int> expected;
    for (const auto& [key, n] : counts)
      if (c.events.count(key.first) && c.objects.count(key.second)) expected[key] = n;
    EXPECT_EQ(found, expected) << c.args[1];
  }
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"phenomena", "--event", "eclipse"},
        {"phenomena", "--event", "full_moon,"},
        {"phenomena", "--object", "PLUTOS"},
        {"phenomena", "--start", "2026-03-01"},
        {"phenomena", "--year", "2026", "--start", "2026-03-01", "--end", "2026-04-01"},
        {"phenomena", "--start", "2026-04-01", "--end", "2026-03-01"},
        {"phenomena", "--lines", "5"},
        {"eclipses", "--object", "SUN"},
        {"positions", "--object", "SUN", "--event", "full_moon"}}) {
    const ProgramRun run = Table(bad);
    EXPECT_EQ(run.exitCode, 2) << bad[1] << " " << bad[2];
    EXPECT_EQ(run.out, "") << bad[1];
    EXPECT_NE(run.err, "") << bad[1];
  }
  // A span of dates: March 2026, one equinox and its two quarters.
  const ProgramRun span = Table({"phenomena", "--start", "2026-03-01", "--end", "2026-04-01",
                                 "--event", "march_equinox,full_moon", "--format", "tsv"});
  ASSERT_EQ(span.exitCode, 0) << span.err;
  const auto rows = Records(span.out);
  ASSERT_EQ(rows.size(), 3u) << span.out;
  EXPECT_EQ(rows[1][0], "full_moon");
  EXPECT_EQ(rows[2][0], "march_equinox");
}

TEST(EclipseTable, ColumnsAndTheEclipsesOf2026And2027FromBurgosAndMadrid) {
  const std::vector<std::string> columns = {"object",
                                            "type",
                                            "jd_tt",
                                            "iso_tt",
                                            "iso_ut",
                                            "gamma",
                                            "magnitude",
                                            "penumbral_magnitude",
                                            "latitude_degrees",
                                            "longitude_degrees",
                                            "p1_iso_ut",
                                            "u1_iso_ut",
                                            "u2_iso_ut",
                                            "u3_iso_ut",
                                            "u4_iso_ut",
                                            "p4_iso_ut",
                                            "local_type",
                                            "local_begin_iso_ut",
                                            "local_total_begin_iso_ut",
                                            "local_maximum_iso_ut",
                                            "local_total_end_iso_ut",
                                            "local_end_iso_ut",
                                            "local_magnitude",
                                            "local_obscuration",
                                            "local_sun_altitude_degrees"};
  auto eclipses = [](const std::string& year, const char* lat, const char* lon,
                     std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"eclipses", "--year", year,       "--lat", lat,
                                     "--lon",    lon,      "--format", "tsv"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProgramRun run = RunProgram(CT_BINARY, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Records(run.out);
  };
  const auto burgos = eclipses("2026", "42.3439", "-3.6969");
  ASSERT_EQ(burgos.size(), 5u);
  EXPECT_EQ(burgos[0], columns);
  // Type and local type of each eclipse, in time order.
  const std::vector<std::vector<std::string>> burgos2026 = {{"SUN", "annular", "not visible"},
                                                            {"MOON", "total", ""},
                                                            {"SUN", "total", "total"},
                                                            {"MOON", "partial", ""}};
  for (size_t i = 0; i < burgos2026.size(); ++i) {
    const auto& r = burgos[i + 1];
    ASSERT_EQ(r.size(), columns.size());
    EXPECT_EQ(r[0], burgos2026[i][0]);
    EXPECT_EQ(r[1], burgos2026[i][1]);
    EXPECT_EQ(r[16], burgos2026[i][2]);
    const bool lunar = r[0] == "MOON";
    EXPECT_EQ(r[5].empty(), lunar);   // gamma: solar only
    EXPECT_EQ(r[7].empty(), !lunar);  // penumbral magnitude: lunar only
    EXPECT_EQ(r[10].empty(), false);  // P1 always
  }
  // August 12 from Burgos: inside the path of totality (a total phase of
  // about a minute and a half, at sunset); greatest eclipse at 17 46 UT.
  const auto& aug12 = burgos[3];
  EXPECT_EQ(aug12[4].substr(0, 16), "2026-08-12T17:45");
  EXPECT_FALSE(aug12[18].empty());
  const double totality = IsoSeconds(aug12[20]) - IsoSeconds(aug12[18]);
  EXPECT_GT(totality, 60.0);
  EXPECT_LT(totality, 120.0);
  EXPECT_GT(std::stod(aug12[22]), 1.0);
  EXPECT_EQ(aug12[23], "1.0000");
  // From Madrid, outside the path: partial, no total phase.
  const auto madrid = eclipses("2026", "40.4168", "-3.7038");
  ASSERT_EQ(madrid.size(), 5u);
  EXPECT_EQ(madrid[3][16], "partial");
  EXPECT_TRUE(madrid[3][18].empty());
  EXPECT_LT(std::stod(madrid[3][22]), 1.0);
  // 2027: an annular, three penumbral eclipses of the Moon and the total
  // eclipse of August 2, partial from Madrid.
  const auto y2027 = eclipses("2027", "40.4168", "-3.7038");
  ASSERT_EQ(y2027.size(), 6u);
  std::vector<std::string> types;
  for (size_t i = 1; i < y2027.size(); ++i) types.push_back(y2027[i][0] + " " + y2027[i][1]);
  EXPECT_EQ(types, (std::vector<std::string>{"SUN annular", "MOON penumbral", "MOON penumbral",
                                             "SUN total", "MOON penumbral"}));
  EXPECT_EQ(y2027[4][4].substr(0, 10), "2027-08-02");
  EXPECT_EQ(y2027[4][16], "partial");
  // With a zone every UT cell has its zone cell after it, two hours later.
  const auto zoned = eclipses("2026", "42.3439", "-3.6969", {"--zone", "+2:00"});
  ASSERT_EQ(zoned[0].size(), columns.size() + 12);
  for (size_t c = 0; c < zoned[0].size(); ++c) {
    const std::string& name = zoned[0][c];
    if (name.size() < 7 || name.substr(name.size() - 7) != "_iso_ut") continue;
    const std::string stem = name.substr(0, name.size() - 7);
    ASSERT_EQ(zoned[0][c + 1], stem + "_iso_zone");
    for (size_t r = 1; r < zoned.size(); ++r) {
      EXPECT_EQ(zoned[r][c].empty(), zoned[r][c + 1].empty()) << name;
      if (zoned[r][c].empty()) continue;
      EXPECT_EQ(zoned[r][c + 1].substr(19), "+02:00");
      EXPECT_EQ(IsoSeconds(zoned[r][c + 1]) - IsoSeconds(zoned[r][c]), 7200.0) << name;
    }
  }
}

// F11 in an edition, a screenful at a time, echoed to the output file;
// with --year 1989 too (F11 and F12 follow the joining of the editions);
// nothing in the 1989 almanac.
TEST(PhenomenaKey, ListsTheYearInAnEditionAndIsAbsentFrom1989) {
  {
    const std::string dir = MakeTempDir();
    Session s(dir, ArgsOptions({"--year", "2026"}));
    WaitForStart(s);
    bool shown = false;
    for (const std::string& line : s.Lines())
      shown = shown || line.find("F11│ Phenomena") != std::string::npos;
    EXPECT_TRUE(shown);
    OpenOutputFile(s, "PHEN.TXT");
    s.Send("\x1b[23~");  // F11
    // At a pause prompt, settled: Enter at each pause until the menu is
    // back; the number of pauses, the one at the start included.
    auto pageThrough = [&s]() {
      for (int pauses = 1; pauses < 30; ++pauses) {
        s.Type("");
        s.Quiet();
        const size_t pause = s.Raw().rfind(kPause), menu = s.Raw().rfind("F10│ Quit");
        if (menu != std::string::npos && menu > pause) return pauses;
      }
      return -1;
    };
    ASSERT_TRUE(s.WaitFor("Phenomena of 2026"));
    // The first screenful ends with the pause prompt before December.
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Quiet();
    EXPECT_EQ(s.Raw().find("Dec 21 20 50  Solstice"), std::string::npos);
    // 220 lines (a title of three, 217 events) in pages of 22 (the 24 rows
    // but the pause prompt's two): 9 pauses between pages and one at the end.
    EXPECT_EQ(pageThrough(), 10);
    EXPECT_NE(s.Raw().find("Dec 21 20 50  Solstice"), std::string::npos);
    // Esc P is F11 too.
    s.Send("\x1bp");
    ASSERT_TRUE(s.WaitFor("Phenomena of 2026"));
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Quiet();
    EXPECT_EQ(pageThrough(), 10);
    Quit(s);
    const std::string file = ReadFile(dir + "/PHEN.TXT");
    EXPECT_NE(file.find(" Mar 20 14 46  Equinox\r\n"), std::string::npos);
    EXPECT_NE(file.find(" Aug 12 17 46  Total eclipse of the Sun\r\n"), std::string::npos);
  }
  {
    // --year 1989: the row of F11 and F12, the phenomena of 1989 and the
    // daily page of the built-in start, 1989 January 1, a Sunday.
    Session s(MakeTempDir(), ArgsOptions({"--year", "1989"}));
    WaitForStart(s);
    bool shown = false;
    for (const std::string& line : s.Lines())
      shown = shown ||
              line.find("F11│ Phenomena           ║ F12│ Nautical Almanac") != std::string::npos;
    EXPECT_TRUE(shown);
    s.Send("\x1b[23~");  // F11
    ASSERT_TRUE(s.WaitFor("Phenomena of 1989"));
    ASSERT_TRUE(s.WaitFor(kPause));
    for (int pauses = 0; pauses < 30 && s.Raw().rfind("F10│ Quit") < s.Raw().rfind(kPause);
         ++pauses) {
      s.Type("");
      s.Quiet();
    }
    s.Send("\x1bn");  // F12
    ASSERT_TRUE(s.WaitFor("1989 January 1 (Sunday)"));
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Type("");
    s.Quiet();
    Quit(s);
  }
  {
    StartedSession s;
    for (const std::string& line : s.s.Lines())
      EXPECT_EQ(line.find("F11"), std::string::npos) << line;
    s.s.Send("\x1b[23~");
    EXPECT_TRUE(s.s.Quiet(500));  // nothing at all
    s.s.Send("\x1bp");
    EXPECT_TRUE(s.s.Quiet(500));
    s.Quit();
  }
}

}  // namespace
