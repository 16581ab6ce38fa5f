// The Positions display (F3): key box, titles, headings and table lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/precession_nutation.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "displays/positions.h"
#include "displays/table_columns.h"
#include "run_context.h"
#include "screen_capture.h"
#include "settings/output.h"
#include "text_patterns.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Jan1 = 2447527.5;

// `column` - 1 characters of blanks (column 1 included) then the text.
std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

class PositionsDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadBuiltInCatalog(catalog);
    Sunk.clear();
  }
};

TEST_F(PositionsDisplay, KeyBoxInCodePage437AtColumn19) {
  const std::string top = "\xC9\xCD\xCD\xCD\xCD\xD1" + std::string(37, '\xCD') + "\xBB";
  const std::string rule = "\xC7\xC4\xC4\xC4\xC4\xC5" + std::string(37, '\xC4') + "\xB6";
  const std::string bottom = "\xC8\xCD\xCD\xCD\xCD\xCF" + std::string(37, '\xCD') + "\xBC";
  const std::vector<std::string> expected = {
      At(19, top),   At(19, "\xBA F1 \xB3 Apparent geocentric coordinates     \xBA"),
      At(19, rule),  At(19, "\xBA F2 \xB3 Astrometric geocentric coordinates  \xBA"),
      At(19, rule),  At(19, "\xBA F3 \xB3 Heliocentric coordinates            \xBA"),
      At(19, rule),  At(19, "\xBA F4 \xB3 Barycentric rectangular coordinates \xBA"),
      At(19, rule),  At(19, "\xBA F5 \xB3 Leave Position calculation          \xBA"),
      At(19, bottom)};
  EXPECT_EQ(PositionsKeyBox(), expected);
  for (const std::string& line : expected) EXPECT_EQ(line.size(), 18u + 44u);
}

TEST_F(PositionsDisplay, TitlesAndHeadings) {
  EXPECT_EQ(PositionsTitle(PositionsKind::Apparent, "JUPITER "),
            At(28, "Apparent Places of JUPITER "));
  EXPECT_EQ(PositionsTitle(PositionsKind::Astrometric, "SIRIUS  "),
            At(26, "Astrometric Places of SIRIUS  "));
  EXPECT_EQ(PositionsTitle(PositionsKind::Heliocentric, "MOON    "),
            At(23, "Heliocentric Coordinates of MOON    "));
  EXPECT_EQ(PositionsTitle(PositionsKind::Barycentric, "SUN     "),
            At(23, "Barycentric Coordinates of SUN     "));

  const std::string first12 = "            Date              Time        RA              Dec";
  const std::string second12 = "  Julian Date   Year Mon Da  h  m  s    h  m  s        \xF8  '  \"";
  for (PositionsKind table : {PositionsKind::Apparent, PositionsKind::Astrometric}) {
    EXPECT_EQ(PositionsHeadings(table, false),
              (std::vector<std::string>{first12 + "         Dist", second12 + "        AU"}));
    EXPECT_EQ(PositionsHeadings(table, true), (std::vector<std::string>{first12, second12}));
  }
  EXPECT_EQ(
      PositionsHeadings(PositionsKind::Heliocentric, false),
      (std::vector<std::string>{
          "            Date              Time        Long            Lat         Dist",
          "  Julian Date    Year Mon Da  h  m  s     \xF8  '  \"        \xF8  '  \"       AU"}));
  EXPECT_EQ(PositionsHeadings(PositionsKind::Barycentric, false),
            (std::vector<std::string>{
                "            Date              Time           X             Y             Z",
                "  Julian Date   Year Mon Da  h  m  s         au            au            au"}));
}

