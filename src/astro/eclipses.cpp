// Eclipses of the Moon and of the Sun (see astro/eclipses.h).
#include "astro/eclipses.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/event_search.h"
#include "astro/time_scales.h"
#include "astro/vector.h"

namespace {

// Computes lunar and solar eclipses near a given full or new moon, and what one place sees of a
// solar one. BuildSyzygy samples the Sun and Moon around the syzygy and fits polynomials, and the
// later steps read positions from that fit through SunMoonAt. Lunar eclipses are measured as
// angles from the shadow axis, solar ones as lengths on the fundamental plane. In both, LeastOf
// finds the greatest phase first, and its instant then splits the window so that Bracketed can
// find contacts on either side. SolarLocalCircumstances needs a result of FindSolarEclipse,
// because it reuses the fit stored there.
constexpr int Nodes = 9;
// The window reaches 7.2 hours either side of the syzygy. The Moon gains roughly half a degree an
// hour on the Sun, so it moves about 3.6 degrees in that time, well past the 1.5 degrees or so at
// which it first touches the penumbra.
constexpr double HalfWindowDays = 0.3;
constexpr double EarthRadiusKm = 6378.137;
constexpr double SunRadiusKm = 696000.0;
constexpr double MoonRadiusPenumbra = 0.2725076;  // Earth radii
constexpr double MoonRadiusUmbra = 0.272281;
constexpr double Flattening = 1.0 / 298.257223563;
// Square of the eccentricity, f(2 - f), about 0.00669438.
constexpr double EarthE2 = Flattening * (2.0 - Flattening);
constexpr double OblatenessFactor = 0.998340;  // of the Moon's parallax in the shadow radii
constexpr double AtmosphereFactor = 1.02;
constexpr double Semidiameter1AuSun = 959.6414;     // arcsec
constexpr double Semidiameter1AuMoon = 2.39634584;  // arcsec
// 8.64 seconds either side, for the central difference in LeastOf.
constexpr double DerivativeStep = 1e-4;             // days

// The interpolation nodes x_k = cos(pi (k + 1/2) / n) on [-1, 1].
double Node(int k) { return std::cos(Pi * (k + 0.5) / Nodes); }

// Fits a Chebyshev series of degree 8 to each of the six rectangular coordinates of the Sun and
// Moon. Returns false as soon as one place is refused; the coefficients are then not filled and
// must not be used.
bool BuildSyzygy(double centreTt, const Edition& edition, SyzygyPlaces& out) {
  out.centreTt = centreTt;
  out.halfWidthDays = HalfWindowDays;
  out.deltaTSeconds = DeltaT(edition);
  PlaceSequence seq(edition);
  double values[6][Nodes];
  for (int k = 0; k < Nodes; ++k) {
    const double t = centreTt + HalfWindowDays * Node(k);
    const SkyPlace sun = SkyPlaceOf(seq, t, Body::Sun);
    const SkyPlace moon = SkyPlaceOf(seq, t, Body::Moon);
    if (!sun.ok || !moon.ok) return false;
    for (int i = 0; i < 3; ++i) {
      // Vectors are fitted rather than angles, since x, y and z run smoothly where a right
      // ascension would jump from 24h to 0h.
      values[i][k] = sun.direction[i] * sun.distanceAu;
      values[3 + i][k] = moon.direction[i] * moon.distanceAu;
    }
  }
  for (int q = 0; q < 6; ++q) {
    for (int j = 0; j < Nodes; ++j) {
      double sum = 0.0;
      for (int k = 0; k < Nodes; ++k) sum += values[q][k] * std::cos(Pi * j * (k + 0.5) / Nodes);
      // The factor 2/n is applied to j = 0 as well, so the stored constant term is twice its true
      // value; SunMoonAt halves it when it sums the series.
      out.coefficients[q][j] = 2.0 * sum / Nodes;
    }
  }
  return true;
}

// The interpolated Sun and Moon at t (AU).
void SunMoonAt(const SyzygyPlaces& sp, double t, Vector& sun, Vector& moon) {
  // Maps the window to [-1, 1]. The derivative in LeastOf can ask for instants DerivativeStep
  // beyond an end, where the series is slightly extrapolated.
  const double x = (t - sp.centreTt) / sp.halfWidthDays;
  for (int q = 0; q < 6; ++q) {
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    // Clenshaw's recurrence sums the series from the highest term down without evaluating a cosine
    // for each term.
    for (int j = Nodes - 1; j >= 1; --j) {
      b2 = b1;
      b1 = b0;
      b0 = sp.coefficients[q][j] + 2.0 * x * b1 - b2;
    }
    const double v = sp.coefficients[q][0] / 2.0 + x * b0 - b1;
    (q < 3 ? sun[q] : moon[q - 3]) = v;
  }
}

// Angle whose sine is the given 1 AU value, taken in radians, divided by the distance. The solar
// parallax of 8.794148" at a Moon distance of 0.00257 AU gives a horizontal parallax of about
// 3422".
double ArcsineForm(double unitArcsec, double distanceAu) {
  return std::asin(unitArcsec / (distanceAu * ArcsecondsPerRadian)) * ArcsecondsPerRadian;
}

// ---- lunar eclipses -----------------------------------------------------

struct Shadow {
  // Zero when the Moon's centre lies exactly opposite the Sun.
  double sigma;     // Moon's centre from the axis, arcsec
  double umbra;     // radius, arcsec
  double penumbra;  // radius, arcsec
  double moonSd;    // arcsec
};

// Derives the shadow radii at the Moon's distance from parallaxes and the Sun's semidiameter. With
// a lunar parallax of 3422", a solar parallax of 8.8" and a solar semidiameter of 959.6", the
// umbra is 1.02 * (3416.3 + 8.8 - 959.6), about 2515", and the penumbra, which adds the
// semidiameter, about 4472".
Shadow ShadowAt(const SyzygyPlaces& sp, double t) {
  Vector sun, moon;
  SunMoonAt(sp, t, sun, moon);
  const Vector anti = Scale(-1.0, sun);
  const double ds = Norm(sun), dm = Norm(moon);
  Shadow s;
  s.sigma = AngleBetween(moon, anti) * ArcsecondsPerRadian;
  const double hpMoon = ArcsineForm(SolarParallaxArcsec, dm);
  const double hpSun = ArcsineForm(SolarParallaxArcsec, ds);
  const double sdSun = ArcsineForm(Semidiameter1AuSun, ds);
  s.moonSd = ArcsineForm(Semidiameter1AuMoon, dm);
  s.umbra = AtmosphereFactor * (OblatenessFactor * hpMoon + hpSun - sdSun);
  s.penumbra = AtmosphereFactor * (OblatenessFactor * hpMoon + hpSun + sdSun);
  return s;
}

// ---- Besselian elements ---------------------------------------------------

struct Besselian {
  double x, y, z;     // the Moon on the fundamental plane and along the axis, Earth radii
  double sinD, cosD;  // declination of the axis (towards the Sun)
  double mu;          // Greenwich hour angle of the axis, radians
  // Tangents of the half-angles of the penumbral and umbral cones.
  double tanF1, tanF2;
  // l2 carries a sign: negative where the umbral cone has not yet come to its point, so the
  // eclipse is total there, and positive beyond the point, where it is annular. Its size needs
  // fabs.
  double l1, l2;   // radii of the penumbra and the umbra on the plane, Earth radii
  double sunMoon;  // distance from the Moon to the Sun, Earth radii
  double rho1;     // sqrt(1 - e^2 cos^2 d)
};

// Builds the fundamental plane through the Earth's centre, perpendicular to the line from Moon to
// Sun. ex points east and ey north in that plane, and g points along the axis towards the Sun.
Besselian BesselianAt(const SyzygyPlaces& sp, double t) {
  Vector sun, moon;
  SunMoonAt(sp, t, sun, moon);
  const double k = AuKilometres / EarthRadiusKm;
  sun = Scale(k, sun);
  moon = Scale(k, moon);
  Besselian b;
  Vector g = Subtract(sun, moon);
  b.sunMoon = Norm(g);
  g = Scale(1.0 / b.sunMoon, g);
  const double a = std::atan2(g[1], g[0]);
  b.sinD = g[2];
  b.cosD = std::sqrt(g[0] * g[0] + g[1] * g[1]);
  const double sa = std::sin(a), ca = std::cos(a);
  const Vector ex = {-sa, ca, 0.0};
  const Vector ey = {-b.sinD * ca, -b.sinD * sa, b.cosD};
  b.x = Dot(moon, ex);
  b.y = Dot(moon, ey);
  b.z = Dot(moon, g);
  const double rs = SunRadiusKm / EarthRadiusKm;
  // The penumbral cone crosses between Sun and Moon, so the radii add; the umbral cone touches
  // both on the same side, so they subtract.
  const double sf1 = (rs + MoonRadiusPenumbra) / b.sunMoon;
  const double sf2 = (rs - MoonRadiusUmbra) / b.sunMoon;
  const double cf1 = std::sqrt(1.0 - sf1 * sf1), cf2 = std::sqrt(1.0 - sf2 * sf2);
  b.tanF1 = sf1 / cf1;
  b.tanF2 = sf2 / cf2;
  b.l1 = b.z * b.tanF1 + MoonRadiusPenumbra / cf1;
  b.l2 = b.z * b.tanF2 - MoonRadiusUmbra / cf2;
  // The Earth's rotation follows UT while t is TT, so Delta T is removed here. Leaving it out
  // would shift each longitude by 15" per second of Delta T. The day is split into whole and
  // fraction to keep precision in the sidereal time.
  const double ut = t - sp.deltaTSeconds / SecondsPerDay;
  const double whole = std::floor(ut);
  const double gast =
      SiderealTime(whole, ut - whole, SiderealKind::Apparent, Accuracy::Full) * HoursToRadians;
  b.mu = gast - a;
  b.rho1 = std::sqrt(1.0 - EarthE2 * b.cosD * b.cosD);
  return b;
}

// A place on the Earth (height 0) on the fundamental plane: xi, eta, zeta
// (Earth radii), and the Sun's geometric altitude.
struct Site {
  double xi, eta, zeta;
  double sinAltitude;
};

// Latitude is geodetic, longitude is positive east, and both are in radians. c and s turn the
// geodetic latitude into distances from the Earth's axis and equator, in equatorial radii; the
// altitude uses the geodetic latitude itself, because it refers to the local horizon.
Site SiteAt(const Besselian& b, double latitude, double longitude) {
  const double sp = std::sin(latitude), cp = std::cos(latitude);
  const double c = 1.0 / std::sqrt(cp * cp + (1.0 - Flattening) * (1.0 - Flattening) * sp * sp);
  const double s = (1.0 - Flattening) * (1.0 - Flattening) * c;
  const double rhoCos = c * cp, rhoSin = s * sp;
  const double h = b.mu + longitude;
  Site site;
  site.xi = rhoCos * std::sin(h);
  site.eta = rhoSin * b.cosD - rhoCos * b.sinD * std::cos(h);
  site.zeta = rhoSin * b.sinD + rhoCos * b.cosD * std::cos(h);
  site.sinAltitude = sp * b.sinD + cp * b.cosD * std::cos(h);
  return site;
}

// What a place sees: Delta, the radii L1 and L2 there, and the angular
// radii and separation of the two disks (radians).
struct View {
  double delta, bigL1, bigL2;
  double sunRadius, moonRadius1, moonRadius2, separation;
  double sinAltitude;
};

// Moves the shadow radii from the fundamental plane to the height zeta of the site. The cones
// change by tan f per unit of height, so with l2 = 0.002, tanF2 = 0.0046 and zeta = 1, bigL2 is
// -0.0026: annular on the plane but total at the site.
View ViewAt(const Besselian& b, const Site& s) {
  View v;
  v.delta = std::hypot(b.x - s.xi, b.y - s.eta);
  v.bigL1 = b.l1 - s.zeta * b.tanF1;
  v.bigL2 = b.l2 - s.zeta * b.tanF2;
  const double moonDistance = b.z - s.zeta;
  const double sunDistance = moonDistance + b.sunMoon;
  v.sunRadius = (SunRadiusKm / EarthRadiusKm) / sunDistance;
  v.moonRadius1 = MoonRadiusPenumbra / moonDistance;
  v.moonRadius2 = MoonRadiusUmbra / moonDistance;
  // The axis passes through both centres, so each is offset by delta from the site. The separation
  // is delta / moonDistance - delta / sunDistance in small-angle form, which reduces to this
  // product.
  v.separation = v.delta * b.sunMoon / (moonDistance * sunDistance);
  v.sinAltitude = s.sinAltitude;
  return v;
}

// Fraction of the Sun's diameter covered, or the ratio of the two diameters once one disk lies
// within the other. With L1 = 0.54 and L2 = -0.01, delta = 0.27 gives 0.27 / 0.53 = 0.51 and delta
// = 0 gives 0.55 / 0.53 = 1.04. Outside the penumbra the value is negative.
double Magnitude(const View& v) {
  if (v.delta <= std::fabs(v.bigL2)) return (v.bigL1 - v.bigL2) / (v.bigL1 + v.bigL2);
  return (v.bigL1 - v.delta) / (v.bigL1 + v.bigL2);
}

// Fraction of the Sun's area covered, as opposed to its diameter. Two equal disks separated by one
// radius give about 0.39.
double Obscuration(const View& v) {
  const double R = v.sunRadius, r = v.moonRadius1, d = v.separation;
  if (v.delta <= std::fabs(v.bigL2)) {
    return v.moonRadius2 >= R ? 1.0 : (v.moonRadius2 / R) * (v.moonRadius2 / R);
  }
  if (d >= R + r) return 0.0;
  // Two circular sectors minus the kite between the centres and the crossing points. The clamps
  // absorb rounding at the contacts, where the acos argument can pass 1 or the product can fall
  // just below zero.
  const double a1 = r * r * std::acos(std::fmin(1.0, (d * d + r * r - R * R) / (2 * d * r)));
  const double a2 = R * R * std::acos(std::fmin(1.0, (d * d + R * R - r * r) / (2 * d * R)));
  const double a3 =
      0.5 * std::sqrt(std::fmax(0.0, (-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R)));
  return (a1 + a2 - a3) / (Pi * R * R);
}

// Signed distance of (x, y) from the ellipse of semi-axes 1 and rho1
// (negative inside), by Newton's method on the parameter of its nearest
// point.
double EllipseDistance(double x, double y, double rho1) {
  // Starts from the point's direction after stretching the ellipse to a circle, which is close to
  // the solution because rho1 is nearly 1.
  double th = std::atan2(y / rho1, x);
  for (int i = 0; i < 8; ++i) {
    const double c = std::cos(th), s = std::sin(th);
    // g is half the derivative of the squared distance with respect to th, and dg is the
    // derivative of g.
    const double g = -(c - x) * s + (rho1 * s - y) * rho1 * c;
    const double dg = s * s - (c - x) * c + rho1 * rho1 * (c * c - s * s) + y * rho1 * s;
    if (dg == 0.0) break;
    th -= g / dg;
  }
  const double d = std::hypot(std::cos(th) - x, rho1 * std::sin(th) - y);
  return x * x + (y / rho1) * (y / rho1) < 1.0 ? -d : d;
}

// Geodetic latitude and east longitude (radians) of the fundamental-plane
// point xi, eta1 = eta / rho1, zeta1 of the stretched Earth (the ellipsoid
// made a unit sphere).
void PlaneToEarth(const Besselian& b, double xi, double eta1, double zeta1, double& latitude,
                  double& longitude) {
  // Declination of the axis in stretched coordinates. Dividing by rho1 keeps sinD1 and cosD1 the
  // sine and cosine of one angle.
  const double sinD1 = b.sinD / b.rho1;
  const double cosD1 = std::sqrt(1.0 - EarthE2) * b.cosD / b.rho1;
  const double sinPhi1 = eta1 * cosD1 + zeta1 * sinD1;
  const double h = std::atan2(xi, zeta1 * cosD1 - eta1 * sinD1);
  const double phi1 = std::asin(std::fmax(-1.0, std::fmin(1.0, sinPhi1)));
  // phi1 is the parametric latitude on the unit sphere; this turns it into the geodetic latitude
  // that SiteAt expects.
  latitude = std::atan(std::tan(phi1) / std::sqrt(1.0 - EarthE2));
  longitude = std::remainder(h - b.mu, TwoPi);
}

// Finds a root only if f has opposite signs at the ends. A product of zero or NaN counts as no
// crossing, so callers look at found before they trust tt.
template <class F>
EventRoot Bracketed(F& f, double a, double b) {
  bool ok = true;
  const double fa = f(a, ok), fb = f(b, ok);
  if (!(fa * fb < 0.0)) return EventRoot{};
  return FindEventInBracket(f, a, b, fa, fb);
}

// The instant of the least value of g (a smooth function of one minimum)
// in [a, b]: a coarse look, then the root of its derivative.
template <class G>
double LeastOf(G& g, double a, double b) {
  // Over the full window of 0.6 day the looks are 0.01 day, or 14.4 minutes, apart.
  constexpr int Looks = 60;
  int best = 0;
  double bestValue = 0.0;
  for (int i = 0; i <= Looks; ++i) {
    const double v = g(a + (b - a) * i / Looks);
    if (i == 0 || v < bestValue) {
      best = i;
      bestValue = v;
    }
  }
  // The minimum lies between the neighbours of the best look; the clamps keep the bracket inside
  // [a, b] when that look is an end.
  const double lo = a + (b - a) * std::fmax(0, best - 1) / Looks;
  const double hi = a + (b - a) * std::fmin(Looks, best + 1) / Looks;
  auto derivative = [&g](double t, bool&) {
    return (g(t + DerivativeStep) - g(t - DerivativeStep)) / (2.0 * DerivativeStep);
  };
  const EventRoot r = Bracketed(derivative, lo, hi);
  // If the slope does not change sign in the bracket, the best look itself is the answer.
  return r.found ? r.tt : a + (b - a) * best / Looks;
}

}  // namespace

