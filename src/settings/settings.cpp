// The shared initial values, the defaults file CT.DFT and the F1 screen.
#include "settings/settings.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "console/console.h"
#include "dates/dates.h"
#include "dates/file_names.h"
#include "dates/position_forms.h"
#include "dates/time_zones.h"

namespace {

// Reads one free-form value of any form from typed lines: each line goes to
// `scan`, going on over the lines it finds Empty.  True for Value and
// Unchanged, false for Invalid.  At the end of input the program ends as on
// F10 (ReadWholeText).
bool ReadFreeForm(const std::function<FreeFormScan(std::string_view line)>& scan) {
  for (;;) {
    switch (scan(ReadWholeText())) {
      case FreeFormScan::Value:
      case FreeFormScan::Unchanged:
        return true;
      case FreeFormScan::Invalid:
        return false;
      case FreeFormScan::Empty:
        break;  // keep reading
    }
  }
}

// One free-form number, real or whole; false (the variable unchanged) when
// the value is not a number.
bool ReadNumber(double& value) {
  return ReadFreeForm([&value](std::string_view line) { return ScanFreeFormReal(line, value); });
}
bool ReadNumber(int16_t& value) {
  return ReadFreeForm([&value](std::string_view line) { return ScanFreeFormInteger(line, value); });
}

// Characters [first, first + width) of a line (columns counted from 1);
// characters beyond the end of the line count as blanks.
std::string_view Columns(const std::string& line, int first, int width) {
  size_t start = static_cast<size_t>(first - 1);
  if (start >= line.size()) return {};
  return std::string_view(line).substr(start, static_cast<size_t>(width));
}

// A character that can be part of a number of the defaults file; a colon
// too in a time zone of hours and minutes.
bool IsNumberCharacter(char c, bool colon) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || (colon && c == ':');
}

// Whether a number runs across an edge of the value field [first, first +
// width) of a line: a digit, sign or decimal point both in the field's first
// column and in the column before it, or in its last column and the column
// after it.  Read from the field alone it would lose its leading or trailing
// characters (890315.12 written from column 19 would read as 90315.12).
bool RunsAcrossFieldEdge(const std::string& line, int first, int width, bool colon = false) {
  auto at = [&line, colon](int column) {
    size_t i = static_cast<size_t>(column - 1);
    return IsNumberCharacter(i < line.size() ? line[i] : ' ', colon);
  };
  const int last = first + width - 1;
  return (at(first - 1) && at(first)) || (at(last) && at(last + 1));
}

// The malformed-line rules of a value field: a blank field on a line that
// holds other text (a value written in the wrong columns, not a zero), and
// a value that runs across an edge of its field (read from the field alone
// it would lose characters).
bool FieldIsMalformed(const std::string& line, int first, int width) {
  return (IsBlankText(Columns(line, first, width)) && !IsBlankText(line)) ||
         RunsAcrossFieldEdge(line, first, width);
}

// Whether the number in columns [first, last] of a line stands next to a
// point or a colon, blanks aside, within columns [from, to]: it is then a
// part of a zone of hours and minutes (-3 : 30), not a number of its own.
bool NextToPointOrColon(const std::string& line, int first, int last, int from, int to) {
  auto at = [&line](int column) {
    size_t i = static_cast<size_t>(column - 1);
    return i < line.size() ? line[i] : ' ';
  };
  while (first <= last && at(first) == ' ') ++first;
  while (last >= first && at(last) == ' ') --last;
  if (first > last) return false;
  int left = first - 1, right = last + 1;
  while (left >= from && at(left) == ' ') --left;
  while (right <= to && at(right) == ' ') ++right;
  auto pointOrColon = [](char c) { return c == '.' || c == ':'; };
  return (left >= from && pointOrColon(at(left))) || (right <= to && pointOrColon(at(right)));
}

// Line 6, the time zone: hours with a fraction or hours and minutes,
// written with a decimal point or a colon anywhere in columns 20-32 (blanks
// ignored, as in the fields of the reals); otherwise a whole number of hours
// in columns 24-26 as always.  A zone with minutes is looked for first, and
// no part of one is taken for whole hours: -3:30 written from column 21
// holds 30 in columns 24-26, and -3 : 30 from column 19 too.  A zone with
// minutes that runs across an edge of columns 20-32 (a colon counting as
// part of the number there) is refused, not cut.
bool ReadZoneLine(const std::string& line, ZoneOffset& zone) {
  const std::string_view field = Columns(line, 20, 13);
  if (field.find_first_of(".:") != std::string_view::npos) {
    if (RunsAcrossFieldEdge(line, 20, 13, true)) return false;
    std::string text;
    for (char c : field)
      if (c != ' ') text += c;
    if (ParseTimeZone(text, zone)) return true;
  }
  int16_t hours = 0;
  if (FieldIsMalformed(line, 24, 3) || RunsAcrossFieldEdge(line, 24, 3, true) ||
      NextToPointOrColon(line, 24, 26, 20, 32) || !ReadFixedInteger(Columns(line, 24, 3), hours))
    return false;
  zone = {hours, 0};
  return true;
}

