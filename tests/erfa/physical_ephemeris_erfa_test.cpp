// Cross-check of the physical ephemeris with ERFA: the sub-Earth latitude
// and the position angle of the north pole of Jupiter and Mars over the
// span, worked out from the pole direction of the rotation elements with
// ERFA's precession-nutation matrix (IAU 1976/1980, full series, of the
// instant itself), its vector routines and its position angle between two
// directions; and the planetographic longitudes of the sub-Earth and
// sub-solar points with the position angle and distance of the sub-solar
// point, worked out from the prime meridian W and the node of the body's
// equator on the J2000.0 equator (Davies et al. 1983, Celestial Mechanics
// 29, 309).
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/ephemeris.h"
#include "astro/physical_ephemeris.h"
#include "run_context.h"

namespace {

constexpr double AuKm = 149597870.0;
constexpr double CKmPerS = 299792.458;

void Heliocentric(double date, Body body, double p[3]) {
  const EphemerisResult r =
      EvaluateEphemeris(date, body, EphemerisHeliocentric, Accuracy::Full, Context1989());
  ASSERT_EQ(r.status, EphemerisOk);
  for (int i = 0; i < 3; ++i) p[i] = r.positionAu[i] * AuKm;
}

struct PoleCase {
  Body body;
  double ra0, raRate, dec0, decRate;  // degrees, degrees per Julian century
  double equatorialRadiusKm, flattening;
};

// Sub-Earth planetographic latitude and north-pole position angle (both
// degrees) of the ERFA composition.  The body and the Earth are taken at the
// instant retarded by one light time, as the tables take them.
void ErfaPole(const PoleCase& c, double date, double& latitude, double& positionAngle) {
  double e[3], p[3], g[3];
  Heliocentric(date, Body::Earth, e);
  Heliocentric(date, c.body, p);
  eraPmp(p, e, g);
  const double retarded = date - eraPm(g) / CKmPerS / 86400.0;
  Heliocentric(retarded, Body::Earth, e);
  Heliocentric(retarded, c.body, p);
  eraPmp(p, e, g);

  // The pole on the J2000.0 equator at the instant the light left.
  const double T = (date - eraPm(g) / CKmPerS / 86400.0 - ERFA_DJ00) / ERFA_DJC;
  double n0[3];
  eraS2c((c.ra0 + c.raRate * T) * ERFA_DD2R, (c.dec0 + c.decRate * T) * ERFA_DD2R, n0);

  // Both to the true equator and equinox of date.
  double rnpb[3][3], gd[3], nd[3];
  eraPnm80(date, 0.0, rnpb);
  eraRxp(rnpb, g, gd);
  eraRxp(rnpb, n0, nd);

  double delta, ug[3];
  eraPn(gd, &delta, ug);
  const double planetocentric = std::asin(-eraPdp(ug, nd));
  const double k = (1.0 - c.flattening) * (1.0 - c.flattening);
  latitude = std::atan(std::tan(planetocentric) / k) / ERFA_DD2R;

  // The pole point on the limb side: body centre + polar radius along n.
  double polePoint[3], offset[3];
  eraSxp((1.0 - c.flattening) * c.equatorialRadiusKm, nd, offset);
  eraPpp(gd, offset, polePoint);
  double ra, dec, raPole, decPole;
  eraC2s(gd, &ra, &dec);
  eraC2s(polePoint, &raPole, &decPole);
  positionAngle = eraAnp(eraPas(ra, dec, raPole, decPole)) / ERFA_DD2R;
}

TEST(PhysicalEphemerisErfa, SubEarthLatitudeAndPolePositionAngleOverTheSpan) {
  const PoleCase cases[] = {
      {Body::Jupiter, 268.0536, -0.0078, 64.4919, 0.003, 71398.0, 0.0648088},
      {Body::Mars, 317.681, -0.1075, 52.8858, -0.0615, 3393.4, 0.0051865},
  };
  for (const PoleCase& c : cases) {
    double worstLatitude = 0.0, worstAngle = 0.0;
    for (double date = 2447511.0; date <= 2447910.0; date += 2.37) {
      SCOPED_TRACE(testing::Message() << "body " << BodyNumber(c.body) << " date " << date);
      const PhysicalData d = PhysicalEphemeris(date, c.body, Accuracy::Reduced, Context1989());
      ASSERT_EQ(d.status, EphemerisOk);
      double latitude, angle;
      ErfaPole(c, date, latitude, angle);
      EXPECT_NEAR(d.subEarthLatitudeDegrees, latitude, 0.01);
      double diff = std::remainder(d.northPolePositionAngleDegrees - angle, 360.0);
      EXPECT_NEAR(diff, 0.0, 0.01);
      worstLatitude = std::fmax(worstLatitude, std::fabs(d.subEarthLatitudeDegrees - latitude));
      worstAngle = std::fmax(worstAngle, std::fabs(diff));
    }
    std::printf("body %d: worst sub-Earth latitude %.5f deg, pole position angle %.5f deg\n",
                BodyNumber(c.body), worstLatitude, worstAngle);
  }
}

// A body's rotation as its elements give it: pole, prime meridian angle
// W = w0 + rate d (degrees, d days from J2000.0) and sense.
struct SpinCase {
  PoleCase pole;
  double w0, rate, sense;
};

struct ErfaSubPoints {
  double earthLongitude, sunLongitude, sunLatitude;  // degrees, planetographic
  double sunPositionAngle;                           // degrees
  double sunDistance;  // arcseconds from the disk centre, negative beyond it
};

// The angle (degrees) of the direction d about the pole n, counted from the
// node of the body's equator on the J2000.0 equator towards n x node, turned
// into a planetographic longitude: W minus it where W grows with time
// (longitudes counted against the rotation), it minus W where W decreases.
double Longitude(const SpinCase& c, double n[3], double node[3], double w, double d[3]) {
  double m[3];
  eraPxp(n, node, m);
  const double theta = std::atan2(eraPdp(d, m), eraPdp(d, node));
  return eraAnp(c.sense > 0 ? w - theta : theta - w) / ERFA_DD2R;
}

ErfaSubPoints ErfaSubPointsAt(const SpinCase& c, double date) {
  double e[3], p[3], g[3];
  Heliocentric(date, Body::Earth, e);
  Heliocentric(date, c.pole.body, p);
  eraPmp(p, e, g);
  const double first = date - eraPm(g) / CKmPerS / 86400.0;
  Heliocentric(first, Body::Earth, e);
  Heliocentric(first, c.pole.body, p);
  eraPmp(p, e, g);
  const double retarded = date - eraPm(g) / CKmPerS / 86400.0;
  const double d = retarded - ERFA_DJ00, T = d / ERFA_DJC;

  // Everything on the J2000.0 equator: the angles between directions do
  // not depend on the frame they are expressed in.
  const double ra0 = (c.pole.ra0 + c.pole.raRate * T) * ERFA_DD2R;
  const double dec0 = (c.pole.dec0 + c.pole.decRate * T) * ERFA_DD2R;
  double n[3], node[3];
  eraS2c(ra0, dec0, n);
  eraS2c(ra0 + ERFA_DPI / 2.0, 0.0, node);
  const double w = (c.w0 + c.rate * d) * ERFA_DD2R;

  ErfaSubPoints out;
  double toEarth[3], toSun[3];
  eraSxp(-1.0, g, toEarth);
  eraSxp(-1.0, p, toSun);
  out.earthLongitude = Longitude(c, n, node, w, toEarth);
  out.sunLongitude = Longitude(c, n, node, w, toSun);

  double us[3], r;
  eraPn(toSun, &r, us);
  const double f = c.pole.flattening;
  const double sinBeta = eraPdp(us, n);
  out.sunLatitude = std::atan(std::tan(std::asin(sinBeta)) / ((1.0 - f) * (1.0 - f))) / ERFA_DD2R;

  // The sub-solar point on the surface, seen from the Earth; its position
  // angle from the north of the true equator of date.
  double offset[3], rnpb[3][3], gd[3], od[3], point[3];
  eraSxp(c.pole.equatorialRadiusKm * (1.0 - f * sinBeta * sinBeta), us, offset);
  eraPnm80(date, 0.0, rnpb);
  eraRxp(rnpb, g, gd);
  eraRxp(rnpb, offset, od);
  eraPpp(gd, od, point);
  double ra, dec, raPoint, decPoint;
  eraC2s(gd, &ra, &dec);
  eraC2s(point, &raPoint, &decPoint);
  out.sunPositionAngle = eraAnp(eraPas(ra, dec, raPoint, decPoint)) / ERFA_DD2R;
  out.sunDistance = eraSepp(gd, point) / ERFA_DAS2R;
  if (eraPdp(offset, g) > 0.0) out.sunDistance = -out.sunDistance;
  return out;
}

TEST(PhysicalEphemerisErfa, SubPointLongitudesAndTheSubSolarPointOverTheSpan) {
  const SpinCase cases[] = {
      {{Body::Jupiter, 268.0536, -0.0078, 64.4919, 0.003, 71398.0, 0.0648088},
       284.9461,
       870.536,
       1},
      {{Body::Mars, 317.681, -0.1075, 52.8858, -0.0615, 3393.4, 0.0051865},
       176.6505,
       350.891983,
       1},
      {{Body::Venus, 272.7791, 0, 67.2135, 0, 6051.0, 0}, 159.9058, -1.4814205, -1},
  };
  for (const SpinCase& c : cases) {
    double worstLongitude = 0.0, worstAngle = 0.0, worstDistance = 0.0;
    int farSide = 0;
    for (double date = 2447511.0; date <= 2447910.0; date += 2.37) {
      SCOPED_TRACE(testing::Message() << "body " << BodyNumber(c.pole.body) << " date " << date);
      const PhysicalData d = PhysicalEphemeris(date, c.pole.body, Accuracy::Reduced, Context1989());
      ASSERT_EQ(d.status, EphemerisOk);
      const ErfaSubPoints x = ErfaSubPointsAt(c, date);
      const double dEarth = std::remainder(d.subEarthLongitudeDegrees - x.earthLongitude, 360.0);
      const double dSun = std::remainder(d.subSolarLongitudeDegrees - x.sunLongitude, 360.0);
      EXPECT_NEAR(dEarth, 0.0, 0.01);
      EXPECT_NEAR(dSun, 0.0, 0.01);
      EXPECT_NEAR(d.subSolarLatitudeDegrees, x.sunLatitude, 0.01);
      EXPECT_NEAR(d.subSolarDistanceArcsec, x.sunDistance, 0.01);
      // Near the centre of the disk the position angle is ill defined.
      double dAngle = 0.0;
      if (std::fabs(x.sunDistance) > 0.05) {
        dAngle = std::remainder(d.subSolarPositionAngleDegrees - x.sunPositionAngle, 360.0);
        EXPECT_NEAR(dAngle, 0.0, 0.01);
      }
      farSide += x.sunDistance < 0.0;
      worstLongitude = std::fmax(worstLongitude, std::fmax(std::fabs(dEarth), std::fabs(dSun)));
      worstAngle = std::fmax(worstAngle, std::fabs(dAngle));
      worstDistance = std::fmax(worstDistance, std::fabs(d.subSolarDistanceArcsec - x.sunDistance));
    }
    // Venus passes inferior conjunction in the span: the Sun behind it.
    if (c.pole.body == Body::Venus) {
      EXPECT_GT(farSide, 0);
    }
    std::printf(
        "body %d: worst longitude %.5f deg, sub-solar position angle %.5f deg, distance %.5f\"\n",
        BodyNumber(c.pole.body), worstLongitude, worstAngle, worstDistance);
  }
}

}  // namespace
