// The values of one run of the almanac.
#pragma once

#include <cstdio>

#include "catalog/catalog.h"
#include "settings/output.h"
#include "settings/settings.h"

// What one run of the almanac works on, owned for the whole run by the menu
// (or by the table command) and passed down by reference: nothing below the
// menu keeps a value of the run for itself.
struct Almanac {
  SettingsRecord settings;            // the initial values of every table
  Catalog catalog;                    // the objects in memory
  OutputFile output;                  // the output file of F2
  std::FILE* defaultsFile = nullptr;  // CT.DFT once read, open until the program ends
};
