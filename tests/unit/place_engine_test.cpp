// The place engine: reference places at 1989 January 1.0 TDT, both
// accuracies, the object numbers that are no target, and the span edges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/time_scales.h"
#include "astro/vector.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "run_context.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

constexpr double Jan1 = 2447527.5;  // 1989 January 1.0 TDT
constexpr int16_t Sun = 0, Jupiter = 5, Earth = 3, Moon = 10;
constexpr int16_t Sirius = -18, Deneb = -53, Polaris = -66;

struct Place {
  double ra = -1, dec = -1, distance = -1, parallax = -1, semidiameter = -1, magnitude = -1;
  int16_t error = -1;
};

// The accuracy of the places a test computes.
Accuracy testAccuracy = Accuracy::Full;

// The place of an object number of the lookup (kind 1 apparent, 2
// astrometric) in testAccuracy, with the star's catalogue parallax in
// `distance` as the F3 table reads it.
Place Compute(double date, int16_t kind, int16_t object) {
  const PlaceResult r = ComputePlace(date, kind == 1 ? PlaceKind::Apparent : PlaceKind::Astrometric,
                                     ObjectTarget(catalog, ObjectFromNumber(object).value()),
                                     testAccuracy, Context1989());
  Place p;
  p.ra = r.raHours;
  p.dec = r.decDegrees;
  p.distance = object < 0 ? r.starParallaxArcsec : r.distanceAu;
  p.parallax = r.horizontalParallaxArcsec;
  p.semidiameter = r.semidiameterArcsec;
  p.magnitude = r.magnitude;
  p.error = r.status == PlaceStatus::Ok ? 0 : 1;
  return p;
}

double Hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }
double Dms(double sign, double d, double m, double s) { return sign * (d + m / 60.0 + s / 3600.0); }

class PlaceEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadBuiltInCatalog(catalog);
    Context1989().earth = EarthPositionCacheRecord{};
    testAccuracy = Accuracy::Full;
  }
};

TEST_F(PlaceEngine, ReferencePlacesAtJanuary1InFullAccuracy) {
  struct Case {
    const char* what;
    int16_t kind, object;
    double ra, dec, distance;
    double raTol, decTol, distTol;  // half a unit of the last digit given
  };
  const Case cases[] = {
      {"Sun apparent", 1, Sun, Hms(18, 45, 53.73), Dms(-1, 23, 1, 25.4), 0.98331, 0.005, 0.05,
       0.000005},
      {"Sun astrometric", 2, Sun, Hms(18, 46, 34.65), Dms(-1, 23, 0, 32.3), 0.98331, 0.005, 0.05,
       0.000005},
      {"Jupiter apparent", 1, Jupiter, Hms(3, 38, 35.02), Dms(1, 18, 33, 6.8), 4.27634, 0.005, 0.05,
       0.000005},
      {"Moon apparent", 1, Moon, -1, 0, 0.0026884, 0, 0, 0.00000005},
  };
  for (const Case& c : cases) {
    const Place p = Compute(Jan1, c.kind, c.object);
    EXPECT_EQ(p.error, 0) << c.what;
    if (c.ra >= 0) {
      EXPECT_NEAR(p.ra * 3600.0, c.ra * 3600.0, c.raTol) << c.what;
      EXPECT_NEAR(p.dec * 3600.0, c.dec * 3600.0, c.decTol) << c.what;
    }
    EXPECT_NEAR(p.distance, c.distance, c.distTol) << c.what;
    EXPECT_EQ(p.magnitude, 0.0) << c.what;
  }
}

