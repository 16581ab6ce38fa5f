// End-to-end: the navigator's daily pages and the sight from the command
// line (celestitablero nautical, celestitablero sight).
//
// The printed page of 2027 June 21 is read back field by field, at the
// columns the layout gives them, and held against the check data of
// tools/nautical_check.py (DE405 and ERFA, tests/data/
// nautical_check_2027-06-21.tsv): every printed GHA, SHA and Dec must be the
// reference rounded to 0.1' (never more than the rounding away), every time
// the reference to the minute.  The sight's form is held against a form
// worked by hand from the published rules (the same sight as in the unit
// tests of the reduction).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nautical_check_rows.h"
#include "pty_session.h"
#include "text_patterns.h"

using namespace e2e;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) lines.push_back(line);
  return lines;
}

std::string Cut(const std::string& line, size_t first, size_t width) {
  return first < line.size() ? line.substr(first, width) : "";
}

// "335 28.7" or "N23 26.2" / "S 5 02.0" in degrees.
double DegMin(const std::string& text) {
  double sign = 1.0;
  std::string t = text;
  if (!t.empty() && (t[0] == 'N' || t[0] == 'S')) {
    sign = t[0] == 'S' ? -1.0 : 1.0;
    t = t.substr(1);
  }
  std::stringstream ss(t);
  double d = 0.0, m = 0.0;
  ss >> d >> m;
  EXPECT_FALSE(ss.fail()) << "not degrees and minutes: '" << text << "'";
  return sign * (d + m / 60.0);
}

// Printed to 0.1' from values within 0.02' of the reference: never more
// than the rounding away.
constexpr double PrintedArcmin = 0.05 + 0.02;

double ArcminApart(double a, double b) { return std::remainder(a - b, 360.0) * 60.0; }

// The index of the line that starts with `start`, from line `from` on.
size_t Find(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  ADD_FAILURE() << "no line starting with '" << start << "'";
  return lines.size();
}

