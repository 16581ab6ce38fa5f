// The F4 tables: title, headings and lines worked out by hand from the
// column layout, the table choice, the instants of the lines, and the
// refusal messages of a table that runs off the span.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "displays/physical_ephemeris.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// Gives n blanks, so that the expected headings can be counted off column by column; n must not be
// negative, as the cast would turn it into a huge length.
std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }
// The vertical bar in code page 437, a single byte and so a single column.
const std::string Bar = "\xB3";
// The degree sign in code page 437, also one byte.
const std::string Deg = "\xF8";

TEST(PhysicalEphemerisDisplay, TitleAndHeadings) {
  // The name keeps the blank that pads it to eight characters, so the title ends in a blank.
  EXPECT_EQ(PhysicalEphemerisTitle("JUPITER "), B(24) + "Physical Ephemeris of JUPITER ");

  const std::vector<std::string> planet = {
      B(12) + "Date" + B(14) + "Time" + B(4) + "Light" + B(2) + "Vis Sq\"" + B(2) +
          "Diam Phase Angle" + B(1) + "Dfect",
      B(2) + "Julian Date" + B(3) + "Year Mon Da" + B(2) + "h  m  s" + B(3) + "Min" + B(3) +
          "Mag Mag" + B(3) + "\"" + B(12) + Deg + B(4) + "\""};
  EXPECT_EQ(PhysicalEphemerisHeadings(PhysicalTable::Illumination, false), planet);

  // The Moon has its own illumination layout: no light time, magnitude or surface brightness, and
  // wider gaps between the remaining columns.
  const std::vector<std::string> moon = {B(12) + "Date" + B(15) + "Time" + B(6) + "Diam" + B(4) +
                                             "Phase" + B(2) + "Angle" + B(2) + "Defect",
                                         B(2) + "Julian Date" + B(3) + "Year Mon Da" + B(3) +
                                             "h  m  s" + B(7) + "\"" + B(14) + Deg + B(7) + "\""};
  EXPECT_EQ(PhysicalEphemerisHeadings(PhysicalTable::Illumination, true), moon);

  // Rotation has four heading rows, the first of them empty, against two for illumination. Tests
  // that count the lines sent to the sink depend on this difference.
  const std::vector<std::string> rotation = {
      "",
      B(30) + Bar + B(3) + "Sub-Earth" + B(1) + Bar + B(6) + "Sub-Solar" + B(9) + Bar +
          "North Pole",
      B(12) + "Date" + B(8) + "Time" + B(2) + Bar + B(1) + "Long." + B(3) + "Lat." + Bar + B(1) +
          "Long." + B(3) + "Lat." + B(2) + "Dist." + B(2) + "PA" + Bar + B(1) + "Dist." + B(2) +
          "PA",
      B(2) + "Julian Date" + B(2) + "Mon" + B(1) + "Da" + B(2) + "h  m  s" + Bar + B(3) + Deg +
          B(6) + Deg + B(2) + Bar + B(3) + Deg + B(6) + Deg + B(6) + "\"" + B(5) + Deg + Bar +
          B(3) + "\"" + B(5) + Deg};
  // The same for a planet and the Moon.
  EXPECT_EQ(PhysicalEphemerisHeadings(PhysicalTable::Rotation, false), rotation);
  EXPECT_EQ(PhysicalEphemerisHeadings(PhysicalTable::Rotation, true), rotation);
}

// Sample values with more decimals than the tables print, so that the expected lines also check
// the rounding. Each call returns a fresh copy that a test may change.
PhysicalData Jupiter() {
  PhysicalData d{};
  d.lightTimeMinutes = 35.5629;
  d.magnitude = -2.6972;
  d.surfaceBrightness = 5.2788;
  d.equatorialDiameterArcsec = 46.0439;
  d.polarDiameterArcsec = 43.0684;
  d.illuminatedFraction = 0.99540;
  d.phaseAngleDegrees = 7.7748;
  d.defectArcsec = 0.2116;
  d.subEarthLongitudeDegrees = 46.4316;
  d.subEarthLatitudeDegrees = 3.5192;
  d.subSolarLongitudeDegrees = 38.6466;
  d.subSolarLatitudeDegrees = 3.4069;
  d.subSolarDistanceArcsec = 3.1142;
  d.subSolarPositionAngleDegrees = 255.7511;
  d.northPoleDistanceArcsec = 21.4990;
  d.northPolePositionAngleDegrees = 346.2680;
  return d;
}