const char* EclipseTypeName(EclipseType type) {
  switch (type) {
    case EclipseType::Penumbral:
      return "penumbral";
    case EclipseType::Partial:
      return "partial";
    case EclipseType::Annular:
      return "annular";
    case EclipseType::Total:
      return "total";
    case EclipseType::Hybrid:
      return "hybrid";
    default:
      return "";
  }
}

const char* EclipseContactName(int contact) {
  static const char* const Names[EclipseContactCount] = {"p1", "u1", "u2", "u3", "u4", "p4"};
  // The names stand in the order of the contact indices used for hasContact and contactTt. An
  // index out of range gives an empty string.
  return contact >= 0 && contact < EclipseContactCount ? Names[contact] : "";
}

const char* LocalEclipseTypeName(LocalEclipseType type) {
  switch (type) {
    case LocalEclipseType::Partial:
      return "partial";
    case LocalEclipseType::Annular:
      return "annular";
    case LocalEclipseType::Total:
      return "total";
    default:
      return "not visible";
  }
}

// Finds the least distance of the Moon from the shadow axis, then derives magnitudes, type and
// contacts from it. When the Moon misses the penumbra the result keeps its initial status, with
// only penumbralMagnitude filled.
LunarEclipse FindLunarEclipse(double fullMoonTt, const Edition& edition) {
  LunarEclipse out;
  SyzygyPlaces sp;
  if (!BuildSyzygy(fullMoonTt, edition, sp)) {
    out.status = EclipseStatus::Refused;
    return out;
  }
  const double a = fullMoonTt - HalfWindowDays, b = fullMoonTt + HalfWindowDays;
  auto sigma = [&sp](double t) { return ShadowAt(sp, t).sigma; };
  const double tg = LeastOf(sigma, a, b);
  const Shadow g = ShadowAt(sp, tg);
  out.penumbralMagnitude = (g.penumbra + g.moonSd - g.sigma) / (2.0 * g.moonSd);
  if (out.penumbralMagnitude <= 0.0) return out;
  // Part of the Moon's diameter inside the umbra: 0 at outer contact, 1 when the Moon is just
  // wholly inside. With an umbra of 2515", a semidiameter of 930" and sigma of 1000", it is 2445 /
  // 1860 = 1.31. It is negative in a purely penumbral eclipse.
  out.umbralMagnitude = (g.umbra + g.moonSd - g.sigma) / (2.0 * g.moonSd);
  out.status = EclipseStatus::Ok;
  out.greatestTt = tg;
  out.leastDistanceArcsec = g.sigma;
  out.type = out.umbralMagnitude >= 1.0  ? EclipseType::Total
             : out.umbralMagnitude > 0.0 ? EclipseType::Partial
                                         : EclipseType::Penumbral;
  // Contacts: sigma = radius + sign SD(Moon) before and after greatest.
  auto contact = [&](int index, bool penumbra, double sign, bool before) {
    // Positive while the Moon is still short of the contact and negative at greatest eclipse, so
    // each half of the window holds one sign change. Sign +1 gives outer contact and -1 inner
    // contact.
    auto f = [&sp, penumbra, sign](double t, bool&) {
      const Shadow s = ShadowAt(sp, t);
      return s.sigma - ((penumbra ? s.penumbra : s.umbra) + sign * s.moonSd);
    };
    const EventRoot r = before ? Bracketed(f, a, tg) : Bracketed(f, tg, b);
    out.hasContact[index] = r.found;
    out.contactTt[index] = r.tt;
  };
  contact(ContactP1, true, 1.0, true);
  contact(ContactP4, true, 1.0, false);
  if (out.umbralMagnitude > 0.0) {
    contact(ContactU1, false, 1.0, true);
    contact(ContactU4, false, 1.0, false);
  }
  if (out.umbralMagnitude >= 1.0) {
    contact(ContactU2, false, -1.0, true);
    contact(ContactU3, false, -1.0, false);
  }
  return out;
}

