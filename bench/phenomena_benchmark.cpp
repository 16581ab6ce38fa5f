// Timing of the phenomena: each group of kinds of one year (2026), all
// events of one year, and every year of the editions 1960-2049.  Aims: a
// year's events in at most 10 ms, every year in at most 1 s.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "astro/edition.h"
#include "astro/phenomena.h"

namespace {

// January 1.0 of a Gregorian year, Julian date.
double YearStart(int year) {
  const int y = year + 4799, m = 10;
  return 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
}

PhenomenaResult Year(int year, uint32_t groups) {
  return FindPhenomena(YearStart(year), YearStart(year + 1), *FindEdition(year), groups);
}

// One group of kinds (argument: its PhenomenaGroup value) of 2026.
void BM_PhenomenaGroup(benchmark::State& state) {
  const uint32_t group = static_cast<uint32_t>(state.range(0));
  size_t events = 0;
  long places = 0;
  for (auto _ : state) {
    const PhenomenaResult r = Year(2026, group);
    if (r.status != PhenomenaStatus::Ok) state.SkipWithError("refused");
    events = r.events.size();
    places = r.places;
    benchmark::DoNotOptimize(r);
  }
  state.counters["events"] = static_cast<double>(events);
  state.counters["places"] = static_cast<double>(places);
}
BENCHMARK(BM_PhenomenaGroup)
    ->ArgName("group")
    ->Arg(GroupMoonPhases)
    ->Arg(GroupSeasons)
    ->Arg(GroupLunarApsides)
    ->Arg(GroupEarthApsides)
    ->Arg(GroupPlanets)
    ->Arg(GroupMoonConjunctions)
    ->Arg(GroupEclipses)
    ->Arg(GroupAll)
    ->Unit(benchmark::kMillisecond);

// Every year of the editions, all kinds.
void BM_PhenomenaEveryYear(benchmark::State& state) {
  size_t events = 0;
  for (auto _ : state) {
    events = 0;
    for (int year = FirstEditionYear; year <= LastEditionYear; ++year) {
      const PhenomenaResult r = Year(year, GroupAll);
      if (r.status != PhenomenaStatus::Ok) state.SkipWithError("refused");
      events += r.events.size();
    }
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_PhenomenaEveryYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