TEST(PhysicalEphemerisDisplay, IlluminationLines) {
  // The polar diameter, 43.0684, does not appear in the line; the 46.04 is the equatorial one.
  EXPECT_EQ(IlluminationLine(2447527.5, Jupiter()),
            " 2447527.50000  1989 Jan  1  0 00 00  35.56 -2.7 5.3 46.04 0.995   7.8  0.21");
  // Too wide for their fields: asterisks.
  PhysicalData d = Jupiter();
  // -12.3 needs five characters in a field of four, 1234.50 seven in a field of six, and 123456.00
  // nine in a field of seven. Asterisks fill exactly the field's width, so the columns after it do
  // not shift.
  d.surfaceBrightness = -12.3;
  d.defectArcsec = 1234.5;
  d.lightTimeMinutes = 123456.0;
  // A Julian Date begins at noon, so the fraction .5 is 0 h and .75 is 6 h.
  EXPECT_EQ(IlluminationLine(2447583.75, d),
            " 2447583.75000  1989 Feb 26  6 00 00******* -2.7**** 46.04 0.995   7.8******");

  PhysicalData moon{};
  // These two and the light time have no column in the Moon's line; values this large would be
  // plain to see if one were printed.
  moon.magnitude = moon.surfaceBrightness = 1.0e8;
  moon.lightTimeMinutes = 0.0224;
  moon.equatorialDiameterArcsec = 1782.7615;
  moon.illuminatedFraction = 0.42652;
  moon.phaseAngleDegrees = 98.4507;
  moon.defectArcsec = 1022.3759;
  EXPECT_EQ(MoonIlluminationLine(2447527.5, moon),
            " 2447527.50000  1989 Jan  1   0 00 00   1782.76  0.427   98.5  1022.38");
}

TEST(PhysicalEphemerisDisplay, RotationLines) {
  EXPECT_EQ(RotationLine(2447527.5, Jupiter()),
            " 2447527.50000 Jan  1  0 00 00  46.43   3.52  38.65   3.41   3.11 256  21.50 346");
  // Position angles to the nearest degree, halves away from zero (359.6 is
  // 360, 0.4 is 0); far-side distances negative; too wide: asterisks.
  PhysicalData d = Jupiter();
  // A longitude of exactly 360 is printed as it is, not brought back to 0.
  d.subEarthLongitudeDegrees = 360.0;
  d.subEarthLatitudeDegrees = -74.6858;
  // -881.14 takes all seven characters of its field and so touches the latitude before it;
  // -12345.60 below needs nine and turns into asterisks.
  d.subSolarDistanceArcsec = -881.1405;
  d.subSolarPositionAngleDegrees = 359.6;
  d.northPoleDistanceArcsec = -12345.6;
  d.northPolePositionAngleDegrees = 0.4;
  EXPECT_EQ(RotationLine(2447527.75, d),
            " 2447527.75000 Jan  1  6 00 00 360.00 -74.69  38.65   3.41-881.14 360*******   0");
  // A half tests the rule itself: rounding to the even number would give 0 here, not 1.
  d.subSolarPositionAngleDegrees = 0.5;
  d.northPolePositionAngleDegrees = 359.4;
  // Rounds to zero at two decimals but keeps its minus sign, hence -0.00.
  d.northPoleDistanceArcsec = -0.004;
  EXPECT_EQ(RotationLine(2447527.75, d),
            " 2447527.75000 Jan  1  6 00 00 360.00 -74.69  38.65   3.41-881.14   1  -0.00 359");
}

