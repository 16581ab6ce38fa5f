// Date decoding, the text formatters of every table and the readers of
// fixed-column fields.
//
// DecodeDate and DecodeStep turn a typed start date and the step after it
// into days; JulianToCalendar gives the civil calendar date of a Julian
// date; the Format* routines make the fixed-length, right-aligned texts of
// times, angles and geographic coordinates, so that every column of every
// table rounds, carries and overflows (asterisks) in the same way;
// FoldLongitude is the one fold of a longitude that every table uses.
// ReadFixedReal and ReadFixedInteger read the fixed columns of the defaults
// file and of catalog fields.  ParseTimeZone and ParseIsoDate read the typed
// forms of a time zone and of an ISO 8601 date; FormatTimeZone shows a zone.
// ScanFreeFormReal, ScanFreeFormInteger and ScanFreeFormCoordinate read the
// free-form values of a typed line (numbers, latitudes and longitudes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---- free-form values of typed lines ------------------------------------------

// Result of scanning one typed line for a free-form number.
enum class FreeFormScan {
  Value,      // a value was found and stored
  Unchanged,  // a slash, or a comma before any value: reading ends, variable kept
  Empty,      // nothing but blanks: the reader goes on to the next line
  Invalid     // anything else: the read fails
};

// Scans one line for a free-form value: optional sign, digits with an
// optional decimal point and an optional exponent, ended by a blank, a comma,
// a slash or the end of the line; the rest of the line is ignored.  A value
// beyond the range of a double (1e999) is Invalid, as a letter is.
FreeFormScan ScanFreeFormReal(std::string_view line, double& value);
// Integer form: optional sign and digits only, within 16 bits.
FreeFormScan ScanFreeFormInteger(std::string_view line, int16_t& value);

// The first free-form item of a line, for values of other forms: leading
// blanks skipped, the item ends at a blank, a comma, a slash or the end of
// the line.  Value with `item` set, Unchanged for a slash or a comma before
// any item, Empty for a line of blanks.
FreeFormScan ScanFreeFormItem(std::string_view line, std::string_view& item);

// Which coordinate a typed value is, and so which hemisphere letters it takes.
enum class CoordinateAxis { Latitude, Longitude };

// A latitude or longitude as typed, in degrees (north and east positive):
// a free-form real as ScanFreeFormReal reads it (33.87, -151.21), or one
// without a sign directly followed by one hemisphere letter, in either
// case: N or S for a latitude, E or W for a longitude, S and W negating
// (33.87S is -33.87, 151.21e is 151.21).  A letter that does not fit the
// axis, any other letter and a sign before a hemisphere letter are refused
// (false; `degrees` unchanged).
bool ParseCoordinate(std::string_view item, CoordinateAxis axis, double& degrees);
// The same for the first item of a typed line, with the line rules of
// ScanFreeFormReal.
FreeFormScan ScanFreeFormCoordinate(std::string_view line, CoordinateAxis axis, double& degrees);

// ---- dates ---------------------------------------------------------------------

// The form in which a typed date or step was read.
enum class DateForm {
  JulianDate,    // a Julian date
  CalendarDate,  // yymmdd.hhmmss
  DayCount,      // plain days (a step after a Julian date)
  DaysAndTime,   // ddd.hhmmss
};

// A typed number decoded into days, with the form it was read in.
struct DecodedDate {
  double days = 0.0;  // Julian date, or a number of days for a step
  DateForm form = DateForm::DaysAndTime;
};

// Decodes a typed start date into days.  Forms, by magnitude a = |value|:
//   a > 999999           Julian date: a
//   999 < a <= 999999    yymmdd.hhmmss (yy 00-49 = 20yy, 50-99 = 19yy):
//                        Julian date of 0 h that day plus the time of day
//   a <= 999             ddd.hhmmss: whole days plus the time of day
// A fraction above 0.9 or below 1e-7 is taken as a fraction of a day; any
// other fraction as hhmmss (digits not range-checked: .5 is 50 hours).  A
// negative value is decoded by its magnitude, its sign applied only to an
// hhmmss time of day (subtracted instead of added).
DecodedDate DecodeDate(double value);

