// Eclipses of the Moon and of the Sun from the almanac's apparent places.
//
// Both are worked near a syzygy (a full Moon, a new Moon) from the apparent
// geocentric places of the Sun and the Moon (full accuracy) at nine
// Chebyshev nodes over 0.6 day around it, interpolated in between (the
// interpolation error is far below a millimetre).
//
// Lunar eclipses, the classical shadow rule: the shadow axis is the point
// opposite the Sun's apparent place; the radii of the umbra and the
// penumbra are 1.02 (0.998340 HP(Moon) + HP(Sun) - SD(Sun)) and
// 1.02 (0.998340 HP(Moon) + HP(Sun) + SD(Sun)), HP the equatorial
// horizontal parallax, SD the semidiameter (their arcsine forms); 0.998340
// takes the Earth's oblateness, 1.02 its atmosphere.  Greatest eclipse is
// the least angular distance sigma of the Moon's centre from the axis; the
// umbral and penumbral magnitudes are (R + SD(Moon) - sigma) / (2 SD(Moon))
// with R the radius of the umbra or the penumbra.
//
// Solar eclipses, Besselian elements: the fundamental plane through the
// Earth's centre perpendicular to the axis of the Moon's shadow (the line
// through the centres of the Sun and the Moon), the Moon's coordinates x, y
// on it (Earth equatorial radii of 6378.137 km), the axis's declination d
// and Greenwich hour angle mu, the radii l1, l2 of the penumbra and the
// umbra on the plane and the angles f1, f2 of the two cones; the Moon's
// radius 0.2725076 Earth radii for the penumbra and 0.272281 for the umbra,
// the Sun's 696000 km; the Earth the ellipsoid of flattening 1/298.257223563.
// Greatest eclipse is the instant the axis passes nearest the Earth's
// centre; gamma that least distance, signed as y (north positive).
//
// References:
//   Explanatory Supplement to the Astronomical Almanac, ed. P. K.
//     Seidelmann (University Science Books, 1992), ch. 8 (Besselian
//     elements, local circumstances, the shadow rule of lunar eclipses).
//   Meeus, J. 1998, Astronomical Algorithms, 2nd ed., ch. 54 (eclipses).
//   Chauvenet, W. 1863, A Manual of Spherical and Practical Astronomy,
//     vol. I, ch. 8 (the theory of solar eclipses).
#pragma once

#include <cstdint>

#include "astro/edition.h"

enum class EclipseType : int16_t { None, Penumbral, Partial, Annular, Total, Hybrid };

// "penumbral", "partial", "annular", "total", "hybrid" ("" for None).
const char* EclipseTypeName(EclipseType type);

// The contacts, in their order in the records.
enum EclipseContact : int16_t { ContactP1, ContactU1, ContactU2, ContactU3, ContactU4, ContactP4 };
inline constexpr int EclipseContactCount = 6;

// "p1", "u1", "u2", "u3", "u4", "p4".
const char* EclipseContactName(int contact);

enum class EclipseStatus : int16_t {
  Ok = 0,         // an eclipse
  NoEclipse = 1,  // the syzygy makes none
  Refused = 2     // the ephemeris refused a date the search needed
};

// The apparent geocentric Sun and Moon near a syzygy, interpolated.
struct SyzygyPlaces {
  double centreTt = 0.0;  // TT Julian date of the middle of the window
  double halfWidthDays = 0.0;
  double deltaTSeconds = 0.0;  // TT - UT of the edition
  // Chebyshev coefficients (first doubled) of the vectors from the Earth's
  // centre, AU, true equator and equinox of date: Sun x, y, z, Moon x, y, z.
  double coefficients[6][9] = {};
};

struct LunarEclipse {
  EclipseStatus status = EclipseStatus::NoEclipse;
  EclipseType type = EclipseType::None;  // Penumbral, Partial or Total
  double greatestTt = 0.0;               // TT Julian date of greatest eclipse
  double umbralMagnitude = 0.0;          // negative for a penumbral eclipse
  double penumbralMagnitude = 0.0;
  double leastDistanceArcsec = 0.0;  // sigma at greatest eclipse
  bool hasContact[EclipseContactCount] = {};
  double contactTt[EclipseContactCount] = {};  // TT Julian dates, where hasContact
};

