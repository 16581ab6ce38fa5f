// F5: the Sidereal Time table.
#pragma once

#include <string>

// The menu action for F5: tabulates, for the instants of Settings (startDate,
// interval, lineCount; dates read as UT), Greenwich apparent and mean sidereal
// time and the local apparent sidereal time at Settings.longitude (which is
// left folded into [-180, 180]), on the screen and in the output file; ends
// with the pause prompt.  Computes in full accuracy.
void ShowSiderealTimes();

// One composed table line for the UT Julian date jd at east longitude
// `longitude` (degrees): Julian date, calendar date, time of day, Greenwich
// apparent, Greenwich mean and local apparent sidereal times.
std::string SiderealTimeLine(double jd, double longitude);