TEST_F(PlaceEngine, ParallaxAndSemidiameterInBothForms) {
  // Full accuracy, below 1.1 AU: the arcsine forms.
  const Place sun = Compute(Jan1, 1, Sun);
  EXPECT_NEAR(sun.parallax, 8.943, 0.0005);
  EXPECT_NEAR(sun.semidiameter, 975.93, 0.005);
  const Place moon = Compute(Jan1, 1, Moon);
  EXPECT_NEAR(moon.parallax, 3271.33, 0.005);
  EXPECT_NEAR(moon.semidiameter, 891.38, 0.005);
  // The small-angle form of the Moon's parallax is 3271.19: the exact form
  // is what full accuracy gives.
  EXPECT_NEAR(8.794148 / moon.distance, 3271.19, 0.005);
  // Astrometric places carry the same parallax and semidiameter.
  const Place moonAstrometric = Compute(Jan1, 2, Moon);
  EXPECT_EQ(moonAstrometric.parallax, moon.parallax);
  EXPECT_EQ(moonAstrometric.semidiameter, moon.semidiameter);
  // Beyond 1.1 AU the small-angle form stands in full accuracy too.
  const Place jupiter = Compute(Jan1, 1, Jupiter);
  EXPECT_DOUBLE_EQ(jupiter.parallax, 8.794148 / jupiter.distance);
  EXPECT_DOUBLE_EQ(jupiter.semidiameter, 98.4432 / jupiter.distance);

  // Reduced accuracy: the small-angle forms at every distance.
  testAccuracy = Accuracy::Reduced;
  const Place moonReduced = Compute(Jan1, 1, Moon);
  EXPECT_NEAR(moonReduced.parallax, 3271.19, 0.005);
  EXPECT_DOUBLE_EQ(moonReduced.parallax, 8.794148 / moonReduced.distance);
  EXPECT_DOUBLE_EQ(moonReduced.semidiameter, 2.39634584 / moonReduced.distance);
  const Place sunReduced = Compute(Jan1, 1, Sun);
  EXPECT_DOUBLE_EQ(sunReduced.semidiameter, 959.6414 / sunReduced.distance);
}

TEST_F(PlaceEngine, ReducedAccuracyMovesApparentPlacesByThousandthsOfASecond) {
  testAccuracy = Accuracy::Reduced;
  const Place sunReduced = Compute(Jan1, 1, Sun);
  const Place jupiterReduced = Compute(Jan1, 1, Jupiter);
  testAccuracy = Accuracy::Full;
  const Place sunFull = Compute(Jan1, 1, Sun);
  const Place jupiterFull = Compute(Jan1, 1, Jupiter);
  for (const auto& [reduced, full] :
       {std::pair{sunReduced, sunFull}, std::pair{jupiterReduced, jupiterFull}}) {
    EXPECT_EQ(reduced.error, 0);
    const double dRaSeconds = std::fabs(reduced.ra - full.ra) * 3600.0;
    const double dDecArcsec = std::fabs(reduced.dec - full.dec) * 3600.0;
    EXPECT_GT(dRaSeconds, 0.0001);
    EXPECT_LT(dRaSeconds, 0.01);
    EXPECT_LT(dDecArcsec, 0.03);
  }
}