TEST(NauticalPages, PrintedPageIsTheCheckDayRounded) {
  const ProgramRun run = RunProgram(CT_BINARY, {"nautical", "--start", "2027-06-21"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GT(lines.size(), 120u);
  EXPECT_EQ(lines[1],
            "2027 June 21 (Monday)                           UT; Delta T 68.7 s (predicted)");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;

  // Hour rows: the first table (Aries, Venus, Mars, Jupiter) and the second
  // (Saturn, the Sun, the Moon), by their columns.
  const size_t a = Find(lines, "UT   ARIES") + 2;
  const size_t b = Find(lines, "UT    SATURN") + 2;
  ASSERT_LT(b + 24, lines.size());
  const std::map<std::string, std::pair<size_t, size_t>> columns = {
      // object: line of hour 0, index of the GHA (the Dec 9 further on)
      {"ARIES", {a, 3}},  {"VENUS", {a, 13}}, {"MARS", {a, 32}}, {"JUPITER", {a, 51}},
      {"SATURN", {b, 3}}, {"SUN", {b, 22}},   {"MOON", {b, 41}}};
  int checked = 0;
  for (const Row& r : CheckRows("hour")) {
    const int h = std::stoi(r[2]);
    const auto [first, column] = columns.at(r[1]);
    const std::string& line = lines[first + h];
    const std::string where = r[1] + " " + r[2] + " h: " + line;
    EXPECT_EQ(std::stoi(Cut(line, 0, 2)), h) << where;
    EXPECT_NEAR(ArcminApart(DegMin(Cut(line, column, 8)), std::stod(r[3])), 0.0, PrintedArcmin)
        << where;
    if (r[1] == "ARIES") continue;
    const size_t dec = r[1] == "MOON" ? column + 14 : column + 9;
    EXPECT_NEAR((DegMin(Cut(line, dec, 8)) - std::stod(r[4])) * 60.0, 0.0, PrintedArcmin) << where;
    if (r[1] == "MOON") {
      EXPECT_NEAR(std::stod(Cut(line, 49, 5)), std::stod(r[5]), PrintedArcmin) << where;  // v
      EXPECT_NEAR(std::stod(Cut(line, 63, 5)), std::stod(r[6]), PrintedArcmin) << where;  // d
      EXPECT_NEAR(std::stod(Cut(line, 69, 5)), std::stod(r[7]), PrintedArcmin) << where;  // HP
    }
    ++checked;
  }
  EXPECT_EQ(checked, 6 * 24);

  // The stars, alphabetical down the left half, then the right.
  const size_t s = Find(lines, "STARS at 12 h UT") + 1;
  const std::vector<Row> stars = CheckRows("star");
  ASSERT_EQ(stars.size(), 57u);
  for (size_t i = 0; i < stars.size(); ++i) {
    const std::string& line = lines[s + i % 29];
    const size_t at = i < 29 ? 0 : 39;
    const std::string name = Cut(line, at, 15);
    EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), stars[i][2]);
    EXPECT_NEAR(ArcminApart(DegMin(Cut(line, at + 16, 8)), std::stod(stars[i][3])), 0.0,
                PrintedArcmin)
        << line;
    EXPECT_NEAR((DegMin(Cut(line, at + 25, 8)) - std::stod(stars[i][4])) * 60.0, 0.0, PrintedArcmin)
        << line;
  }

  // The day: the equation of time -1.6585 and -1.7668 minutes (-01 40,
  // -01 46), the Sun's passage 12.02946 h (12 02), the Moon's 1.66532 h and
  // 14.05817 h (01 40, 14 03), age 16.68 days, 94.5 % lit; the planets at
  // 11.01339, 17.25755, 15.76868 and 7.70419 h.
  EXPECT_EQ(lines[Find(lines, "SUN   Eqn of time")],
            "SUN   Eqn of time  00 h -01 40   12 h -01 46   Mer pass 12 02");
  EXPECT_EQ(lines[Find(lines, "MOON  Mer pass")],
            "MOON  Mer pass upper 01 40  lower 14 03   Age 16.7 d   Illuminated 95%");
  EXPECT_EQ(lines[Find(lines, "Mer pass  Venus")],
            "Mer pass  Venus 11 01  Mars 17 15  Jupiter 15 46  Saturn 07 42");

  // Rise, set and twilight: the check's hours to the minute, its marks as
  // "** **" (above all day), "// //" (twilight all night), "-- --" (below).
  const size_t l = Find(lines, "Lat ") + 2;
  const std::map<std::string, size_t> cell = {
      {"nautical_morning", 7}, {"civil_morning", 14},    {"sunrise", 22},  {"sunset", 29},
      {"civil_evening", 37},   {"nautical_evening", 44}, {"moonrise", 52}, {"moonset", 59}};
  const std::map<std::string, std::string> marks = {
      {"above", "** **"}, {"night", "// //"}, {"below", "-- --"}};
  std::map<std::string, int> rows;
  int row = -1;
  std::string latitude;
  for (const Row& r : CheckRows("event")) {
    if (r[1] != latitude) {
      latitude = r[1];
      ++row;
    }
    const std::string& line = lines[l + row];
    const int lat = std::stoi(r[1]);
    const std::string label = lat == 0 ? " 0  "
                                       : (std::string(std::abs(lat) < 10 ? " " : "") +
                                          std::to_string(std::abs(lat)) + (lat > 0 ? " N" : " S"));
    EXPECT_EQ(Cut(line, 0, 4), label) << line;
    const std::string shown = Cut(line, cell.at(r[2]), 5);
    if (r[3].empty()) {
      EXPECT_EQ(shown, marks.at(r[4])) << r[2] << " at " << r[1];
    } else {
      const double minutes = std::stod(shown.substr(0, 2)) * 60.0 + std::stod(shown.substr(3));
      EXPECT_NEAR(minutes, std::stod(r[3]) * 60.0, 0.5 + 1.0 / 60.0) << r[2] << " at " << r[1];
    }
    ++rows[r[1]];
  }
  EXPECT_EQ(rows.size(), 31u);
}

