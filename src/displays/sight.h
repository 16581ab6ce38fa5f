// A sight from the sextant to the intercept, written as a sight reduction
// form reads: one step on each line, and one record with a column per step.
//
// Lines (line columns; the values right-aligned to column 40, the notes from
// column 43):
//   title       "Sight of <object>, <limb>, <date> at hh mm ss UT"
//   Hs, IC (with the index error), dip (with the height of eye), Ha,
//   refraction (with the temperature, the pressure and the factor f),
//   semidiameter (the Sun and the Moon), parallax in altitude (with HP),
//   Ho, GHA, Dec, the position of Hc (given or assumed), LHA, Hc, Zn and the
//   intercept in nautical miles, "toward" or "away".
// Altitudes, GHA and LHA "ddd mm.m"; Dec and the position with their
// hemisphere letters; corrections in minutes of arc to 0.1, signed; Zn to
// 0.1 degree; the intercept to 0.1 nautical mile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astro/edition.h"
#include "astro/ephemeris_context.h"
#include "astro/observer.h"
#include "astro/sextant_sight.h"
#include "catalog/catalog.h"
#include "displays/table_output.h"
#include "settings/output.h"

// The lines of the form for a sight of `object` (its name as shown).
std::vector<std::string> SightLines(std::string_view object, const SextantReading& reading,
                                    const SextantSight& sight);

// The columns of the record: object, jd_ut, iso_ut, limb, hs_degrees,
// index_correction_arcmin, dip_arcmin, ha_degrees, refraction_arcmin,
// semidiameter_arcmin, parallax_arcmin, ho_degrees, gha_degrees,
// dec_degrees, hp_arcmin, latitude_degrees, longitude_degrees,
// assumed_position, lha_degrees, hc_degrees, zn_degrees, intercept_nm
// (positive toward), direction.
std::vector<std::string> SightColumns();

// The record of a sight.
TableCells SightCells(std::string_view object, const SextantReading& reading,
                      const SextantSight& sight);

// The message of a sight whose status is not Ok (empty for Ok): the
// refusal of the ephemeris or the reason the altitude cannot be corrected.
std::string SightStatusMessage(const SextantSight& sight);

// The sight questions after the F7 table (editions other than 1989): the
// object (when the table was for all objects), the sextant altitude (Enter
// skips the sight), the limb of the Sun or the Moon, the index error, the
// height of eye, the temperature and the pressure, the position (F1's when
// Enter is pressed; degrees and minutes as navigators write them) and
// whether Hc is wanted at the assumed position; then the form, to the
// screen and the output file.  `typed8` is the name typed at the table's prompt, `ut` its
// instant.
void AskSight(Catalog& catalog, OutputFile& output, std::string_view typed8, bool allObjects,
              double ut, const Observer& position, EphemerisContext& context);
