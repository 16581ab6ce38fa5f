// A sight from the sextant to the intercept: the form and its record.
#include "displays/sight.h"

#include <cmath>
#include <cstdio>

#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"
#include "dates/position_forms.h"
#include "displays/object_prompt.h"
#include "displays/table_columns.h"
#include "settings/output.h"

namespace {

constexpr int ValueEnd = 40;  // the values end in this line column
constexpr int NoteColumn = 43;

// Centre leaves the switch for the final return, so a value outside the enumerators is also named
// "centre". The names are literals, so the pointer stays valid.
const char* LimbName(SightLimb limb) {
  switch (limb) {
    case SightLimb::Lower:
      return "lower limb";
    case SightLimb::Upper:
      return "upper limb";
    case SightLimb::Centre:
      break;
  }
  return "centre";
}

// Rounds halves away from zero: 3.27 becomes 3.3.
double Tenths(double v) {
  const double r = std::round(v * 10.0) / 10.0;
  // A small negative such as -0.04 rounds to negative zero, which equals 0.0 and is replaced by
  // plain zero, so no "-0.0" is shown.
  return r == 0.0 ? 0.0 : r;
}

// An altitude "dd mm.m" with its sign when negative.
std::string Altitude(double degrees) {
  // The plus is overwritten with a blank rather than erased, so the text keeps its length and Step
  // aligns it as before.
  std::string t = FormatDegMin(degrees, 3, 8);
  if (t[0] == '+') t[0] = ' ';
  return t;
}

// Rounding comes before formatting so that -0.04' takes the sign of zero, not a minus.
std::string Correction(double arcmin) { return FixedReal(Tenths(arcmin), 7, 1, true); }

// "N23 26.2" or "S 5 02.0".
std::string Hemisphere(double degrees, char north, char south) {
  // Only the first character changes. The tests run in turn on it, and both uses pass the capitals
  // N and S, which no later test matches. A text that starts with a blank gets the north letter.
  std::string t = FormatDegMin(degrees, 2, 8);
  if (t[0] == 'n') t[0] = north;
  if (t[0] == 's') t[0] = south;
  if (t[0] == ' ') t[0] = north;
  return t;
}

std::string Longitude(double degrees) {
  // "ddd mm.mE": FormatDegMin mode 1 on the magnitude, then the letter.
  std::string t = CircleDegMin(std::fabs(degrees), 8);
  // Zero counts as east. The letter makes the text one character longer than the "ddd mm.m"
  // values, so it is the letter that stands in column 40: -15.5 ends in "15 30.0W".
  return t + (degrees < 0.0 ? "W" : "E");
}

// Builds one form line; the leading blank is the line-control column, so labels start in column 2.
std::string Step(std::string_view label, std::string_view value, std::string_view note = "") {
  std::string line = " ";
  PutField(line, 2, label);
  // The start column follows from the length: an 8-character value starts at 40 + 1 - 8 = 33 and
  // ends in column 40.
  PutField(line, ValueEnd + 1 - static_cast<int>(value.size()), value);
  if (!note.empty()) PutField(line, NoteColumn, note);
  return line;
}

// All three doubles are always passed; a format may use fewer, since surplus arguments are
// ignored, but it may hold only floating-point conversions. Text beyond 95 characters is cut off.
std::string Printf(const char* format, double a, double b = 0.0, double c = 0.0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

}  // namespace

// Each value is rounded on its own from the reduction, so the tenths shown may not add up exactly
// from Hs to Ho. No arithmetic is redone here except the rounding of the intercept.
std::vector<std::string> SightLines(std::string_view object, const SextantReading& reading,
                                    const SextantSight& s) {
  int16_t year, month, day;
  std::string monthName, time;
  // Width 8 just holds "hh mm ss", so the title gets no extra blank before the time, unlike the
  // 9-wide table column.
  CalendarDateAndTime(s.jdUt, 0, 8, year, month, day, monthName, time);
  const ObservedAltitude& a = s.altitude;
  std::string title = "Sight of " + std::string(object);
  // A sight of the centre with no semidiameter, as of a star, has no limb in its title.
  if (reading.limb != SightLimb::Centre || a.semidiameterArcmin != 0.0)
    title += ", " + std::string(LimbName(reading.limb));
  title += ", " + std::to_string(year) + " " + monthName + " " + std::to_string(day) + " at " +
           time + " UT";

  std::vector<std::string> out = {FreeFormLine(title), ""};
  out.push_back(Step("Sextant altitude Hs", Altitude(reading.sextantAltitudeDegrees)));
  out.push_back(Step("Index correction IC", Correction(a.indexCorrectionArcmin),
                     Printf("index error %.1f'", reading.indexErrorArcmin)));
  // The formula in the note is fixed text, while the dip itself comes from the reduction; a change
  // of the constant there must be repeated here.
  out.push_back(Step("Dip", Correction(a.dipArcmin),
                     Printf("height of eye %.1f m: 1.76' sqrt h", reading.heightOfEyeMetres)));
  out.push_back(Step("Apparent altitude Ha", Altitude(a.apparentAltitudeDegrees)));
  out.push_back(Step("Refraction", Correction(a.refractionArcmin),
                     Printf("%.0f C, %.0f hPa: f %.3f", reading.temperatureCelsius,
                            reading.pressureHectopascals, a.refractionFactor)));
  // Zero means that no semidiameter was applied, and the step is then left out of the form.
  if (a.semidiameterArcmin != 0.0)
    out.push_back(Step("Semidiameter", Correction(a.semidiameterArcmin), LimbName(reading.limb)));
  // The test is on HP, not on the correction, so a parallax that comes to 0.0' at this altitude
  // still has its line.
  if (s.hpArcmin != 0.0)
    out.push_back(
        Step("Parallax in altitude", Correction(a.parallaxArcmin), Printf("HP %.1f'", s.hpArcmin)));
  out.push_back(Step("Observed altitude Ho", Altitude(a.observedAltitudeDegrees)));
  out.push_back("");
  out.push_back(Step("GHA", CircleDegMin(s.ghaDegrees, 8)));
  out.push_back(Step("Declination", Hemisphere(s.decDegrees, 'N', 'S')));
  // The flag changes only the labels; s.position already holds the position that belongs to Hc.
  out.push_back(Step(s.assumed ? "Assumed latitude" : "Latitude",
                     Hemisphere(s.position.latitudeDegrees, 'N', 'S')));
  out.push_back(
      Step(s.assumed ? "Assumed longitude" : "Longitude", Longitude(s.position.longitudeDegrees)));
  out.push_back(Step("Local hour angle LHA", CircleDegMin(s.lhaDegrees, 8)));
  out.push_back(Step("Computed altitude Hc", Altitude(s.hcDegrees)));
  out.push_back(Step("Azimuth Zn", FixedReal(s.znDegrees, 7, 1, false)));
  // The direction is taken from the rounded value: -3.27 shows as 3.3 "nm away", but -0.04 becomes
  // zero and shows as "nm toward".
  const double intercept = Tenths(s.interceptNm);
  out.push_back(Step("Intercept Ho - Hc", FixedReal(std::fabs(intercept), 7, 1, false),
                     intercept >= 0.0 ? "nm toward" : "nm away"));
  return out;
}

// These 23 names match the cells of SightCells by position alone, and the compiler does not check
// it: add, move or remove a column in both places.
std::vector<std::string> SightColumns() {
  return {"object",
          "jd_ut",
          "iso_ut",
          "limb",
          "hs_degrees",
          "index_correction_arcmin",
          "dip_arcmin",
          "ha_degrees",
          "refraction_arcmin",
          "semidiameter_arcmin",
          "parallax_arcmin",
          "ho_degrees",
          "gha_degrees",
          "dec_degrees",
          "hp_arcmin",
          "latitude_degrees",
          "longitude_degrees",
          "assumed_position",
          "lha_degrees",
          "hc_degrees",
          "zn_degrees",
          "intercept_nm",
          "direction"};
}

// Unlike the form, the record never leaves out a step: a zero semidiameter or HP is written as
// "0.00", so every record has the same number of cells.
TableCells SightCells(std::string_view object, const SextantReading& reading,
                      const SextantSight& s) {
  const ObservedAltitude& a = s.altitude;
  // A limb is recorded only when a semidiameter was applied as well; otherwise the cell reads
  // "centre".
  const bool withLimb = reading.limb != SightLimb::Centre && a.semidiameterArcmin != 0.0;
  // Four decimals of a degree are 0.006', finer than the 0.1' of the form. GHA and LHA are brought
  // into 0 to 360, while declination, latitude and longitude keep their sign, with west and south
  // negative.
  return {std::string(object),
          DecimalCell(s.jdUt, 6),
          IsoInstantCell(s.jdUt, 0),
          withLimb ? LimbName(reading.limb) : "centre",
          DecimalCell(reading.sextantAltitudeDegrees, 4),
          DecimalCell(a.indexCorrectionArcmin, 1),
          DecimalCell(a.dipArcmin, 2),
          DecimalCell(a.apparentAltitudeDegrees, 4),
          DecimalCell(a.refractionArcmin, 2),
          DecimalCell(a.semidiameterArcmin, 2),
          DecimalCell(a.parallaxArcmin, 2),
          DecimalCell(a.observedAltitudeDegrees, 4),
          CircleDecimalCell(s.ghaDegrees, 360.0, 4),
          DecimalCell(s.decDegrees, 4),
          DecimalCell(s.hpArcmin, 2),
          DecimalCell(s.position.latitudeDegrees, 4),
          DecimalCell(s.position.longitudeDegrees, 4),
          s.assumed ? "yes" : "no",
          CircleDecimalCell(s.lhaDegrees, 360.0, 4),
          DecimalCell(s.hcDegrees, 4),
          DecimalCell(s.znDegrees, 1),
          DecimalCell(s.interceptNm, 1),
          s.interceptNm >= 0.0 ? "toward" : "away"};
}

// BadAtmosphere leaves the switch for the last message. AskSight handles PlaceRefused before it
// calls this, because that refusal may also need the span lines.
std::string SightStatusMessage(const SextantSight& s) {
  switch (s.status) {
    case SightStatus::Ok:
      return "";
    case SightStatus::PlaceRefused:
      return EphemerisRefusalText(PlaceRefusal(s.placeStatus));
    case SightStatus::BelowRefractionLimit:
      return "The apparent altitude is below -1 degree: no refraction is known there.";
    case SightStatus::BadAtmosphere:
      break;
  }
  return "The temperature must be above -273 C and the pressure above 0 hPa.";
}

namespace {

// A typed answer, blanks around it taken off.
std::string Ask(std::string_view question) {
  ShowCursor();
  WritePrompt(FreeFormLine(question));
  std::string typed = ReadWholeText();
  HideCursor();
  // An answer of blanks alone counts as Enter. Inner blanks stay: "  35 12 " has its first
  // character at 2 and its last at 6, so 5 characters are kept, "35 12".
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

// A number, or `fallback` for an empty answer; asked again after a message
// for anything else.
double AskNumber(std::string_view question, double fallback, bool nonNegative = false) {
  // Loops until an answer is usable. The fallback is returned without the range check, so it must
  // itself be acceptable.
  for (;;) {
    const std::string typed = Ask(question);
    if (typed.empty()) return fallback;
    double value = 0.0;
    // The value is looked at only after the scan reports a number; zero passes the nonNegative
    // test.
    if (ScanFreeFormReal(typed, value) == FreeFormScan::Value && (!nonNegative || value >= 0.0))
      return value;
    WriteLine(FreeFormLine(nonNegative ? "Give a number, 0 or more." : "Give a number."));
  }
}

// A position, or `fallback` for an empty answer; a refused one says why
// and is asked again.
double AskPosition(std::string_view question, PositionAxis axis, double fallback) {
  // The same axis goes to the parser and to the message, so the reason given fits the question.
  // The fallback is returned as it is.
  for (;;) {
    const std::string typed = Ask(question);
    if (typed.empty()) return fallback;
    const PositionValue v = ParsePosition(typed, axis);
    if (v.status == PositionStatus::Ok) return v.degrees;
    WriteLine(FreeFormLine(PositionMessage(v.status, axis)));
  }
}

}  // namespace

// Enter at the object or the altitude leaves at once; at the later questions it takes a default.
// Nothing is written to the output file before the reduction succeeds, since refusals and error
// messages go to the screen alone.
void AskSight(Catalog& catalog, OutputFile& output, std::string_view typed8, bool allObjects,
              double ut, const Observer& position, EphemerisContext& context) {
  std::string name(typed8);
  WriteLine("");
  if (allObjects) {
    name = Ask("Reduce a sight of (Enter skips): ");
    if (name.empty()) return;
  }
  ObjectLookup found = FindObject(catalog, NameField(name));
  // The pointer is tested before it is used. The Earth is a known body but is turned down like an
  // unknown name, because it is where the observer stands.
  while (!found.object || IsBody(*found.object, Body::Earth)) {
    WriteLine(FreeFormLine("Name not found.  Try again."));
    name = Ask("Reduce a sight of (Enter skips): ");
    if (name.empty()) return;
    found = FindObject(catalog, NameField(name));
  }
  const std::string shown = NameCell(found.displayName);
  SextantReading r;
  for (;;) {
    const std::string hs = Ask("Sextant altitude Hs of " + shown + ", 35 12.4 (Enter skips): ");
    if (hs.empty()) return;
    // The latitude parser is borrowed for its degree and minute forms. It also takes hemisphere
    // letters, which mean nothing for an altitude, hence the search for N and S in either case.
    const PositionValue v = ParsePosition(hs, PositionAxis::Latitude);
    if (v.status == PositionStatus::Ok && hs.find_first_of("NnSs") == std::string::npos) {
      r.sextantAltitudeDegrees = v.degrees;
      break;
    }
    // Only minutes that are too large get the parser's own message; other failures, a hemisphere
    // letter included, get the examples.
    WriteLine(FreeFormLine(v.status == PositionStatus::MinutesTooLarge
                               ? PositionMessage(v.status, PositionAxis::Latitude)
                               : "Write the altitude as 35 12.4, 35d12.4m or 35.2."));
  }
  const bool sun = IsBody(*found.object, Body::Sun), moon = IsBody(*found.object, Body::Moon);
  r.limb = SightLimb::Centre;
  if (sun || moon) {
    const std::string limb = Ask("Limb, L lower or U upper (Enter: lower): ");
    // Only a leading U chooses the upper limb; any other answer means lower.
    r.limb =
        !limb.empty() && (limb[0] == 'U' || limb[0] == 'u') ? SightLimb::Upper : SightLimb::Lower;
  }
  r.indexErrorArcmin = AskNumber("Index error, minutes, on the arc + (Enter: 0): ", 0.0);
  r.heightOfEyeMetres = AskNumber("Height of eye, metres (Enter: 0): ", 0.0, true);
  // Temperature and pressure are not limited here; impossible values come back from the reduction
  // as a status and are reported below.
  r.temperatureCelsius = AskNumber("Temperature, C (Enter: 10): ", 10.0);
  r.pressureHectopascals = AskNumber("Pressure, hPa (Enter: 1010): ", 1010.0);
  // A copy, so that the typed position does not alter the caller's observer.
  Observer at = position;
  at.latitudeDegrees = AskPosition("Latitude, 40 30.5N (Enter: F1's): ", PositionAxis::Latitude,
                                   position.latitudeDegrees);
  // The fold is applied to the default as well as to a typed longitude.
  at.longitudeDegrees = FoldLongitude(AskPosition(
      "Longitude, 15 30.0W (Enter: F1's): ", PositionAxis::Longitude, position.longitudeDegrees));
  const std::string assumed = Ask("Hc at the assumed position? Y or N (Enter: N): ");
  const bool atAssumed = !assumed.empty() && (assumed[0] == 'Y' || assumed[0] == 'y');

  const SextantSight s =
      ReduceSextantSight(ut, ObjectTarget(catalog, *found.object), r, at, atAssumed, context);
  // Tested before the general case, which would print the refusal without the span lines.
  if (s.status == SightStatus::PlaceRefused) {
    ShowEphemerisRefusal(PlaceRefusal(s.placeStatus), *context.edition, ut, TableOutput(output));
    return;
  }
  if (s.status != SightStatus::Ok) {
    WriteLine(FreeFormLine(SightStatusMessage(s)));
    return;
  }
  WriteLine("");
  for (const std::string& line : SightLines(shown, r, s)) EchoLine(output, line);
}