// Decodes a typed step (the tabulation interval, or a step of a display's
// own) that follows a start decoded in `startForm`: after a Julian date (or
// a day count) a step of at most 999 is plain days, its magnitude, in form
// DayCount; otherwise it is read as DecodeDate reads it.
DecodedDate DecodeStep(double value, DateForm startForm);

// Julian date to the civil calendar date (Gregorian; the day runs from one
// midnight to the next).  Fliegel and Van Flandern (1968), 32-bit integers.
//   jd         Julian date
//   year, month (1-12), day (1-31)   out
//   monthName  out: three letters, "Jan" to "Dec"
//   hourOfDay  out: hours since the midnight that begins the day, [0, 24)
// A year that the 16-bit field cannot hold (beyond about JD 1.4e7, or before
// about JD -1.0e7) is given as YearOutOfRange, which a table shows as
// asterisks; beyond the range of the 32-bit arithmetic (|jd| near 5e8) month
// and day are 0 and the month name "***" as well.
constexpr int16_t YearOutOfRange = -32768;
void JulianToCalendar(double jd, int16_t& year, int16_t& month, int16_t& day,
                      std::string& monthName, double& hourOfDay);

// The calendar year of a Julian date, as JulianToCalendar gives it.
int16_t CalendarYearOf(double jd);

// The calendar date and the time-of-day text of an instant, as every table
// and title shows a date with its time: the time of day is
// FormatSexagesimal(hours of the day, unit 3, no sign, 2 hour digits,
// `decimals`, `width`), and an instant that this rounding carries to
// 24 00 00 is shown as 0 00 00 of the next day, the month and the year
// rolling over with it (1988 December 31 at 23 59 59.6 shows, to the whole
// second, as 1989 January 1 at 0 00 00).
//   jd                              Julian date
//   year, month, day, monthName     out, as JulianToCalendar gives them
//   timeText                        out, `width` characters
void CalendarDateAndTime(double jd, int16_t decimals, int16_t width, int16_t& year, int16_t& month,
                         int16_t& day, std::string& monthName, std::string& timeText);

// The same instant as numbers: the date of CalendarDateAndTime and the
// fields its time-of-day text shows (decimals >= 0).
//   hours, minutes, seconds  the whole hours, minutes and seconds shown
//   fraction                 "" or "." and `decimals` digits of the seconds
struct ShownTimeOfDay {
  int hours = 0, minutes = 0, seconds = 0;
  std::string fraction;
};
void CalendarDateAndTimeFields(double jd, int16_t decimals, int16_t& year, int16_t& month,
                               int16_t& day, ShownTimeOfDay& time);

// Right-aligned sexagesimal text of exactly `width` characters:
// [sign] hours-or-degrees, minutes, seconds[.decimals].
//   value      in the unit given by `unit`:
//                1 radians -> time (24 h turn)   2 radians -> arc (360 deg turn)
//                3 hours   -> time               other (4) degrees -> arc
//   signMode   0 no sign, value folded into one turn [0, turn);
//              1 "-" for negative, blank otherwise; >=2 "+"/"-"/blank for zero
//   intDigits  width of the leading (hours or degrees) field, blank-padded
//   decimals   decimals of the seconds; 0 whole seconds; negative drops the
//              seconds and rounds to whole minutes
//   width      4 to 40
// Rounding to the last shown digit is half away from zero and is not folded
// back into the turn (23.99999999 h can show as 24 00 00.00).  A text that
// cannot hold the fields is all asterisks; a field whose value does not fit
// is filled with asterisks.
std::string FormatSexagesimal(double value, int16_t unit, int16_t signMode, int16_t intDigits,
                              int16_t decimals, int16_t width);

