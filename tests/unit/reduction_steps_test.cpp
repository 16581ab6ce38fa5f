// The vector steps of a place reduction.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/reduction.h"
#include "astro/vector.h"

namespace {

constexpr double Rad = ArcsecondsPerRadian;

// Angle between two vectors, arcseconds.
double AngleArcsec(const Vector& a, const Vector& b) { return AngleBetween(a, b) * Rad; }

class ReductionSteps : public ::testing::Test {};

TEST_F(ReductionSteps, VectorToRaDecOfTheListedVectors) {
  struct Case {
    Vector v;
    double ra, dec;
  };
  const Case cases[] = {
      {{-1.0, 0.0, 0.0}, 12.0, 0.0},
      {{1.0, -0.000001, 0.0}, 24.0 - 0.000001 * Rad / 54000.0, 0.0},
      {{0.0, 1.0, 1.0}, 6.0, 45.0},
      {{0.0, 0.0, -2.0}, 0.0, -90.0},
  };
  for (const Case& c : cases) {
    double ra = -1.0, dec = -1.0;
    VectorToRaDec(c.v, ra, dec);
    EXPECT_NEAR(ra, c.ra, 1e-12) << c.v[0] << " " << c.v[1] << " " << c.v[2];
    EXPECT_NEAR(dec, c.dec, 1e-12);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 24.0);
  }
}

TEST_F(ReductionSteps, StarWithoutParallaxLiesFarAndMovesAtTheCatalogueRate) {
  // Parallax 0 and -1 are both taken as 0.0000001 arcsecond.
  for (double parallax : {0.0, -1.0}) {
    Vector pos, vel;
    StarVectors(0.0, 0.0, 1.0, 0.0, parallax, 0.0, pos, vel);
    EXPECT_NEAR(Norm(pos), Rad / 0.0000001, 1e-3);
    // One second of time per century: after a century the RA is 1 s later.
    Vector later;
    later = ApplySpaceMotion(2451545.0, pos, vel, 2451545.0 + 36525.0);
    double ra, dec;
    VectorToRaDec(later, ra, dec);
    EXPECT_NEAR(ra * 3600.0, 1.0, 1e-8);  // straight-line motion: 2e-9 s short
    EXPECT_NEAR(dec, 0.0, 1e-12);
  }
  // The radial velocity of a star without parallax moves it along the line
  // of sight only: its direction after 20 years is the same to far below
  // what any table shows.
  Vector pos, vel, still, moving;
  StarVectors(6.75, -16.7, -3.847, -120.53, 0.0, 0.0, pos, vel);
  still = ApplySpaceMotion(2451545.0, pos, vel, 2444240.0);
  StarVectors(6.75, -16.7, -3.847, -120.53, 0.0, -500.0, pos, vel);
  moving = ApplySpaceMotion(2451545.0, pos, vel, 2444240.0);
  EXPECT_LT(AngleArcsec(still, moving), 1e-6);
}

TEST_F(ReductionSteps, StarVectorsOfANearStar) {
  // Declination +60 deg, 0.5 arcsecond parallax, 10 s/cy in RA, 100"/cy in
  // Dec, 30 km/s receding.
  Vector pos, vel;
  StarVectors(3.0, 60.0, 10.0, 100.0, 0.5, 30.0, pos, vel);
  const double dist = Rad / 0.5;
  EXPECT_NEAR(Norm(pos), dist, 1e-6);
  double ra, dec;
  VectorToRaDec(pos, ra, dec);
  EXPECT_NEAR(ra, 3.0, 1e-12);
  EXPECT_NEAR(dec, 60.0, 1e-12);
  // Radial part of the velocity: 30 km/s in AU per day.
  const double radial = (pos[0] * vel[0] + pos[1] * vel[1] + pos[2] * vel[2]) / dist;
  EXPECT_NEAR(radial, 30.0 * 86400.0 / 149597870.0, 1e-15);
  // Transverse part: the total proper motion at the star's distance.
  const double vt2 = vel[0] * vel[0] + vel[1] * vel[1] + vel[2] * vel[2] - radial * radial;
  const double muArcsecPerDay =
      std::hypot(10.0 * 15.0 * std::cos(60.0 * DegreesToRadians), 100.0) / 36525.0;
  EXPECT_NEAR(std::sqrt(vt2), muArcsecPerDay / Rad * dist, 1e-15);

  Vector same;
  same = ApplySpaceMotion(2447527.5, pos, vel, 2447527.5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(same[i], pos[i]);
}

TEST_F(ReductionSteps, GeocentricVectorAndLightTime) {
  const Vector body = {4.0, 2.0, 1.0}, earth = {1.0, -2.0, 1.0};
  Vector g;
  double tau;
  GeocentricVector(body, earth, g, tau);
  EXPECT_EQ(g[0], 3.0);
  EXPECT_EQ(g[1], 4.0);
  EXPECT_EQ(g[2], 0.0);
  EXPECT_NEAR(tau, 5.0 / 173.1446333, 1e-15);
}

TEST_F(ReductionSteps, DeflectionLeavesTheSunAndABodyBehindItUnchanged) {
  const Vector earthH = {0.3, -0.9, -0.4};
  const Vector sun = {-0.3, 0.9, 0.4};     // the Sun seen from the Earth
  const Vector behind = {-3.0, 9.0, 4.0};  // straight behind the Sun
  for (const Vector& v : {sun, behind}) {
    Vector out;
    out = DeflectLight(v, earthH);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], v[i]);
  }
}

