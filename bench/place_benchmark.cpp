// Timing of the place engine and of a year-long F3 table, in the 1989
// edition (DE200) and the 2026 edition (DE405), with the same apparent place
// composed from ERFA's routines on the built-in ephemeris measured in the
// same run.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "astro/edition.h"
#include "astro/ephemeris.h"
#include "astro/place.h"
#include "astro/rise_set.h"
#include "astro/time_scales.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "displays/daily_configuration.h"
#include "displays/navigation.h"
#include "displays/positions.h"
#include "settings/output.h"

namespace {

constexpr double FirstDay = 1.5;  // days after the first allowed date
constexpr double Step = 0.37;     // days between places: no cache hit
constexpr double Days = 395.0;

// The dates of a run: from a day inside the edition's span, stepping
// through it.
struct Dates {
  explicit Dates(const Edition& e) : first(e.span.firstAllowedDate + FirstDay), date(first) {}
  double Next() {
    date += Step;
    if (date > first + Days) date -= Days;
    return date;
  }
  double first, date;
};

// The edition of the year given as a benchmark argument.
const Edition& EditionArg(int64_t year) { return *FindEdition(static_cast<int>(year)); }

// The built-in catalog, as at the start of a run.
Catalog BuiltIn() {
  Catalog catalog;
  LoadBuiltInCatalog(catalog);
  return catalog;
}

void BM_ComputePlace(benchmark::State& state) {
  const Catalog catalog = BuiltIn();
  const PlaceTarget target =
      ObjectTarget(catalog, ObjectFromNumber(static_cast<int16_t>(state.range(0))).value());
  const Accuracy accuracy = state.range(1) == 2 ? Accuracy::Reduced : Accuracy::Full;
  const Edition& edition = EditionArg(state.range(2));
  Dates dates(edition);
  EphemerisContext context(edition);
  for (auto _ : state) {
    const PlaceResult r = ComputePlace(dates.date, PlaceKind::Apparent, target, accuracy, context);
    benchmark::DoNotOptimize(r);
    dates.Next();
  }
}
// Objects: 0 Sun, 10 Moon, 5 Jupiter, -18 Sirius; modes 1 full, 2 reduced;
// the editions of 1989 and 2026.
BENCHMARK(BM_ComputePlace)
    ->ArgNames({"object", "mode", "year"})
    ->ArgsProduct({{0, 10, 5, -18}, {1, 2}, {1989, 2026}});

// The apparent place of a body composed from ERFA: light time iterated on
// the built-in ephemeris, eraLd, eraAb, eraPmat76, eraNutm80.
void ErfaApparentPlace(double tdt, int16_t body, EphemerisContext& context, double& ra,
                       double& dec) {
  constexpr double C = 173.1446333;
  const double tb = tdt + TdbMinusTdt(tdt) / 86400.0;
  double e[3], ev[3], eh[3], p[3], g[3];
  const Body b = static_cast<Body>(body);
  auto position = [&context](double date, Body which, EphemerisOrigin origin, double out[3],
                             double* velocity) {
    const EphemerisResult r = EvaluateEphemeris(date, which, origin, Accuracy::Full, context);
    for (int i = 0; i < 3; ++i) {
      out[i] = r.positionAu[i];
      if (velocity) velocity[i] = r.velocityAuPerDay[i];
    }
  };
  position(tb, Body::Earth, EphemerisBarycentric, e, ev);
  position(tb, Body::Earth, EphemerisHeliocentric, eh, nullptr);
  position(tb, b, EphemerisBarycentric, p, nullptr);
  eraPmp(p, e, g);
  double tau = eraPm(g) / C, previous;
  do {
    previous = tau;
    position(tb - tau, b, EphemerisBarycentric, p, nullptr);
    eraPmp(p, e, g);
    tau = eraPm(g) / C;
  } while (std::fabs(tau - previous) > 1e-10);
  double pu[3], q[3], qu[3], eu[3], em, r, deflected[3], vc[3], ab[3];
  eraPn(g, &r, pu);
  eraPpp(eh, g, q);
  eraPn(q, &r, qu);
  eraPn(eh, &em, eu);
  eraLd(1.0, pu, qu, eu, em, 1e-9, deflected);
  eraSxp(1.0 / C, ev, vc);
  eraAb(deflected, vc, em, std::sqrt(1.0 - eraPdp(vc, vc)), ab);
  double rp[3][3], rn[3][3], t[3], v[3];
  eraPmat76(tb, 0.0, rp);
  eraNutm80(tb, 0.0, rn);
  eraRxp(rp, ab, t);
  eraRxp(rn, t, v);
  eraC2s(v, &ra, &dec);
  ra = eraAnp(ra);
}

void BM_ErfaApparentPlace(benchmark::State& state) {
  const int16_t body = static_cast<int16_t>(state.range(0));
  const Edition& edition = EditionArg(state.range(1));
  Dates dates(edition);
  EphemerisContext context(edition);
  for (auto _ : state) {
    double ra, dec;
    ErfaApparentPlace(dates.date, body, context, ra, dec);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    dates.Next();
  }
}
BENCHMARK(BM_ErfaApparentPlace)
    ->ArgNames({"object", "year"})
    ->ArgsProduct({{10, 0, 5}, {1989, 2026}});

std::FILE* TableFile = nullptr;
void ToFile(std::string_view line) {
  const std::string bytes = FileBytesForLine(line);
  std::fwrite(bytes.data(), 1, bytes.size(), TableFile);
}

// The F3 apparent-place table of 366 daily lines from January 1.0 of the
// edition's year, written to a file.
void BM_PositionsTable366(benchmark::State& state) {
  const Catalog catalog = BuiltIn();
  const FoundObject object = ObjectFromNumber(static_cast<int16_t>(state.range(0))).value();
  const Edition& edition = EditionArg(state.range(1));
  const double january1 = edition.span.firstAllowedDate + 17.0;  // from December 15.0
  TableFile = std::tmpfile();
  EphemerisContext context(edition);
  for (auto _ : state) {
    std::rewind(TableFile);
    const TableResult result = PositionsTable(catalog, PositionsKind::Apparent, object, "OBJECT  ",
                                              january1, 1.0, 366, context, ToFile);
    std::fflush(TableFile);
    if (result.linesWritten != 366) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_PositionsTable366)
    ->ArgNames({"object", "year"})
    ->ArgsProduct({{10, 5}, {1989, 2026}})
    ->Unit(benchmark::kMillisecond);

// The F6 computation over the whole span: from 1988 December 18.0 at 40
// degrees north, 90 west, day after day until the run meets the end of the
// ephemeris (about 395 days).  The Moon is refined on every day (a place at
// the local transit, the rise and the set besides the transit search); the
// Sun at 40 degrees interpolates its declinations but computes twilight.
void BM_RiseSetSpan(benchmark::State& state) {
  const Catalog catalog = BuiltIn();
  const PlaceTarget target =
      ObjectTarget(catalog, ObjectFromNumber(static_cast<int16_t>(state.range(0))).value());
  EphemerisContext context(DefaultEdition());
  int days = 0;
  for (auto _ : state) {
    RiseSetRun run = StartRiseSetRun(target, {40.0, -90.0, -6}, 2447513.5, 1.0);
    days = 0;
    while (ComputeRiseSetDay(run, context).status == RiseSetStatus::Ok) ++days;
    benchmark::DoNotOptimize(run);
  }
  state.counters["days"] = days;
}
BENCHMARK(BM_RiseSetSpan)->ArgName("object")->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond);

// F7 with ALL: the 63 navigation objects at 1989 January 1.0 UT, 90 W 40 N,
// written to a file.  Aim: at most 2 ms.
void BM_NavigationAll(benchmark::State& state) {
  Catalog catalog = BuiltIn();
  EphemerisContext context(DefaultEdition());
  TableFile = std::tmpfile();
  for (auto _ : state) {
    std::rewind(TableFile);
    const TableResult result =
        NavigationTable(catalog, true, "ALL     ", 2447527.5, {40.0, -90.0}, context, ToFile);
    std::fflush(TableFile);
    if (result.status != TableStatus::Complete) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_NavigationAll)->Unit(benchmark::kMillisecond);

// F8 at 1989 January 1.0 TDT written to a file.  Aim: at most 2 ms.
void BM_DailyConfiguration(benchmark::State& state) {
  EphemerisContext context(DefaultEdition());
  TableFile = std::tmpfile();
  for (auto _ : state) {
    std::rewind(TableFile);
    const TableResult result = ConfigurationTable(2447527.5, context, ToFile);
    std::fflush(TableFile);
    if (result.status != TableStatus::Complete) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_DailyConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