TEST_F(PositionsDisplay, TableLinesFollowTheColumnLayout) {
  EXPECT_EQ(TableDateColumns(Jan1), " 2447527.50000  1989 Jan  1  0 00 00");
  EXPECT_EQ(TableDateColumns(2447892.25), " 2447892.25000  1989 Dec 31 18 00 00");
  // Midnight reached a hair short by hourly steps added one by one: the next
  // day at 0 h, not 24 h of the day before.
  double jd = 2447527.5;
  for (int i = 0; i < 48; ++i) jd += 1.0 / 24.0;
  ASSERT_LT(jd, 2447529.5);
  EXPECT_EQ(TableDateColumns(jd), " 2447529.50000  1989 Jan  3  0 00 00");

  // Right ascension in 38-51, declination in 53-66, distance in 67-78.
  EXPECT_EQ(PlaceLine(Jan1, 3.6430615649, 18.551891915, 4.276341681, true),
            " 2447527.50000  1989 Jan  1  0 00 00    3 38 35.022  + 18 33 06.81   4.2763417");
  EXPECT_EQ(PlaceLine(Jan1, 18.764924495, -23.023729776, 0.983310169, false),
            " 2447527.50000  1989 Jan  1  0 00 00   18 45 53.728  - 23 01 25.43");

  // A negative heliocentric longitude shows plus 360 degrees, unsigned.
  EXPECT_EQ(HeliocentricLine(Jan1, -1.0 * DegreesToRadians, 0.5 * DegreesToRadians, 1.0),
            " 2447527.50000  1989 Jan  1  0 00 00    359 00 00.0   +  0 30 00.0   1.0000000");
  EXPECT_EQ(HeliocentricLine(Jan1, 123.25 * DegreesToRadians, -1.5 * DegreesToRadians, 39.5),
            " 2447527.50000  1989 Jan  1  0 00 00    123 15 00.0   -  1 30 00.0  39.5000000");

  const Vector p = {1.5, -0.25, 0.0001234};
  EXPECT_EQ(BarycentricLine(Jan1, p),
            " 2447527.50000  1989 Jan  1  0 00 00     1.5000000    -0.2500000     0.0001234");
}

TEST_F(PositionsDisplay, TheReferenceLinesOfJupiterAndTheSun) {
  PositionsTable(catalog, PositionsKind::Apparent, Body::Jupiter, "JUPITER ", Jan1, 1.0, 1,
                 Context1989(), Sink);
  PositionsTable(catalog, PositionsKind::Apparent, Body::Sun, "SUN     ", Jan1, 1.0, 1,
                 Context1989(), Sink);
  ASSERT_EQ(Sunk.size(), 8u);
  EXPECT_TRUE(Fits(
      Sunk[3], " 2447527.50000  1989 Jan  1  0 00 00    3 38 35.022  + 18 33 06.81   4.27634##"))
      << Sunk[3];
  EXPECT_TRUE(Fits(
      Sunk[7], " 2447527.50000  1989 Jan  1  0 00 00   18 45 53.728  - 23 01 25.43   0.98331##"))
      << Sunk[7];
}

TEST_F(PositionsDisplay, TablesStopAtTheFirstRefusedDate) {
  struct Case {
    PositionsKind table;
    int16_t object;
    double start;
    int lines;           // written before the refusal
    const char* screen;  // the ephemeris's message
    int edition;         // the edition of the refused date (0: no message)
  };
  const char* const after = "Julian Date after last allowed date.\r\n";
  const char* const before = "Julian Date before first allowed date.\r\n";
  const Case cases[] = {
      // A body's TDB runs past the span on 1990 January 19.0 TDT.
      {PositionsKind::Apparent, 0, 2447908.5, 2, after, 1990},
      {PositionsKind::Astrometric, 10, 2447908.5, 2, after, 1990},
      // Stars and the heliocentric and barycentric tables take the date
      // itself: the last allowed date still has its line.
      {PositionsKind::Apparent, -18, 2447908.5, 3, after, 1990},
      {PositionsKind::Heliocentric, 4, 2447908.5, 3, after, 1990},
      {PositionsKind::Barycentric, 0, 2447908.5, 3, after, 1990},
      // Before the span (1988 December 14): no line at all.
      {PositionsKind::Barycentric, 5, 2447509.5, 0, before, 1988},
      // Inside the span throughout: no message.
      {PositionsKind::Heliocentric, 3, Jan1, 5, "", 0},
  };
  for (const Case& c : cases) {
    Sunk.clear();
    TableResult result;
    const std::string screen = CaptureScreen([&] {
      result = PositionsTable(catalog, c.table, ObjectFromNumber(c.object).value(), "NAME    ",
                              c.start, 1.0, 5, Context1989(), Sink);
    });
    const int table = static_cast<int>(c.table);
    EXPECT_EQ(result.linesWritten, c.lines) << table << " " << c.object;
    EXPECT_EQ(result.status, c.edition == 0 ? TableStatus::Complete : TableStatus::EndedEarly);
    EXPECT_EQ(result.end, c.edition == 0      ? TableEnd::None
                          : c.screen == after ? TableEnd::DateAfterSpan
                                              : TableEnd::DateBeforeSpan);
    EXPECT_EQ(Sunk.size(), 3u + static_cast<size_t>(c.lines));
    // The message alone: the 1989 almanac shows no span after it.
    const std::string expected = c.edition == 0 ? std::string() : std::string(c.screen);
    EXPECT_EQ(screen, expected) << table << " " << c.object;
  }

  // No lines at all for a line count of 0 or less: title and headings only.
  for (int count : {0, -3}) {
    Sunk.clear();
    EXPECT_EQ(PositionsTable(catalog, PositionsKind::Apparent, Body::Jupiter, "JUPITER ", Jan1, 1.0,
                             count, Context1989(), Sink)
                  .linesWritten,
              0);
    EXPECT_EQ(Sunk.size(), 3u);
  }
}

