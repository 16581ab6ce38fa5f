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
    out.push_back(StarDataOf(BuiltInStars[n.entry - 1].star));
  }
  return out;
}
