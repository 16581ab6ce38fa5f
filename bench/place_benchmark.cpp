// Timing of the place engine and of a year-long F3 table, with the same
// apparent place composed from ERFA's routines on the built-in ephemeris
// measured in the same run.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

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

constexpr double FirstDate = 2447512.0;  // a day inside the span
constexpr double Step = 0.37;            // days between places: no cache hit
constexpr double Days = 395.0;

double NextDate(double date) {
  date += Step;
  return date > FirstDate + Days ? date - Days : date;
}

void BM_ComputePlace(benchmark::State& state) {
  LoadBuiltInCatalog();
  const PlaceTarget target = ObjectTarget(static_cast<int16_t>(state.range(0)));
  const Accuracy accuracy = state.range(1) == 2 ? Accuracy::Reduced : Accuracy::Full;
  double date = FirstDate;
  for (auto _ : state) {
    const PlaceResult r =
        ComputePlace(date, PlaceKind::Apparent, target, accuracy, DefaultEdition());
    benchmark::DoNotOptimize(r);
    date = NextDate(date);
  }
}
// Objects: 0 Sun, 10 Moon, 5 Jupiter, -18 Sirius; modes 1 full, 2 reduced.
BENCHMARK(BM_ComputePlace)
    ->ArgNames({"object", "mode"})
    ->Args({0, 1})
    ->Args({10, 1})
    ->Args({5, 1})
    ->Args({-18, 1})
    ->Args({0, 2})
    ->Args({10, 2})
    ->Args({5, 2})
    ->Args({-18, 2});

// The apparent place of a body composed from ERFA: light time iterated on
// the built-in ephemeris, eraLd, eraAb, eraPmat76, eraNutm80.
void ErfaApparentPlace(double tdt, int16_t body, double& ra, double& dec) {
  constexpr double C = 173.1446333;
  const double tb = tdt + TdbMinusTdt(tdt) / 86400.0;
  double e[3], ev[3], eh[3], p[3], g[3];
  const Body b = static_cast<Body>(body);
  auto position = [](double date, Body which, EphemerisOrigin origin, double out[3],
                     double* velocity) {
    const EphemerisResult r =
        EvaluateEphemeris(date, which, origin, Accuracy::Full, DefaultEdition());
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
  double date = FirstDate;
  for (auto _ : state) {
    double ra, dec;
    ErfaApparentPlace(date, body, ra, dec);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
    date = NextDate(date);
  }
}
BENCHMARK(BM_ErfaApparentPlace)->ArgName("object")->Arg(10)->Arg(0)->Arg(5);

std::FILE* TableFile = nullptr;
void ToFile(std::string_view line) {
  const std::string bytes = FileBytesForLine(line);
  std::fwrite(bytes.data(), 1, bytes.size(), TableFile);
}

// The F3 apparent-place table of 366 daily lines written to a file.
void BM_PositionsTable366(benchmark::State& state) {
  LoadBuiltInCatalog();
  const int16_t object = static_cast<int16_t>(state.range(0));
  TableFile = std::tmpfile();
  for (auto _ : state) {
    std::rewind(TableFile);
    const int lines =
        PositionsTable(1, object, "OBJECT  ", 2447527.5, 1.0, 366, DefaultEdition(), ToFile);
    std::fflush(TableFile);
    if (lines != 366) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_PositionsTable366)->ArgName("object")->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond);

// The F6 computation over the whole span: from 1988 December 18.0 at 40
// degrees north, 90 west, day after day until the run meets the end of the
// ephemeris (about 395 days).  The Moon is refined on every day (a place at
// the local transit, the rise and the set besides the transit search); the
// Sun at 40 degrees interpolates its declinations but computes twilight.
void BM_RiseSetSpan(benchmark::State& state) {
  const PlaceTarget target = ObjectTarget(static_cast<int16_t>(state.range(0)));
  int days = 0;
  for (auto _ : state) {
    RiseSetRun run = StartRiseSetRun(target, 40.0, 0.25, 2447513.5, 1.0, -6);
    days = 0;
    while (ComputeRiseSetDay(run, DefaultEdition()).status == RiseSetStatus::Ok) ++days;
    benchmark::DoNotOptimize(run);
  }
  state.counters["days"] = days;
}
BENCHMARK(BM_RiseSetSpan)->ArgName("object")->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond);

// F7 with ALL: the 63 navigation objects at 1989 January 1.0 UT, 90 W 40 N,
// written to a file.  Aim: at most 2 ms.
void BM_NavigationAll(benchmark::State& state) {
  LoadBuiltInCatalog();
  TableFile = std::tmpfile();
  for (auto _ : state) {
    std::rewind(TableFile);
    bool complete = false;
    NavigationTable(true, "ALL     ", 2447527.5, 40.0, -90.0, DefaultEdition(), ToFile, complete);
    std::fflush(TableFile);
    if (!complete) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_NavigationAll)->Unit(benchmark::kMillisecond);

// F8 at 1989 January 1.0 TDT written to a file.  Aim: at most 2 ms.
void BM_DailyConfiguration(benchmark::State& state) {
  LoadBuiltInCatalog();
  TableFile = std::tmpfile();
  for (auto _ : state) {
    std::rewind(TableFile);
    const int lines = ConfigurationTable(2447527.5, DefaultEdition(), ToFile);
    std::fflush(TableFile);
    if (lines != 9) state.SkipWithError("the table ended early");
  }
  std::fclose(TableFile);
}
BENCHMARK(BM_DailyConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