// The records as TSV: one per object and hour, star, body and day, latitude
// and event, each held against the check data at the decimals it carries.
TEST(NauticalPages, RecordsOfThreeDays) {
  const ProgramRun run = RunProgram(
      CT_BINARY, {"nautical", "--start", "2027-06-21T15:00", "--days", "3", "--format", "tsv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<Row> records;
  for (const std::string& line : Lines(run.out)) {
    Row row;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) row.push_back(field);
    if (!line.empty() && line.back() == '\t') row.push_back("");
    records.push_back(row);
  }
  ASSERT_FALSE(records.empty());
  const Row header = records[0];
  const Row expected = {"object",
                        "jd_ut",
                        "iso_ut",
                        "gha_degrees",
                        "dec_degrees",
                        "v_arcmin",
                        "d_arcmin",
                        "hp_arcmin",
                        "sha_degrees",
                        "semidiameter_arcmin",
                        "equation_of_time_minutes",
                        "meridian_passage_iso_ut",
                        "lower_meridian_passage_iso_ut",
                        "age_days",
                        "illuminated_percent",
                        "magnitude",
                        "latitude_degrees",
                        "event",
                        "iso_lmt",
                        "mark"};
  ASSERT_EQ(header, expected);
  auto col = [&header](const std::string& name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  std::map<std::string, Row> byKey;  // "object iso_ut" or "latitude event iso_ut"
  for (size_t i = 1; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), header.size()) << i;
    const Row& r = records[i];
    // An hour or a star; a day record ("day MOON 2027-...", no GHA or SHA);
    // an event ("72 sunrise 2027-...").
    std::string key = r[col("object")] + " " + r[col("iso_ut")];
    if (!r[col("event")].empty())
      key = r[col("latitude_degrees")] + " " + r[col("event")] + " " + r[col("iso_ut")];
    else if (r[col("gha_degrees")].empty() && r[col("sha_degrees")].empty())
      key = "day " + key;
    if (!byKey.count(key)) byKey[key] = r;
  }
  // Three days of 7 x 24 hour records, 57 stars, 7 day records of the Sun
  // (two), the Moon and the planets, 31 x 8 events.
  EXPECT_EQ(records.size() - 1, 3u * (7 * 24 + 57 + 7 + 31 * 8));
  EXPECT_EQ(byKey.count("ARIES 2027-06-23T23:00:00"), 1u);
  EXPECT_EQ(byKey.count("ARIES 2027-06-24T00:00:00"), 0u);

  for (const Row& r : CheckRows("hour")) {
    const std::string iso =
        "2027-06-21T" + std::string(r[2].size() == 1 ? "0" : "") + r[2] + ":00:00";
    const Row& rec = byKey.at(r[1] + " " + iso);
    EXPECT_NEAR(ArcminApart(std::stod(rec[col("gha_degrees")]), std::stod(r[3])), 0.0, 0.03)
        << r[1] << " " << iso;
    if (r[1] == "ARIES") {
      EXPECT_EQ(rec[col("dec_degrees")], "");
      continue;
    }
    EXPECT_NEAR((std::stod(rec[col("dec_degrees")]) - std::stod(r[4])) * 60.0, 0.0, 0.03);
    EXPECT_EQ(rec[col("v_arcmin")].empty(), r[5].empty()) << r[1];
    if (!r[5].empty()) {
      EXPECT_NEAR(std::stod(rec[col("v_arcmin")]), std::stod(r[5]), 0.06);
    }
    EXPECT_NEAR(std::stod(rec[col("d_arcmin")]), std::stod(r[6]), 0.06);
    EXPECT_EQ(rec[col("hp_arcmin")].empty(), r[7].empty()) << r[1];
  }
  for (const Row& r : CheckRows("star")) {
    const Row& rec = byKey.at(r[2] + " 2027-06-21T12:00:00");
    EXPECT_NEAR(ArcminApart(std::stod(rec[col("sha_degrees")]), std::stod(r[3])), 0.0, 0.03);
    EXPECT_NEAR((std::stod(rec[col("dec_degrees")]) - std::stod(r[4])) * 60.0, 0.0, 0.03);
  }
  const Row& moon = byKey.at("day MOON 2027-06-21T12:00:00");
  EXPECT_EQ(moon[col("meridian_passage_iso_ut")], "2027-06-21T01:40");
  EXPECT_EQ(moon[col("lower_meridian_passage_iso_ut")], "2027-06-21T14:03");
  EXPECT_EQ(moon[col("age_days")], "16.7");
  EXPECT_EQ(moon[col("illuminated_percent")], "95");
  EXPECT_EQ(moon[col("semidiameter_arcmin")], "14.7");
  EXPECT_EQ(byKey.at("day SUN 2027-06-21T00:00:00")[col("equation_of_time_minutes")], "-1.66");
  EXPECT_EQ(byKey.at("day SATURN 2027-06-21T12:00:00")[col("meridian_passage_iso_ut")],
            "2027-06-21T07:42");
  // 72 N: the midnight Sun; 64 N: sunrise 1.52013 h, nautical twilight all
  // night; 60 S: sunrise 9.09606 h.
  const Row& polar = byKey.at("72 sunrise 2027-06-21T00:00:00");
  EXPECT_EQ(polar[col("iso_lmt")], "");
  EXPECT_EQ(polar[col("mark")], "above all day");
  EXPECT_EQ(byKey.at("72 civil_morning 2027-06-21T00:00:00")[col("mark")],
            "sun above the horizon all day");
  EXPECT_EQ(byKey.at("72 moonrise 2027-06-21T00:00:00")[col("mark")], "below all day");
  EXPECT_EQ(byKey.at("64 nautical_morning 2027-06-21T00:00:00")[col("mark")], "twilight all night");
  EXPECT_EQ(byKey.at("64 sunrise 2027-06-21T00:00:00")[col("iso_lmt")], "2027-06-21T01:31");
  EXPECT_EQ(byKey.at("-60 sunrise 2027-06-21T00:00:00")[col("iso_lmt")], "2027-06-21T09:06");
}

