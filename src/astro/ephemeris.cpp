// The built-in ephemeris: evaluation of the Chebyshev series of an edition
// (see astro/ephemeris.h).

#include "astro/ephemeris.h"

#include <cmath>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"

namespace {

// One block of an edition seen without its capacity: where its x, y and z
// coefficients start and its term counts.
struct BlockView {
  const double* x;
  const double* y;
  const double* z;
  int fullCount;
  int reducedCount;
};

template <int Capacity>
BlockView ViewOf(const BodySeries<Capacity>& block) {
  return {block.x, block.y, block.z, block.fullCount, block.reducedCount};
}

// The view of the block that the member `Block` of an edition's series
// points to.
template <auto Block>
BlockView BlockOf(const EditionSeries& series) {
  return ViewOf(*(series.*Block));
}

// Term count of a block in the given accuracy.
int TermCount(const BlockView& block, Accuracy accuracy) {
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
SeriesTriple WholeSpanSeries(const BlockView& block, double t, Accuracy accuracy) {
  return {{block.x, block.y, block.z}, TermCount(block, accuracy), t};
}

// The series of a five-sub-span block at TDB Julian date `date` (inside the
// span): the sub-span k holding the date (the last allowed date belongs to
// the last one), its argument t in [-1, 1], and the series of sub-span k,
// which start at index k * fullCount of each coordinate's array.
SeriesTriple SubSpanSeries(const BlockView& block, const EphemerisSpan& span, double date,
                           Accuracy accuracy) {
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
  Vector b0, b1, b2;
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
inline void EndRecurrences(const ThreeRecurrences& r, Vector& v) {
  for (int j = 0; j < 3; ++j) v[j] = (r.b0[j] - r.b2[j]) / 2.0;
}

// The three values of one triple.
void SumSeries(const SeriesTriple& s, Vector& v) {
  ThreeRecurrences r = StartRecurrences(s);
  for (int k = 2; k <= s.n; ++k) StepRecurrences(r, k);
  EndRecurrences(r, v);
}

// The values of two triples, each exactly as SumSeries gives it, their six
// recurrences carried in one loop where they overlap: the longer series
// takes its first steps alone, then both step together to their ends.
void SumTwoSeries(const SeriesTriple& a, Vector& va, const SeriesTriple& b, Vector& vb) {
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
void SumThreeSeries(const SeriesTriple& a, Vector& va, const SeriesTriple& b, Vector& vb,
                    const SeriesTriple& c, Vector& vc) {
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

// What a body's evaluation does beyond summing its block: the Sun has no
// origin step (heliocentric it is the zero vector), the Earth goes through
// the cache and has a velocity, the Moon's block is geocentric and takes
// the Earth's position.
enum class BodyRole { Sun, Planet, Earth, GeocentricMoon };

// How a block is laid out in time.
enum class BlockLayout { WholeSpan, SubSpans };

// The position block of a body, by body number.
struct BodyBlock {
  BlockView (*block)(const EditionSeries&);
  BlockLayout layout;
  BodyRole role;
};

constexpr BodyBlock BodyBlocks[BodyCount] = {
    {BlockOf<&EditionSeries::sun>, BlockLayout::WholeSpan, BodyRole::Sun},
    {BlockOf<&EditionSeries::mercury>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::venus>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::earth>, BlockLayout::SubSpans, BodyRole::Earth},
    {BlockOf<&EditionSeries::mars>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::jupiter>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::saturn>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::uranus>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::neptune>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::pluto>, BlockLayout::WholeSpan, BodyRole::Planet},
    {BlockOf<&EditionSeries::moon>, BlockLayout::SubSpans, BodyRole::GeocentricMoon}};

// The working values of one evaluation.
struct Evaluation {
  const Edition& edition;
  EarthPositionCacheRecord& cache;
  double date;  // TDB Julian date, inside the span
  Accuracy accuracy;
  bool heliocentric;
  double t;                // whole-span argument
  bool cached;             // the cache holds the Earth of this date, accuracy and edition
  SeriesTriple sunSeries;  // the Sun's block at t
  Vector sun{};            // the barycentric Sun, once known
  bool sunKnown = false;
};

// The series of a body's position block at the date of the evaluation.
SeriesTriple PositionSeries(const Evaluation& e, const BodyBlock& body) {
  const BlockView block = body.block(e.edition.series);
  return body.layout == BlockLayout::SubSpans
             ? SubSpanSeries(block, e.edition.span, e.date, e.accuracy)
             : WholeSpanSeries(block, e.t, e.accuracy);
}

// True when the Earth position cache holds the positions at `date` in
// `accuracy` from the series and span of `edition`: the same keys, so that a
// served value is bit for bit the value the series would give.
bool CacheServes(const EarthPositionCacheRecord& c, double date, Accuracy accuracy,
                 const Edition& edition) {
  return c.filled && date == c.date && accuracy == c.accuracy &&
         c.earthSeries == edition.series.earth &&
         c.firstAllowedDate == edition.span.firstAllowedDate && c.halfSpan == edition.span.halfSpan;
}

// Step 1: the range check, both ends inclusive (written so that a NaN date
// is refused too rather than evaluated).
EphemerisStatus RangeStatus(double date, const EphemerisSpan& span) {
  if (!(date >= span.firstAllowedDate)) return EphemerisBeforeFirstDate;
  if (date > span.lastAllowedDate) return EphemerisAfterLastDate;
  return EphemerisOk;
}

// A block's series summed into v, with the Sun's beside them while the Sun
// is wanted (heliocentric) and not yet known.
void SumWithSun(Evaluation& e, const SeriesTriple& series, Vector& v) {
  if (e.heliocentric && !e.sunKnown) {
    SumTwoSeries(series, v, e.sunSeries, e.sun);
    e.sunKnown = true;
  } else {
    SumSeries(series, v);
  }
}

// The Earth: the position from the cache, or from its series (the cache
// then refilled), and, barycentric, the velocity.  Where the cache is
// refilled the Sun is summed beside the Earth when it is wanted
// (heliocentric) or will be (in full accuracy, where an apparent place asks
// for the heliocentric Earth next: its series fit beside the velocity's
// while the Earth's take the rest of the loop).
void EarthPosition(Evaluation& e, const BodyBlock& body, EphemerisResult& result) {
  const SeriesTriple velocitySeries =
      WholeSpanSeries(BlockOf<&EditionSeries::earthVelocity>(e.edition.series), e.t, e.accuracy);
  EarthPositionCacheRecord& cache = e.cache;
  if (e.cached) {
    result.positionAu = cache.position;
    if (!e.heliocentric) SumSeries(velocitySeries, result.velocityAuPerDay);
    return;
  }
  ++cache.seriesEvaluations;
  const SeriesTriple earthSeries = PositionSeries(e, body);
  if (e.heliocentric) {
    SumTwoSeries(earthSeries, result.positionAu, e.sunSeries, e.sun);
    e.sunKnown = true;
  } else if (e.accuracy == Accuracy::Full) {
    SumThreeSeries(earthSeries, result.positionAu, e.sunSeries, e.sun, velocitySeries,
                   result.velocityAuPerDay);
    e.sunKnown = true;
  } else {
    SumTwoSeries(earthSeries, result.positionAu, velocitySeries, result.velocityAuPerDay);
  }
  cache.filled = true;
  cache.date = e.date;
  cache.accuracy = e.accuracy;
  cache.earthSeries = e.edition.series.earth;
  cache.firstAllowedDate = e.edition.span.firstAllowedDate;
  cache.halfSpan = e.edition.span.halfSpan;
  cache.sunFilled = e.sunKnown;
  cache.position = result.positionAu;
  cache.sunPosition = e.sun;
}

// The barycentric Moon: the geocentric Moon plus the barycentric Earth,
// both in the same accuracy; the Earth taken here does not refill the
// cache.
void MoonPosition(Evaluation& e, const BodyBlock& body, Vector& position) {
  Vector moon, earth;
  const SeriesTriple moonSeries = PositionSeries(e, body);
  if (e.cached) {
    earth = e.cache.position;
    SumWithSun(e, moonSeries, moon);
  } else {
    ++e.cache.seriesEvaluations;
    SumTwoSeries(moonSeries, moon, PositionSeries(e, BodyBlocks[BodyNumber(Body::Earth)]), earth);
  }
  for (int i = 0; i < 3; ++i) position[i] = moon[i] + earth[i];
}

// The Sun: barycentric from its series (or as already known), heliocentric
// the zero vector.
void SunPosition(const Evaluation& e, Vector& position) {
  if (e.heliocentric) return;
  if (e.sunKnown) {
    position = e.sun;
  } else {
    SumSeries(e.sunSeries, position);
  }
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
                                  EphemerisContext& context) {
  return EvaluateEphemeris(date, body, origin, accuracy, EditionAt(context, date), context);
}

EphemerisResult EvaluateEphemeris(double date, Body body, EphemerisOrigin origin, Accuracy accuracy,
                                  const Edition& edition, EphemerisContext& context) {
  EphemerisResult result;
  result.status = RangeStatus(date, edition.span);
  if (result.status != EphemerisOk) return result;

  const EphemerisSpan& span = edition.span;
  const double t = (date - span.middleDate) / span.halfSpan;
  EarthPositionCacheRecord& cache = context.earth;
  Evaluation e{edition,
               cache,
               date,
               accuracy,
               origin == EphemerisHeliocentric,
               t,
               CacheServes(cache, date, accuracy, edition),
               WholeSpanSeries(BlockOf<&EditionSeries::sun>(edition.series), t, accuracy)};

  // Any number other than those of the bodies is evaluated as the Sun.
  const int number = BodyNumber(body);
  const BodyBlock& block = BodyBlocks[number >= 0 && number < BodyCount ? number : 0];

  // The barycentric Sun, subtracted at the end for origin heliocentric:
  // from the cache when it holds this date, accuracy and edition, else
  // summed beside the body's own series where a body has one, else on its
  // own.
  if (e.cached && cache.sunFilled && (e.heliocentric || block.role == BodyRole::Sun)) {
    e.sun = cache.sunPosition;
    e.sunKnown = true;
  }

  switch (block.role) {
    case BodyRole::Sun:
      SunPosition(e, result.positionAu);
      return result;
    case BodyRole::Planet:
      SumWithSun(e, PositionSeries(e, block), result.positionAu);
      break;
    case BodyRole::Earth:
      EarthPosition(e, block, result);
      break;
    case BodyRole::GeocentricMoon:
      MoonPosition(e, block, result.positionAu);
      break;
  }

  // Heliocentric: subtract the barycentric Sun.
  if (e.heliocentric) {
    if (!e.sunKnown) SumSeries(e.sunSeries, e.sun);
    for (int i = 0; i < 3; ++i) result.positionAu[i] -= e.sun[i];
  }
  return result;
}
