// The names and the catalogue fields of the navigation stars from the built-in list.
#include "catalog/catalog.h"
#include "catalog/navigation_stars.h"

std::string_view NavigationStarName(int entry) {
  for (const NavigationStar& n : NavigationStars)
    if (n.entry == entry) return n.name;
  return {};
}

std::vector<StarData> NavigationStarData() {
  std::vector<StarData> out;
  out.reserve(NavigationStars.size());
  for (const NavigationStar& n : NavigationStars) {
    const StarRecord& r = BuiltInStars[n.entry - 1].star;
    StarData star;
    star.raHours = r.ra;
    star.decDegrees = r.dec;
    star.pmRaSecondsPerCentury = r.pmRa;
    star.pmDecArcsecPerCentury = r.pmDec;
    star.parallaxArcsec = r.parallax;
    star.radialVelocityKmPerS = r.radialVelocity;
    star.magnitude = r.magnitude;
    out.push_back(star);
  }
  return out;
}
