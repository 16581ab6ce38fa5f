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

// The three series (x, y, z) of one block to be summed: where each
// coordinate's coefficients start, the term count and the argument.
struct SeriesTriple {
  const double* c[3];
  int n;
  double t;
};

// The series of a whole-span block at whole-span argument t.
template <int Capacity>
SeriesTriple WholeSpanSeries(const BodySeries<Capacity>& block, double t, Accuracy accuracy) {
  return {{block.x, block.y, block.z}, TermCount(block, accuracy), t};
}

// The series of a five-sub-span block at TDB Julian date `date` (inside the
// span): the sub-span k holding the date (the last allowed date belongs to
// the last one), its argument t in [-1, 1], and the series of sub-span k,
// which start at index k * fullCount of each coordinate's array.
template <int Capacity>
SeriesTriple SubSpanSeries(const BodySeries<Capacity>& block, const EphemerisSpan& span,
                           double date, Accuracy accuracy) {
  const double halfWidth = span.halfSpan / EphemerisSubSpans;  // 40 days (40.1)
  const double width = 2.0 * halfWidth;                        // 80 days (80.2)
  int k = static_cast<int>(std::trunc((date - span.firstAllowedDate) / width));
  if (k > EphemerisSubSpans - 1) k = EphemerisSubSpans - 1;
  if (k < 0) k = 0;
  const double centre = span.firstAllowedDate + k * width + halfWidth;
  const double t = (date - centre) / halfWidth;
  const int first = k * block.fullCount;
  return {{block.x + first, block.y + first, block.z + first}, TermCount(block, accuracy), t};
}

// Clenshaw's recurrence of ChebyshevSum carried for the three series of a
// triple at once.  Each coordinate takes ChebyshevSum's operations in
// ChebyshevSum's order and no operation joins two coordinates, so each
// value is ChebyshevSum's bit for bit; the three chains of dependent
// multiply-adds are independent and overlap in the processor instead of
// running one after the other.
struct ThreeRecurrences {
  SeriesTriple s;
  double b0[3], b1[3], b2[3];
};

// Step 1 of the recurrence: b0 = cn, b1 = b2 = 0.
inline ThreeRecurrences StartRecurrences(const SeriesTriple& s) {
  ThreeRecurrences r{s, {}, {}, {}};
  for (int j = 0; j < 3; ++j) {
    r.b0[j] = s.c[j][s.n - 1];
    r.b1[j] = 0.0;
    r.b2[j] = 0.0;
  }
  return r;
}

// Step 2 of the recurrence for k (2 to n), taking in coefficient c(n + 1 - k).
inline void StepRecurrences(ThreeRecurrences& r, int k) {
  for (int j = 0; j < 3; ++j) {
    r.b2[j] = r.b1[j];
    r.b1[j] = r.b0[j];
    r.b0[j] = r.s.c[j][r.s.n - k] + 2.0 * r.s.t * r.b1[j] - r.b2[j];
  }
}

// Step 3: the three values.
inline void EndRecurrences(const ThreeRecurrences& r, double v[3]) {
  for (int j = 0; j < 3; ++j) v[j] = (r.b0[j] - r.b2[j]) / 2.0;
}

// The three values of one triple.
void SumSeries(const SeriesTriple& s, double v[3]) {
  ThreeRecurrences r = StartRecurrences(s);
  for (int k = 2; k <= s.n; ++k) StepRecurrences(r, k);
  EndRecurrences(r, v);
}