SolarEclipse FindSolarEclipse(double newMoonTt, const Edition& edition) {
  SolarEclipse out;
  // The fit is built directly in the result so that SolarLocalCircumstances can evaluate it later
  // without computing places again.
  SyzygyPlaces& sp = out.places;
  if (!BuildSyzygy(newMoonTt, edition, sp)) {
    out.status = EclipseStatus::Refused;
    return out;
  }
  const double a = newMoonTt - HalfWindowDays, b = newMoonTt + HalfWindowDays;
  auto r2 = [&sp](double t) {
    const Besselian e = BesselianAt(sp, t);
    return e.x * e.x + e.y * e.y;
  };
  const double tg = LeastOf(r2, a, b);
  const Besselian e = BesselianAt(sp, tg);
  // Distance of the axis from the Earth's outline, negative inside. If it is not less than the
  // penumbra's radius, the shadow misses the Earth.
  const double dist = EllipseDistance(e.x, e.y, e.rho1);
  if (dist >= e.l1) return out;
  out.status = EclipseStatus::Ok;
  out.greatestTt = tg;
  // Gamma takes the sign of y: positive when the axis passes north of the Earth's centre.
  out.gamma = std::copysign(std::hypot(e.x, e.y), e.y);

  // The point of greatest eclipse on the stretched Earth.
  const double y1 = e.y / e.rho1;
  // Square of the height at which the axis meets the unit sphere of the stretched Earth; negative
  // when the axis misses it.
  const double b2 = 1.0 - e.x * e.x - y1 * y1;
  out.central = b2 >= 0.0;
  double xi = e.x, eta1 = y1, zeta1 = 0.0;
  if (out.central) {
    zeta1 = std::sqrt(b2);
  } else {
    // Without a central line, the nearest point of the rim is used in stretched coordinates. Its
    // zeta is 0, so the Sun stands on the horizon there.
    const double r = std::hypot(e.x, y1);
    xi /= r;
    eta1 /= r;
  }
  double lat = 0.0, lon = 0.0;
  PlaneToEarth(e, xi, eta1, zeta1, lat, lon);
  out.latitudeDegrees = lat * RadiansToDegrees;
  out.longitudeDegrees = lon * RadiansToDegrees;
  const View v = ViewAt(e, SiteAt(e, lat, lon));
  out.magnitude = Magnitude(v);

  if (out.central) {
    // The ends of the central line, where the axis leaves the Earth: L2 = l2.
    auto miss = [&sp](double t, bool&) {
      const Besselian q = BesselianAt(sp, t);
      const double yy = q.y / q.rho1;
      return q.x * q.x + yy * yy - 1.0;
    };
    const EventRoot first = Bracketed(miss, a, tg), last = Bracketed(miss, tg, b);
    // The type is tested at greatest eclipse with the radius at the surface, and at both ends of
    // the line with l2. The surface is nearest the Moon in the middle, so a shadow can be total
    // there and annular at an end, which makes the eclipse hybrid.
    const bool totalHere = v.bigL2 < 0.0;
    const bool totalFirst = first.found && BesselianAt(sp, first.tt).l2 < 0.0;
    const bool totalLast = last.found && BesselianAt(sp, last.tt).l2 < 0.0;
    if (totalHere && totalFirst && totalLast) {
      out.type = EclipseType::Total;
    } else if (!totalHere && !totalFirst && !totalLast) {
      out.type = EclipseType::Annular;
    } else {
      out.type = EclipseType::Hybrid;
    }
  } else if (dist < std::fabs(e.l2)) {
    // The axis misses the Earth but the edge of the umbra or its extension still reaches it.
    out.type = e.l2 < 0.0 ? EclipseType::Total : EclipseType::Annular;
  } else {
    out.type = EclipseType::Partial;
  }

  // Contacts of the shadows with the Earth's outline.
  auto contact = [&](int index, bool penumbra, bool inner, bool before) {
    auto f = [&sp, penumbra, inner](double t, bool&) {
      const Besselian q = BesselianAt(sp, t);
      const double d = EllipseDistance(q.x, q.y, q.rho1);
      const double r = penumbra ? q.l1 : std::fabs(q.l2);
      // Outer contact is where the shadow's edge touches the outline from outside, d = r. Inner
      // contact is where the whole shadow has just come inside, -d = r.
      return (inner ? -d : d) - r;
    };
    const EventRoot r = before ? Bracketed(f, a, tg) : Bracketed(f, tg, b);
    out.hasContact[index] = r.found;
    out.contactTt[index] = r.tt;
  };
  contact(ContactP1, true, false, true);
  contact(ContactP4, true, false, false);
  if (dist < std::fabs(e.l2)) {
    contact(ContactU1, false, false, true);
    contact(ContactU4, false, false, false);
    // The inner contacts exist only if the umbra fits wholly inside the outline at greatest
    // eclipse.
    if (-dist > std::fabs(e.l2)) {
      contact(ContactU2, false, true, true);
      contact(ContactU3, false, true, false);
    }
  }
  return out;
}