// The reduced Moon against the full one over the whole span (every 0.01
// day): the short Moon and Earth series, one light-time step, no
// deflection, the 4-term nutation and the matrices of the nearest whole day
// together move it by at most 0.887" (apparent, at 1989 April 12.0) and
// 0.700" (astrometric), its distance by 1.34 km, and (with the small-angle
// form) its horizontal parallax by 0.200" and its semidiameter by 0.0073".
// Besides the grid: the instants at the four inner boundaries of the 80-day
// sub-spans (2447590.5 + 80 k) whose light time reaches back across the
// boundary.  There the reduced Earth series of the two sub-spans differ by
// 29 to 39 km; with the observer's Earth and the Moon's Earth taken on
// either side the reduced Moon moved by up to 15.1" (1989 March 5.0 TDT).
TEST_F(PlaceEngine, ReducedMoonWithinTheReducedSeriesSizeOfTheFullOne) {
  struct Bound {
    PlaceKind kind;
    double separationArcsec;
  };
  for (const Bound b : {Bound{PlaceKind::Apparent, 0.9}, Bound{PlaceKind::Astrometric, 0.72}}) {
    std::vector<double> dates;
    for (int n = 0; n <= 39998; ++n) dates.push_back(2447510.51 + 0.01 * n);
    for (int k = 1; k <= 4; ++k) {
      const double boundary = 2447510.5 + 80.0 * k;  // TDB
      for (double secondsAfter : {0.0, 0.3, 0.65, 1.0, 1.25}) {
        const double tdb = boundary + secondsAfter / 86400.0;
        dates.push_back(tdb - TdbMinusTdt(tdb) / 86400.0);
      }
    }
    dates.push_back(2447590.5);  // 1989 March 5.0 TDT
    double worst = 0.0, worstDistance = 0.0, worstParallax = 0.0, worstSemidiameter = 0.0;
    for (double date : dates) {
      const PlaceResult full =
          ComputePlace(date, b.kind, BodyTarget(Body::Moon), Accuracy::Full, Context1989());
      const PlaceResult reduced =
          ComputePlace(date, b.kind, BodyTarget(Body::Moon), Accuracy::Reduced, Context1989());
      ASSERT_EQ(full.status, PlaceStatus::Ok) << date;
      ASSERT_EQ(reduced.status, PlaceStatus::Ok) << date;
      Vector f, r;
      for (const auto& [place, v] : {std::pair{&full, &f}, std::pair{&reduced, &r}}) {
        const double ra = place->raHours * 15.0 * DegreesToRadians;
        const double dec = place->decDegrees * DegreesToRadians;
        *v = Vector{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      }
      worst = std::fmax(worst, AngleBetween(f, r) * ArcsecondsPerRadian);
      worstDistance = std::fmax(worstDistance, std::fabs(full.distanceAu - reduced.distanceAu));
      worstParallax = std::fmax(worstParallax, std::fabs(full.horizontalParallaxArcsec -
                                                         reduced.horizontalParallaxArcsec));
      worstSemidiameter = std::fmax(
          worstSemidiameter, std::fabs(full.semidiameterArcsec - reduced.semidiameterArcsec));
    }
    EXPECT_LT(worst, b.separationArcsec);
    EXPECT_GT(worst, 0.1);  // reduced accuracy does less work: it is not the full place
    EXPECT_LT(worstDistance * AuKilometres, 1.5);
    EXPECT_LT(worstParallax, 0.21);
    EXPECT_LT(worstSemidiameter, 0.008);
  }
}

TEST_F(PlaceEngine, TheEarthIsNoTarget) {
  for (PlaceKind kind : {PlaceKind::Apparent, PlaceKind::Astrometric}) {
    for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
      PlaceResult p;
      const std::string screen = CaptureScreen(
          [&] { p = ComputePlace(Jan1, kind, BodyTarget(Body::Earth), accuracy, Context1989()); });
      EXPECT_EQ(p.status, PlaceStatus::EarthIsNoTarget);
      EXPECT_EQ(PlaceRefusal(p.status), EphemerisOk);
      EXPECT_EQ(p.raHours, 0.0);
      EXPECT_EQ(p.decDegrees, 0.0);
      EXPECT_EQ(p.distanceAu, 0.0);
      EXPECT_EQ(p.horizontalParallaxArcsec, 0.0);
      EXPECT_EQ(p.semidiameterArcsec, 0.0);
      EXPECT_EQ(p.magnitude, 0.0);
      EXPECT_EQ(screen, "");
    }
  }
}

TEST_F(PlaceEngine, StarsReturnTheirCatalogueParallaxAndMagnitude) {
  struct Case {
    int16_t object;
    double parallax, magnitude;
  };
  for (const Case c :
       {Case{Sirius, 0.3751, -1.46}, Case{Polaris, 0.007, 2.02}, Case{Deneb, 0.0, 1.25}}) {
    for (int16_t kind : {1, 2}) {
      const Place p = Compute(Jan1, kind, c.object);
      EXPECT_EQ(p.error, 0);
      EXPECT_EQ(p.distance, static_cast<double>(static_cast<float>(c.parallax))) << c.object;
      EXPECT_EQ(p.magnitude, static_cast<double>(static_cast<float>(c.magnitude))) << c.object;
      EXPECT_EQ(p.parallax, 0.0);
      EXPECT_EQ(p.semidiameter, 0.0);
      EXPECT_TRUE(std::isfinite(p.ra) && std::isfinite(p.dec));
      EXPECT_GE(p.ra, 0.0);
      EXPECT_LT(p.ra, 24.0);
    }
  }
  // Sirius: astrometric place of 1989.0 from its J2000.0 catalogue place
  // moved back 11 years by its proper motion (-0.3847 s and -12.05"/11 y),
  // with the annual parallax of up to 0.375".
  const Place sirius = Compute(Jan1, 2, Sirius);
  const StarRecord& star = CatalogStar(catalog, 18);
  const double years = (Jan1 - 2451545.0) / 365.25;
  EXPECT_NEAR((sirius.ra - star.ra) * 3600.0, star.pmRa * years / 100.0, 0.03);
  EXPECT_NEAR((sirius.dec - star.dec) * 3600.0, star.pmDec * years / 100.0, 0.4);
}

