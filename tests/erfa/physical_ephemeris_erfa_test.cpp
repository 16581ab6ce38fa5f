// Cross-check of the physical ephemeris with ERFA: the sub-Earth latitude
// and the position angle of the north pole of Jupiter and Mars over the
// span, worked out from the pole direction of the rotation elements with
// ERFA's precession-nutation matrix (IAU 1976/1980, full series, of the
// instant itself), its vector routines and its position angle between two
// directions.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/ephemeris.h"
#include "astro/physical_ephemeris.h"

namespace {

constexpr double AuKm = 149597870.0;
constexpr double CKmPerS = 299792.458;

void Heliocentric(double date, Body body, double p[3]) {
  const EphemerisResult r = EvaluateEphemeris(date, body, EphemerisHeliocentric, Accuracy::Full);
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
      const PhysicalData d = PhysicalEphemeris(date, c.body, Accuracy::Reduced);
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

}  // namespace
