#include "astro/refraction.h"

#include <cmath>

#include "astro/constants.h"

double RefractionAtAltitude(double altitudeDegrees) {
  // Single precision throughout, as the tables to the minute need no more.
  const float a = static_cast<float>(altitudeDegrees);
  const float degree = SingleDegreesToRadians;
  const float minutes = static_cast<float>(ArcminutesPerDegree);
  float b = a;     // estimate of the apparent altitude
  float r = 0.0f;  // refraction, minutes of arc
  if (b < 4.0f) {
    r = 32.5f - 6.5f * b;
    b = a + r / minutes;
  }
  if (b < 16.0f) {
    r = 1.0f / ((b + 7.31f / (b + 4.4f)) * degree);
    b = a + r / minutes;
  }
  if (b < 87.0f) r = 1.0f / std::tan((b + 7.31f / (b + 4.4f)) * degree);
  return static_cast<double>(r / minutes);
}
