// Cross-check of the place engine with ERFA: the same reduction composed
// from ERFA's star, light-deflection, aberration, precession and nutation
// routines on the built-in ephemeris, for every body and a set of built-in
// stars over dates spread through the span.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/precession_nutation.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "run_context.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double C = LightSpeedAuPerDay;  // the ephemeris' AU per day
constexpr double MasPerRadian = ERFA_DR2AS * 1000.0;
const double Dates[] = {2447511.0, 2447560.3, 2447610.7, 2447655.25, 2447700.5,
                        2447750.9, 2447801.1, 2447850.6, 2447909.9};

void Ephemeris(double date, int16_t body, EphemerisOrigin origin, double p[3], double v[3]) {
  const EphemerisResult r =
      EvaluateEphemeris(date, static_cast<Body>(body), origin, Accuracy::Full, Context1989());
  ASSERT_EQ(r.status, EphemerisOk);
  for (int i = 0; i < 3; ++i) {
    p[i] = r.positionAu[i];
    v[i] = r.velocityAuPerDay[i];
  }
}

// RA (radians) and Dec of a vector; frame rotation by ERFA's matrices.
void Direction(const double v[3], double& ra, double& dec) {
  eraC2s(const_cast<double*>(v), &ra, &dec);
  ra = eraAnp(ra);
}

void ToTrueOfDate(double date, double v[3]) {
  double rp[3][3], rn[3][3], t[3];
  eraPmat76(date, 0.0, rp);
  eraNutm80(date, 0.0, rn);
  eraRxp(rp, v, t);
  eraRxp(rn, t, v);
}

// The ERFA composition of a body's place: light time iterated here (with
// the Earth at TDB, and the almanac's stopping rule: two successive light
// times within 1e-8 day, the vector of the last retarded time kept), eraLd
// for the Sun's deflection, eraAb for aberration.
void ErfaBodyPlace(double tdt, int16_t body, bool apparent, double& ra, double& dec) {
  const double tb = tdt + TdbMinusTdt(tdt) / 86400.0;
  double e[3], ev[3], eh[3], unused[3], p[3];
  Ephemeris(tb, 3, EphemerisBarycentric, e, ev);
  Ephemeris(tb, 3, EphemerisHeliocentric, eh, unused);
  Ephemeris(tb, body, EphemerisBarycentric, p, unused);
  double g[3];
  eraPmp(p, e, g);
  double tau = eraPm(g) / C, previous = 0.0;
  do {
    previous = tau;
    Ephemeris(tb - tau, body, EphemerisBarycentric, p, unused);
    eraPmp(p, e, g);
    tau = eraPm(g) / C;
  } while (std::fabs(tau - previous) >= 1e-8);

  if (apparent) {
    double pu[3], q[3], qu[3], eu[3], em, r;
    eraPn(g, &r, pu);
    eraPpp(eh, g, q);
    eraPn(q, &r, qu);
    eraPn(eh, &em, eu);
    double deflected[3];
    if (body == 0) {
      eraCp(pu, deflected);  // the Sun's own light
    } else {
      eraLd(1.0, pu, qu, eu, em, 1e-9, deflected);
    }
    double vc[3];
    eraSxp(1.0 / C, ev, vc);
    const double bm1 = std::sqrt(1.0 - eraPdp(vc, vc));
    eraAb(deflected, vc, em, bm1, g);
    ToTrueOfDate(tb, g);
  }
  Direction(g, ra, dec);
}

// The ERFA composition of a star's place: eraPmpx for space motion and
// parallax, eraLdsun, eraAb; the date serves as TDB unchanged.
void ErfaStarPlace(double date, const StarRecord& s, bool apparent, double& ra, double& dec) {
  double e[3], ev[3], eh[3], unused[3];
  Ephemeris(date, 3, EphemerisBarycentric, e, ev);
  Ephemeris(date, 3, EphemerisHeliocentric, eh, unused);
  const double ra0 = s.ra * 15.0 * ERFA_DD2R, dec0 = s.dec * ERFA_DD2R;
  const double pr = s.pmRa * 15.0 * ERFA_DAS2R / 100.0;  // RA rate, rad per year
  const double pd = s.pmDec * ERFA_DAS2R / 100.0;
  double pco[3];
  eraPmpx(ra0, dec0, pr, pd, s.parallax, s.radialVelocity, (date - ERFA_DJ00) / ERFA_DJY, e, pco);
  double g[3];
  if (apparent) {
    double eu[3], em, deflected[3], vc[3];
    eraPn(eh, &em, eu);
    eraLdsun(pco, eu, em, deflected);
    eraSxp(1.0 / C, ev, vc);
    const double bm1 = std::sqrt(1.0 - eraPdp(vc, vc));
    eraAb(deflected, vc, em, bm1, g);
    ToTrueOfDate(date, g);
  } else {
    eraCp(pco, g);
  }
  Direction(g, ra, dec);
}