// Repeats the search for one place, given in degrees with east longitude positive. The times in
// the result are TT. A place outside the penumbra at its closest approach gets the initial values
// back.
LocalCircumstances SolarLocalCircumstances(const SolarEclipse& eclipse, double latitudeDegrees,
                                           double longitudeDegrees) {
  LocalCircumstances out;
  if (eclipse.status != EclipseStatus::Ok) return out;
  const SyzygyPlaces& sp = eclipse.places;
  const double lat = latitudeDegrees * DegreesToRadians, lon = longitudeDegrees * DegreesToRadians;
  auto view = [&sp, lat, lon](double t) {
    const Besselian b = BesselianAt(sp, t);
    return ViewAt(b, SiteAt(b, lat, lon));
  };
  const double a = sp.centreTt - sp.halfWidthDays, b = sp.centreTt + sp.halfWidthDays;
  auto separation = [&view](double t) { return view(t).separation; };
  const double tm = LeastOf(separation, a, b);
  const View m = view(tm);
  if (m.delta >= m.bigL1) return out;
  out.status = EclipseStatus::Ok;
  out.maximumTt = tm;
  out.magnitude = Magnitude(m);
  out.obscuration = Obscuration(m);
  // Geometric altitude of the Sun's centre, without refraction.
  out.sunAltitudeMaximumDegrees = std::asin(m.sinAltitude) * RadiansToDegrees;
  auto outer = [&view](double t, bool&) {
    const View v = view(t);
    return v.delta - v.bigL1;
  };
  const EventRoot begin = Bracketed(outer, a, tm), end = Bracketed(outer, tm, b);
  out.beginTt = begin.tt;
  out.endTt = end.tt;
  out.sunAltitudeBeginDegrees = std::asin(view(begin.tt).sinAltitude) * RadiansToDegrees;
  out.sunAltitudeEndDegrees = std::asin(view(end.tt).sinAltitude) * RadiansToDegrees;
  if (m.delta < std::fabs(m.bigL2)) {
    auto inner = [&view](double t, bool&) {
      const View v = view(t);
      return v.delta - std::fabs(v.bigL2);
    };
    // 72 minutes either side of the maximum is far longer than a total or annular phase lasts at
    // one place.
    const EventRoot tb = Bracketed(inner, tm - 0.05, tm), te = Bracketed(inner, tm, tm + 0.05);
    out.hasTotalPhase = tb.found && te.found;
    out.totalBeginTt = tb.tt;
    out.totalEndTt = te.tt;
    out.type = m.bigL2 < 0.0 ? LocalEclipseType::Total : LocalEclipseType::Annular;
  } else {
    out.type = LocalEclipseType::Partial;
  }
  // The Sun is below the horizon at the beginning, maximum and end. This overrides the type only;
  // the times and magnitude stay filled.
  if (std::fmax(out.sunAltitudeBeginDegrees,
                std::fmax(out.sunAltitudeMaximumDegrees, out.sunAltitudeEndDegrees)) < 0.0) {
    out.type = LocalEclipseType::NotVisible;
  }
  // This comes last, so the other fields are already set; check the status before using them.
  if (!begin.found || !end.found) out.status = EclipseStatus::Refused;
  return out;
}
