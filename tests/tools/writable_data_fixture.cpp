// A library for the test of tools/check-writable-data: writable variables
// of every kind planted among constant tables that must not be listed.
#include <array>
#include <string>
#include <string_view>

// Constant tables: read only (.rodata, and .data.rel.ro for the pointers).
extern const std::array<std::string_view, 2> FixtureNames;
const std::array<std::string_view, 2> FixtureNames = {"ALPHA", "BETA"};
constexpr double FixtureFactors[] = {1.5, 2.5};

// Planted: a zero-initialised and an initialised global, a thread-local
// one, and a function-local static built at its first use.
int PlantedCount;
double PlantedScale = 2.0;
thread_local int PlantedPerThread = 3;

int FixtureUse(int i) {
  static const std::string planted_built(FixtureNames[i & 1]);
  PlantedCount += static_cast<int>(planted_built.size());
  PlantedPerThread += i;
  return PlantedCount + static_cast<int>(PlantedScale * FixtureFactors[i & 1]);
}