// Whether `name` is a zone of the system's time zone database (any instant
// will do: a name the database has gives an offset at every instant).
bool IsKnownZoneName(std::string_view name) {
  return NamedZoneOffsetAt(name, 2451545.0).status == NamedZoneStatus::Found;
}

// Line 6 with the editions joined: a zone name anywhere from column 20 to
// the line's end.  Found is true when the text there (blanks around it
// aside) begins with a letter, and then `ok` tells whether it names a zone
// of the database; otherwise the line is read as an offset.
bool ReadZoneNameLine(const std::string& line, std::string& name, bool& ok) {
  std::string_view text = line.size() >= 20 ? std::string_view(line).substr(19) : "";
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (text.empty() || !letter(text.front())) return false;
  ok = HasZoneNameForm(text) && IsKnownZoneName(text);
  if (ok) name = std::string(text);
  return true;
}

// Reads at most `count` lines of a text file, each cut at `maxLength`
// characters, without their line ends.
std::vector<std::string> ReadLines(FILE* f, size_t count, size_t maxLength) {
  std::vector<std::string> lines;
  std::string line;
  int c;
  bool any = false;
  while (lines.size() < count && (c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      any = false;
    } else if (line.size() < maxLength) {
      line += static_cast<char>(c);
    }
  }
  if (any && lines.size() < count) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void PrintBox(const char* const (&lines)[5]) {
  for (const char* text : lines) {
    std::string line;
    PutField(line, 23, Cp437(text));
    WriteLine(line);
  }
}

}  // namespace

bool ParseDefaults(const std::vector<std::string>& lines, SettingsRecord& out, bool zoneNames) {
  if (lines.size() < 6) return false;
  // Only an entirely blank field on a blank line reads as zero.
  for (int k = 0; k < 5; ++k) {
    const int first = k < 4 ? 20 : 24, width = k < 4 ? 13 : 3;
    if (FieldIsMalformed(lines[k], first, width)) return false;
  }
  SettingsRecord t = out;
  if (!ReadFixedReal(Columns(lines[0], 20, 13), 5, t.startDate)) return false;
  if (!ReadFixedReal(Columns(lines[1], 20, 13), 5, t.latitude)) return false;
  if (!ReadFixedReal(Columns(lines[2], 20, 13), 5, t.longitude)) return false;
  if (!ReadFixedReal(Columns(lines[3], 20, 13), 5, t.interval)) return false;
  if (!ReadFixedInteger(Columns(lines[4], 24, 3), t.lineCount)) return false;
  std::string name;
  bool known = false;
  if (zoneNames && ReadZoneNameLine(lines[5], name, known)) {
    if (!known) return false;
    t.timeZoneName = name;
  } else {
    ZoneOffset zone;
    if (!ReadZoneLine(lines[5], zone)) return false;
    t.timeZone = zone.hours;
    t.timeZoneMinutes = zone.minutes;
    t.timeZoneName.clear();
  }
  out = t;
  return true;
}

ZoneOffset TimeZoneOf(const SettingsRecord& s) { return {s.timeZone, s.timeZoneMinutes}; }

double TimeZoneHours(const SettingsRecord& s) { return ZoneHours(TimeZoneOf(s)); }

Observer ObserverOf(const SettingsRecord& s) {
  return Observer{s.latitude, s.longitude, TimeZoneHours(s)};
}

FreeFormScan ScanStartDate(std::string_view line, double& startDate) {
  const FreeFormScan scan = ScanFreeFormReal(line, startDate);
  if (scan != FreeFormScan::Invalid) return scan;
  std::string_view item;
  ScanFreeFormItem(line, item);
  return ParseIsoDate(item, startDate) ? FreeFormScan::Value : FreeFormScan::Invalid;
}

FreeFormScan ScanTimeZone(std::string_view line, ZoneOffset& zone) {
  std::string_view item;
  const FreeFormScan scan = ScanFreeFormItem(line, item);
  if (scan != FreeFormScan::Value) return scan;
  return ParseTimeZone(item, zone) ? FreeFormScan::Value : FreeFormScan::Invalid;
}

