// An observer on the Earth: the place of the rise and set computation and
// the assumed position of a sight reduction.
#pragma once

struct Observer {
  double latitudeDegrees = 0.0;   // north positive
  double longitudeDegrees = 0.0;  // east positive
  double zoneHours = 0.0;         // zone time minus UT (TDT for rise and set), hours
};