// The values of two triples, each exactly as SumSeries gives it, their six
// recurrences carried in one loop where they overlap: the longer series
// takes its first steps alone, then both step together to their ends.
void SumTwoSeries(const SeriesTriple& a, double va[3], const SeriesTriple& b, double vb[3]) {
  if (a.n < b.n) {
    SumTwoSeries(b, vb, a, va);
    return;
  }
  const int lagB = a.n - b.n;
  ThreeRecurrences ra = StartRecurrences(a);
  ThreeRecurrences rb = StartRecurrences(b);
  int k = 2;
  for (; k <= lagB + 1; ++k) StepRecurrences(ra, k);
  for (; k <= a.n; ++k) {
    StepRecurrences(ra, k);
    StepRecurrences(rb, k - lagB);
  }
  EndRecurrences(ra, va);
  EndRecurrences(rb, vb);
}

// The values of three triples, each exactly as SumSeries gives it.  When
// the two shorter fit into the steps of the longest one after the other,
// the shortest steps beside the longest's first steps and the middle one
// beside its last, so that no more than six recurrences share the loop (the
// processor's registers hold six, not nine); otherwise the two longer are
// summed together and the shortest after them.
void SumThreeSeries(const SeriesTriple& a, double va[3], const SeriesTriple& b, double vb[3],
                    const SeriesTriple& c, double vc[3]) {
  if (a.n < b.n) {
    SumThreeSeries(b, vb, a, va, c, vc);
    return;
  }
  if (b.n < c.n) {
    SumThreeSeries(a, va, c, vc, b, vb);
    return;
  }
  const int lagB = a.n - b.n;
  if (c.n > lagB + 1) {
    SumTwoSeries(a, va, b, vb);
    SumSeries(c, vc);
    return;
  }
  ThreeRecurrences ra = StartRecurrences(a);
  ThreeRecurrences rb = StartRecurrences(b);
  ThreeRecurrences rc = StartRecurrences(c);
  int k = 2;
  for (; k <= c.n; ++k) {
    StepRecurrences(ra, k);
    StepRecurrences(rc, k);
  }
  for (; k <= lagB + 1; ++k) StepRecurrences(ra, k);
  for (; k <= a.n; ++k) {
    StepRecurrences(ra, k);
    StepRecurrences(rb, k - lagB);
  }
  EndRecurrences(ra, va);
  EndRecurrences(rb, vb);
  EndRecurrences(rc, vc);
}