ZoneScan ScanNamedTimeZone(std::string_view line, ZoneOffset& zone, std::string& name) {
  ZoneOffset offset = zone;
  switch (ScanTimeZone(line, offset)) {
    case FreeFormScan::Value:
      zone = offset;
      name.clear();
      return ZoneScan::Value;
    case FreeFormScan::Unchanged:
      return ZoneScan::Unchanged;
    case FreeFormScan::Empty:
      return ZoneScan::Empty;
    case FreeFormScan::Invalid:
      break;
  }
  // The first item ended by a blank or a comma: the slash is part of a name.
  size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  size_t end = first;
  while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '\t') ++end;
  const std::string_view item = line.substr(first, end - first);
  if (!HasZoneNameForm(item)) return ZoneScan::Invalid;
  if (!IsKnownZoneName(item)) return ZoneScan::UnknownZone;
  name = std::string(item);
  return ZoneScan::Value;
}

DefaultsFileResult ReadDefaultsFile(SettingsRecord& values, std::FILE*& keptOpen, bool zoneNames) {
  // CT.DFT as written, else the one name of the folder that differs from
  // it only in case (ct.dft).
  std::string path;
  const FileNameMatch match = FindFileName("CT.DFT", path);
  if (match == FileNameMatch::Several) return DefaultsFileResult::SeveralNames;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return DefaultsFileResult::Missing;
  // The file stays open until the program ends (close-on-exec, so that no
  // command of the pause prompt inherits it).
  if (keptOpen != nullptr) std::fclose(keptOpen);
  keptOpen = nullptr;
  if (S_ISREG(st.st_mode)) keptOpen = std::fopen(path.c_str(), "rbe");
  if (keptOpen == nullptr) return DefaultsFileResult::Unreadable;
  SettingsRecord read = values;
  if (!ParseDefaults(ReadLines(keptOpen, 6, 4096), read, zoneNames))
    return DefaultsFileResult::Unreadable;
  values = read;
  return DefaultsFileResult::Read;
}

void LoadDefaultsFile(SettingsRecord& settings, std::FILE*& keptOpen, bool zoneNames) {
  static const char* const kRead[5] = {
      "┌────────────────────────────────────┐", "│ The file of default initial values │",
      "│              CT.DFT                │", "│           has been read.           │",
      "└────────────────────────────────────┘"};
  static const char* const kMissing[5] = {
      "┌────────────────────────────────────┐", "│       * * *   CT.DFT  * * *        │",
      "│    not found in this directory!    │", "│   Internal defaults will be used.  │",
      "└────────────────────────────────────┘"};
  SettingsRecord values = settings;
  const DefaultsFileResult result = ReadDefaultsFile(values, keptOpen, zoneNames);
  if (result == DefaultsFileResult::Missing || result == DefaultsFileResult::SeveralNames) {
    PrintBox(kMissing);
    std::string bell;
    PutField(bell, 29, "\a");
    WriteLine(bell);
    if (result == DefaultsFileResult::SeveralNames)
      WriteLine(FreeFormLine(
          "Several files match CT.DFT but for case; the one to read must be named CT.DFT."));
    return;
  }
  PrintBox(kRead);
  if (result == DefaultsFileResult::Read) {
    settings = values;
  } else {
    WriteLine(FreeFormLine("Error reading file CT.DFT!!!"));
    WriteLine(FreeFormLine("Built in default values will be used."));
  }
}

double BuiltInStartDate(int year) {
  if (year >= 1950 && year <= 2049 && year != 2000) return (year % 100) * 10000.0 + 101.0;
  // January 1.0 by the short Julian-date formula (valid 1901 to 2099).
  return 367.0 * year - (7 * year) / 4 + 1721044.5;
}

std::vector<std::string> InitialValuesBox(const SettingsRecord& s) {
  static const char* const kBox[10] = {
      "╔═══════════════════════╤════════════════╗", "║ F1 Date               │                ║",
      "║ F2 Latitude           │                ║", "║ F3 Longitude          │                ║",
      "║ F4 Tabulation Interval│                ║", "║ F5 Number of lines    │                ║",
      "║ F6 Time Zone          │                ║", "╟───────────────────────┼────────────────╢",
      "║ F7 Accept values      │                ║", "╚═══════════════════════╧════════════════╝"};
  std::vector<std::string> lines;
  for (const char* text : kBox) {
    std::string line;
    PutField(line, 20, Cp437(text));
    lines.push_back(line);
  }
  PutField(lines[1], 46, FixedReal(s.startDate, 14, 6, false));
  PutField(lines[2], 49, FixedReal(s.latitude, 6, 2, true));
  PutField(lines[3], 48, FixedReal(s.longitude, 7, 2, true));
  PutField(lines[4], 50, FixedReal(s.interval, 9, 6, true));
  PutField(lines[5], 50, FixedInteger(s.lineCount, 2, false));
  if (s.timeZoneName.empty()) {
    PutField(lines[6], 49, FormatTimeZone(TimeZoneHours(s), 3, true));
  } else if (s.timeZoneName.size() <= 14) {
    PutField(lines[6], 46, s.timeZoneName);
  } else {
    PutField(lines[6], 46, s.timeZoneName.substr(0, 11) + "...");
    std::string whole;
    PutField(whole, 20, "Time zone: " + s.timeZoneName);
    lines.push_back(whole);
  }
  return lines;
}

