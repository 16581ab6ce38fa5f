// Small operations on 3-vectors and 3x3 matrices, as plain arrays.
//
// Vectors are equatorial or ecliptic rectangular coordinates in any unit;
// matrices are rotation matrices, m[row][column].  Every routine is a pure
// function of its arguments; an output may be the same array as an input.
#pragma once

#include <cmath>

// Scalar product a . b.
inline double Dot(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Length |v|.
inline double Norm(const double v[3]) { return std::sqrt(Dot(v, v)); }

// Vector product out = a x b.
inline void Cross(const double a[3], const double b[3], double out[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// Difference out = a - b.
inline void Subtract(const double a[3], const double b[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

// Rotation out = m in.
inline void Rotate(const double m[3][3], const double in[3], double out[3]) {
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  for (int i = 0; i < 3; ++i) out[i] = r[i];
}

// Angle between two non-zero vectors, radians in [0, pi] (accurate at every
// angle, small ones included).
inline double AngleBetween(const double a[3], const double b[3]) {
  double c[3];
  Cross(a, b, c);
  return std::atan2(Norm(c), Dot(a, b));
}
