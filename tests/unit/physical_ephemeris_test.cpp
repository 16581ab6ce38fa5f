// The physical ephemeris: reference values at 1989 January 1.0, the
// geometry of the sky frame and of the sub-points, the magnitude laws, and
// the refused dates at both ends of the span.
#include "astro/physical_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Jan1 = 2447527.5;  // 1989 January 1.0

PhysicalData At(double date, Body body) {
  EphemerisContext context(DefaultEdition());
  return PhysicalEphemeris(date, body, Accuracy::Reduced, context);
}

TEST(PhysicalEphemeris, ReferenceValuesAt1989January1) {
  const PhysicalData jupiter = At(Jan1, Body::Jupiter);
  EXPECT_EQ(jupiter.status, EphemerisOk);
  EXPECT_EQ(jupiter.refusedEvaluations, 0);
  EXPECT_NEAR(jupiter.equatorialDiameterArcsec, 46.0, 0.05);
  EXPECT_NEAR(jupiter.polarDiameterArcsec, 43.1, 0.05);
  EXPECT_NEAR(jupiter.magnitude, -2.70, 0.005);
  EXPECT_NEAR(jupiter.phaseAngleDegrees, 7.8, 0.05);
  EXPECT_NEAR(jupiter.subEarthLatitudeDegrees, 3.5, 0.05);
  EXPECT_NEAR(jupiter.northPolePositionAngleDegrees, 346.0, 0.5);
  // The first line of the F4 Illumination table of Jupiter.
  EXPECT_NEAR(jupiter.lightTimeMinutes, 35.56, 0.005);
  EXPECT_NEAR(jupiter.equatorialDiameterArcsec, 46.04, 0.005);

  const PhysicalData saturn = At(Jan1, Body::Saturn);
  EXPECT_EQ(saturn.status, EphemerisOk);
  EXPECT_NEAR(saturn.magnitude, 0.46, 0.005);
  EXPECT_NEAR(saturn.subEarthLatitudeDegrees, 31.7, 0.05);

  const PhysicalData moon = At(Jan1, Body::Moon);
  EXPECT_EQ(moon.status, EphemerisOk);
  EXPECT_NEAR(moon.equatorialDiameterArcsec, 1783.0, 0.5);
  EXPECT_NEAR(moon.illuminatedFraction, 0.43, 0.005);
  EXPECT_EQ(moon.magnitude, 1.0e8);
  EXPECT_EQ(moon.surfaceBrightness, 1.0e8);
}

// Every body over the span: fields in their ranges, the fraction and the
// phase angle consistent, the diameters ordered by the flattening, and the
// light time that of the distance implied by the diameter.
TEST(PhysicalEphemeris, FieldsInRangeForEveryBody) {
  struct Case {
    Body body;
    double re, f;
  };
  const Case cases[] = {{Body::Mercury, 2439.0, 0},
                        {Body::Venus, 6051.0, 0},
                        {Body::Mars, 3393.4, 0.0051865},
                        {Body::Jupiter, 71398.0, 0.0648088},
                        {Body::Saturn, 60000.0, 0.1076209},
                        {Body::Uranus, 25400.0, 0.03},
                        {Body::Neptune, 24300.0, 0.0259},
                        {Body::Pluto, 1500.0, 0},
                        {Body::Moon, 1738.0, 0}};
  for (const Case& c : cases) {
    for (double date = 2447515.0; date < 2447910.0; date += 37.3) {
      SCOPED_TRACE(testing::Message() << "body " << BodyNumber(c.body) << " date " << date);
      const PhysicalData d = At(date, c.body);
      ASSERT_EQ(d.status, EphemerisOk);
      EXPECT_GE(d.phaseAngleDegrees, 0.0);
      EXPECT_LE(d.phaseAngleDegrees, 180.0);
      EXPECT_NEAR(d.illuminatedFraction,
                  (1.0 + std::cos(d.phaseAngleDegrees * 0.01745329252)) / 2.0, 1e-9);
      for (double lon : {d.subEarthLongitudeDegrees, d.subSolarLongitudeDegrees}) {
        EXPECT_GE(lon, 0.0);
        EXPECT_LE(lon, 360.0);
      }
      for (double pa : {d.subSolarPositionAngleDegrees, d.northPolePositionAngleDegrees}) {
        EXPECT_GE(pa, 0.0);
        EXPECT_LT(pa, 360.0);
      }
      if (c.f == 0) {
        EXPECT_EQ(d.polarDiameterArcsec, d.equatorialDiameterArcsec);
        // The defect of a round disk is 2 s (1 - k).
        EXPECT_NEAR(d.defectArcsec, d.equatorialDiameterArcsec * (1.0 - d.illuminatedFraction),
                    1e-9 * d.equatorialDiameterArcsec);
      } else {
        EXPECT_LT(d.polarDiameterArcsec, d.equatorialDiameterArcsec);
        EXPECT_GE(d.polarDiameterArcsec, (1.0 - c.f) * d.equatorialDiameterArcsec - 1e-9);
      }
      // Distance from the diameter, in light minutes.
      const double deltaKm = c.re / std::sin(d.equatorialDiameterArcsec / 2.0 / 206264.8062);
      EXPECT_NEAR(d.lightTimeMinutes, deltaKm / 299792.458 / 60.0, 1e-6 * d.lightTimeMinutes);
      // The north pole seen at most one polar radius from the centre.
      EXPECT_LE(std::fabs(d.northPoleDistanceArcsec),
                (1.0 - c.f) * d.equatorialDiameterArcsec / 2.0 * 1.0001);
    }
  }
}

