// The editions 1960-2059: lookup in the generated table.
#include "astro/edition.h"

#include "astro/data/edition_table.h"

namespace {

// The year of the edition the almanac was made for, with the DE200 series.
constexpr int DefaultEditionYear = 1989;

}  // namespace

const Edition* FindEdition(int year) {
  if (year < FirstEditionYear || year > LastEditionYear) return nullptr;
  return &EditionTable[year - FirstEditionYear];
}

const Edition& DefaultEdition() { return EditionTable[DefaultEditionYear - FirstEditionYear]; }
