// The built-in ephemeris: evaluation of the Chebyshev series fitted to DE200
// (see astro/ephemeris.h).

#include "astro/ephemeris.h"

#include "astro/data/de200_series.h"
#include "console/console.h"
#include "settings/output.h"

#include <cmath>

EarthPositionCacheRecord EarthPositionCache;

namespace {

// Two dates closer than this (days) are the same date for the cache.
constexpr double CacheDateTolerance = 1e-8;

// Term count of a block in the accuracy mode now in force: the reduced count
// in reduced accuracy (mode 2), the full count otherwise.
template <int Capacity>
int TermCount(const BodySeries<Capacity>& block) {
  return State.AccuracyMode == 2 ? block.reducedCount : block.fullCount;
}

// The three coordinates of a whole-span block at whole-span argument t.
template <int Capacity>
void WholeSpanEvaluation(const BodySeries<Capacity>& block, double t, double v[3]) {
  const int n = TermCount(block);
  v[0] = ChebyshevSum(block.x, n, t);
  v[1] = ChebyshevSum(block.y, n, t);
  v[2] = ChebyshevSum(block.z, n, t);
}

// The three coordinates of a five-sub-span block at TDB Julian date `date`
// (inside the span): the sub-span k holding the date (the last allowed date
// belongs to the last one), its argument t in [-1, 1], and the series of
// sub-span k, which start at index k * fullCount of each coordinate's array.
template <int Capacity>
void SubSpanEvaluation(const BodySeries<Capacity>& block, double date, double v[3]) {
  const double halfWidth = SeriesSpan.halfSpan / EphemerisSubSpans;  // 40 days
  const double width = 2.0 * halfWidth;                               // 80 days
  int k = static_cast<int>(std::trunc((date - SeriesSpan.firstAllowedDate) / width));
  if (k > EphemerisSubSpans - 1) k = EphemerisSubSpans - 1;
  if (k < 0) k = 0;
  const double centre = SeriesSpan.firstAllowedDate + k * width + halfWidth;
  const double t = (date - centre) / halfWidth;
  const int first = k * block.fullCount;
  const int n = TermCount(block);
  v[0] = ChebyshevSum(block.x + first, n, t);
  v[1] = ChebyshevSum(block.y + first, n, t);
  v[2] = ChebyshevSum(block.z + first, n, t);
}

// True when the Earth position cache can serve a request at `date` in the
// accuracy mode now in force: the same date, and a cache filled in the same
// or a more accurate mode (full accuracy is mode 1, reduced mode 2).
bool CacheServes(double date) {
  return std::fabs(date - EarthPositionCache.date) < CacheDateTolerance &&
         State.AccuracyMode >= EarthPositionCache.accuracyMode;
}

// Barycentric Earth position from its series at `date`.
void EarthFromSeries(double date, double earth[3]) {
  ++EarthPositionCache.seriesEvaluations;
  SubSpanEvaluation(EarthSeries, date, earth);
}

}  // namespace

double ChebyshevSum(const double* c, int n, double t) {
  // Clenshaw's recurrence, from the highest term down.
  double b0 = c[n - 1];
  double b1 = 0.0;
  double b2 = 0.0;
  for (int k = 2; k <= n; ++k) {
    b2 = b1;
    b1 = b0;
    b0 = c[n - k] + 2.0 * t * b1 - b2;
  }
  return (b0 - b2) / 2.0;
}

void EvaluateEphemeris(double date, int16_t body, EphemerisOrigin origin,
                       double position[3], double velocity[3],
                       EphemerisStatus& status) {
  // 1. Range check, both ends inclusive; a refused date writes no vector.
  // (Written so that a NaN date is refused too rather than evaluated.)
  if (!(date >= SeriesSpan.firstAllowedDate)) {
    status = EphemerisBeforeFirstDate;
    WriteLine(FreeFormLine("Julian Date before first allowed date."));
    return;
  }
  if (date > SeriesSpan.lastAllowedDate) {
    status = EphemerisAfterLastDate;
    WriteLine(FreeFormLine("Julian Date after last allowed date."));
    return;
  }

  velocity[0] = velocity[1] = velocity[2] = 0.0;
  status = EphemerisOk;
  const double t = (date - SeriesSpan.middleDate) / SeriesSpan.halfSpan;

  switch (body) {
    case 1: WholeSpanEvaluation(MercurySeries, t, position); break;
    case 2: WholeSpanEvaluation(VenusSeries, t, position); break;
    case 4: WholeSpanEvaluation(MarsSeries, t, position); break;
    case 5: WholeSpanEvaluation(JupiterSeries, t, position); break;
    case 6: WholeSpanEvaluation(SaturnSeries, t, position); break;
    case 7: WholeSpanEvaluation(UranusSeries, t, position); break;
    case 8: WholeSpanEvaluation(NeptuneSeries, t, position); break;
    case 9: WholeSpanEvaluation(PlutoSeries, t, position); break;
    case 3: {
      if (CacheServes(date)) {
        for (int i = 0; i < 3; ++i) position[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, position);
        EarthPositionCache.date = date;
        EarthPositionCache.accuracyMode = State.AccuracyMode;
        for (int i = 0; i < 3; ++i) EarthPositionCache.position[i] = position[i];
      }
      if (origin == EphemerisBarycentric) {
        WholeSpanEvaluation(EarthVelocitySeries, t, velocity);
      }
      break;
    }
    case 10: {
      // Geocentric Moon plus the barycentric Earth; the Earth taken here does
      // not refill the cache.
      double moon[3];
      double earth[3];
      SubSpanEvaluation(MoonSeries, date, moon);
      if (CacheServes(date)) {
        for (int i = 0; i < 3; ++i) earth[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, earth);
      }
      for (int i = 0; i < 3; ++i) position[i] = moon[i] + earth[i];
      break;
    }
    default:  // 0, the Sun, and any number outside 0..10
      if (origin == EphemerisHeliocentric) {
        position[0] = position[1] = position[2] = 0.0;
      } else {
        WholeSpanEvaluation(SunSeries, t, position);
      }
      return;
  }

  // Heliocentric: subtract the barycentric Sun.
  if (origin == EphemerisHeliocentric) {
    double sun[3];
    WholeSpanEvaluation(SunSeries, t, sun);
    for (int i = 0; i < 3; ++i) position[i] -= sun[i];
  }
}