void InitialValuesScreen(SettingsRecord& settings, bool joined) {
  const bool navigatorPositions = joined;
  static const char* const kPrompts[6] = {"Enter starting date [JD or yymmdd.hhmmss]: ",
                                          "Enter latitude [±dd.ddd]: ",
                                          "Enter longitude [±ddd.ddd]: ",
                                          "Enter interval [JD or yymmdd.hhmmss]: ",
                                          "Enter number of lines [nnn]: ",
                                          "Enter time zone (zone - UT) [±nn]: "};
  for (;;) {
    HideCursor();
    std::string title;
    PutField(title, 30, "* * Initial Values * *");
    WriteLine(title);
    WriteLine("");
    std::string ask;
    PutField(ask, 22, "Press F key to modify:");
    WriteLine(ask);
    for (const std::string& line : InitialValuesBox(settings)) WriteLine(line);

    int16_t ch = 0, scan = 0;
    do {
      ReadKey(ch, scan);
    } while (scan < ScanF1 || scan > ScanF7);
    ShowCursor();
    if (scan == ScanF7) {
      HideCursor();
      return;
    }
    int field = scan - ScanF1;
    for (;;) {
      PositionStatus positionStatus = PositionStatus::Ok;
      bool unknownZone = false;
      WriteLine("");
      WriteLine("");
      WritePrompt(FreeFormLine(Cp437(kPrompts[field])));
      bool ok = false;
      ZoneOffset zone = TimeZoneOf(settings);
      switch (field) {
        case 0:
          ok = ReadFreeForm([&settings](std::string_view line) {
            return ScanStartDate(line, settings.startDate);
          });
          break;
        case 1:
        case 2: {
          const bool lat = field == 1;
          double& value = lat ? settings.latitude : settings.longitude;
          ok = ReadFreeForm([&](std::string_view line) {
            const auto axis = lat ? CoordinateAxis::Latitude : CoordinateAxis::Longitude;
            if (!navigatorPositions) return ScanFreeFormCoordinate(line, axis, value);
            // Degrees and minutes as navigators write them, the whole line,
            // before the free-form item.
            const PositionValue p =
                ParsePosition(line, lat ? PositionAxis::Latitude : PositionAxis::Longitude);
            if (p.status == PositionStatus::Ok) {
              value = p.degrees;
              return FreeFormScan::Value;
            }
            if (p.status != PositionStatus::Malformed) {
              positionStatus = p.status;
              return FreeFormScan::Invalid;
            }
            return ScanFreeFormCoordinate(line, axis, value);
          });
          break;
        }
        case 3:
          ok = ReadNumber(settings.interval);
          break;
        case 4:
          ok = ReadNumber(settings.lineCount);
          break;
        case 5:
          if (joined) {
            ok = ReadFreeForm([&](std::string_view line) {
              switch (ScanNamedTimeZone(line, zone, settings.timeZoneName)) {
                case ZoneScan::Value:
                  return FreeFormScan::Value;
                case ZoneScan::Unchanged:
                  return FreeFormScan::Unchanged;
                case ZoneScan::Empty:
                  return FreeFormScan::Empty;
                case ZoneScan::UnknownZone:
                  unknownZone = true;
                  return FreeFormScan::Invalid;
                case ZoneScan::Invalid:
                  break;
              }
              return FreeFormScan::Invalid;
            });
          } else {
            ok = ReadFreeForm([&zone](std::string_view line) { return ScanTimeZone(line, zone); });
          }
          settings.timeZone = zone.hours;
          settings.timeZoneMinutes = zone.minutes;
          break;
      }
      if (ok) break;
      WriteLine("");
      WriteLine("");
      // A position in degrees and minutes says what is wrong with it.
      if (unknownZone)
        WriteLine(FreeFormLine("No time zone of that name in the time zone database!  Try again."));
      else if (positionStatus != PositionStatus::Ok && positionStatus != PositionStatus::Malformed)
        WriteLine(FreeFormLine(PositionMessage(
            positionStatus, field == 1 ? PositionAxis::Latitude : PositionAxis::Longitude)));
      else
        WriteLine(FreeFormLine("Invalid character in input!  Try again."));
      PausePrompt();
    }
  }
}