// The Sun's lower limb at 10:23:40 UT from 49 54.0 N, 6 12.0 W, reduced at
// the assumed position; the hand-worked form (see the unit tests of the
// reduction): IC -2.0, dip -6.097, Ha 53 56.903, R -0.695 (f 0.959), SD
// +15.739, PA +0.084, Ho 54 12.032; GHA 335 28.715, Dec N23 26.227; AP 50 N
// 6 28.715 W, LHA 329; Hc 54 06.974, Zn 126.27, 5.06 nm toward.
TEST(Sight, FormOfTheSunsLowerLimbAndItsRecord) {
  const std::vector<std::string> args = {"sight",
                                         "--object",
                                         "SUN",
                                         "--time",
                                         "2027-06-21T10:23:40",
                                         "--lat",
                                         "49 54.0N",
                                         "--lon",
                                         "6d12.0m W",
                                         "--hs",
                                         "54 05.0",
                                         "--index-error",
                                         "2.0",
                                         "--height-of-eye",
                                         "12",
                                         "--temperature",
                                         "25",
                                         "--pressure",
                                         "1020",
                                         "--assumed"};
  const ProgramRun run = RunProgram(CT_BINARY, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> expected = {
      "Sight of SUN, lower limb, 2027 Jun 21 at 10 23 40 UT",
      "",
      "Sextant altitude Hs             54 05.0",
      "Index correction IC                -2.0  index error 2.0'",
      "Dip                                -6.1  height of eye 12.0 m: 1.76' sqrt h",
      "Apparent altitude Ha            53 56.9",
      "Refraction                         -0.7  25 C, 1020 hPa: f 0.959",
      "Semidiameter                      +15.7  lower limb",
      "Parallax in altitude               +0.1  HP 0.1'",
      "Observed altitude Ho            54 12.0",
      "",
      "GHA                            335 28.7",
      "Declination                    N23 26.2",
      "Assumed latitude               N50 00.0",
      "Assumed longitude               6 28.7W",
      "Local hour angle LHA           329 00.0",
      "Computed altitude Hc            54 07.0",
      "Azimuth Zn                        126.3",
      "Intercept Ho - Hc                   5.1  nm toward"};
  EXPECT_EQ(Lines(run.out), expected);

  std::vector<std::string> csv = args;
  csv.insert(csv.end(), {"--format", "csv"});
  const ProgramRun record = RunProgram(CT_BINARY, csv);
  ASSERT_EQ(record.exitCode, 0) << record.err;
  const std::vector<std::string> rows = Lines(record.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            "object,jd_ut,iso_ut,limb,hs_degrees,index_correction_arcmin,dip_arcmin,ha_degrees,"
            "refraction_arcmin,semidiameter_arcmin,parallax_arcmin,ho_degrees,gha_degrees,"
            "dec_degrees,hp_arcmin,latitude_degrees,longitude_degrees,assumed_position,"
            "lha_degrees,hc_degrees,zn_degrees,intercept_nm,direction\r");
  std::vector<std::string> cells;
  std::stringstream ss(rows[1].substr(0, rows[1].size() - 1));
  for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
  ASSERT_EQ(cells.size(), 23u);
  EXPECT_EQ(cells[0], "SUN");
  EXPECT_EQ(cells[2], "2027-06-21T10:23:40");
  EXPECT_EQ(cells[3], "lower limb");
  EXPECT_NEAR(std::stod(cells[11]), 54.0 + 12.032 / 60.0, 0.02 / 60.0);  // Ho
  EXPECT_NEAR(std::stod(cells[19]), 54.0 + 6.974 / 60.0, 0.05 / 60.0);   // Hc
  EXPECT_EQ(cells[17], "yes");
  EXPECT_EQ(cells[20], "126.3");
  EXPECT_EQ(cells[21], "5.1");
  EXPECT_EQ(cells[22], "toward");
}

TEST(Sight, UsageErrorsAndPositionForms) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"sight", "--object", "SUN", "--hs", "30"},
       "the sight table needs --time UT and --hs ALTITUDE"},
      {{"sight", "--object", "VEGA", "--time", "2027-06-21T21:00", "--hs", "30", "--limb", "upper"},
       "--limb is for the Sun and the Moon only"},
      {{"sight", "--object", "SUN", "--time", "2027-06-21", "--hs", "30 60.0"},
       "--hs takes degrees and minutes (35 12.4, 35d12.4m) or degrees (35.2): 30 60.0"},
      {{"sight", "--object", "SUN", "--time", "2027-06-21", "--hs", "30", "--limb", "centre"},
       "--limb takes lower or upper: centre"},
      {{"sight", "--object", "SUN", "--time", "2027-06-21", "--hs", "30", "--height-of-eye", "-2"},
       "--height-of-eye takes metres, 0 or more: -2"},
      {{"sight", "--time", "2027-06-21", "--hs", "30"}, "the sight table needs --object NAME"},
      {{"nautical", "--days", "0"}, "--days takes a whole number of days from 1 to 3660: 0"},
      {{"nautical", "--hs", "30"}, "--hs is an option of the sight table only"},
      {{"positions", "--object", "MOON", "--days", "2"},
       "--days is an option of the nautical table only"},
      {{"navigation", "--object", "SUN", "--lat", "40 60.0N"},
       "--lat 40 60.0N: Minutes of arc must be below 60."},
      {{"navigation", "--object", "SUN", "--lon", "15 30.5N"},
       "--lon 15 30.5N: A longitude takes E or W."},
      {{"navigation", "--object", "SUN", "--lat", "91 00.0S"},
       "--lat 91 00.0S: A latitude is at most 90 degrees."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = RunProgram(CT_BINARY, c.args, MakeTempDir());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n");
  }
  // The forms of a position give the same table as decimal degrees.
  const ProgramRun decimal =
      RunProgram(CT_BINARY, {"navigation", "--object", "SUN", "--lat", "-40.5", "--lon", "-15.5"});
  ASSERT_EQ(decimal.exitCode, 0);
  for (const auto& [lat, lon] : std::vector<std::pair<std::string, std::string>>{
           {"40 30.0S", "15 30.0W"}, {"40\u00b030.0\u2032S", "15d30m W"}, {"-40 30", "W 15 30"}}) {
    const ProgramRun run =
        RunProgram(CT_BINARY, {"navigation", "--object", "SUN", "--lat", lat, "--lon", lon});
    EXPECT_EQ(run.exitCode, 0) << lat << " " << lon;
    EXPECT_EQ(run.out, decimal.out) << lat << " " << lon;
  }
}

