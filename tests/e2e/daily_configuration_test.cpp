// End-to-end: the Daily Configuration table (F8) at the default start date,
// 1989 January 1.0 TDT, on the screen and in the output file.  The order and
// the Moon's phase are those of the sky that night (waning crescent Moon and
// Venus in the morning, Mercury, Mars and Jupiter in the evening); the Sun's
// and Jupiter's places are those of the Positions table at that instant
// (RA 18 45 53.7, Dec -23 01 25; RA 3 38 35.0, Dec +18 33 07, 4.27634 AU)
// and the magnitudes, diameters and phases the physical ephemeris reference
// values (Jupiter 46.0" and -2.70, Saturn +0.46, the Moon 43 per cent).
// '#' stands for a digit not fixed in advance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

TEST(DailyConfiguration, DefaultDateOnScreenAndInTheOutputFile) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  OpenOutputFile(s, "CONFIG.TXT");

  const size_t at = s.LineCount();
  s.Send(kF8);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  const std::vector<std::string> lines = s.LinesFrom(at);
  const std::vector<std::string> expected = {
      At(12, "Geocentric Configurations for 1989 Jan  1 AT  0 00 00 TDT"),
      At(45, "Position wrt Sun   (Moon Phase)"),
      "Object       RA         Dec       Dist      HA Diff   Elong     Mag  Dia   %Il",
      At(14, "h  m  s     °   '      AU          h  m       °            \""),
      "MOON       1# ## ##   -1# ##.#    0.0027     + # ##   W  ##   (CRESCENT)    43",
      "VENUS      17 ## ##   -2# ##.#    1.5###     + # ##   W  ##    -#.#   ##    ##",
      "URANUS     18 0# ##   -23 ##.#   20.####     + 0 ##   W   #     #.#    #   100",
      "SATURN     18 2# ##   -22 ##.#   11.####     + 0 ##   W   #     0.5   ##   100",
      "NEPTUNE    18 4# ##   -22 ##.#   31.####     + 0 0#   N   #     #.#    #   100",
      "SUN        18 45 54   -23 01.4    0.9833",
      "MERCURY    19 ## ##   -2# ##.#    1.1###     - 1 ##   E  ##    -#.#    #    ##",
      "MARS        1 1# ##   + 8 ##.#    0.9###     - 6 ##   E 1##    -#.#   ##    ##",
      "JUPITER     3 38 35   +18 33.1    4.2763     - 8 ##   E 1##    -2.7   46   100",
      kPause};
  ASSERT_NO_FATAL_FAILURE(ExpectFit(lines, expected));
  Continue(s);
  Quit(s);

  // The file holds the 13 lines with column 1, in CP437; the Sun's line
  // ends at column 41, the others at column 79.
  const std::vector<std::string> file = SplitCrLf(ReadFile(dir + "/CONFIG.TXT"));
  ASSERT_EQ(file.size(), 13u);
  ExpectFileShowsScreen(file, lines, 0);
  EXPECT_EQ(file[9].size(), 41u);
  EXPECT_EQ(file[4].size(), 79u);
}

}  // namespace
