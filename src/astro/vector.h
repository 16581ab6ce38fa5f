// Small operations on 3-vectors and 3x3 matrices: the one vector library of
// the almanac.
//
// Vectors are equatorial or ecliptic rectangular coordinates in any unit;
// matrices are rotation matrices, m[row][column].  The operations work on
// plain arrays of three doubles; a Vector holds the same three doubles as a
// value, and the Vec forms at the end (for code that passes vectors by
// value) are the same operations on it, with the same arithmetic.  Every
// routine is a pure function of its arguments; an output may be the same
// array as an input.
#pragma once

#include <array>
#include <cmath>

// A vector of three doubles (x, y, z).
using Vector = std::array<double, 3>;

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

// Multiple out = s a.
inline void Scale(double s, const double a[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = s * a[i];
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

// The operations above on Vector values.
inline double VecDot(const Vector& a, const Vector& b) { return Dot(a.data(), b.data()); }

// sqrt(x^2 + y^2 + z^2)
inline double VecNorm(const Vector& a) { return Norm(a.data()); }

inline Vector VecSet(double x, double y, double z) { return Vector{x, y, z}; }

// a - b
inline Vector VecSub(const Vector& a, const Vector& b) {
  Vector out;
  Subtract(a.data(), b.data(), out.data());
  return out;
}

// s * a
inline Vector VecScale(double s, const Vector& a) {
  Vector out;
  Scale(s, a.data(), out.data());
  return out;
}

// a x b = (ay bz - az by, az bx - ax bz, ax by - ay bx)
inline Vector VecCross(const Vector& a, const Vector& b) {
  Vector out;
  Cross(a.data(), b.data(), out.data());
  return out;
}
