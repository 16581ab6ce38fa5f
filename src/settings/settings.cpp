// The shared initial values, the defaults file CT.DFT and the F1 screen.
#include "settings/settings.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "dates/dates.h"
#include "dates/file_names.h"

SettingsRecord Settings;

namespace {

// Characters [first, first + width) of a line (columns counted from 1);
// characters beyond the end of the line count as blanks.
std::string_view Columns(const std::string& line, int first, int width) {
  size_t start = static_cast<size_t>(first - 1);
  if (start >= line.size()) return {};
  return std::string_view(line).substr(start, static_cast<size_t>(width));
}

// A character that can be part of a number of the defaults file.
bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Whether a number runs across an edge of the value field [first, first +
// width) of a line: a digit, sign or decimal point both in the field's first
// column and in the column before it, or in its last column and the column
// after it.  Read from the field alone it would lose its leading or trailing
// characters (890315.12 written from column 19 would read as 90315.12).
bool RunsAcrossFieldEdge(const std::string& line, int first, int width) {
  auto at = [&line](int column) {
    size_t i = static_cast<size_t>(column - 1);
    return i < line.size() ? line[i] : ' ';
  };
  const int last = first + width - 1;
  return (IsNumberCharacter(at(first - 1)) && IsNumberCharacter(at(first))) ||
         (IsNumberCharacter(at(last)) && IsNumberCharacter(at(last + 1)));
}

// The defaults file stays open until the program ends (close-on-exec, so
// that no command of the pause prompt inherits it).
FILE* g_defaultsFile = nullptr;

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

bool ParseDefaults(const std::vector<std::string>& lines, SettingsRecord& out) {
  if (lines.size() < 6) return false;
  // A blank value field on a line that holds other text is a value written
  // in the wrong columns, not a zero; only an entirely blank field on a
  // blank line reads as zero.  A value that runs across an edge of its
  // field is malformed as well: read from the field alone it would lose
  // characters.
  for (int k = 0; k < 6; ++k) {
    const int first = k < 4 ? 20 : 24, width = k < 4 ? 13 : 3;
    const std::string_view field = Columns(lines[k], first, width);
    if (IsBlankText(field) && !IsBlankText(lines[k])) return false;
    if (RunsAcrossFieldEdge(lines[k], first, width)) return false;
  }
  SettingsRecord t = out;
  if (!ReadFixedReal(Columns(lines[0], 20, 13), 5, t.startDate)) return false;
  if (!ReadFixedReal(Columns(lines[1], 20, 13), 5, t.latitude)) return false;
  if (!ReadFixedReal(Columns(lines[2], 20, 13), 5, t.longitude)) return false;
  if (!ReadFixedReal(Columns(lines[3], 20, 13), 5, t.interval)) return false;
  if (!ReadFixedInteger(Columns(lines[4], 24, 3), t.lineCount)) return false;
  if (!ReadFixedInteger(Columns(lines[5], 24, 3), t.timeZone)) return false;
  out = t;
  return true;
}

void LoadDefaultsFile() {
  static const char* const kRead[5] = {
      "┌────────────────────────────────────┐", "│ The file of default initial values │",
      "│              CT.DFT                │", "│           has been read.           │",
      "└────────────────────────────────────┘"};
  static const char* const kMissing[5] = {
      "┌────────────────────────────────────┐", "│       * * *   CT.DFT  * * *        │",
      "│    not found in this directory!    │", "│   Internal defaults will be used.  │",
      "└────────────────────────────────────┘"};
  // CT.DFT as written, else the one name of the folder that differs from
  // it only in case (ct.dft).
  std::string path;
  const FileNameMatch match = FindFileName("CT.DFT", path);
  struct stat st;
  if (match == FileNameMatch::Several || ::stat(path.c_str(), &st) != 0) {
    PrintBox(kMissing);
    std::string bell;
    PutField(bell, 29, "\a");
    WriteLine(bell);
    if (match == FileNameMatch::Several)
      WriteLine(FreeFormLine(
          "Several files match CT.DFT but for case; the one to read must be named CT.DFT."));
    return;
  }
  PrintBox(kRead);
  bool ok = false;
  if (S_ISREG(st.st_mode)) g_defaultsFile = std::fopen(path.c_str(), "rbe");
  if (g_defaultsFile != nullptr) {
    SettingsRecord values = Settings;
    ok = ParseDefaults(ReadLines(g_defaultsFile, 6, 4096), values);
    if (ok) Settings = values;
  }
  if (!ok) {
    WriteLine(FreeFormLine("Error reading file CT.DFT!!!"));
    WriteLine(FreeFormLine("Built in default values will be used."));
  }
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
  PutField(lines[6], 49, FixedInteger(s.timeZone, 3, true));
  return lines;
}

void InitialValuesScreen() {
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
    for (const std::string& line : InitialValuesBox(Settings)) WriteLine(line);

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
      WriteLine("");
      WriteLine("");
      WritePrompt(FreeFormLine(Cp437(kPrompts[field])));
      bool ok = false;
      switch (field) {
        case 0:
          ok = ReadNumber(Settings.startDate);
          break;
        case 1:
          ok = ReadNumber(Settings.latitude);
          break;
        case 2:
          ok = ReadNumber(Settings.longitude);
          break;
        case 3:
          ok = ReadNumber(Settings.interval);
          break;
        case 4:
          ok = ReadNumber(Settings.lineCount);
          break;
        case 5:
          ok = ReadNumber(Settings.timeZone);
          break;
      }
      if (ok) break;
      WriteLine("");
      WriteLine("");
      WriteLine(FreeFormLine("Invalid character in input!  Try again."));
      PausePrompt();
    }
  }
}