// Degrees to the navigation form of degrees and minutes with one decimal, as
// the last 8 of `width` (8 to 40) characters (blanks before them).
//   mode 1: "ddd mm.m", value folded into [0, 360)
//   mode 2: "Ldd mm.m", L = "n" north/positive, "s" south/negative, blank zero
//   mode 3: "Ldd mm.m", L = "+", "-", blank for zero
std::string FormatDegMin(double value, int16_t mode, int16_t width);

// The observer's coordinates as two 10-character texts, "E ddd mm.m" or
// "W ddd mm.m" and "N ddd mm.m" or "S ddd mm.m"; a coordinate that shows as
// zero gets no letter.
//   longitude  degrees, east positive; folded by FoldLongitude first
//   latitude   degrees, north positive
void FormatLonLat(double longitude, double latitude, std::string& lonText, std::string& latText);

// A longitude, degrees east positive, brought toward [-180, 180] by one
// turn: above 180 less 360, then below -180 plus 360 (so 180 and -180 stay,
// 540 gives 180, -540 gives -180 and 900 gives 540).
double FoldLongitude(double longitude);

// Reads a real from a fixed-width field: blanks ignored, an entirely blank
// field is zero, no decimal point means the last `impliedDecimals` digits are
// decimals.  False when the field is malformed or its value is beyond the
// range of a double (1.0E999); `value` is then unchanged.
bool ReadFixedReal(std::string_view field, int impliedDecimals, double& value);
// Reads a signed integer from a fixed-width field (blanks ignored, all blank
// is zero).  False when malformed or outside 16 bits.
bool ReadFixedInteger(std::string_view field, int16_t& value);

// Fortran-style fixed fields: right-aligned in `width`, asterisks when the
// value does not fit.  signAlways puts "+" before zero and positive values.
std::string FixedReal(double value, int width, int decimals, bool signAlways);
std::string FixedInteger(long value, int width, bool signAlways);

// A time zone, zone time minus UT: the whole hours and the minutes beyond
// them, both with the sign of the zone (-3:30 is -3 h and -30 min, -0:30 is
// 0 h and -30 min).  A whole-hour zone has 0 minutes.
struct ZoneOffset {
  int16_t hours = 0;
  int16_t minutes = 0;  // -59 to 59
};

// Reads a time zone from a text without blanks, an optional sign first:
//   whole hours              -6, +5, 10
//   hours with a fraction    5.5, -3.5, +5.75, .5 (a decimal point, no exponent)
//   hours and minutes        +5:45, -3:30, 9:30 (two digits of minutes, below 60)
// A fraction must make a whole number of minutes (5.1 is 5 h 06 min, 5.33 is
// refused), so that the zone used is the one shown.  The zone must lie
// within -32768 to 32767 hours, the range of a whole-hour zone.  False for
// any other text; `zone` is then unchanged.
bool ParseTimeZone(std::string_view text, ZoneOffset& zone);

// The zone in hours (minutes as a fraction): 5 h 30 min is 5.5.
double ZoneHours(const ZoneOffset& zone);

// A time zone in hours as the tables show it.  A whole number of hours is
// FixedInteger(hours, width, signAlways).  Any other zone is "+h:mm" or
// "-h:mm" (the sign always shown), the minutes to the nearest minute: the
// sign and the hours right-aligned in `width` characters, then ":mm", width
// + 3 characters in all (5.5 in width 3 is " +5:30"); asterisks when the
// hours do not fit.
std::string FormatTimeZone(double hours, int width, bool signAlways);

// Reads a date of the proleptic Gregorian calendar written in ISO 8601 as
// the Julian date it names:
//   YYYY-MM-DD             0 h of that day
//   YYYY-MM-DDThh:mm       with the time of day (the T may be lower case)
//   YYYY-MM-DDThh:mm:ss
// Four digits of year (0000 to 9999), two of every other field; month 01 to
// 12, day within its month (February 29 in leap years only), hour 00 to 23,
// minute and second 00 to 59.  False for any other text; `julianDate` is
// then unchanged.  The calendar conversion is that of Fliegel and Van
// Flandern (1968), valid for every year read here.
bool ParseIsoDate(std::string_view text, double& julianDate);