// The navigation records name the navigation stars by their full names
// (the line prints ALDEBARA, the record Aldebaran), give a star's SHA (its
// GHA less the GHA of Aries) and a body's HP (the parallax correction is
// HP cos Hc to the printed digit); --all-stars keeps the stars below the
// horizon, without corrections.
TEST(NauticalPages, NavigationRecordsWithFullNamesShaAndHp) {
  const std::vector<std::string> args = {"navigation",  "--object", "ALL", "--start",
                                         "890101.2330", "--format", "tsv"};
  auto records = [](const std::string& out) {
    std::vector<std::map<std::string, std::string>> rows;
    Row header;
    for (const std::string& line : Lines(out)) {
      Row row;
      std::stringstream ss(line);
      for (std::string f; std::getline(ss, f, '\t');) row.push_back(f);
      if (!line.empty() && line.back() == '\t') row.push_back("");
      if (header.empty()) {
        header = row;
        continue;
      }
      std::map<std::string, std::string> named;
      for (size_t i = 0; i < header.size() && i < row.size(); ++i) named[header[i]] = row[i];
      rows.push_back(named);
    }
    return rows;
  };
  const ProgramRun run = RunProgram(CT_BINARY, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rows = records(run.out);
  ASSERT_FALSE(rows.empty());
  const double aries = std::stod(rows.back().at("gha_degrees"));
  EXPECT_EQ(rows.back().at("object"), "ARIES");
  int stars = 0, bodies = 0;
  for (const auto& r : rows) {
    const std::string& name = r.at("object");
    if (name == "ARIES") continue;
    const bool body = name == "SUN" || name == "MOON" || name == "VENUS" || name == "MARS" ||
                      name == "JUPITER" || name == "SATURN";
    if (body) {
      ++bodies;
      EXPECT_EQ(r.at("sha_degrees"), "") << name;
      const double hp = std::stod(r.at("hp_arcmin"));
      if (!r.at("parallax_arcmin").empty()) {
        EXPECT_NEAR(hp * std::cos(std::stod(r.at("hc_degrees")) * M_PI / 180.0),
                    std::stod(r.at("parallax_arcmin")), 0.05 + 0.01)
            << name;
      }
      if (name == "MOON") {
        EXPECT_GT(hp, 53.0);
      }
      continue;
    }
    ++stars;
    EXPECT_NE(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    EXPECT_EQ(r.at("hp_arcmin"), "") << name;
    EXPECT_NEAR(ArcminApart(std::stod(r.at("sha_degrees")), std::stod(r.at("gha_degrees")) - aries),
                0.0, 0.01)
        << name;
  }
  EXPECT_GT(bodies, 0);
  EXPECT_GT(stars, 10);
  EXPECT_LT(stars, 57);  // some are below the horizon
  bool aldebaran = false;
  for (const auto& r : rows) aldebaran = aldebaran || r.at("object") == "Aldebaran";
  EXPECT_TRUE(aldebaran);

  std::vector<std::string> all = args;
  all.push_back("--all-stars");
  const ProgramRun kept = RunProgram(CT_BINARY, all);
  ASSERT_EQ(kept.exitCode, 0) << kept.err;
  int keptStars = 0, below = 0;
  for (const auto& r : records(kept.out)) {
    if (r.at("sha_degrees").empty()) continue;
    ++keptStars;
    if (std::stod(r.at("hc_degrees")) <= -0.5) {
      ++below;
      EXPECT_EQ(r.at("corrections_mark"), "-0.5 degrees or lower");
      EXPECT_EQ(r.at("refraction_arcmin"), "");
    }
  }
  EXPECT_EQ(keptStars, 57);
  EXPECT_EQ(below, 57 - stars);
  const ProgramRun misplaced =
      RunProgram(CT_BINARY, {"positions", "--object", "SUN", "--all-stars"});
  EXPECT_EQ(misplaced.exitCode, 2);
  EXPECT_EQ(misplaced.err,
            "celestitablero: --all-stars is an option of the navigation table only\n");
}

// In the edition of 2027: F12 (here Esc n) shows the daily page of F1's
// start date; after the F7 table the sight questions (a refused altitude
// says why and is asked again) give the form; Enter at the first question
// skips the sight; F1 takes degrees and minutes.  In the 1989 almanac Esc n
// does nothing and F1 reads the first free-form item as before.
TEST(Sight, KeysOfTheEditionOf2027) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT",
            "Start date         270621.102340\n"
            "Latitude           49.9\n"
            "Longitude          -6.2\n"
            "Interval           1.0\n"
            "Number of lines        10\n"
            "Time zone               0\n");
  Session s(dir, ArgsOptions({"--year", "2027"}));
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  s.Send("\x1bn");
  ASSERT_TRUE(s.WaitFor("2027 June 21 (Monday)"));
  ASSERT_TRUE(s.WaitFor("72 N   ** **  ** **   ** **  ** **   ** **  ** **   -- --  -- --"));
  ASSERT_TRUE(s.WaitFor(kPause));
  Continue(s);

  s.Send("\x1b[18~");
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("SUN");
  ASSERT_TRUE(s.WaitFor("Sextant altitude Hs of SUN, 35 12.4 (Enter skips): "));
  s.Type("54 65.0");
  ASSERT_TRUE(s.WaitFor("Minutes of arc must be below 60."));
  ASSERT_TRUE(s.WaitFor("Sextant altitude Hs of SUN, 35 12.4 (Enter skips): "));
  for (const char* answer : {"54 05.0", "l", "2.0", "12", "25", "1020", "49 54.0N", "6 12.0W", "y"})
    s.Type(answer);
  ASSERT_TRUE(s.WaitFor("Sight of SUN, lower limb, 2027 Jun 21 at 10 23 40 UT"));
  ASSERT_TRUE(s.WaitFor("Observed altitude Ho            54 12.0"));
  ASSERT_TRUE(s.WaitFor("Assumed longitude               6 28.7W"));
  ASSERT_TRUE(s.WaitFor("Intercept Ho - Hc                   5.1  nm toward"));
  ASSERT_TRUE(s.WaitFor(kPause));
  Continue(s);

  s.Send("\x1b[18~");
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("SUN");
  ASSERT_TRUE(s.WaitFor("(Enter skips): "));
  const size_t at = s.LineCount();
  s.Type("");
  const std::vector<std::string> rest = LinesToPause(s, at);
  for (const std::string& line : rest) EXPECT_EQ(line.find("Limb"), std::string::npos) << line;
  Continue(s);

  // F1 takes a position in degrees and minutes; minutes of 60 are refused
  // with their message.
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("Press F key to modify:"));
  s.Quiet();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter latitude"));
  s.Type("40 60.0N");
  ASSERT_TRUE(s.WaitFor("Minutes of arc must be below 60."));
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Enter latitude"));
  s.Type("40 30.5N");
  ASSERT_TRUE(s.WaitFor("+40.51"));
  s.Quiet();
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Enter longitude"));
  s.Type("15d30m W");
  ASSERT_TRUE(s.WaitFor("-15.50"));
  s.Quiet();
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  Quit(s);

  StartedSession old;
  // The 1989 almanac's F1 reads its free-form items as before: of
  // "40 30.5N" the first item, 40.
  old.s.Send(kF1);
  ASSERT_TRUE(old.s.WaitFor("Press F key to modify:"));
  old.s.Quiet();
  old.s.Send(kF2);
  ASSERT_TRUE(old.s.WaitFor("Enter latitude"));
  old.s.Type("40 30.5N");
  ASSERT_TRUE(old.s.WaitFor("+40.00"));
  old.s.Quiet();
  old.s.Send(kF7);
  ASSERT_TRUE(old.s.WaitFor("Quit"));
  old.s.Quiet();
  const size_t before = old.s.LineCount();
  old.s.Send("\x1bn");
  EXPECT_TRUE(old.s.Quiet(500));
  EXPECT_EQ(old.s.LineCount(), before);
  old.Quit();
}

TEST(Sight, HelpNamesTheNauticalAndSightOptions) {
  const ProgramRun help = RunProgram(CT_BINARY, {"sight", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* word : {"nautical ", "sight ", "--days N", "--time UT", "--hs ALTITUDE",
                           "--limb lower|upper", "--index-error MIN", "--height-of-eye METRES",
                           "--temperature C", "--pressure HPA", "--assumed", "40 30.5N"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
