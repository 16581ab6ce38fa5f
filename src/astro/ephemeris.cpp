// The built-in ephemeris: evaluation of the Chebyshev series fitted to DE200
// (see astro/ephemeris.h).

#include "astro/ephemeris.h"

#include <cmath>

#include "astro/data/de200_series.h"

EarthPositionCacheRecord EarthPositionCache;

namespace {

// Term count of a block in the given accuracy.
template <int Capacity>
int TermCount(const BodySeries<Capacity>& block, Accuracy accuracy) {
  return accuracy == Accuracy::Reduced ? block.reducedCount : block.fullCount;
}

// The three coordinates of a whole-span block at whole-span argument t.
template <int Capacity>
void WholeSpanEvaluation(const BodySeries<Capacity>& block, double t, Accuracy accuracy,
                         double v[3]) {
  const int n = TermCount(block, accuracy);
  v[0] = ChebyshevSum(block.x, n, t);
  v[1] = ChebyshevSum(block.y, n, t);
  v[2] = ChebyshevSum(block.z, n, t);
}

// The three coordinates of a five-sub-span block at TDB Julian date `date`
// (inside the span): the sub-span k holding the date (the last allowed date
// belongs to the last one), its argument t in [-1, 1], and the series of
// sub-span k, which start at index k * fullCount of each coordinate's array.
template <int Capacity>
void SubSpanEvaluation(const BodySeries<Capacity>& block, double date, Accuracy accuracy,
                       double v[3]) {
  const double halfWidth = SeriesSpan.halfSpan / EphemerisSubSpans;  // 40 days
  const double width = 2.0 * halfWidth;                              // 80 days
  int k = static_cast<int>(std::trunc((date - SeriesSpan.firstAllowedDate) / width));
  if (k > EphemerisSubSpans - 1) k = EphemerisSubSpans - 1;
  if (k < 0) k = 0;
  const double centre = SeriesSpan.firstAllowedDate + k * width + halfWidth;
  const double t = (date - centre) / halfWidth;
  const int first = k * block.fullCount;
  const int n = TermCount(block, accuracy);
  v[0] = ChebyshevSum(block.x + first, n, t);
  v[1] = ChebyshevSum(block.y + first, n, t);
  v[2] = ChebyshevSum(block.z + first, n, t);
}

// True when the Earth position cache holds the position at `date` in
// `accuracy`: the same date and the same accuracy, so that a served value is
// bit for bit the value the series would give.
bool CacheServes(double date, Accuracy accuracy) {
  return EarthPositionCache.filled && date == EarthPositionCache.date &&
         accuracy == EarthPositionCache.accuracy;
}

// Barycentric Earth position from its series at `date`.
void EarthFromSeries(double date, Accuracy accuracy, double earth[3]) {
  ++EarthPositionCache.seriesEvaluations;
  SubSpanEvaluation(EarthSeries, date, accuracy, earth);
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

const char* EphemerisRefusalText(EphemerisStatus status) {
  switch (status) {
    case EphemerisBeforeFirstDate:
      return "Julian Date before first allowed date.";
    case EphemerisAfterLastDate:
      return "Julian Date after last allowed date.";
    default:
      return "";
  }
}

EphemerisResult EvaluateEphemeris(double date, Body body, EphemerisOrigin origin,
                                  Accuracy accuracy) {
  EphemerisResult result;
  double* position = result.positionAu;
  double* velocity = result.velocityAuPerDay;

  // 1. Range check, both ends inclusive; a refused date writes no vector.
  // (Written so that a NaN date is refused too rather than evaluated.)
  if (!(date >= SeriesSpan.firstAllowedDate)) {
    result.status = EphemerisBeforeFirstDate;
    return result;
  }
  if (date > SeriesSpan.lastAllowedDate) {
    result.status = EphemerisAfterLastDate;
    return result;
  }

  const double t = (date - SeriesSpan.middleDate) / SeriesSpan.halfSpan;

  switch (body) {
    case Body::Mercury:
      WholeSpanEvaluation(MercurySeries, t, accuracy, position);
      break;
    case Body::Venus:
      WholeSpanEvaluation(VenusSeries, t, accuracy, position);
      break;
    case Body::Mars:
      WholeSpanEvaluation(MarsSeries, t, accuracy, position);
      break;
    case Body::Jupiter:
      WholeSpanEvaluation(JupiterSeries, t, accuracy, position);
      break;
    case Body::Saturn:
      WholeSpanEvaluation(SaturnSeries, t, accuracy, position);
      break;
    case Body::Uranus:
      WholeSpanEvaluation(UranusSeries, t, accuracy, position);
      break;
    case Body::Neptune:
      WholeSpanEvaluation(NeptuneSeries, t, accuracy, position);
      break;
    case Body::Pluto:
      WholeSpanEvaluation(PlutoSeries, t, accuracy, position);
      break;
    case Body::Earth: {
      if (CacheServes(date, accuracy)) {
        for (int i = 0; i < 3; ++i) position[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, accuracy, position);
        EarthPositionCache.filled = true;
        EarthPositionCache.date = date;
        EarthPositionCache.accuracy = accuracy;
        for (int i = 0; i < 3; ++i) EarthPositionCache.position[i] = position[i];
      }
      if (origin == EphemerisBarycentric) {
        WholeSpanEvaluation(EarthVelocitySeries, t, accuracy, velocity);
      }
      break;
    }
    case Body::Moon: {
      // Geocentric Moon plus the barycentric Earth, both in the same
      // accuracy; the Earth taken here does not refill the cache.
      double moon[3];
      double earth[3];
      SubSpanEvaluation(MoonSeries, date, accuracy, moon);
      if (CacheServes(date, accuracy)) {
        for (int i = 0; i < 3; ++i) earth[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, accuracy, earth);
      }
      for (int i = 0; i < 3; ++i) position[i] = moon[i] + earth[i];
      break;
    }
    case Body::Sun:
    default:
      if (origin == EphemerisBarycentric) WholeSpanEvaluation(SunSeries, t, accuracy, position);
      return result;
  }

  // Heliocentric: subtract the barycentric Sun.
  if (origin == EphemerisHeliocentric) {
    double sun[3];
    WholeSpanEvaluation(SunSeries, t, accuracy, sun);
    for (int i = 0; i < 3; ++i) position[i] -= sun[i];
  }
  return result;
}