class PlaceAgainstErfa : public ::testing::Test {
 protected:
  void SetUp() override { LoadBuiltInCatalog(catalog); }
};

TEST_F(PlaceAgainstErfa, BodiesWithinOneMilliarcsecond) {
  double worst = 0.0;
  for (double date : Dates) {
    for (int16_t body : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}) {
      for (int16_t kind : {1, 2}) {
        const PlaceResult r =
            ComputePlace(date, kind == 1 ? PlaceKind::Apparent : PlaceKind::Astrometric,
                         BodyTarget(static_cast<Body>(body)), Accuracy::Full, Context1989());
        ASSERT_EQ(r.status, PlaceStatus::Ok);
        const double ra = r.raHours, dec = r.decDegrees;
        double eRa, eDec;
        ErfaBodyPlace(date, body, kind == 1, eRa, eDec);
        const double sep =
            eraSeps(ra * 15.0 * ERFA_DD2R, dec * ERFA_DD2R, eRa, eDec) * MasPerRadian;
        worst = std::max(worst, sep);
        EXPECT_LT(sep, 1.0) << "body " << body << " kind " << kind << " date " << date;
      }
    }
  }
  RecordProperty("worst_mas", std::to_string(worst));
}

TEST_F(PlaceAgainstErfa, StarsWithinOneMilliarcsecond) {
  // Alpheratz, Sirius, Rigil Kentaurus (large proper motion and parallax),
  // Deneb (no parallax), Polaris (near the pole), Beta Hydri (near the south
  // pole, large proper motion).
  double worst = 0.0;
  for (int slot : {1, 18, 38, 53, 66, 114}) {
    const StarRecord& star = CatalogStar(catalog, slot);
    if (slot == 53) {
      ASSERT_EQ(star.parallax, 0.0f);
    }
    for (double date : Dates) {
      for (int16_t kind : {1, 2}) {
        const PlaceResult r =
            ComputePlace(date, kind == 1 ? PlaceKind::Apparent : PlaceKind::Astrometric,
                         StarTarget(CatalogStarData(catalog, slot)), Accuracy::Full, Context1989());
        ASSERT_EQ(r.status, PlaceStatus::Ok);
        const double ra = r.raHours, dec = r.decDegrees;
        double eRa, eDec;
        ErfaStarPlace(date, star, kind == 1, eRa, eDec);
        const double sep =
            eraSeps(ra * 15.0 * ERFA_DD2R, dec * ERFA_DD2R, eRa, eDec) * MasPerRadian;
        worst = std::max(worst, sep);
        EXPECT_LT(sep, 1.0) << "star " << slot << " kind " << kind << " date " << date;
      }
    }
  }
  RecordProperty("worst_mas", std::to_string(worst));
}

TEST_F(PlaceAgainstErfa, HeliocentricEclipticOfDate) {
  // The F3 heliocentric table: J2000.0 vector precessed to the date and
  // rotated by the IAU 1980 mean obliquity.
  for (double date : Dates) {
    for (int16_t body : {1, 3, 5, 9, 10}) {
      double p[3], v[3];
      Ephemeris(date, body, EphemerisHeliocentric, p, v);
      double lon, lat, dist;
      EclipticOfDate(date, Vector{p[0], p[1], p[2]}, lon, lat, dist, Context1989());
      double rp[3][3], q[3], ecl[3];
      eraPmat76(date, 0.0, rp);
      eraRxp(rp, p, q);
      double rx[3][3];
      eraIr(rx);
      eraRx(eraObl80(date, 0.0), rx);
      eraRxp(rx, q, ecl);
      double eLon, eLat;
      eraC2s(ecl, &eLon, &eLat);
      EXPECT_LT(eraSeps(lon, lat, eLon, eLat) * MasPerRadian, 0.01) << body << " " << date;
      EXPECT_NEAR(dist, eraPm(p), 1e-14);
    }
  }
}

}  // namespace
