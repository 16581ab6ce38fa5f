// The words and lines of the phenomena page and the cells of its records,
// for events made up here: the text the description gives ("Mar 20 14 46
// Equinox", "Jupiter 3.2 N of Moon", "Aug 12 17 46  Total eclipse of the
// Sun"), the time to the minute in UT with its day carry, the zone time
// after it.
#include "displays/phenomena_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 2026 March 20.0 TT.
constexpr double March20 = 2461119.5;

// Makes an event whose UT is always 68.8 seconds behind its TT, so the expected times below can be
// worked out by hand. The meaning of value follows the kind: kilometres at perigee, AU at
// aphelion, degrees for elongations and Moon conjunctions, magnitude for a solar eclipse.
ListedPhenomenon Event(PhenomenonKind kind, Body body, double jdTt, double value = 0.0,
                       EclipseType eclipse = EclipseType::None) {
  ListedPhenomenon e;
  e.event.kind = kind;
  e.event.body = body;
  e.event.jdTt = jdTt;
  e.event.value = value;
  e.event.eclipse = eclipse;
  e.deltaTSeconds = 68.8;
  return e;
}

// The number in the words is rounded by kind: whole kilometres (357196.5 gives 357197), six
// decimals of an AU, one decimal of a degree. In a conjunction the sign becomes N or S and the
// number is printed without it. The side is that of the rounded value: -0.46 gives 0.5 S, but
// -0.04 rounds to zero and reads 0.0 N.
TEST(PhenomenaPage, WordsOfEachKind) {
  struct Case {
    PhenomenonKind kind;
    Body body;
    double value;
    EclipseType eclipse;
    const char* words;
  } const cases[] = {
      {PhenomenonKind::NewMoon, Body::Moon, 0, EclipseType::None, "New Moon"},
      {PhenomenonKind::LastQuarter, Body::Moon, 0, EclipseType::None, "Last Quarter"},
      {PhenomenonKind::MarchEquinox, Body::Sun, 0, EclipseType::None, "Equinox"},
      {PhenomenonKind::DecemberSolstice, Body::Sun, 0, EclipseType::None, "Solstice"},
      {PhenomenonKind::Perigee, Body::Moon, 357196.5, EclipseType::None,
       "Moon at perigee, 357197 km"},
      {PhenomenonKind::Aphelion, Body::Earth, 1.01664398, EclipseType::None,
       "Earth at aphelion, 1.016644 AU"},
      {PhenomenonKind::GreatestElongationWest, Body::Mercury, 27.82, EclipseType::None,
       "Mercury at greatest elongation west, 27.8 degrees"},
      {PhenomenonKind::InferiorConjunction, Body::Venus, 0, EclipseType::None,
       "Venus in inferior conjunction"},
      {PhenomenonKind::Opposition, Body::Saturn, 0, EclipseType::None, "Saturn at opposition"},
      {PhenomenonKind::StationaryRetrograde, Body::Mars, 0, EclipseType::None,
       "Mars stationary, retrograde motion begins"},
      {PhenomenonKind::MoonConjunction, Body::Jupiter, 3.2, EclipseType::None,
       "Jupiter 3.2 N of Moon"},
      {PhenomenonKind::MoonConjunction, Body::Venus, -0.46, EclipseType::None,
       "Venus 0.5 S of Moon"},
      {PhenomenonKind::MoonConjunction, Body::Mars, -0.04, EclipseType::None, "Mars 0.0 N of Moon"},
      {PhenomenonKind::SolarEclipse, Body::Sun, 1.0386, EclipseType::Total,
       "Total eclipse of the Sun"},
      {PhenomenonKind::SolarEclipse, Body::Sun, 0.99, EclipseType::Hybrid,
       "Hybrid eclipse of the Sun"},
      {PhenomenonKind::LunarEclipse, Body::Moon, -0.5, EclipseType::Penumbral,
       "Penumbral eclipse of the Moon"},
  };
  // Only the inner event is passed on, so neither the time difference nor the date can influence
  // the words.
  for (const Case& c : cases)
    EXPECT_EQ(PhenomenonWords(Event(c.kind, c.body, March20, c.value, c.eclipse).event), c.words);
}

TEST(PhenomenaPage, LinesToTheMinuteInUtAndZoneTime) {
  // 14:47:05 TT is 14:45:57 UT: 14 46.
  const double equinox = March20 + (14 * 3600 + 47 * 60 + 5) / 86400.0;
  // 14:47:05 less 68.8 seconds is 14:45:56.2, which the line rounds to 14 46.
  const ListedPhenomenon e = Event(PhenomenonKind::MarchEquinox, Body::Sun, equinox);
  EXPECT_EQ(PhenomenonLine(e, std::nullopt), " Mar 20 14 46  Equinox");
  // The zone time is a second date and time after the UT one: 14:45:56 plus 5 h 45 min is
  // 20:30:56, shown as 20 31.
  EXPECT_EQ(PhenomenonLine(e, ZoneOffset{5, 45}), " Mar 20 14 46  Mar 20 20 31  Equinox");
  // Fifteen hours back crosses midnight, so the zone column needs a date of its own, March 19.
  EXPECT_EQ(PhenomenonLine(e, ZoneOffset{-15, 0}), " Mar 20 14 46  Mar 19 23 46  Equinox");
  // 23:59:31 UT rounds to the next day's 0 00.
  const ListedPhenomenon late = Event(PhenomenonKind::FullMoon, Body::Moon,
                                      March20 + (23 * 3600 + 59 * 60 + 31 + 68.8) / 86400.0);
  // The rounding has to come before the split into day and hour; otherwise the line would keep
  // March 20 or show an hour of 24.
  EXPECT_EQ(PhenomenonLine(late, std::nullopt), " Mar 21  0 00  Full Moon");
}

TEST(PhenomenaPage, RecordCells) {
  // 53225 seconds are 0.616030 of a day, and 2461119.5 plus that is the 2461120.116030 expected in
  // both records.
  const double equinox = March20 + (14 * 3600 + 47 * 60 + 5) / 86400.0;
  // Without a zone the record has eight cells: the zone cell is absent, not blank, while value,
  // unit and note stay as empty cells.
  EXPECT_EQ(PhenomenonCells(Event(PhenomenonKind::MarchEquinox, Body::Sun, equinox), std::nullopt),
            (TableCells{"march_equinox", "SUN", "2461120.116030", "2026-03-20T14:47:05",
                        "2026-03-20T14:45:56", "", "", ""}));
  // Hours and minutes of a western offset both carry the minus sign: -3 and -30 take 14:45:56 to
  // 11:15:56 and give the suffix -03:30.
  EXPECT_EQ(PhenomenonCells(Event(PhenomenonKind::SolarEclipse, Body::Sun, equinox, 1.03861,
                                  EclipseType::Total),
                            ZoneOffset{-3, -30}),
            (TableCells{"solar_eclipse", "SUN", "2461120.116030", "2026-03-20T14:47:05",
                        "2026-03-20T14:45:56", "2026-03-20T11:15:56-03:30", "1.0386", "magnitude",
                        "total"}));
  // Index 5 is the value only because no zone was given; with one, the value moves to index 6.
  EXPECT_EQ(PhenomenonCells(Event(PhenomenonKind::Perigee, Body::Moon, equinox, 357196.51),
                            std::nullopt)[5],
            "357197");
  EXPECT_EQ(PhenomenaColumns(true), (TableColumns{"event", "object", "jd_tt", "iso_tt", "iso_ut",
                                                  "iso_zone", "value", "unit", "note"}));
}

}  // namespace