TEST_F(ReductionSteps, DeflectionAtRightAnglesToTheSun) {
  // A distant body at 90 degrees from the Sun, the observer at 1 AU: the
  // light is bent by 2GM/(c^2 AU) = 4.07 milliarcseconds, the place moves
  // away from the Sun, and the length of the vector is kept.
  const Vector earthH = {-1.0, 0.0, 0.0};
  const Vector far = {0.0, 1.0e9, 0.0};
  Vector out;
  out = DeflectLight(far, earthH);
  const double expected = 2.0 * 1.32712438e20 / (299792458.0 * 299792458.0 * 149597870000.0) * Rad;
  EXPECT_NEAR(AngleArcsec(far, out), expected, 1e-7);
  EXPECT_NEAR(expected, 0.004072, 0.000001);
  // Moved away from the Sun (which lies towards +x from this observer).
  EXPECT_LT(out[0], 0.0);
  EXPECT_LT(std::fabs(Norm(out) / Norm(far) - 1.0), 1e-10);

  // A planet 20 degrees from the Sun: the correction is perpendicular.
  const Vector planet = {2.0 * std::cos(0.35), 2.0 * std::sin(0.35), 0.1};
  out = DeflectLight(planet, earthH);
  EXPECT_GT(AngleArcsec(planet, out), 0.0);
  EXPECT_LT(std::fabs(Norm(out) / Norm(planet) - 1.0), 1e-10);
}

TEST_F(ReductionSteps, AberrationWithDerivedAndGivenLightTime) {
  const Vector v = {0.0, 0.0172, 0.0};
  const double beta = 0.0172 / 173.1446333;
  // Light at right angles to the motion: the direction turns towards the
  // motion by asin(beta) (about 20.49 arcseconds).
  const Vector g = {2.5, 0.0, 0.0};
  Vector derived, given;
  derived = Aberrate(g, v, 0.0);
  given = Aberrate(g, v, 2.5 / 173.1446333);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(derived[i], given[i], 1e-15);
  EXPECT_NEAR(AngleArcsec(g, derived), std::asin(beta) * Rad, 1e-9);
  EXPECT_NEAR(std::asin(beta) * Rad, 20.49, 0.01);
  EXPECT_GT(derived[1], 0.0);

  // Along the motion the direction does not change.
  const Vector ahead = {0.0, 3.0, 0.0};
  derived = Aberrate(ahead, v, 0.0);
  EXPECT_LT(AngleArcsec(ahead, derived), 1e-9);

  // At 60 degrees from the motion: the special-relativistic aberration,
  // tan d' = sin d sqrt(1 - b^2) / (cos d + b).
  const double d = 60.0 * DegreesToRadians;
  const Vector oblique = {std::sin(d), std::cos(d), 0.0};
  derived = Aberrate(oblique, v, 0.0);
  const double dPrime = std::atan2(std::sin(d) * std::sqrt(1.0 - beta * beta), std::cos(d) + beta);
  EXPECT_NEAR(AngleArcsec(oblique, derived), (d - dPrime) * Rad, 1e-8);
}

}  // namespace