TEST(PhysicalEphemerisDisplay, TableChoice) {
  EXPECT_EQ(PhysicalTableChoice("I"), PhysicalTable::Illumination);
  EXPECT_EQ(PhysicalTableChoice("i"), PhysicalTable::Illumination);
  for (std::string_view answer : {"R", "r", "x", " ", "", "J"})
    EXPECT_EQ(PhysicalTableChoice(answer), PhysicalTable::Rotation) << '"' << answer << '"';
}

TEST(PhysicalEphemerisDisplay, TableLinesAndRefusals) {
  // No lines: the title and the headings only.
  Sunk.clear();
  // The title and headings go to the same sink as the lines but are not counted in linesWritten:
  // three strings arrive and the count is 0.
  EXPECT_EQ(PhysicalEphemerisTable(PhysicalTable::Illumination, Body::Jupiter, "JUPITER ",
                                   2447527.5, 1.0, 0, Context1989(), Sink)
                .linesWritten,
            0);
  EXPECT_EQ(Sunk.size(), 3u);

  // Line i at start + i step.
  Sunk.clear();
  EXPECT_EQ(PhysicalEphemerisTable(PhysicalTable::Illumination, Body::Moon, "MOON    ", 2447527.5,
                                   0.1, 4, Context1989(), Sink)
                .linesWritten,
            4);
  // Stops the test here if lines are missing, since the loop below indexes up to Sunk[6].
  ASSERT_EQ(Sunk.size(), 7u);
  // A step of 0.1 day is 2 h 24 min, so the times run 0 00, 2 24, 4 48 and 7 12.
  const char* const jd[4] = {"2447527.50000", "2447527.60000", "2447527.70000", "2447527.80000"};
  const char* const time[4] = {"  0 00 00", "  2 24 00", "  4 48 00", "  7 12 00"};
  for (int i = 0; i < 4; ++i) {
    // The first three strings are the title and two heading rows, so line i is at index 3 + i.
    EXPECT_EQ(Sunk[3 + i].substr(1, 13), jd[i]);
    EXPECT_EQ(Sunk[3 + i].substr(28, 9), time[i]);
  }

  // Past the last date: lines for 1990 January 17, 18 and 19, then the
  // message of both evaluations of the 20th (the 1989 almanac shows no
  // span after it).
  const std::string after = "Julian Date after last allowed date.\r\n";
  TableResult result;
  Sunk.clear();
  std::string screen = CaptureScreen([&] {
    // Five lines are asked for from January 17; the fourth instant is refused, which ends the
    // table, and the fifth is not tried, as the message count below shows.
    result = PhysicalEphemerisTable(PhysicalTable::Rotation, Body::Jupiter, "JUPITER ", 2447908.5,
                                    1.0, 5, Context1989(), Sink);
  });
  EXPECT_EQ(result.linesWritten, 3);
  EXPECT_EQ(result.end, TableEnd::DateAfterSpan);
  // The title, four heading rows and the three lines written before the refusal, which stay in
  // place.
  EXPECT_EQ(Sunk.size(), 1u + 4u + 3u);
  // Table lines go to the sink, so the captured screen holds nothing but the refusal messages.
  EXPECT_EQ(screen, after + after);

  // From the first date: only the instant a light time earlier is refused,
  // by both of its evaluations.
  const std::string before = "Julian Date before first allowed date.\r\n";
  Sunk.clear();
  screen = CaptureScreen([&] {
    // The start itself lies within the span, but light reaching the Earth then left Mars before
    // it, so not even the first line can be written.
    result = PhysicalEphemerisTable(PhysicalTable::Illumination, Body::Mars, "MARS    ", 2447510.5,
                                    1.0, 5, Context1989(), Sink);
  });
  EXPECT_EQ(result.linesWritten, 0);
  EXPECT_EQ(result.end, TableEnd::DateBeforeSpan);
  EXPECT_EQ(Sunk.size(), 3u);
  EXPECT_EQ(screen, before + before);
}

}  // namespace