TEST_F(PlaceEngine, SpanEdges) {
  struct Case {
    double date;
    int16_t object;
    PlaceStatus status;
  };
  constexpr PlaceStatus Ok = PlaceStatus::Ok, Before = PlaceStatus::BeforeFirstDate,
                        After = PlaceStatus::AfterLastDate;
  const Case cases[] = {
      // TDB lies 0.00055 s before the span; the light time reaches back further.
      {2447510.5, Sun, Before},
      {2447510.5, Moon, Before},
      {2447510.5, Jupiter, Before},
      {2447510.5, Sirius, Ok},
      {2447510.51, Moon, Ok},
      {2447510.51, Sun, Ok},
      // TDB lies 0.00044 s after the span.
      {2447910.5, Sun, After},
      {2447910.5, Moon, After},
      {2447910.5, Polaris, Ok},
      // Star places are refused outside the span itself.
      {2447510.49, Sirius, Before},
      {2447910.51, Deneb, After},
  };
  for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
    for (const Case& c : cases) {
      for (PlaceKind kind : {PlaceKind::Apparent, PlaceKind::Astrometric}) {
        PlaceResult r;
        const std::string screen = CaptureScreen([&] {
          r = ComputePlace(c.date, kind, ObjectTarget(catalog, ObjectFromNumber(c.object).value()),
                           accuracy, Context1989());
        });
        Place p;
        p.ra = r.raHours;
        p.dec = r.decDegrees;
        p.distance = r.distanceAu;
        p.error = r.status == PlaceStatus::Ok ? 0 : 1;
        const std::string where = "date " + std::to_string(c.date) + " object " +
                                  std::to_string(c.object) + " apparent " +
                                  std::to_string(kind == PlaceKind::Apparent) + " reduced " +
                                  std::to_string(accuracy == Accuracy::Reduced);
        EXPECT_EQ(r.status, c.status) << where;
        EXPECT_EQ(screen, "") << where;
        if (c.status != PlaceStatus::Ok) {
          EXPECT_EQ(p.ra, 0.0) << where;
          EXPECT_EQ(p.dec, 0.0) << where;
          if (c.object >= 0) {
            EXPECT_EQ(p.distance, 0.0) << where;
          }
        } else {
          EXPECT_GT(p.ra, 0.0) << where;
        }
      }
    }
  }
}

TEST_F(PlaceEngine, EarthSeriesEvaluationsOfAPlace) {
  // The Earth series is evaluated once for the observer (the heliocentric
  // request of full accuracy and the Moon's Earth at TDB are served by the
  // cache) and once more inside each retarded evaluation of the Moon: the
  // Moon's light time converges to 1e-8 day after one retarded step.
  struct Case {
    int16_t mode, kind, object;
    long evaluations;
  };
  const Case cases[] = {
      {1, 1, Moon, 2},    {1, 2, Moon, 2},   {2, 1, Moon, 2},   {1, 1, Jupiter, 1},
      {2, 1, Jupiter, 1}, {1, 1, Sirius, 1}, {2, 2, Sirius, 1},
  };
  double date = Jan1;
  for (const Case& c : cases) {
    testAccuracy = c.mode == 2 ? Accuracy::Reduced : Accuracy::Full;
    date += 0.5;  // a new date: nothing cached
    const long before = Context1989().earth.seriesEvaluations;
    EXPECT_EQ(Compute(date, c.kind, c.object).error, 0);
    EXPECT_EQ(Context1989().earth.seriesEvaluations - before, c.evaluations)
        << "mode " << c.mode << " kind " << c.kind << " object " << c.object;
  }
}

}  // namespace
