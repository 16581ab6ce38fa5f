/*
 * Takes a star or body from rectangular position to right ascension and declination by separate
 * vector steps. A star's catalogue data become a position and velocity, which can be moved to a
 * date; subtracting the observer then gives the vector that deflection and aberration bend.
 * Vectors keep their length in AU until the final angles, because deflection and light time depend
 * on distance.
 */
#include "astro/reduction.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/vector.h"

namespace {

constexpr double SmallestParallax = 0.0000001;  // arcseconds

}  // namespace

void StarVectors(double ra, double dec, double pmRa, double pmDec, double parallax, double rv,
                 Vector& pos, Vector& vel) {
  const double p = parallax <= 0.0 ? SmallestParallax : parallax;
  const double dist = ArcsecondsPerRadian / p;
  const double a = ra * ArcsecondsPerHourOfRa / ArcsecondsPerRadian;
  const double d = dec * ArcsecondsPerDegree / ArcsecondsPerRadian;
  const double ca = std::cos(a), sa = std::sin(a);
  const double cd = std::cos(d), sd = std::sin(d);

  pos[0] = dist * cd * ca;
  pos[1] = dist * cd * sa;
  pos[2] = dist * sd;

  // Dividing arcseconds by a parallax in arcseconds gives AU directly: 10" per century at parallax
  // 0.1" is 100 AU per century. The cosine shrinks the right ascension motion towards the pole.
  const double pmr = pmRa * DegreesPerHourOfRa * cd / (p * DaysPerCentury);
  const double pmd = pmDec / (p * DaysPerCentury);
  const double rvd = rv * SecondsPerDay / AuKilometres;

  vel[0] = -pmr * sa - pmd * sd * ca + rvd * cd * ca;
  vel[1] = pmr * ca - pmd * sd * sa + rvd * cd * sa;
  vel[2] = pmd * cd + rvd * sd;
}

Vector ApplySpaceMotion(double date1, const Vector& pos1, const Vector& vel, double date2) {
  const double dt = date2 - date1;
  Vector pos2;
  for (int i = 0; i < 3; ++i) pos2[i] = pos1[i] + vel[i] * dt;
  return pos2;
}

void GeocentricVector(const Vector& body, const Vector& observer, Vector& vec, double& lightTime) {
  for (int i = 0; i < 3; ++i) vec[i] = body[i] - observer[i];
  lightTime = Norm(vec) / LightSpeedAuPerDay;
}

Vector DeflectLight(const Vector& vec, const Vector& observerH) {
  Vector q;
  for (int i = 0; i < 3; ++i) q[i] = observerH[i] + vec[i];
  const double pmag = Norm(vec);
  const double emag = Norm(observerH);
  const double qmag = Norm(q);

  if (qmag < 0.000001 || pmag == 0.0 || emag == 0.0) return vec;

  Vector pu, eu, qu;
  for (int i = 0; i < 3; ++i) {
    pu[i] = vec[i] / pmag;
    eu[i] = observerH[i] / emag;
    qu[i] = q[i] / qmag;
  }
  const double pq = Dot(pu, qu);
  const double ep = Dot(eu, pu);
  const double qe = Dot(qu, eu);

  // Near -1 the divisor f2 vanishes and the bending would blow up.
  if (qe < -0.9999999999) return vec;

  const double f1 =
      2.0 * SolarGm / (LightSpeedMetresPerSecond * LightSpeedMetresPerSecond * emag * AuMetres);
  const double f2 = 1.0 + qe;
  Vector out;
  // The added term is perpendicular to pu, so it turns the direction and changes the length only
  // to second order.
  for (int i = 0; i < 3; ++i) out[i] = (pu[i] + f1 * (pq * eu[i] - ep * qu[i]) / f2) * pmag;
  return out;
}

Vector Aberrate(const Vector& vec, const Vector& velocity, double lightTime) {
  double tau = lightTime;
  double dist;
  if (tau == 0.0) {
    dist = Norm(vec);
    tau = dist / LightSpeedAuPerDay;
  } else {
    // A supplied light time also sets the distance used for cosd, so it must belong to this vec.
    dist = tau * LightSpeedAuPerDay;
  }
  const double v = Norm(velocity);
  if (v == 0.0 || dist == 0.0) return vec;
  const double beta = v / LightSpeedAuPerDay;
  const double cosd = Dot(vec, velocity) / (dist * v);
  const double gammaInv = std::sqrt(1.0 - beta * beta);
  const double a = beta * cosd;
  // Multiplying by tau turns the velocity term into AU.
  const double b = (1.0 + a / (1.0 + gammaInv)) * tau;
  const double r = 1.0 + a;
  Vector out;
  for (int i = 0; i < 3; ++i) out[i] = (gammaInv * vec[i] + b * velocity[i]) / r;
  return out;
}

void VectorToRaDec(const Vector& vec, double& ra, double& dec) {
  const double x = vec[0], y = vec[1], z = vec[2];
  // At the poles atan2 could return pi for a negative zero x, so right ascension is fixed at 0.
  const double a = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
  const double d = std::atan2(z, std::sqrt(x * x + y * y));
  ra = a * ArcsecondsPerRadian / ArcsecondsPerHourOfRa;
  // atan2 gives -12 to 12 hours; -6 becomes 18.
  if (ra < 0.0) ra += 24.0;
  dec = d * ArcsecondsPerRadian / ArcsecondsPerDegree;
}