// Signs of the projected distances: the north pole is on the far side
// when the sub-Earth latitude is negative (the pole tipped away), and the
// sub-solar point when the phase angle passes 90 degrees.
TEST(PhysicalEphemeris, FarSideDistancesAreNegative) {
  int poleAway = 0, sunBehind = 0;
  for (Body body : {Body::Mercury, Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn,
                    Body::Uranus, Body::Neptune, Body::Pluto, Body::Moon}) {
    for (double date = 2447511.0; date < 2447910.0; date += 3.7) {
      SCOPED_TRACE(testing::Message() << "body " << BodyNumber(body) << " date " << date);
      const PhysicalData d = At(date, body);
      ASSERT_EQ(d.status, EphemerisOk);
      if (std::fabs(d.subEarthLatitudeDegrees) > 0.01) {
        EXPECT_EQ(d.northPoleDistanceArcsec < 0, d.subEarthLatitudeDegrees < 0);
        poleAway += d.northPoleDistanceArcsec < 0;
      }
      if (std::fabs(d.phaseAngleDegrees - 90.0) > 0.01 && d.phaseAngleDegrees > 0.5) {
        EXPECT_EQ(d.subSolarDistanceArcsec<0, d.phaseAngleDegrees> 90.0);
        sunBehind += d.subSolarDistanceArcsec < 0;
      }
    }
  }
  EXPECT_GT(poleAway, 100);
  EXPECT_GT(sunBehind, 10);
}

// Saturn at its opposition of 1989 July: fully lit, no defect, the
// sub-solar point at the centre of the disk.
TEST(PhysicalEphemeris, OppositionIsFullyLit) {
  PhysicalData best = At(2447700.0, Body::Saturn);
  for (double date = 2447700.0; date < 2447720.0; date += 0.05) {
    const PhysicalData d = At(date, Body::Saturn);
    if (d.phaseAngleDegrees < best.phaseAngleDegrees) best = d;
  }
  // The least phase angle is Saturn's ecliptic latitude seen from the Sun
  // and the Earth (some 0.06 degree); on a disk 18" across the sub-solar
  // point then lies 0.01" from the centre.
  EXPECT_LT(best.phaseAngleDegrees, 0.1);
  EXPECT_NEAR(best.illuminatedFraction, 1.0, 1e-6);
  EXPECT_NEAR(best.defectArcsec, 0.0, 1e-4);
  EXPECT_NEAR(best.subSolarDistanceArcsec, 0.0, 0.02);
  EXPECT_NEAR(best.subEarthLatitudeDegrees, best.subSolarLatitudeDegrees, 0.1);
  EXPECT_NEAR(best.subEarthLongitudeDegrees, best.subSolarLongitudeDegrees, 0.1);
}

TEST(PhysicalEphemeris, PhaseOfEqualDirectionsIsZeroNotNaN) {
  // Unit vectors whose rounded dot product with themselves exceeds 1.
  int pastOne = 0;
  for (int i = 1; i < 200; ++i) {
    const Vector v = Vector{1.0, 0.37 * i, 0.11 * i};
    const Vector u = Scale(1.0 / Norm(v), v);
    const PhaseData p = Phase(u, u);
    if (Dot(u, u) > 1.0) {
      ++pastOne;
      EXPECT_EQ(p.phaseAngleDegrees, 0.0) << i;
      EXPECT_EQ(p.illuminatedFraction, 1.0) << i;
    }
    EXPECT_NEAR(p.phaseAngleDegrees, 0.0, 1e-5) << i;
    EXPECT_NEAR(p.illuminatedFraction, 1.0, 1e-15) << i;
    const PhaseData q = Phase(u, Scale(-1.0, u));
    EXPECT_NEAR(q.phaseAngleDegrees, 180.0, 1e-5) << i;
    EXPECT_NEAR(q.illuminatedFraction, 0.0, 1e-15) << i;
  }
  EXPECT_GT(pastOne, 0);
  const PhaseData right = Phase(Vector{1, 0, 0}, Vector{0, 1, 0});
  EXPECT_NEAR(right.phaseAngleDegrees, 90.0, 1e-7);
  EXPECT_EQ(right.illuminatedFraction, 0.5);
}

