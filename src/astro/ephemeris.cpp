// The built-in ephemeris: evaluation of the Chebyshev series of an edition
// (see astro/ephemeris.h).

#include "astro/ephemeris.h"

#include <cmath>

#include "astro/edition.h"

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
void SubSpanEvaluation(const BodySeries<Capacity>& block, const EphemerisSpan& span, double date,
                       Accuracy accuracy, double v[3]) {
  const double halfWidth = span.halfSpan / EphemerisSubSpans;  // 40 days (40.1)
  const double width = 2.0 * halfWidth;                        // 80 days (80.2)
  int k = static_cast<int>(std::trunc((date - span.firstAllowedDate) / width));
  if (k > EphemerisSubSpans - 1) k = EphemerisSubSpans - 1;
  if (k < 0) k = 0;
  const double centre = span.firstAllowedDate + k * width + halfWidth;
  const double t = (date - centre) / halfWidth;
  const int first = k * block.fullCount;
  const int n = TermCount(block, accuracy);
  v[0] = ChebyshevSum(block.x + first, n, t);
  v[1] = ChebyshevSum(block.y + first, n, t);
  v[2] = ChebyshevSum(block.z + first, n, t);
}

// True when the Earth position cache holds the position at `date` in
// `accuracy` from the Earth series and span of `edition`: the same keys, so
// that a served value is bit for bit the value the series would give.
bool CacheServes(double date, Accuracy accuracy, const Edition& edition) {
  const EarthPositionCacheRecord& c = EarthPositionCache;
  return c.filled && date == c.date && accuracy == c.accuracy &&
         c.earthSeries == edition.series.earth &&
         c.firstAllowedDate == edition.span.firstAllowedDate && c.halfSpan == edition.span.halfSpan;
}

// Barycentric Earth position from the edition's series at `date`.
void EarthFromSeries(double date, Accuracy accuracy, const Edition& edition, double earth[3]) {
  ++EarthPositionCache.seriesEvaluations;
  SubSpanEvaluation(*edition.series.earth, edition.span, date, accuracy, earth);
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

EphemerisResult EvaluateEphemeris(double date, Body body, EphemerisOrigin origin, Accuracy accuracy,
                                  const Edition& edition) {
  const EphemerisSpan& span = edition.span;
  const EditionSeries& series = edition.series;
  EphemerisResult result;
  double* position = result.positionAu;
  double* velocity = result.velocityAuPerDay;

  // 1. Range check, both ends inclusive; a refused date writes no vector.
  // (Written so that a NaN date is refused too rather than evaluated.)
  if (!(date >= span.firstAllowedDate)) {
    result.status = EphemerisBeforeFirstDate;
    return result;
  }
  if (date > span.lastAllowedDate) {
    result.status = EphemerisAfterLastDate;
    return result;
  }

  const double t = (date - span.middleDate) / span.halfSpan;

  switch (body) {
    case Body::Mercury:
      WholeSpanEvaluation(*series.mercury, t, accuracy, position);
      break;
    case Body::Venus:
      WholeSpanEvaluation(*series.venus, t, accuracy, position);
      break;
    case Body::Mars:
      WholeSpanEvaluation(*series.mars, t, accuracy, position);
      break;
    case Body::Jupiter:
      WholeSpanEvaluation(*series.jupiter, t, accuracy, position);
      break;
    case Body::Saturn:
      WholeSpanEvaluation(*series.saturn, t, accuracy, position);
      break;
    case Body::Uranus:
      WholeSpanEvaluation(*series.uranus, t, accuracy, position);
      break;
    case Body::Neptune:
      WholeSpanEvaluation(*series.neptune, t, accuracy, position);
      break;
    case Body::Pluto:
      WholeSpanEvaluation(*series.pluto, t, accuracy, position);
      break;
    case Body::Earth: {
      if (CacheServes(date, accuracy, edition)) {
        for (int i = 0; i < 3; ++i) position[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, accuracy, edition, position);
        EarthPositionCache.filled = true;
        EarthPositionCache.date = date;
        EarthPositionCache.accuracy = accuracy;
        EarthPositionCache.earthSeries = series.earth;
        EarthPositionCache.firstAllowedDate = span.firstAllowedDate;
        EarthPositionCache.halfSpan = span.halfSpan;
        for (int i = 0; i < 3; ++i) EarthPositionCache.position[i] = position[i];
      }
      if (origin == EphemerisBarycentric) {
        WholeSpanEvaluation(*series.earthVelocity, t, accuracy, velocity);
      }
      break;
    }
    case Body::Moon: {
      // Geocentric Moon plus the barycentric Earth, both in the same
      // accuracy; the Earth taken here does not refill the cache.
      double moon[3];
      double earth[3];
      SubSpanEvaluation(*series.moon, span, date, accuracy, moon);
      if (CacheServes(date, accuracy, edition)) {
        for (int i = 0; i < 3; ++i) earth[i] = EarthPositionCache.position[i];
      } else {
        EarthFromSeries(date, accuracy, edition, earth);
      }
      for (int i = 0; i < 3; ++i) position[i] = moon[i] + earth[i];
      break;
    }
    case Body::Sun:
    default:
      if (origin == EphemerisBarycentric) WholeSpanEvaluation(*series.sun, t, accuracy, position);
      return result;
  }

  // Heliocentric: subtract the barycentric Sun.
  if (origin == EphemerisHeliocentric) {
    double sun[3];
    WholeSpanEvaluation(*series.sun, t, accuracy, sun);
    for (int i = 0; i < 3; ++i) position[i] -= sun[i];
  }
  return result;
}
