// Cross-checks of the IAU models against ERFA, an independent implementation:
// mean obliquity (IAU 1980), nutation (IAU 1980), precession (IAU 1976),
// Greenwich mean sidereal time (IAU 1982) and the equation of the equinoxes,
// and the formatted lines of the Sidereal Time table.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/precession_nutation.h"
#include "astro/time_scales.h"
#include "dates/dates.h"
#include "displays/sidereal_times.h"
#include "pty_session.h"
#include "run_context.h"

namespace {

// ERFA's own unit constants, so that the cross-check shares nothing with the
// almanac but the models' published coefficients.
constexpr double ArcsecPerRad = ERFA_DR2AS;
constexpr double SecondsOfTimePerRad = ERFA_DAYSEC / ERFA_D2PI;

// Dates spread through 1988 to 1990, and J2000.0.
std::vector<double> TestDates() {
  std::vector<double> dates;
  for (double jd = 2447161.5; jd <= 2448256.5; jd += 36.53) dates.push_back(jd);
  dates.push_back(2447527.5);
  dates.push_back(2451545.0);
  return dates;
}

// Equation of the equinoxes from ERFA's angles, seconds of time.
double ErfaEquationOfEquinoxes(double jd1, double jd2) {
  double dpsi, deps;
  eraNut80(jd1, jd2, &dpsi, &deps);
  return dpsi * std::cos(eraObl80(jd1, jd2) + deps) * SecondsOfTimePerRad;
}

// Difference a - b of two times of day in seconds, folded into [-43200, 43200).
double TimeDifference(double a, double b) {
  double d = std::fmod(a - b, 86400.0);
  if (d >= 43200.0) d -= 86400.0;
  if (d < -43200.0) d += 86400.0;
  return d;
}

class ErfaTest : public ::testing::Test {
 protected:
};

TEST_F(ErfaTest, MeanObliquity) {
  for (double jd : TestDates()) {
    const double T = (jd - 2451545.0) / 36525.0;
    EXPECT_NEAR(MeanObliquity(T), eraObl80(jd, 0.0) * ArcsecPerRad, 1e-8) << jd;
  }
}

TEST_F(ErfaTest, NutationFullSeries) {
  double worst = 0.0;
  for (double jd : TestDates()) {
    const double T = (jd - 2451545.0) / 36525.0;
    double dpsi, deps, edpsi, edeps;
    NutationAngles(T, dpsi, deps, Accuracy::Full);
    eraNut80(jd, 0.0, &edpsi, &edeps);
    EXPECT_NEAR(dpsi, edpsi * ArcsecPerRad, 0.0005) << jd;
    EXPECT_NEAR(deps, edeps * ArcsecPerRad, 0.0005) << jd;
    worst = std::fmax(worst, std::fabs(dpsi - edpsi * ArcsecPerRad));
    worst = std::fmax(worst, std::fabs(deps - edeps * ArcsecPerRad));
  }
  std::printf("largest nutation difference from ERFA: %.2e arcsec\n", worst);
}

TEST_F(ErfaTest, PrecessionMatrix) {
  for (double jd : TestDates()) {
    double rp[3][3];
    eraPmat76(jd, 0.0, rp);
    for (int col = 0; col < 3; ++col) {
      Vector e = {0.0, 0.0, 0.0};
      e[col] = 1.0;
      const Vector out = Precess(2451545.0, e, jd, Accuracy::Full, Context1989());
      for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(out[row], rp[row][col], 1e-12) << jd << " " << row << col;
    }
  }
}

TEST_F(ErfaTest, MeanSiderealTimeAndEquationOfTheEquinoxes) {
  for (double jd : TestDates()) {
    for (double fraction : {0.0, 0.137, 0.5, 0.9999}) {
      const double whole = std::trunc(jd);
      const double f = jd - whole + fraction;
      const double mean = SiderealTime(whole, f, SiderealKind::Mean, Accuracy::Full) * 3600.0;
      const double erfaMean = eraGmst82(whole, f) * SecondsOfTimePerRad;
      EXPECT_NEAR(TimeDifference(mean, erfaMean), 0.0, 1e-6) << jd << "+" << f;
      const double apparent =
          SiderealTime(whole, f, SiderealKind::Apparent, Accuracy::Full) * 3600.0;
      EXPECT_NEAR(TimeDifference(apparent, mean), ErfaEquationOfEquinoxes(whole, f), 0.0005 / 15.0)
          << jd << "+" << f;
    }
  }
}

// Seconds of the day shown by a text "hh mm ss.ssss".
double ShownSeconds(const std::string& text) {
  int h = -1, m = -1;
  double s = -1.0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d %d %lf", &h, &m, &s), 3) << text;
  return h * 3600.0 + m * 60.0 + s;
}

// Compares one composed line of the Sidereal Time table for the instant jd
// with ERFA: sidereal times within one unit of the last digit (0.0001 s);
// the calendar date and time of day, through eraCal2jd, name the instant
// within half a second; the Julian date is jd to 5 decimals.  `difference`
// is the largest difference of the three sidereal times, seconds.
void CompareLine(const std::string& line, double jd, double longitude, double& difference) {
  difference = 0.0;
  ASSERT_EQ(line.size(), 80u) << line;
  SCOPED_TRACE(line);

  const double whole = std::trunc(jd);
  const double fraction = jd - whole;
  const double mean = eraGmst82(whole, fraction) * SecondsOfTimePerRad;
  const double apparent = mean + ErfaEquationOfEquinoxes(whole, fraction);
  const double local = apparent + longitude / 15.0 * 3600.0;
  const double shown[3] = {ShownSeconds(line.substr(37, 14)), ShownSeconds(line.substr(52, 13)),
                           ShownSeconds(line.substr(66, 14))};
  const double expected[3] = {apparent, mean, local};
  for (int k = 0; k < 3; ++k) {
    const double d = std::fabs(TimeDifference(shown[k], expected[k]));
    EXPECT_LE(d, 0.0001 + 1e-9) << "column " << k;
    difference = std::fmax(difference, d);
  }

  // The shown calendar date and time of day name the instant to the second.
  int year = 0, month = 0, day = 0;
  char monthName[4] = "";
  ASSERT_EQ(std::sscanf(line.substr(1, 26).c_str(), "%*f %d %3s %d", &year, monthName, &day), 3);
  static const std::string names = "JanFebMarAprMayJunJulAugSepOctNovDec";
  month = static_cast<int>(names.find(monthName)) / 3 + 1;
  ASSERT_EQ(names.substr(3 * (month - 1), 3), monthName);
  double mjd0, mjd;
  ASSERT_EQ(eraCal2jd(year, month, day, &mjd0, &mjd), 0);
  const double shownJd = mjd0 + mjd + ShownSeconds(line.substr(27, 9)) / 86400.0;
  EXPECT_LE(std::fabs(shownJd - jd) * 86400.0, 0.5 + 1e-4);
  char jdText[32];
  std::snprintf(jdText, sizeof jdText, "%13.5f", jd);
  EXPECT_EQ(line.substr(1, 13), jdText);
}

// Runs 400 lines of the table routine at the instants start + i * step
// (start date and interval decoded as typed) and compares every line with
// ERFA at the same instant.
void CompareTable(double startDate, double interval, double longitude, double& worst) {
  const DecodedDate decoded = DecodeDate(startDate);
  const double start = decoded.days;
  const double step = DecodeStep(interval, decoded.form).days;
  worst = 0.0;
  for (int i = 0; i < 400; ++i) {
    const double jd = start + i * step;
    double d = 0.0;
    CompareLine(SiderealTimeLine(jd, longitude), jd, longitude, d);
    worst = std::fmax(worst, d);
  }
}

TEST_F(ErfaTest, SiderealTimeTableDefaultSettings) {
  double worst;
  CompareTable(890101.0, 1.0, -90.0, worst);  // 400 days from 1989 January 1
  std::printf("daily table: largest difference from ERFA %.6f s\n", worst);
}

TEST_F(ErfaTest, SiderealTimeTableHourlyEastLongitude) {
  double worst;
  CompareTable(890315.123456, 0.01, 135.5, worst);  // hourly, 400 lines
  std::printf("hourly table: largest difference from ERFA %.6f s\n", worst);
  CompareTable(890101.0, 0.01, 135.5, worst);  // hourly, through midnights
  std::printf("hourly table: largest difference from ERFA %.6f s\n", worst);
}

// The real program's F5 table of 400 lines, run with its output file
// open, against ERFA at the exact instants start + i * step: every line
// within 0.0001 s.  (Instants reached by adding the step line by line drift
// by some 0.005 s over 400 hourly lines.)
TEST_F(ErfaTest, SiderealTimeTableOfTheProgramAtExactInstants) {
  struct Case {
    const char* startTyped;
    const char* intervalTyped;
    double start, step;  // what the typed values mean, days
  } const cases[] = {
      {"890101.0", "0.01", 2447527.5, 1.0 / 24.0},  // hourly from 1989 January 1.0
      {"2447527.5", "0.1", 2447527.5, 0.1},         // 0.1 day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervalTyped);
    const std::string dir = e2e::MakeTempDir();
    // F1: start date, interval, 400 lines, accept; F2: the output file;
    // F5; F10.
    const std::string keys = std::string(e2e::kF1) + e2e::kF1 + c.startTyped + "\n" + e2e::kF4 +
                             c.intervalTyped + "\n" + e2e::kF5 + "400\n" + e2e::kF7 + e2e::kF2 +
                             "ST.TXT\n\n" + e2e::kF5 + "\n" + e2e::kF10;
    int code = -1;
    e2e::RunScripted(dir, keys, code);
    ASSERT_EQ(code, 0);
    const std::vector<std::string> lines = e2e::SplitCrLf(e2e::ReadFile(dir + "/ST.TXT"));
    ASSERT_EQ(lines.size(), 405u);  // title, empty line, three headings, 400 lines
    double worst = 0.0, last = 0.0;
    for (int i = 0; i < 400; ++i) {
      CompareLine(lines[static_cast<size_t>(5 + i)], c.start + i * c.step, -90.0, last);
      worst = std::fmax(worst, last);
    }
    std::printf(
        "program table, interval %s: largest difference from ERFA %.6f s, last line %.6f s\n",
        c.intervalTyped, worst, last);
  }
}

}  // namespace