TEST(PhysicalEphemeris, PlanetographicLongitudeBySense) {
  struct Case {
    double angle, sense, expected;
  };
  const Case cases[] = {{0.0, 1, 360.0},   {0.0, -1, 0.0},   {90.0, 1, 270.0},
                        {90.0, -1, 90.0},  {-90.0, 1, 90.0}, {-90.0, -1, 270.0},
                        {180.0, 1, 180.0}, {-0.25, 1, 0.25}, {-0.25, -1, 359.75}};
  for (const Case& c : cases)
    EXPECT_EQ(PlanetographicLongitude(c.angle, c.sense), c.expected) << c.angle << " " << c.sense;
}

TEST(PhysicalEphemeris, RefusedDates) {
  // The requested date refused: both evaluations of that instant refuse.
  for (double date : {2447510.0, 2447911.0}) {
    SCOPED_TRACE(date);
    const PhysicalData d = At(date, Body::Jupiter);
    EXPECT_EQ(d.status, date < 2447600 ? EphemerisBeforeFirstDate : EphemerisAfterLastDate);
    EXPECT_EQ(d.refusedEvaluations, 2);
    EXPECT_EQ(d.lightTimeMinutes, 0.0);
    EXPECT_EQ(d.equatorialDiameterArcsec, 0.0);
  }
  // Only the retarded instant refused (within Jupiter's 34 light minutes of
  // the first date): the values are those of the requested instant.
  const PhysicalData first = At(2447510.5, Body::Jupiter);
  EXPECT_EQ(first.status, EphemerisBeforeFirstDate);
  EXPECT_EQ(first.refusedEvaluations, 2);
  EXPECT_NEAR(first.lightTimeMinutes, 34.25, 0.01);
  EXPECT_NEAR(first.magnitude, -2.7, 0.1);
  // The last date itself is accepted.
  const PhysicalData last = At(2447910.5, Body::Jupiter);
  EXPECT_EQ(last.status, EphemerisOk);
  EXPECT_EQ(last.refusedEvaluations, 0);
  // A light time later the retarded instant is inside the span again.
  EXPECT_EQ(At(2447510.5 + 35.0 / 1440.0, Body::Jupiter).status, EphemerisOk);
}