struct SolarEclipse {
  EclipseStatus status = EclipseStatus::NoEclipse;
  EclipseType type = EclipseType::None;  // Partial, Annular, Total or Hybrid
  double greatestTt = 0.0;               // TT Julian date of greatest eclipse
  double gamma = 0.0;                    // Earth radii, signed as y (north positive)
  double magnitude = 0.0;                // at the point below
  bool central = false;                  // the axis meets the Earth at greatest eclipse
  double latitudeDegrees = 0.0;          // geodetic, where the axis meets the Earth or, when it
  double longitudeDegrees = 0.0;         // misses, the Earth's outline nearest it; east positive
  bool hasContact[EclipseContactCount] = {};   // P1, P4: penumbra and Earth touch; U1, U4:
  double contactTt[EclipseContactCount] = {};  // umbra; U2, U3: umbra wholly on the Earth
  SyzygyPlaces places;                         // for the local circumstances
};

enum class LocalEclipseType : int16_t { NotVisible, Partial, Annular, Total };

// "not visible", "partial", "annular", "total".
const char* LocalEclipseTypeName(LocalEclipseType type);

// A solar eclipse seen from one place (height 0).
struct LocalCircumstances {
  EclipseStatus status = EclipseStatus::NoEclipse;  // NoEclipse: outside the penumbra
  LocalEclipseType type = LocalEclipseType::NotVisible;
  double beginTt = 0.0, maximumTt = 0.0, endTt = 0.0;  // the partial phase, TT
  bool hasTotalPhase = false;                          // total or annular phase
  double totalBeginTt = 0.0, totalEndTt = 0.0;
  double magnitude = 0.0;                // at maximum: fraction of the Sun's diameter covered
  double obscuration = 0.0;              // at maximum: fraction of the Sun's disk covered
  double sunAltitudeBeginDegrees = 0.0;  // geometric altitude of the Sun's centre
  double sunAltitudeMaximumDegrees = 0.0;
  double sunAltitudeEndDegrees = 0.0;
};

// FindLunarEclipse: the lunar eclipse of a full Moon, if any.
//
// Given:
//   fullMoonTt  TT Julian date of the full Moon (the Moon's longitude 180
//               degrees from the Sun's), near which greatest eclipse lies
//   edition     the edition whose places serve
// Returned:
//   status Ok and the eclipse; NoEclipse when the Moon misses the
//   penumbra; Refused when the edition refused a date
// Notes:
//   1. Contacts: P1, P4 where sigma = penumbra + SD(Moon); U1, U4 where
//      sigma = umbra + SD(Moon); U2, U3 where sigma = umbra - SD(Moon).
LunarEclipse FindLunarEclipse(double fullMoonTt, const Edition& edition);

// FindSolarEclipse: the solar eclipse of a new Moon, if any.
//
// Given:
//   newMoonTt  TT Julian date of the new Moon
//   edition    the edition whose places (and Delta T, for the Earth's
//              rotation) serve
// Returned:
//   status Ok and the eclipse; NoEclipse when the penumbra misses the
//   Earth; Refused when the edition refused a date
// Notes:
//   1. Central when the axis meets the ellipsoid at greatest eclipse: total
//      or annular by the sign of L2 there and at the two ends of the
//      central line (where L2 = l2), hybrid when they differ; not central
//      but with the umbra touching the Earth's outline: total or annular by
//      l2; else partial.
//   2. Magnitude: (L1 - L2) / (L1 + L2) inside the umbra or antumbra, else
//      (L1 - Delta) / (L1 + L2), Delta the distance from the axis and L1, L2
//      the radii at the place.
//   3. Contacts: the circles l1, |l2| against the Earth's outline on the
//      fundamental plane (an ellipse of semi-axes 1 and
//      rho1 = sqrt(1 - e^2 cos^2 d)), externally (P1, P4, U1, U4) and
//      internally (U2, U3).
SolarEclipse FindSolarEclipse(double newMoonTt, const Edition& edition);

// SolarLocalCircumstances: a solar eclipse at a place.
//
// Given:
//   eclipse            a solar eclipse of FindSolarEclipse
//   latitudeDegrees    geodetic latitude, north positive
//   longitudeDegrees   east positive
// Returned:
//   status NoEclipse when the place stays outside the penumbra; else Ok,
//   with the contacts of the partial phase (where Delta = L1), of the total
//   or annular phase (Delta = |L2|), the maximum (the least angular distance
//   between the centres of the Sun and the Moon seen from the place), its
//   magnitude (note 2 of FindSolarEclipse) and obscuration (the overlap of
//   the disks, the Moon's of the penumbral radius; 1 in totality), and the
//   Sun's geometric altitude at each; type NotVisible when the Sun is below
//   the horizon at the beginning, the maximum and the end.
LocalCircumstances SolarLocalCircumstances(const SolarEclipse& eclipse, double latitudeDegrees,
                                           double longitudeDegrees);
