// The ephemeris context of the 1989 edition shared by the tests of one test
// process, as the menu holds one for its whole run: its caches serve every
// computation the tests make from the 1989 edition.
#pragma once

#include "astro/edition.h"
#include "astro/ephemeris_context.h"

inline EphemerisContext& Context1989() {
  static EphemerisContext context(DefaultEdition());
  return context;
}