TEST(PhysicalEphemeris, SkyFrameAxes) {
  // Looking along +x: east is +y, north is +z, the observer at -x.
  const SkyFrame f = BuildSkyFrame(Vector{1.0, 0.0, 0.0});
  const Vector expected[3] = {Vector{0, 0, 1}, Vector{0, 1, 0}, Vector{-1, 0, 0}};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[r][i], expected[r][i], 1e-15) << r << " " << i;

  const double delta = 1.0e6;
  struct Case {
    Vector v;
    double pa, dist;
  };
  const double s = 1000.0 / (delta - 0.0) * 206264.8062;
  const Case cases[] = {
      {Vector{0, 0, 1000}, 0.0, s},     // north
      {Vector{0, 1000, 0}, 90.0, s},    // east
      {Vector{0, 0, -1000}, 180.0, s},  // south
      {Vector{0, -1000, 0}, 270.0, s},  // west
      // Behind the body (away from the observer): negative distance.
      {Vector{500, 0, 1000}, 0.0, -1000.0 / (delta + 500.0) * 206264.8062},
      // Towards the observer: positive, seen larger.
      {Vector{-500, 1000, 0}, 90.0, 1000.0 / (delta - 500.0) * 206264.8062},
      // On the line of sight: no direction.
      {Vector{-1000, 0, 0}, 0.0, 0.0},
      {Vector{1000, 1e-8, 0}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const SkyProjection p = ProjectOnSky(f, delta, c.v);
    EXPECT_NEAR(p.positionAngleDegrees, c.pa, 1e-7) << c.v[0] << " " << c.v[1] << " " << c.v[2];
    EXPECT_NEAR(p.distanceArcsec, c.dist, 1e-9) << c.v[0] << " " << c.v[1] << " " << c.v[2];
  }
  const SkyProjection p = ProjectOnSky(f, delta, Vector{3, 4, 5});
  EXPECT_DOUBLE_EQ(p.components[0], 5);
  EXPECT_DOUBLE_EQ(p.components[1], 4);
  EXPECT_DOUBLE_EQ(p.components[2], -3);

  // A general direction: east points to increasing right ascension, north
  // to increasing declination.
  const double ra = 1.2, dec = -0.4;
  const Vector u =
      Vector{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  const SkyFrame g = BuildSkyFrame(u);
  const Vector dRa = Vector{-std::sin(ra), std::cos(ra), 0.0};
  const Vector dDec =
      Vector{-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
  EXPECT_NEAR(Dot(g[1], dRa), 1.0, 1e-15);
  EXPECT_NEAR(Dot(g[0], dDec), 1.0, 1e-15);
}

TEST(PhysicalEphemeris, SubPointLongitudeAndLatitude) {
  const Vector q = Vector{1, 0, 0}, n = Vector{0, 0, 1};
  // 90 degrees east of the prime meridian in the sense of n x q (+y).
  EXPECT_NEAR(SubPoint(q, n, Vector{0, 1, 0}, 0.0).longitudeDegrees, 90.0, 1e-7);
  EXPECT_NEAR(SubPoint(q, n, Vector{0, -1, 0}, 0.0).longitudeDegrees, -90.0, 1e-7);
  EXPECT_NEAR(SubPoint(q, n, Vector{-1, 0, 0}, 0.0).longitudeDegrees, 180.0, 1e-7);
  // Planetocentric 45 degrees on a flattened body: arctan(1 / (1 - f)^2).
  const double c = std::sqrt(0.5);
  const SubPointData p = SubPoint(q, n, Vector{c, 0, c}, 0.1);
  EXPECT_NEAR(p.longitudeDegrees, 0.0, 1e-12);
  EXPECT_NEAR(p.latitudeDegrees, std::atan(1.0 / 0.81) * 57.29577951, 1e-9);
  EXPECT_NEAR(SubPoint(q, n, Vector{c, 0, -c}, 0.0).latitudeDegrees, -45.0, 1e-7);
}

TEST(PhysicalEphemeris, VectorOperations) {
  const Vector a = Vector{1, 2, 3}, b = Vector{-4, 5, 0.5};
  EXPECT_DOUBLE_EQ(Dot(a, b), -4 + 10 + 1.5);
  EXPECT_DOUBLE_EQ(Norm(Vector{2, 3, 6}), 7.0);
  const Vector d = Subtract(a, b);
  EXPECT_EQ(d, (Vector{5, -3, 2.5}));
  EXPECT_EQ(Scale(-2, a), (Vector{-2, -4, -6}));
  EXPECT_EQ(Cross(a, b), (Vector{2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4}));
  EXPECT_EQ(Cross(Vector{1, 0, 0}, Vector{0, 1, 0}), (Vector{0, 0, 1}));
}

TEST(PhysicalEphemeris, RotationElementsRows) {
  // At J2000.0 the angles are the constant terms; a day later W has moved
  // by the daily rate.
  const RotationData j = RotationElements(2451545.0, Body::Jupiter);
  EXPECT_DOUBLE_EQ(j.poleRaDegrees, 268.0536);
  EXPECT_DOUBLE_EQ(j.poleDecDegrees, 64.4919);
  EXPECT_DOUBLE_EQ(j.primeMeridianDegrees, 284.9461);
  EXPECT_DOUBLE_EQ(j.equatorialRadiusKm, 71398.0);
  EXPECT_DOUBLE_EQ(j.polarRadiusKm, (1 - 0.0648088) * 71398.0);
  EXPECT_EQ(j.sense, 1.0);
  const RotationData jc = RotationElements(2451545.0 + 36525.0, Body::Jupiter);
  EXPECT_NEAR(jc.poleRaDegrees, 268.0536 - 0.0078, 1e-12);
  EXPECT_NEAR(jc.poleDecDegrees, 64.4919 + 0.003, 1e-12);

  struct Case {
    Body body;
    double rate, sense;
  };
  const Case cases[] = {{Body::Mercury, 6.1385025, 1}, {Body::Venus, -1.4814205, -1},
                        {Body::Mars, 350.891983, 1},   {Body::Saturn, 810.7939023635, 1},
                        {Body::Uranus, -554.913, -1},  {Body::Neptune, 468.75, 1},
                        {Body::Pluto, -56.364, -1},    {Body::Jupiter, 870.536, 1}};
  for (const Case& c : cases) {
    const RotationData r0 = RotationElements(2447527.5, c.body);
    const RotationData r1 = RotationElements(2447528.5, c.body);
    EXPECT_NEAR(r1.primeMeridianDegrees - r0.primeMeridianDegrees, c.rate, 1e-6)
        << BodyNumber(c.body);
    EXPECT_EQ(r0.sense, c.sense) << BodyNumber(c.body);
  }

  // The Moon at J2000.0: the periodic terms at their constant arguments.
  const double k = 0.01745329252;
  const double e1 = 125.045 * k, e2 = 249.39 * k, e3 = 196.694 * k, e4 = 176.63 * k,
               e5 = 358.219 * k;
  const RotationData m = RotationElements(2451545.0, Body::Moon);
  EXPECT_NEAR(m.poleRaDegrees,
              270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) -
                  0.017 * std::sin(e4),
              1e-12);
  EXPECT_NEAR(m.poleDecDegrees,
              66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) +
                  0.007 * std::cos(e4),
              1e-12);
  EXPECT_NEAR(m.primeMeridianDegrees,
              38.314 + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) - 0.064 * std::sin(e3) +
                  0.016 * std::sin(e4) + 0.025 * std::sin(e5),
              1e-12);
  EXPECT_EQ(m.equatorialRadiusKm, 1738.0);
  EXPECT_EQ(m.flattening, 0.0);
}

