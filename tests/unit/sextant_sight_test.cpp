// Three sights worked by hand on a sight reduction form, from the published
// rules and the daily page of 2027 June 21 (tests/data/
// nautical_check_2027-06-21.tsv, from DE405 and ERFA), the way a navigator
// works them: GHA and declination from the hourly values plus the
// increments (15 deg an hour for the Sun, 14 deg 19.0' and v for the Moon,
// 15 deg 02.46' for Aries), d times the fraction of the hour; the altitude
// corrections from their formulas (dip 1.76' sqrt(h); Bennett's refraction
// cot(Ha + 7.31 / (Ha + 4.4)) times f = (P / 1010) (283 / (273 + T)); the
// semidiameter, for the Moon augmented by 1 / (1 - sin HP sin H); the
// parallax HP cos H); Hc and Zn at the assumed position.  Every step of the
// form is compared with the step of the reduction.
#include "astro/sextant_sight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/edition.h"
#include "catalog/navigation_stars.h"

namespace {

// A context of the edition of 2027.
EphemerisContext& Context() {
  static EphemerisContext context(*FindEdition(2027));
  return context;
}

// 2027 June 21, 0 h UT.
constexpr double Jd0 = 2461577.5;

double DegMin(double degrees, double minutes) { return degrees + minutes / 60.0; }
double Hms(double h, double m, double s) { return (h + m / 60.0 + s / 3600.0) / 24.0; }

// The form works the exact corrections to 0.001'; the almanac values it
// takes from the page (interpolated within the hour) agree with the
// reduction's own to 0.02', Hc to 0.05' and the intercept to 0.05 nm.
constexpr double Exact = 0.001;   // arcmin
constexpr double Almanac = 0.02;  // arcmin

struct Form {
  double gha, dec;                         // degrees
  double ic, dip, ha;                      // arcmin, arcmin, degrees
  double f, refraction, sd, parallax, ho;  // -, arcmin x 3, degrees
  double apLat, apLon, lha, hc, zn, intercept;
};

void ExpectForm(const SextantSight& s, const Form& w) {
  ASSERT_EQ(s.status, SightStatus::Ok);
  EXPECT_NEAR(std::remainder(s.ghaDegrees - w.gha, 360.0) * 60.0, 0.0, Almanac);
  EXPECT_NEAR((s.decDegrees - w.dec) * 60.0, 0.0, Almanac);
  const ObservedAltitude& a = s.altitude;
  EXPECT_NEAR(a.indexCorrectionArcmin, w.ic, Exact);
  EXPECT_NEAR(a.dipArcmin, w.dip, Exact);
  EXPECT_NEAR((a.apparentAltitudeDegrees - w.ha) * 60.0, 0.0, Exact);
  EXPECT_NEAR(a.refractionFactor, w.f, 1e-4);
  EXPECT_NEAR(a.refractionArcmin, w.refraction, Exact);
  EXPECT_NEAR(a.semidiameterArcmin, w.sd, Almanac);
  EXPECT_NEAR(a.parallaxArcmin, w.parallax, Almanac);
  EXPECT_NEAR((a.observedAltitudeDegrees - w.ho) * 60.0, 0.0, Almanac);
  EXPECT_TRUE(s.assumed);
  EXPECT_DOUBLE_EQ(s.position.latitudeDegrees, w.apLat);
  EXPECT_NEAR((s.position.longitudeDegrees - w.apLon) * 60.0, 0.0, Almanac);
  EXPECT_NEAR(s.lhaDegrees, w.lha, 1e-9);
  EXPECT_NEAR((s.hcDegrees - w.hc) * 60.0, 0.0, 0.05);
  EXPECT_NEAR(s.znDegrees, w.zn, 0.01);
  EXPECT_NEAR(s.interceptNm, w.intercept, 0.05);
}

TEST(SextantSight, SunLowerLimb) {
  // 10:23:40 UT, DR 49 54.0 N  6 12.0 W; Hs 54 05.0; index error 2.0' on
  // the arc; height of eye 12 m; 25 C, 1020 hPa.
  // GHA 10 h 329 33.769 + 23m40s of the hour's change to 11 h (344 33.634:
  // 14 59.865, the Sun running 0.135' an hour behind 15 deg near the
  // solstice) 5 54.947 = 335 28.715.
  // Dec 10 h N23 26.226 + d 0.0027 x 0.3944 = N23 26.227.
  // IC -2.0; dip -1.76 sqrt(12) = -6.097; Ha 54 05.0 - 8.097 = 53 56.903.
  // R0 = cot(53.94839 + 7.31 / 58.34839) = cot(54.07367) = 0.7246';
  // f = (1020/1010)(283/298) = 0.95907; R = -0.695.
  // SD (page, 12 h) +15.739; the centre 53 56.903 - 0.695 + 15.739 =
  // 54 11.947; HP 8.794"/1.016198 AU = 0.144', PA = 0.144 cos 54.199 =
  // +0.084; Ho 54 12.032.
  // AP 50 N, 6 28.715 W (LHA 329); Hc 54 06.974, Zn 126.27;
  // intercept 5.06 nm toward.
  SextantReading r;
  r.sextantAltitudeDegrees = DegMin(54, 5.0);
  r.limb = SightLimb::Lower;
  r.indexErrorArcmin = 2.0;
  r.heightOfEyeMetres = 12.0;
  r.temperatureCelsius = 25.0;
  r.pressureHectopascals = 1020.0;
  const Observer dr{DegMin(49, 54.0), -DegMin(6, 12.0), 0.0};
  const SextantSight s =
      ReduceSextantSight(Jd0 + Hms(10, 23, 40), BodyTarget(Body::Sun), r, dr, true, Context());
  ExpectForm(s, {DegMin(335, 28.715), DegMin(23, 26.227), -2.0, -6.097, DegMin(53, 56.903), 0.95907,
                 -0.695, 15.739, 0.084, DegMin(54, 12.032), 50.0, -DegMin(6, 28.715), 329.0,
                 DegMin(54, 6.974), 126.27, 5.06});
}

TEST(SextantSight, MoonUpperLimb) {
  // 04:05:00 UT, DR 34 48.0 S  18 18.0 E; Hs 42 18.5; index error 1.2' off
  // the arc (-1.2); height of eye 5 m; 15 C, 1000 hPa.
  // GHA 4 h 33 53.829 + 5m at 14 19.0/h 1 11.583 + v 12.248 x 5/60 = 1.021
  // = 35 06.433.  Dec 4 h S23 06.984 + d 7.566 x 5/60 = 0.630: S23 06.354.
  // HP 54.109 (4 h) to 54.105 (5 h): 54.109 at 4h05m; SD = asin(0.2725
  // sin HP) = 14.744.
  // IC +1.2; dip -1.76 sqrt(5) = -3.935; Ha 42 18.5 - 2.735 = 42 15.765.
  // R0 = cot(42.26274 + 7.31 / 46.66274) = cot(42.41940) = 1.0944';
  // f = (1000/1010)(283/288) = 0.97291; R = -1.065.
  // The limb without the atmosphere 42 14.700; augmentation 1 / (1 - sin
  // 54.109' sin 42.2450) = 1.010696: SD -14.902; the centre 41 59.798.
  // PA = 54.109 cos 41.99663 = +40.213; Ho 42 40.011.
  // AP 35 S, 17 53.567 E (LHA 53); Hc 42 43.693, Zn 269.69;
  // intercept 3.68 nm away.
  SextantReading r;
  r.sextantAltitudeDegrees = DegMin(42, 18.5);
  r.limb = SightLimb::Upper;
  r.indexErrorArcmin = -1.2;
  r.heightOfEyeMetres = 5.0;
  r.temperatureCelsius = 15.0;
  r.pressureHectopascals = 1000.0;
  const Observer dr{-DegMin(34, 48.0), DegMin(18, 18.0), 0.0};
  const SextantSight s =
      ReduceSextantSight(Jd0 + Hms(4, 5, 0), BodyTarget(Body::Moon), r, dr, true, Context());
  ExpectForm(s, {DegMin(35, 6.433), -DegMin(23, 6.354), 1.2, -3.935, DegMin(42, 15.765), 0.97291,
                 -1.065, -14.902, 40.213, DegMin(42, 40.011), -35.0, DegMin(17, 53.567), 53.0,
                 DegMin(42, 43.693), 269.69, -3.68});
}

TEST(SextantSight, StarArcturus) {
  // 21:45:30 UT, DR 38 18.0 N  25 24.0 W; Hs 70 58.0; index error 0.5' on
  // the arc; height of eye 3 m; the standard atmosphere (10 C, 1010 hPa).
  // GHA Aries 21 h 224 50.007 + 45m30s at 15 02.464/h 11 24.369; SHA
  // Arcturus 145 45.872: GHA 22 00.247 (less 360).  Dec N19 02.399.
  // IC -0.5; dip -1.76 sqrt(3) = -3.048; Ha 70 58.0 - 3.548 = 70 54.452.
  // R0 = cot(70.90753 + 7.31 / 75.30753) = cot(71.00460) = 0.3442'; f = 1;
  // R = -0.344.  No semidiameter, no parallax: Ho 70 54.107.
  // AP 38 N, 25 00.247 W (LHA 357); Hc 70 51.646, Zn 171.32;
  // intercept 2.46 nm toward.
  SextantReading r;
  r.sextantAltitudeDegrees = DegMin(70, 58.0);
  r.limb = SightLimb::Lower;  // taken as the centre for a star
  r.indexErrorArcmin = 0.5;
  r.heightOfEyeMetres = 3.0;
  int arcturus = 0;
  while (NavigationStars[arcturus].name != "Arcturus") ++arcturus;
  const Observer dr{DegMin(38, 18.0), -DegMin(25, 24.0), 0.0};
  const SextantSight s = ReduceSextantSight(
      Jd0 + Hms(21, 45, 30), StarTarget(NavigationStarData()[arcturus]), r, dr, true, Context());
  ExpectForm(s, {DegMin(22, 0.247), DegMin(19, 2.399), -0.5, -3.048, DegMin(70, 54.452), 1.0,
                 -0.344, 0.0, 0.0, DegMin(70, 54.107), 38.0, -DegMin(25, 0.247), 357.0,
                 DegMin(70, 51.646), 171.32, 2.46});
}

TEST(SextantSight, AtTheDeadReckoningPositionAndRefusals) {
  SextantReading r;
  r.sextantAltitudeDegrees = DegMin(54, 5.0);
  const Observer dr{49.9, -6.2, 0.0};
  const SextantSight s =
      ReduceSextantSight(Jd0 + Hms(10, 23, 40), BodyTarget(Body::Sun), r, dr, false, Context());
  ASSERT_EQ(s.status, SightStatus::Ok);
  EXPECT_FALSE(s.assumed);
  EXPECT_DOUBLE_EQ(s.position.latitudeDegrees, 49.9);
  EXPECT_DOUBLE_EQ(s.position.longitudeDegrees, -6.2);
  // LHA = 335 28.715 - 6 12.0 = 329 16.715.
  EXPECT_NEAR((s.lhaDegrees - DegMin(329, 16.715)) * 60.0, 0.0, Almanac);
  EXPECT_NEAR(s.interceptNm, (s.altitude.observedAltitudeDegrees - s.hcDegrees) * 60.0, 1e-9);

  // An apparent altitude below -1 degree has no refraction; an impossible
  // atmosphere is refused; a date outside the edition is refused.
  SextantReading low;
  low.sextantAltitudeDegrees = -0.8;
  low.heightOfEyeMetres = 100.0;  // dip -17.6': Ha -1 05.6
  EXPECT_EQ(CorrectSextantAltitude(low, 0.0, 0.0, false).status, SightStatus::BelowRefractionLimit);
  // Hs -0 36.0: Ha -0 53.6, R0 = cot(-0.8933 + 7.31 / 3.5067) = cot(1.1913) = 48.09'.
  low.sextantAltitudeDegrees = -0.6;
  const ObservedAltitude near = CorrectSextantAltitude(low, 0.0, 0.0, false);
  EXPECT_EQ(near.status, SightStatus::Ok);
  EXPECT_NEAR(near.refractionArcmin, -48.09, 0.01);
  SextantReading cold;
  cold.sextantAltitudeDegrees = 30.0;
  cold.temperatureCelsius = -273.0;
  EXPECT_EQ(CorrectSextantAltitude(cold, 0.0, 0.0, false).status, SightStatus::BadAtmosphere);
  const SextantSight refused =
      ReduceSextantSight(Jd0 + 400.0, BodyTarget(Body::Sun), r, dr, true, Context());
  EXPECT_EQ(refused.status, SightStatus::PlaceRefused);
  EXPECT_EQ(refused.placeStatus, PlaceStatus::AfterLastDate);
}

TEST(SextantSight, AssumedLongitudeMakesTheHourAngleWhole) {
  // GHA 123 24.0: DR 70 36.0 W gives LHA 52 48.0, so the AP is at 70 24.0
  // W (LHA 53); DR 70 12.0 E gives 193 36.0: 70 36.0 E (LHA 194); DR
  // 179 50.0 E makes LHA 303 14.0 -> 303: 179 36.0 E.
  const double gha = DegMin(123, 24.0);
  const struct {
    double lon, apLon;
  } cases[] = {{-DegMin(70, 36.0), -DegMin(70, 24.0)},
               {DegMin(70, 12.0), DegMin(70, 36.0)},
               {DegMin(179, 50.0), DegMin(179, 36.0)}};
  for (const auto& c : cases) {
    const Observer ap = AssumedPosition({-12.5, c.lon, 0.0}, gha);
    EXPECT_NEAR(ap.longitudeDegrees, c.apLon, 1e-9) << c.lon;
    EXPECT_DOUBLE_EQ(ap.latitudeDegrees, -13.0);  // halves away from zero
  }
}

}  // namespace