// True when the Earth position cache holds the positions at `date` in
// `accuracy` from the series and span of `edition`: the same keys, so that a
// served value is bit for bit the value the series would give.
bool CacheServes(double date, Accuracy accuracy, const Edition& edition) {
  const EarthPositionCacheRecord& c = EarthPositionCache;
  return c.filled && date == c.date && accuracy == c.accuracy &&
         c.earthSeries == edition.series.earth &&
         c.firstAllowedDate == edition.span.firstAllowedDate && c.halfSpan == edition.span.halfSpan;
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
                                  const Edition& given) {
  const Edition& edition = EditionAt(given, date);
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

  // The barycentric Sun, subtracted at the end for origin heliocentric:
  // from the cache when it holds this date, accuracy and edition, else summed beside
  // the body's own series where a body has one, else on its own.
  const bool heliocentric = origin == EphemerisHeliocentric;
  const bool cached = CacheServes(date, accuracy, edition);
  const SeriesTriple sunSeries = WholeSpanSeries(*series.sun, t, accuracy);
  double sun[3] = {0.0, 0.0, 0.0};
  bool sunKnown = false;
  if (cached && EarthPositionCache.sunFilled && (heliocentric || body == Body::Sun)) {
    for (int i = 0; i < 3; ++i) sun[i] = EarthPositionCache.sunPosition[i];
    sunKnown = true;
  }
  // A body's series, with the Sun's beside them while it is wanted.
  auto sumWithSun = [&](const SeriesTriple& series, double v[3]) {
    if (heliocentric && !sunKnown) {
      SumTwoSeries(series, v, sunSeries, sun);
      sunKnown = true;
    } else {
      SumSeries(series, v);
    }
  };

  switch (body) {
    case Body::Mercury:
      sumWithSun(WholeSpanSeries(*series.mercury, t, accuracy), position);
      break;
    case Body::Venus:
      sumWithSun(WholeSpanSeries(*series.venus, t, accuracy), position);
      break;
    case Body::Mars:
      sumWithSun(WholeSpanSeries(*series.mars, t, accuracy), position);
      break;
    case Body::Jupiter:
      sumWithSun(WholeSpanSeries(*series.jupiter, t, accuracy), position);
      break;
    case Body::Saturn:
      sumWithSun(WholeSpanSeries(*series.saturn, t, accuracy), position);
      break;
    case Body::Uranus:
      sumWithSun(WholeSpanSeries(*series.uranus, t, accuracy), position);
      break;
    case Body::Neptune:
      sumWithSun(WholeSpanSeries(*series.neptune, t, accuracy), position);
      break;
    case Body::Pluto:
      sumWithSun(WholeSpanSeries(*series.pluto, t, accuracy), position);
      break;
    case Body::Earth: {
      const SeriesTriple velocitySeries = WholeSpanSeries(*series.earthVelocity, t, accuracy);
      if (cached) {
        for (int i = 0; i < 3; ++i) position[i] = EarthPositionCache.position[i];
        if (!heliocentric) SumSeries(velocitySeries, velocity);
      } else {
        // The position and, barycentric, the velocity; and the Sun, kept in
        // the cache beside the Earth, when it is wanted (heliocentric) or
        // will be (in full accuracy, where an apparent place asks for the
        // heliocentric Earth next: its series fit beside the velocity's
        // while the Earth's take the rest of the loop).
        ++EarthPositionCache.seriesEvaluations;
        const SeriesTriple earthSeries = SubSpanSeries(*series.earth, span, date, accuracy);
        if (heliocentric) {
          SumTwoSeries(earthSeries, position, sunSeries, sun);
          sunKnown = true;
        } else if (accuracy == Accuracy::Full) {
          SumThreeSeries(earthSeries, position, sunSeries, sun, velocitySeries, velocity);
          sunKnown = true;
        } else {
          SumTwoSeries(earthSeries, position, velocitySeries, velocity);
        }
        EarthPositionCache.filled = true;
        EarthPositionCache.date = date;
        EarthPositionCache.accuracy = accuracy;
        EarthPositionCache.earthSeries = series.earth;
        EarthPositionCache.firstAllowedDate = span.firstAllowedDate;
        EarthPositionCache.halfSpan = span.halfSpan;
        EarthPositionCache.sunFilled = sunKnown;
        for (int i = 0; i < 3; ++i) {
          EarthPositionCache.position[i] = position[i];
          EarthPositionCache.sunPosition[i] = sun[i];
        }
      }
      break;
    }
    case Body::Moon: {
      // Geocentric Moon plus the barycentric Earth, both in the same
      // accuracy; the Earth taken here does not refill the cache.
      double moon[3];
      double earth[3];
      const SeriesTriple moonSeries = SubSpanSeries(*series.moon, span, date, accuracy);
      if (cached) {
        for (int i = 0; i < 3; ++i) earth[i] = EarthPositionCache.position[i];
        sumWithSun(moonSeries, moon);
      } else {
        ++EarthPositionCache.seriesEvaluations;
        SumTwoSeries(moonSeries, moon, SubSpanSeries(*series.earth, span, date, accuracy), earth);
      }
      for (int i = 0; i < 3; ++i) position[i] = moon[i] + earth[i];
      break;
    }
    case Body::Sun:
    default:
      if (!heliocentric) {
        if (sunKnown) {
          for (int i = 0; i < 3; ++i) position[i] = sun[i];
        } else {
          SumSeries(sunSeries, position);
        }
      }
      return result;
  }

  // Heliocentric: subtract the barycentric Sun.
  if (heliocentric) {
    if (!sunKnown) SumSeries(sunSeries, sun);
    for (int i = 0; i < 3; ++i) position[i] -= sun[i];
  }
  return result;
}