TEST(PhysicalEphemeris, MagnitudeLaws) {
  // r = delta = 1 AU, full disk 10" across: m = V0 + the phase term.
  struct Case {
    Body body;
    double phase, expected;
  };
  const Case cases[] = {
      {Body::Mercury, 50.0, -0.42 + 3.8 * 0.5 - 2.73 * 0.25 + 2.0 * 0.125},
      {Body::Venus, 120.0, -4.4 + 0.09 * 1.2 + 2.39 * 1.44 - 0.65 * 1.728},
      {Body::Mars, 40.0, -1.52 + 0.64},
      {Body::Jupiter, 10.0, -9.4 + 0.05},
      {Body::Uranus, 2.0, -7.19 + 0.004},
      {Body::Neptune, 2.0, -6.87},
      {Body::Pluto, 2.0, -1.0},
      {Body::Saturn, 5.0, -8.88 + 0.215},  // rings edge-on
  };
  for (const Case& c : cases) {
    const MagnitudeData m = PlanetMagnitude(c.body, 1.0, 1.0, c.phase, 5.0, 4.0, 0.5, 0.0);
    EXPECT_NEAR(m.magnitude, c.expected, 1e-12) << BodyNumber(c.body);
    EXPECT_NEAR(m.surfaceBrightness, c.expected + 2.5 * std::log10(3.141592653589793 * 10.0), 1e-12)
        << BodyNumber(c.body);
  }
  // Distances: 5 log10(r delta).
  EXPECT_NEAR(PlanetMagnitude(Body::Jupiter, 5.0, 4.0, 0.0, 5, 5, 1, 0).magnitude,
              -9.4 + 5.0 * std::log10(20.0), 1e-12);

  // Saturn's rings: the same for either face, brighter when open; the
  // surface brightness without the ring term.
  const MagnitudeData north = PlanetMagnitude(Body::Saturn, 9.0, 9.0, 5.0, 8, 7, 1, 26.0);
  const MagnitudeData south = PlanetMagnitude(Body::Saturn, 9.0, 9.0, 5.0, 8, 7, 1, -26.0);
  const MagnitudeData edgeOn = PlanetMagnitude(Body::Saturn, 9.0, 9.0, 5.0, 8, 7, 1, 0.0);
  EXPECT_EQ(north.magnitude, south.magnitude);
  const double b = std::atan(0.79634045811681 * std::tan(26.0 * 0.01745329252));
  EXPECT_NEAR(north.magnitude,
              edgeOn.magnitude - 2.6 * std::sin(b) + 1.25 * std::pow(std::sin(b), 2), 1e-12);
  EXPECT_EQ(north.surfaceBrightness, edgeOn.surfaceBrightness);
  EXPECT_NEAR(edgeOn.magnitude, 5.0 * std::log10(81.0) - 8.88 + 0.215, 1e-12);

  const MagnitudeData moon = PlanetMagnitude(Body::Moon, 1, 0.0026, 90, 900, 900, 0.5, 0);
  EXPECT_EQ(moon.magnitude, 1.0e8);
  EXPECT_EQ(moon.surfaceBrightness, 1.0e8);
}

}  // namespace
