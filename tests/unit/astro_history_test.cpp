// History independence of the astro library: every result is a function of
// its arguments alone.  A table of calls (every body and two stars, both
// accuracies, both kinds of place, the ephemeris with both origins, the
// rotations and sidereal time, at dates across the span and at refused
// dates) is computed once, each call after a cleared Earth position cache;
// then every call is made again after arbitrary sequences of other calls,
// right after itself (so that each cache serves it), and in the order of the
// old fault (a full place, then the reduced Moon at the same instant), and
// must give the same result bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/precession_nutation.h"
#include "astro/time_scales.h"
#include "run_context.h"

namespace {

// A call and its result as a list of numbers (the status first).
struct Call {
  std::string name;
  std::function<std::vector<double>()> run;
};

std::vector<double> PlaceFields(const PlaceResult& r) {
  return {static_cast<double>(r.status),
          r.raHours,
          r.decDegrees,
          r.distanceAu,
          r.horizontalParallaxArcsec,
          r.semidiameterArcsec,
          r.starParallaxArcsec,
          r.magnitude};
}

// Catalogue fields of two stars: Sirius (large proper motion and parallax)
// and Polaris (near the pole).
const StarData Sirius = {6.7524762, -16.7161167, -3.847, -120.53, 0.375, -7.6, -1.46};
const StarData Polaris = {2.5303010, 89.2641094, 19.877, -1.52, 0.007, -17.0, 2.02};

const char* const AccuracyNames[2] = {"full", "reduced"};

std::vector<Call> CallTable() {
  // Inside the span, its edges and beyond them: 2447510.5 and 2447910.5
  // are refused for bodies (TDB or the light time leaves the span) and
  // accepted for stars; 2447400.5 and 2448000.5 are refused for all.
  const double dates[] = {2447400.5, 2447510.5, 2447510.51, 2447527.5, 2447620.25, 2447700.0,
                          2447751.6, 2447850.9, 2447910.49, 2447910.5, 2448000.5};
  std::vector<Call> calls;
  for (double date : dates) {
    const std::string at = " at " + std::to_string(date);
    for (Accuracy accuracy : {Accuracy::Full, Accuracy::Reduced}) {
      const std::string acc = std::string(" ") + AccuracyNames[static_cast<int>(accuracy)];
      std::vector<std::pair<std::string, PlaceTarget>> targets;
      for (int b = 0; b < BodyCount; ++b)
        targets.push_back({"body " + std::to_string(b), BodyTarget(static_cast<Body>(b))});
      targets.push_back({"Sirius", StarTarget(Sirius)});
      targets.push_back({"Polaris", StarTarget(Polaris)});
      for (const auto& [name, target] : targets) {
        for (PlaceKind kind : {PlaceKind::Apparent, PlaceKind::Astrometric}) {
          const std::string k = kind == PlaceKind::Apparent ? " apparent" : " astrometric";
          calls.push_back({name + k + acc + at, [=] {
                             return PlaceFields(
                                 ComputePlace(date, kind, target, accuracy, Context1989()));
                           }});
        }
      }
      for (int b = 0; b < BodyCount; ++b) {
        for (EphemerisOrigin origin : {EphemerisBarycentric, EphemerisHeliocentric}) {
          calls.push_back(
              {"ephemeris body " + std::to_string(b) + " origin " + std::to_string(origin) + acc +
                   at,
               [=] {
                 const EphemerisResult r =
                     EvaluateEphemeris(date, static_cast<Body>(b), origin, accuracy, Context1989());
                 std::vector<double> v = {static_cast<double>(r.status)};
                 v.insert(v.end(), r.positionAu.begin(), r.positionAu.end());
                 v.insert(v.end(), r.velocityAuPerDay.begin(), r.velocityAuPerDay.end());
                 return v;
               }});
        }
      }
      calls.push_back({"precess and nutate" + acc + at, [=] {
                         Vector v = {0.3, -0.8, 0.52};
                         v = Precess(J2000, v, date, accuracy, Context1989());
                         v = Nutate(date, v, accuracy, Context1989());
                         return std::vector<double>(v.begin(), v.end());
                       }});
      calls.push_back({"apparent sidereal time" + acc + at, [=] {
                         return std::vector<double>{
                             SiderealTime(date, 0.37, SiderealKind::Apparent, accuracy)};
                       }});
    }
  }
  return calls;
}

// Equal bit for bit (a NaN equals a NaN of the same bits).
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  return true;
}

class AstroHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    calls_ = CallTable();
    for (const Call& c : calls_) {
      Context1989().earth = EarthPositionCacheRecord{};
      first_.push_back(c.run());
    }
  }
  void Check(size_t i, const std::string& after) {
    EXPECT_TRUE(SameBits(calls_[i].run(), first_[i])) << calls_[i].name << " after " << after;
  }
  std::vector<Call> calls_;
  std::vector<std::vector<double>> first_;
};

TEST_F(AstroHistory, EveryResultIsTheSameAfterAnySequenceOfOtherCalls) {
  ASSERT_GT(calls_.size(), 900u);
  std::mt19937 random(1989);
  std::uniform_int_distribution<size_t> pick(0, calls_.size() - 1);
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < calls_.size(); ++i) {
      std::string after;
      for (int n = 0; n < 4; ++n) {
        const size_t other = pick(random);
        calls_[other].run();
        after += calls_[other].name + "; ";
      }
      Check(i, after);
      Check(i, "itself");  // served by every cache the first call filled
    }
  }
  for (size_t i = calls_.size(); i-- > 0;) Check(i, "the table in reverse order");
}

TEST_F(AstroHistory, ReducedMoonAfterAFullPlaceAtTheSameInstant) {
  for (double date : {2447527.5, 2447620.25, 2447751.6}) {
    for (PlaceKind kind : {PlaceKind::Apparent, PlaceKind::Astrometric}) {
      Context1989().earth = EarthPositionCacheRecord{};
      const PlaceResult reducedFirst =
          ComputePlace(date, kind, BodyTarget(Body::Moon), Accuracy::Reduced, Context1989());
      for (const PlaceTarget& before : {BodyTarget(Body::Moon), BodyTarget(Body::Sun),
                                        BodyTarget(Body::Mars), StarTarget(Sirius)}) {
        ComputePlace(date, PlaceKind::Apparent, before, Accuracy::Full, Context1989());
        const PlaceResult reduced =
            ComputePlace(date, kind, BodyTarget(Body::Moon), Accuracy::Reduced, Context1989());
        EXPECT_TRUE(SameBits(PlaceFields(reduced), PlaceFields(reducedFirst))) << date;
        // And the full Moon after the reduced one.
        Context1989().earth = EarthPositionCacheRecord{};
        const PlaceResult fullFirst =
            ComputePlace(date, kind, BodyTarget(Body::Moon), Accuracy::Full, Context1989());
        ComputePlace(date, kind, BodyTarget(Body::Moon), Accuracy::Reduced, Context1989());
        const PlaceResult full =
            ComputePlace(date, kind, BodyTarget(Body::Moon), Accuracy::Full, Context1989());
        EXPECT_TRUE(SameBits(PlaceFields(full), PlaceFields(fullFirst))) << date;
      }
    }
  }
}

}  // namespace
