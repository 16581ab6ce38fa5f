// The 106 terms of the IAU 1980 theory of nutation (generated table, see
// src/astro/data/nutation_table.cpp and tools/make_nutation_table.py).
//
// Rows 0 to 3 are the four largest terms (the reduced series); rows 0 to 19
// hold every term with a time-dependent coefficient; rows 20 to 105 are the
// other terms in their published order.
#pragma once

#include <cstdint>

inline constexpr int NutationTermCount = 106;
inline constexpr int NutationRateCount = 20;
inline constexpr int NutationReducedCount = 4;

// Coefficient pairs, 0.0001 arcsecond: [i][0] of deps (cosine term),
// [i][1] of dpsi (sine term).
extern const float NutationCoefficients[NutationTermCount][2];
// Rates of the coefficients of rows 0 to 19, 0.0001 arcsecond per Julian
// century: [i][0] of deps, [i][1] of dpsi.
extern const float NutationRates[NutationRateCount][2];
// Multiples of the fundamental arguments l, l', F, D, Omega.
extern const int8_t NutationMultipliers[NutationTermCount][5];
