// Small operations on 3-vectors and 3x3 matrices: the one vector type and
// vector library of the almanac.
//
// Vectors are equatorial or ecliptic rectangular coordinates in any unit;
// matrices are rotation matrices, m[row][column].  Every routine is a pure
// function of its arguments, taking and giving values.
#pragma once

#include <array>
#include <cmath>

// A vector of three doubles (x, y, z).
using Vector = std::array<double, 3>;

// A 3x3 matrix, m[row][column].
using Matrix = std::array<Vector, 3>;

// Scalar product a . b.
inline double Dot(const Vector& a, const Vector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Length |v|.
inline double Norm(const Vector& v) { return std::sqrt(Dot(v, v)); }

// Vector product a x b = (ay bz - az by, az bx - ax bz, ax by - ay bx).
inline Vector Cross(const Vector& a, const Vector& b) {
  return Vector{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Difference a - b.
inline Vector Subtract(const Vector& a, const Vector& b) {
  return Vector{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Multiple s a.
inline Vector Scale(double s, const Vector& a) { return Vector{s * a[0], s * a[1], s * a[2]}; }

// Rotation m v.
inline Vector Rotated(const Matrix& m, const Vector& v) {
  Vector r;
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

// Angle between two non-zero vectors, radians in [0, pi] (accurate at every
// angle, small ones included).
inline double AngleBetween(const Vector& a, const Vector& b) {
  return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}
