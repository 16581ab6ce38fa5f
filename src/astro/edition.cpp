// The table of editions (for now the 1989 edition only).
#include "astro/edition.h"

#include "astro/data/de200_series.h"

namespace {

const Edition Edition1989 = {
    1989,
    {2447910.5, 2447510.5, 2447710.5, 200.0},
    {&SunSeries, &MercurySeries, &VenusSeries, &EarthSeries, &EarthVelocitySeries, &MarsSeries,
     &JupiterSeries, &SaturnSeries, &UranusSeries, &NeptuneSeries, &PlutoSeries, &MoonSeries},
    56.7,
    false,
    "DE200"};

}  // namespace

const Edition* FindEdition(int year) { return year == 1989 ? &Edition1989 : nullptr; }

const Edition& DefaultEdition() { return Edition1989; }
