// The 57 stars of the navigator's daily pages: their full names, as the
// printed nautical almanacs spell them, and their entries in the built-in
// star list (which are also their numbers in the almanacs' star list).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "astro/place.h"

inline constexpr int NavigationStarCount = 57;

struct NavigationStar {
  int entry;              // 1 to 200, the entry of the built-in star list
  std::string_view name;  // "Acamar" ... "Zubenelgenubi"
};

// In alphabetical order of the names (blanks and apostrophes ignored:
// Alkaid, Al Na'ir, Alnilam).  Generated from data/navigation-stars.tsv.
extern const std::array<NavigationStar, NavigationStarCount> NavigationStars;

// The full name of the navigation star at `entry` of the built-in star
// list; empty for any other entry.
std::string_view NavigationStarName(int entry);

// The catalogue fields of the stars, in the order of NavigationStars, from
// the built-in star list.
std::vector<StarData> NavigationStarData();