TEST_F(PositionsDisplay, HeliocentricAndBarycentricLinesOfTheBodies) {
  // The Earth's heliocentric longitude on January 1 is the Sun's geocentric
  // longitude plus 180 degrees (about 281 - 180 = 101 degrees), its latitude
  // near zero; the barycentric Sun is within 0.01 AU of the origin.
  PositionsTable(catalog, PositionsKind::Heliocentric, Body::Earth, "EARTH   ", Jan1, 1.0, 1,
                 Context1989(), Sink);
  PositionsTable(catalog, PositionsKind::Barycentric, Body::Sun, "SUN     ", Jan1, 1.0, 1,
                 Context1989(), Sink);
  ASSERT_EQ(Sunk.size(), 8u);
  EXPECT_TRUE(
      Fits(Sunk[3],
           " 2447527.50000  1989 Jan  1  0 00 00    10# ## ##.#   +  0 00 0#.#   0.98331##") ||
      Fits(Sunk[3],
           " 2447527.50000  1989 Jan  1  0 00 00    10# ## ##.#   -  0 00 0#.#   0.98331##"))
      << Sunk[3];
  EXPECT_TRUE(Fits(Sunk[7].substr(0, 36), " 2447527.50000  1989 Jan  1  0 00 00")) << Sunk[7];
  EXPECT_EQ(Sunk[7].size(), 78u);
  for (int i = 0; i < 3; ++i) {
    const double v = std::stod(Sunk[7].substr(36 + 14 * i, 14));
    EXPECT_LT(std::fabs(v), 0.01) << Sunk[7];
  }
}

// Rounding to the last shown digit can carry a right ascension or a
// longitude a hair below the full circle up to it; the tables show 0 of the
// next turn instead (the formatter alone shows 24 00 00.000 and 360 00 00.0).
TEST_F(PositionsDisplay, ValuesThatRoundUpToTheFullCircleShowAsZero) {
  // The apparent Sun crossing the equinox on 1989 March 20, every 0.17 s:
  // line 159 is 0.0004 s of RA short of 24 h.
  const double start = 2447606.14500, step = 0.000002;
  const PlaceResult before = ComputePlace(TableInstant(start, step, 158), PlaceKind::Apparent,
                                          BodyTarget(Body::Sun), Accuracy::Full, Context1989());
  ASSERT_GT(before.raHours, 24.0 - 0.0005 / 3600.0);
  ASSERT_LT(before.raHours, 24.0);
  PositionsTable(catalog, PositionsKind::Apparent, Body::Sun, "SUN     ", start, step, 161,
                 Context1989(), Sink);
  ASSERT_EQ(Sunk.size(), 3u + 161u);
  EXPECT_EQ(Sunk[3 + 157].substr(36, 15), "   23 59 59.999");
  EXPECT_EQ(Sunk[3 + 158].substr(36, 15), "    0 00 00.000");
  EXPECT_EQ(Sunk[3 + 160].substr(36, 15), "    0 00 00.000");
  for (const std::string& line : Sunk) EXPECT_EQ(line.find("24 00 00"), std::string::npos) << line;

  // The heliocentric Earth at longitude 0 on 1989 September 23, 1 h 16 m:
  // -0.04 and -0.007 arcseconds on lines 2 and 3.
  const double earthStart = 2447792.55297, earthStep = 0.00001;
  for (int i : {1, 2}) {
    const double jd = TableInstant(earthStart, earthStep, i);
    double longitude, latitude, distance;
    EclipticOfDate(
        jd,
        EvaluateEphemeris(jd, Body::Earth, EphemerisHeliocentric, Accuracy::Full, Context1989())
            .positionAu,
        longitude, latitude, distance, Context1989());
    EXPECT_GT(longitude * 206264.80624709636, -0.05);
    EXPECT_LT(longitude, 0.0);
  }
  Sunk.clear();
  PositionsTable(catalog, PositionsKind::Heliocentric, Body::Earth, "EARTH   ", earthStart,
                 earthStep, 4, Context1989(), Sink);
  ASSERT_EQ(Sunk.size(), 3u + 4u);
  const char* const longitudes[4] = {"    359 59 59.9", "      0 00 00.0", "      0 00 00.0",
                                     "      0 00 00.0"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Sunk[3 + i].substr(36, 15), longitudes[i]) << Sunk[3 + i];
}

}  // namespace
