// The layout of a daily page on a made-up day: the cells that only some days
// have (an event on the next day, a Moon without a passage, two passages of
// a planet, a Moon's age not known, an equation of time of zero) and the
// records of their events.
#include "displays/nautical_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "astro/nautical_almanac.h"

namespace {

// 2030 March 20, 0 h UT, a Wednesday.
NauticalDay MadeUpDay() {
  NauticalDay day;
  day.jdUt = 2462580.5;
  day.deltaTSeconds = 70.3;
  day.equationOfTimeMinutes = {0.004, 7.5 / 60.0};  // 0 s and +7.5 s (rounds to 8)
  day.sunPassage = {1, {12.125, 0.0}};              // 12 07.5 rounds to 12 08
  day.moonUpperPassage = {0, {0.0, 0.0}};
  day.moonLowerPassage = {1, {23.999}};  // rounds to 24 00
  day.moonAgeKnown = false;
  day.moonIlluminatedPercent = 0.4;
  day.planetPassages[0] = {2, {0.05, 23.95}};  // Venus: 00 03 and 23 57
  for (int k = 1; k < PagePlanets; ++k) day.planetPassages[k] = {1, {6.0 + k, 0.0}};
  for (auto& latitude : day.events)
    for (EventCell& cell : latitude) cell = {EventMark::Below, 0.0};
  // At 10 S: moonrise on the next day at 0 h 30 m, moonset 23 h 59.6 m;
  // the twilights above all day, all night.
  const int s10 = 19;
  day.events[s10][static_cast<int>(PageEvent::Moonrise)] = {EventMark::Time, 24.5};
  day.events[s10][static_cast<int>(PageEvent::Moonset)] = {EventMark::Time, 23.0 + 59.6 / 60.0};
  day.events[s10][static_cast<int>(PageEvent::NauticalMorning)] = {EventMark::AllNight, 0.0};
  day.events[s10][static_cast<int>(PageEvent::CivilMorning)] = {EventMark::Above, 0.0};
  return day;
}

std::string Find(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.size() > 1 && line.substr(1).rfind(start, 0) == 0) return line.substr(1);
  ADD_FAILURE() << "no line starting with " << start;
  return "";
}

TEST(NauticalPageLayout, CellsOfTheRarerDays) {
  const std::vector<std::string> lines = NauticalDayLines(MadeUpDay(), false);
  EXPECT_EQ(lines[1].substr(1),
            "2030 March 20 (Wednesday)                                   UT; Delta T 70.3 s");
  EXPECT_EQ(Find(lines, "SUN   Eqn"),
            "SUN   Eqn of time  00 h  00 00   12 h +00 08   Mer pass 12 08");
  EXPECT_EQ(Find(lines, "MOON  Mer"),
            "MOON  Mer pass upper -- --  lower 24 00   Age -- d   Illuminated 0%");
  EXPECT_EQ(Find(lines, "Mer pass  Venus"),
            "Mer pass  Venus 00 03 23 57  Mars 07 00  Jupiter 08 00  Saturn 09 00");
  // Lat at column 2, the cells at 9, 16, 24, 31, 39, 46, 54, 61.
  EXPECT_EQ(Find(lines, "10 S"),
            "10 S   // //  ** **   -- --  -- --   -- --  -- --   24 30  24 00");
  EXPECT_EQ(Find(lines, " 0     --"),
            " 0     -- --  -- --   -- --  -- --   -- --  -- --   -- --  -- --");
  // Without stars the page has no star table.
  for (const std::string& line : lines) EXPECT_EQ(line.find("STARS"), std::string::npos);
}

TEST(NauticalPageLayout, EventRecordsOfTheRarerDays) {
  const std::vector<std::string> columns = NauticalColumns();
  auto at = [&columns](const std::string& name) {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return i;
    ADD_FAILURE() << name;
    return size_t{0};
  };
  int seen = 0;
  for (const TableCells& r : NauticalDayRecords(MadeUpDay())) {
    ASSERT_EQ(r.size(), columns.size());
    if (r[at("latitude_degrees")] != "-10") continue;
    const std::string& event = r[at("event")];
    EXPECT_EQ(r[at("iso_ut")], "2030-03-20T00:00:00");
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"moonrise", {"2030-03-21T00:30", ""}},
        {"moonset", {"2030-03-21T00:00", ""}},
        {"nautical_morning", {"", "twilight all night"}},
        {"civil_morning", {"", "sun above the horizon all day"}},
        {"sunrise", {"", "below all day"}}};
    if (expected.count(event)) {
      EXPECT_EQ(r[at("iso_lmt")], expected.at(event).first) << event;
      EXPECT_EQ(r[at("mark")], expected.at(event).second) << event;
    }
    ++seen;
  }
  EXPECT_EQ(seen, PageEventCount);
}

}  // namespace
