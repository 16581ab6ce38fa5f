// Two editions computed at once, each thread with its own ephemeris
// context, give bit for bit what they give one after the other: no state is
// shared between two contexts.
#include "astro/ephemeris_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "astro/edition.h"
#include "astro/physical_ephemeris.h"
#include "astro/place.h"

namespace {

// The bits of every result of a table of places over the edition's span:
// every 0.2 day, the apparent and astrometric places of the Sun, the Moon,
// Jupiter and a star in both accuracies, and the reduced physical ephemeris
// of Mars, all through one context of the edition.
std::vector<uint64_t> TableOfPlaces(const Edition& edition) {
  EphemerisContext context(edition);
  StarData star;
  star.raHours = 6.75;
  star.decDegrees = -16.7;
  star.pmRaSecondsPerCentury = -3.847;
  star.pmDecArcsecPerCentury = -120.53;
  star.parallaxArcsec = 0.375;
  star.radialVelocityKmPerS = -7.6;
  const PlaceTarget targets[] = {BodyTarget(Body::Sun), BodyTarget(Body::Moon),
                                 BodyTarget(Body::Jupiter), StarTarget(star)};
  std::vector<uint64_t> bits;
  auto keep = [&bits](double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    bits.push_back(b);
  };
  const EphemerisSpan& span = edition.span;
  for (double t = span.firstAllowedDate + 1.0; t < span.lastAllowedDate - 1.0; t += 0.2) {
    for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
      for (PlaceKind kind : {PlaceKind::Apparent, PlaceKind::Astrometric}) {
        for (const PlaceTarget& target : targets) {
          const PlaceResult p = ComputePlace(t, kind, target, accuracy, context);
          keep(static_cast<double>(p.status));
          keep(p.raHours);
          keep(p.decDegrees);
          keep(p.distanceAu);
          keep(p.horizontalParallaxArcsec);
        }
      }
    }
    const PhysicalData d = PhysicalEphemeris(t, Body::Mars, Accuracy::Reduced, context);
    keep(d.subEarthLongitudeDegrees);
    keep(d.northPolePositionAngleDegrees);
  }
  return bits;
}

TEST(EphemerisContext, TwoEditionsInTwoThreadsGiveWhatTheyGiveOneAfterTheOther) {
  const Edition* editions[2] = {FindEdition(1962), FindEdition(2026)};
  ASSERT_NE(editions[0], nullptr);
  ASSERT_NE(editions[1], nullptr);

  std::vector<uint64_t> alone[2];
  for (int i = 0; i < 2; ++i) alone[i] = TableOfPlaces(*editions[i]);
  ASSERT_GT(alone[0].size(), 100000u);
  ASSERT_EQ(alone[0].size(), alone[1].size());
  // The two editions' tables differ (other years, other series).
  EXPECT_NE(alone[0], alone[1]);

  std::vector<uint64_t> together[2];
  std::thread first([&] { together[0] = TableOfPlaces(*editions[0]); });
  std::thread second([&] { together[1] = TableOfPlaces(*editions[1]); });
  first.join();
  second.join();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(together[i].size(), alone[i].size()) << editions[i]->year;
    size_t differing = 0;
    for (size_t k = 0; k < alone[i].size(); ++k) differing += together[i][k] != alone[i][k];
    EXPECT_EQ(differing, 0u) << editions[i]->year;
  }
}

}  // namespace
