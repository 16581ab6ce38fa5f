// The accuracy of a computation, chosen by the caller on every call.
//
// Full accuracy uses every term of the ephemeris and nutation series, iterates
// the light time to convergence, deflects light by the Sun and builds the
// rotation matrices for the instant itself.  Reduced accuracy shortens the
// series, makes one retarded evaluation of the light time, skips the
// deflection, takes the precession and nutation matrices of the nearest
// whole Julian day (noon TDB) and uses the small-angle forms of parallax and
// semidiameter: about a thousand times less work for errors of a few
// arcseconds, the accuracy of tables that are printed to the minute.
#pragma once

#include <cstdint>

enum class Accuracy : int16_t { Full, Reduced };

// The bodies of the built-in ephemeris, numbered as the ephemeris and the
// object numbers of the lookup number them.
enum class Body : int16_t {
  Sun = 0,
  Mercury = 1,
  Venus = 2,
  Earth = 3,
  Mars = 4,
  Jupiter = 5,
  Saturn = 6,
  Uranus = 7,
  Neptune = 8,
  Pluto = 9,
  Moon = 10
};

inline constexpr int BodyCount = 11;

// The body number (0 to 10) of a body.
inline constexpr int16_t BodyNumber(Body body) { return static_cast<int16_t>(body); }
