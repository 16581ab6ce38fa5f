// End-to-end: start-up, the menu keys, the F1 screen, the output file and
// the ways the program ends, driven through a pseudo terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>

#include "pty_session.h"
#include "table_lines.h"

using namespace e2e;

namespace {

// The title box and the menu as they stand on the screen (line column 24 and
// 12, so screen columns 23 and 11).
std::vector<std::string> ExpectedMenu() {
  std::vector<std::string> m = {At(24, "╔══════════════════════════════════╗"),
                                At(24, "║   An Interactive Astronomical    ║"),
                                At(24, "║     Almanac and Navigation       ║"),
                                At(24, "╟──────────────────────────────────╢"),
                                At(24, "║ Celestitablero for the year 1989 ║"),
                                At(24, "╚══════════════════════════════════╝"),
                                At(24, "          Version 2.11.89"),
                                At(12, "╔════╤═════════════════════╦════╤═════════════════════╗"),
                                At(12, "║ F1 │ Initial Values      ║ F2 │ File Output         ║"),
                                At(12, "╟────┼─────────────────────╫────┼─────────────────────╢"),
                                At(12, "║ F3 │ Positions           ║ F4 │ Physical Ephemeris  ║"),
                                At(12, "╟────┼─────────────────────╫────┼─────────────────────╢"),
                                At(12, "║ F5 │ Sidereal Time       ║ F6 │ Rise & Set Times    ║"),
                                At(12, "╟────┼─────────────────────╫────┼─────────────────────╢"),
                                At(12, "║ F7 │ Navigation          ║ F8 │ Daily Configuration ║"),
                                At(12, "╟────┼─────────────────────╫────┼─────────────────────╢"),
                                At(12, "║ F9 │ Change Catalog      ║ F10│ Quit                ║"),
                                At(12, "╚════╧═════════════════════╩════╧═════════════════════╝")};
  return m;
}

const std::vector<std::string> kNotFoundBox = {At(23, "┌────────────────────────────────────┐"),
                                               At(23, "│       * * *   CT.DFT  * * *        │"),
                                               At(23, "│    not found in this directory!    │"),
                                               At(23, "│   Internal defaults will be used.  │"),
                                               At(23, "└────────────────────────────────────┘")};

const std::vector<std::string> kReadBox = {At(23, "┌────────────────────────────────────┐"),
                                           At(23, "│ The file of default initial values │"),
                                           At(23, "│              CT.DFT                │"),
                                           At(23, "│           has been read.           │"),
                                           At(23, "└────────────────────────────────────┘")};

// The F1 screen for the given cell texts (each cell as it stands in the
// 16-character value cell between "│" and "║").
std::vector<std::string> ExpectedValuesScreen(const std::string cells[6]) {
  std::vector<std::string> s = {At(30, "* * Initial Values * *"), "",
                                At(22, "Press F key to modify:"),
                                At(20, "╔═══════════════════════╤════════════════╗")};
  const char* labels[6] = {"F1 Date              ", "F2 Latitude          ",
                           "F3 Longitude         ", "F4 Tabulation Interval",
                           "F5 Number of lines   ", "F6 Time Zone         "};
  for (int i = 0; i < 6; ++i) {
    std::string label = labels[i];
    label.resize(22, ' ');
    s.push_back(At(20, "║ " + label + "│" + cells[i] + "║"));
  }
  s.push_back(At(20, "╟───────────────────────┼────────────────╢"));
  s.push_back(At(20, "║ F7 Accept values      │                ║"));
  s.push_back(At(20, "╚═══════════════════════╧════════════════╝"));
  return s;
}

// Cells of the built-in values: date at line column 46 (cell starts at 45),
// latitude at 49, longitude at 48, interval at 50, lines at 50, zone at 49.
const std::string kDefaultCells[6] = {"  890101.000000 ", "    +40.00      ", "    -90.00      ",
                                      "     +1.000000  ", "      5         ", "     -6         "};

std::vector<std::string> Slice(const std::vector<std::string>& v, size_t from, size_t n) {
  if (from >= v.size()) return {};
  return std::vector<std::string>(v.begin() + static_cast<long>(from),
                                  v.begin() + static_cast<long>(std::min(v.size(), from + n)));
}

std::vector<std::string> EndBanner() {
  return {"",
          "",
          "",
          "",
          At(27, "╔═══════════════════════╗"),
          At(27, "║ End of Celestitablero ║"),
          At(27, "╚═══════════════════════╝")};
}

}  // namespace

TEST(Startup, WithoutDefaultsFileShowsMenuThenNotFoundBoxAndBeeps) {
  Session s(MakeTempDir());
  WaitForStart(s);
  // The bell stands alone at line column 29: 27 blanks then the bell, which
  // shows nothing, so the screen line is empty.
  EXPECT_EQ(s.Lines(), Concat({ExpectedMenu(), kNotFoundBox, {""}}));
  EXPECT_EQ(s.Bells(), 1);
  EXPECT_NE(s.Raw().find(std::string(27, ' ') + "\a"), std::string::npos);
  EXPECT_FALSE(s.CursorVisible());
  Quit(s);
}

TEST(Startup, DefaultsFileIsReadAndItsValuesShownOnF1) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT",
            "Start date         890315.5     \r\n"
            "Latitude           -33.5\r\n"
            "Longitude          151.25\r\n"
            "Interval           0.5\r\n"
            "Number of lines        10\r\n"
            "Time zone              0\r\n"
            "comment lines after the sixth are ignored\r\n");
  Session s(dir);
  ASSERT_TRUE(s.WaitFor("has been read."));
  s.Quiet();
  EXPECT_EQ(s.Lines(), Concat({ExpectedMenu(), kReadBox}));
  EXPECT_EQ(s.Bells(), 0);
  size_t before = s.LineCount();
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  const std::string cells[6] = {"  890315.500000 ", "    -33.50      ", "   +151.25      ",
                                "     +0.500000  ", "     10         ", "     +0         "};
  EXPECT_EQ(Slice(s.Lines(), before, 13), ExpectedValuesScreen(cells));
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}

// A defaults file named in another case is the defaults file; several such
// names, and none as written, leave the built-in values and say why.
TEST(Startup, DefaultsFileNamedInAnotherCase) {
  const std::string content =
      "Start date         890315.5\n"
      "Latitude           -33.5\n"
      "Longitude          151.25\n"
      "Interval           0.5\n"
      "Number of lines        10\n"
      "Time zone              0\n";
  const std::string readCells[6] = {"  890315.500000 ", "    -33.50      ", "   +151.25      ",
                                    "     +0.500000  ", "     10         ", "     +0         "};
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> start;  // the lines after the menu
    const char* last;                // the text that ends them
    int bells;
    const std::string* cells;
  };
  const Case cases[] = {
      {{"ct.dft"}, kReadBox, "has been read.", 0, readCells},
      {{"Ct.Dft"}, kReadBox, "has been read.", 0, readCells},
      {{"ct.dft", "Ct.Dft"},
       Concat({kNotFoundBox,
               {"",
                "Several files match CT.DFT but for case; the one to read must be named "
                "CT.DFT."}}),
       "must be named CT.DFT.",
       1,
       kDefaultCells},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.back());
    const std::string dir = MakeTempDir();
    for (const std::string& name : c.files) WriteFile(dir + "/" + name, content);
    Session s(dir);
    ASSERT_TRUE(s.WaitFor(c.last));
    s.Quiet();
    EXPECT_EQ(s.Lines(), Concat({ExpectedMenu(), c.start}));
    EXPECT_EQ(s.Bells(), c.bells);
    size_t before = s.LineCount();
    s.Send(kF1);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    EXPECT_EQ(Slice(s.Lines(), before, 13), ExpectedValuesScreen(c.cells));
    s.Send(kF7);
    ASSERT_TRUE(s.WaitFor("Quit"));
    Quit(s);
  }
}

TEST(Startup, MalformedDefaultsFileKeepsBuiltInValues) {
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"five lines",
       "a                  890315.5\nb                  1.0\nc                  2.0\n"
       "d                  3.0\ne                      4\n"},
      {"letter in a field",
       "a                  890315.5\nb                  1.0\nc                  2x0\n"
       "d                  3.0\ne                      4\nf                      1\n"},
      // six values typed from column 1: every value field is blank
      {"values in the wrong columns", "890315.5\n-33.5\n151.25\n0.5\n10\n0\n"},
      // the date from column 19, across the start of its field
      {"value across the edge of its field",
       "a                 890315.12\nb                  1.0\nc                  2.0\n"
       "d                  3.0\ne                      4\nf                      1\n"},
      {"value beyond the range of a real",
       "a                  890315.5\nb                  1.0E999\nc                  2.0\n"
       "d                  3.0\ne                      4\nf                      1\n"},
      // a fraction of an hour that is no whole number of minutes
      {"time zone of 5.33 hours",
       "a                  890315.5\nb                  1.0\nc                  2.0\n"
       "d                  3.0\ne                      4\nf                      5.33\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = MakeTempDir();
    WriteFile(dir + "/CT.DFT", c.content);
    Session s(dir);
    ASSERT_TRUE(s.WaitFor("Built in default values will be used."));
    s.Quiet();
    EXPECT_EQ(s.Lines(),
              Concat({ExpectedMenu(),
                      kReadBox,
                      {"Error reading file CT.DFT!!!", "Built in default values will be used."}}));
    size_t before = s.LineCount();
    s.Send(kF1);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    EXPECT_EQ(Slice(s.Lines(), before, 13), ExpectedValuesScreen(kDefaultCells));
    s.Send(kF7);
    Quit(s);
  }
}

TEST(MenuKeys, IgnoredKeysPrintNothingAndAltF1RedrawsTheMenu) {
  Session s(MakeTempDir());
  WaitForStart(s);
  size_t before = s.LineCount();
  // Letters, digits, Enter, a lone Esc, arrows, F11, F12, Shift+F1, Ctrl+F2,
  // Alt+F2 and a lone Esc: none is a menu key.
  for (const char* key : {"a", "Q", "7", "\r", "\x1b", "\x1b[A", "\x1b[23~", "\x1b[24~",
                          "\x1b[1;2P", "\x1b[1;5Q", "\x1b[1;3Q", "\x1bx"}) {
    s.Send(key);
    EXPECT_TRUE(s.Quiet(150)) << "key " << key;
  }
  EXPECT_EQ(s.LineCount(), before);
  // Alt+F1 in its two xterm forms and with an Esc prefix (rxvt).
  for (const char* alt : {kAltF1, "\x1b[11;3~", "\x1b\x1bOP"}) {
    size_t at = s.LineCount();
    s.Send(alt);
    ASSERT_TRUE(s.WaitFor("Quit"));
    s.Quiet();
    EXPECT_EQ(s.LinesFrom(at), ExpectedMenu()) << "sequence " << alt + 1;
    EXPECT_FALSE(s.CursorVisible());
  }
  Quit(s);
}

TEST(InitialValues, DefaultsEditAndInvalidEntry) {
  Session s(MakeTempDir());
  WaitForStart(s);
  size_t before = s.LineCount();
  s.Send("\x1b[11~");  // F1 as VT220 sends it
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(before), ExpectedValuesScreen(kDefaultCells));
  EXPECT_FALSE(s.CursorVisible());

  // Keys that are not F1..F7 do nothing on this screen.
  for (const char* key : {kF8, kF9, kF10, kAltF1, "x"}) {
    s.Send(key);
    EXPECT_TRUE(s.Quiet(150));
  }

  // F2: latitude.  Letters fail, then the prompt comes again.
  size_t at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter latitude [±dd.ddd]: "));
  s.Quiet();
  EXPECT_TRUE(s.CursorVisible());
  s.Type("abc");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Enter latitude [±dd.ddd]: "));
  s.Quiet();
  // An empty line does not end a number read: no new prompt, no screen.
  s.Type("");
  s.Quiet(200);
  EXPECT_EQ(s.Raw().find("F7 Accept values", s.Raw().rfind("Enter latitude")), std::string::npos);
  s.Type("  -12.5 degrees south");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  std::vector<std::string> expected = {"",
                                       "",
                                       "Enter latitude [±dd.ddd]: abc",
                                       "",
                                       "",
                                       "Invalid character in input!  Try again.",
                                       kPause,
                                       "",
                                       "",
                                       "",
                                       "Enter latitude [±dd.ddd]:",
                                       "  -12.5 degrees south"};
  std::string cells[6] = {kDefaultCells[0], "    -12.50      ", kDefaultCells[2],
                          kDefaultCells[3], kDefaultCells[4],   kDefaultCells[5]};
  std::vector<std::string> screen = ExpectedValuesScreen(cells);
  expected.insert(expected.end(), screen.begin(), screen.end());
  EXPECT_EQ(s.LinesFrom(at), expected);

  // Values too wide for their cells show as asterisks; a slash keeps a value.
  s.Send(kF4);
  ASSERT_TRUE(s.WaitFor("Enter interval [JD or yymmdd.hhmmss]: "));
  s.Type("10");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF5);
  ASSERT_TRUE(s.WaitFor("Enter number of lines [nnn]: "));
  s.Type("100");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF6);
  ASSERT_TRUE(s.WaitFor("Enter time zone (zone - UT) [±nn]: "));
  s.Type("0");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("Enter starting date [JD or yymmdd.hhmmss]: "));
  s.Type("/");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Enter longitude [±ddd.ddd]: "));
  s.Type("270");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  std::vector<std::string> all = s.Lines();
  const std::string wide[6] = {kDefaultCells[0],   "    -12.50      ", "   +270.00      ",
                               "     *********  ", "     **         ", "     +0         "};
  EXPECT_EQ(Slice(all, all.size() - 13, 13), ExpectedValuesScreen(wide));

  // F7 returns at once to the menu, without a pause.
  at = s.LineCount();
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at), ExpectedMenu());
  Quit(s);
}

// A typed number beyond the range of a real is refused as a letter is: the
// message, the pause and the same prompt again; the field keeps its value
// until a read succeeds ("/" keeps it for good).
TEST(InitialValues, NumberBeyondTheRangeOfARealIsRefused) {
  Session s(MakeTempDir());
  WaitForStart(s);
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  struct Case {
    const char* key;
    std::string prompt;
    const char* typed;
    const char* retyped;
    int row;           // 0 to 5, the row of the value box
    const char* cell;  // the cell afterwards
  } const cases[] = {
      {kF1, "Enter starting date [JD or yymmdd.hhmmss]: ", "1e999", "890315.5", 0,
       "  890315.500000 "},
      {kF2, "Enter latitude [±dd.ddd]: ", "-1E400", "-51.5", 1, "    -51.50      "},
      {kF3, "Enter longitude [±ddd.ddd]: ", "1d999", "/", 2, "    -90.00      "},
      {kF4, "Enter interval [JD or yymmdd.hhmmss]: ", "1e999 days", "0.5", 3, "     +0.500000  "},
  };
  std::string cells[6];
  for (int i = 0; i < 6; ++i) cells[i] = kDefaultCells[i];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    size_t at = s.LineCount();
    s.Send(c.key);
    ASSERT_TRUE(s.WaitFor(c.prompt));
    s.Quiet();
    s.Type(c.typed);
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Quiet();
    std::string shown = c.prompt + c.typed;
    EXPECT_EQ(s.LinesFrom(at),
              (std::vector<std::string>{"", "", shown, "", "",
                                        "Invalid character in input!  Try again.", kPause}));
    s.Type("");
    ASSERT_TRUE(s.WaitFor(c.prompt));
    s.Quiet();
    s.Type(c.retyped);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    cells[c.row] = c.cell;
    std::vector<std::string> all = s.Lines();
    EXPECT_EQ(Slice(all, all.size() - 13, 13), ExpectedValuesScreen(cells));
  }
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}

// A latitude or longitude with its hemisphere letter, an ISO 8601 start
// date (kept as the Julian date it names) and a time zone of hours and
// minutes; a letter of the other axis or none at all, an impossible date
// and a zone of no whole minutes (or beyond the range of a whole-hour zone)
// or a zone name are refused as a letter is: the message, the pause and the same prompt.
TEST(InitialValues, HemisphereLettersIsoDatesAndZonesOfHoursAndMinutes) {
  Session s(MakeTempDir());
  WaitForStart(s);
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Quiet();
  const std::string date = "Enter starting date [JD or yymmdd.hhmmss]: ",
                    lat = "Enter latitude [±dd.ddd]: ", lon = "Enter longitude [±ddd.ddd]: ",
                    zone = "Enter time zone (zone - UT) [±nn]: ";
  struct Case {
    const char* key;
    std::string prompt;
    const char* refused;  // typed first and refused, or nullptr
    const char* typed;
    int row;           // 0 to 5, the row of the value box
    const char* cell;  // the cell afterwards
  } const cases[] = {
      {kF2, lat, "33.87X", "33.87S", 1, "    -33.87      "},
      {kF2, lat, "33.87E", "33.87n", 1, "    +33.87      "},
      {kF3, lon, "151.21N", "151.21E", 2, "   +151.21      "},
      {kF3, lon, "151.21x", "151.21w", 2, "   -151.21      "},
      // 1989 March 1 is JD 2447586.5; 12 h 30 m is 0.5208333 day, and
      // 12 h 30 m 15 s 0.5210069.
      {kF1, date, "1989-13-01", "1989-03-01", 0, " 2447586.500000 "},
      {kF1, date, "1989-02-30", "1989-03-01T12:30", 0, " 2447587.020833 "},
      {kF1, date, "1989-03-01T25:00", "1989-03-01T12:30:15", 0, " 2447587.021007 "},
      {kF6, zone, "5.33", "5.5", 5, "     +5:30      "},
      {kF6, zone, "5:60", "-3.5", 5, "     -3:30      "},
      {kF6, zone, "32767.5", "+5:45", 5, "     +5:45      "},
      {kF6, zone, nullptr, "-3:30", 5, "     -3:30      "},
      // A zone name is refused in the 1989 almanac as any letters are.
      {kF6, zone, "Europe/Berlin", "-6", 5, "     -6         "},
  };
  std::string cells[6];
  for (int i = 0; i < 6; ++i) cells[i] = kDefaultCells[i];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    size_t at = s.LineCount();
    s.Send(c.key);
    ASSERT_TRUE(s.WaitFor(c.prompt));
    s.Quiet();
    if (c.refused != nullptr) {
      s.Type(c.refused);
      ASSERT_TRUE(s.WaitFor(kPause));
      s.Quiet();
      EXPECT_EQ(s.LinesFrom(at),
                (std::vector<std::string>{"", "", c.prompt + c.refused, "", "",
                                          "Invalid character in input!  Try again.", kPause}));
      s.Type("");
      ASSERT_TRUE(s.WaitFor(c.prompt));
      s.Quiet();
    }
    s.Type(c.typed);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    cells[c.row] = c.cell;
    std::vector<std::string> all = s.Lines();
    EXPECT_EQ(Slice(all, all.size() - 13, 13), ExpectedValuesScreen(cells));
  }
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}

TEST(InitialValues, EscDigitGivesTheFunctionKeys) {
  Session s(MakeTempDir());
  WaitForStart(s);
  s.Send(
      "\x1b"
      "1");
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(
      "\x1b"
      "5");
  ASSERT_TRUE(s.WaitFor("Enter number of lines [nnn]: "));
  s.Type("12");
  ASSERT_TRUE(s.WaitFor("║ F5 Number of lines    │     12         ║"));
  s.Send(
      "\x1b"
      "7");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Send(
      "\x1b"
      "0");
  ASSERT_TRUE(s.WaitFor("End of Celestitablero"));
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST(OutputFile, CreateCloseReopenAppendsAndF10KeepsTheFile) {
  std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);

  size_t at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Quiet();
  EXPECT_TRUE(s.CursorVisible());
  s.Type("RESULTS.TXT");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_TRUE(s.CursorVisible());  // shown while the answer is typed
  EXPECT_EQ(s.LinesFrom(at),
            (std::vector<std::string>{"", "", "Enter name of output file: RESULTS.TXT",
                                      "Output file RESULTS.TXT created.", "", kPause}));
  EXPECT_TRUE(FileExists(dir + "/RESULTS.TXT"));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_FALSE(s.CursorVisible());  // hidden again at the menu

  at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at),
            (std::vector<std::string>{"Output file RESULTS.TXT closed.",
                                      "No more data will be added until file is re - opened.", "",
                                      kPause}));
  s.Type("   ");  // blanks only: back at once
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();

  // Earlier contents stay: re-opening appends.
  WriteFile(dir + "/RESULTS.TXT", " earlier line\r\n");
  at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("RESULTS.TXT");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at),
            (std::vector<std::string>{"", "", "Enter name of output file: RESULTS.TXT",
                                      "Output file RESULTS.TXT re - opened.",
                                      "Data will be appended to bottom of file.", "", kPause}));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  at = s.LineCount();
  Quit(s);
  EXPECT_EQ(s.LinesFrom(at), EndBanner());
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());
  EXPECT_EQ(ReadFile(dir + "/RESULTS.TXT"), " earlier line\r\n");
}

// Re-opening a file whose last line has no line end: the first table line
// starts a line of its own, ended as the file's encoding ends lines (CR LF
// in code page 437, LF in UTF-8).  A file that ends with a line end, or is
// empty, gets nothing added before it.
TEST(OutputFile, AppendingStartsANewLineAfterALastLineWithoutLineEnd) {
  // The title at line column 18: 17 blanks in the file, column 1 included.
  const std::string title =
      std::string(17, ' ') + "* * Sidereal Times for Longitude W  90 00.0 * *";
  const std::vector<std::string> utf8 = {"--file-encoding", "utf-8"};
  struct Case {
    std::vector<std::string> args;
    std::string before, firstLines;
  } const cases[] = {
      {{}, " earlier line", " earlier line\r\n" + title + "\r\n"},
      {{}, " earlier line\r", " earlier line\r\n" + title + "\r\n"},
      {{}, " earlier line\r\n", " earlier line\r\n" + title + "\r\n"},
      {{}, "", title + "\r\n"},
      {utf8, " earlier line", " earlier line\n" + title + "\n"},
      {utf8, " earlier line\n", " earlier line\n" + title + "\n"},
      {utf8, " earlier line\r\n", " earlier line\r\n" + title + "\n"},
      {utf8, "", title + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + (c.args.empty() ? "" : " in UTF-8"));
    std::string dir = MakeTempDir();
    WriteFile(dir + "/OLD.TXT", c.before);
    Session s(dir, ArgsOptions(c.args));
    WaitForStart(s);
    s.Send(kF2);
    ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
    s.Type("OLD.TXT");
    ASSERT_TRUE(s.WaitFor("Data will be appended to bottom of file."));
    ASSERT_TRUE(s.WaitFor(kPause));
    Continue(s);
    s.Send(kF5);
    ASSERT_TRUE(s.WaitFor(kPause));
    Continue(s);
    Quit(s);
    const std::string file = ReadFile(dir + "/OLD.TXT");
    EXPECT_EQ(file.substr(0, c.firstLines.size()), c.firstLines);
    // an empty line, three heading lines and five table lines follow
    const std::string rest = file.substr(c.firstLines.size());
    if (c.args.empty()) {
      EXPECT_EQ(SplitCrLf(rest).size(), 9u);
    } else {
      EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 9);
      EXPECT_EQ(rest.find('\r'), std::string::npos);
    }
  }
}

// The line end that re-opening adds after a last line without one is
// written like any line: when the file-size limit leaves no room for it,
// the message follows the re-opening, the file is closed unchanged, and F2
// asks for a name again.
TEST(OutputFile, NoRoomToEndTheLastLineClosesTheFile) {
  std::string dir = MakeTempDir();
  WriteFile(dir + "/OLD.TXT", " earlier line");
  SessionOptions options;
  options.fileSizeLimit = 13;  // the file as it is
  Session s(dir, options);
  WaitForStart(s);
  const size_t at = s.LineCount();
  NameOutputFile(s, "OLD.TXT");
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at),
            (std::vector<std::string>{
                "", "", "Enter name of output file: OLD.TXT", "Output file OLD.TXT re - opened.",
                "Data will be appended to bottom of file.",
                "Output file OLD.TXT cannot be written: File too large. The file is closed.", "",
                kPause}));
  Continue(s);
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  Quit(s);
  EXPECT_EQ(ReadFile(dir + "/OLD.TXT"), " earlier line");
}

TEST(OutputFile, ShownNamesBlankNameAndUnopenableName) {
  std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  // A name is taken whole: here one of 405 characters, in a folder.
  const std::string folder(200, 'D');
  ASSERT_EQ(mkdir((dir + "/" + folder).c_str(), 0755), 0);
  const std::string longName = folder + "/" + std::string(200, 'N') + ".TXT";
  struct Case {
    std::string typed;
    std::string message;
    std::string file;  // the name of the file made, and what the screen shows as typed
  } cases[] = {
      // 40 characters without two adjacent blanks: shown whole.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT",
       "Output file ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT created.",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT"},
      {longName, "Output file " + longName + " created.", longName},
      // Two blanks inside: shown up to the first of them.
      {"MY  FILE.TXT", "Output file MY created.", "MY  FILE.TXT"},
      // In a UTF-8 locale a name is shown as typed and made with its UTF-8
      // bytes; Backspace takes back one character, whatever its bytes.
      {"été.txt", "Output file été.txt created.", "été.txt"},
      {"été\x7f\x7f.txt", "Output file é.txt created.", "é.txt"},
  };
  for (const Case& c : cases) {
    NameOutputFile(s, c.typed);
    s.Quiet();
    std::vector<std::string> lines = s.Lines();
    EXPECT_EQ(lines[lines.size() - 4], "Enter name of output file: " + c.file);
    EXPECT_EQ(lines[lines.size() - 3], c.message);
    EXPECT_TRUE(FileExists(dir + "/" + c.file)) << c.file;
    Continue(s);
    const size_t from = s.Raw().size();
    CloseOutputFile(s);  // close it again, under the name shown
    const std::string closed = c.message.substr(0, c.message.size() - 8) + "closed.";
    EXPECT_NE(s.Raw().find(closed, from), std::string::npos) << closed;
  }

  // A blank name returns at once: the menu follows the typed line directly.
  s.Quiet();
  size_t at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at), Concat({{"", "", "Enter name of output file:"}, ExpectedMenu()}));

  // A name that cannot be created: one line naming it and the reason; the
  // file stays closed (F2 asks for a name again).
  at = s.LineCount();
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("no-such-dir/OUT.TXT");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  EXPECT_EQ(s.LinesFrom(at),
            (std::vector<std::string>{
                "", "", "Enter name of output file: no-such-dir/OUT.TXT",
                "Output file no-such-dir/OUT.TXT cannot be opened: No such file or directory.", "",
                kPause}));
  Continue(s);
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}

TEST(PausePrompt, CommandIsRunAndThePromptIsNotShownAgain) {
  std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  NameOutputFile(s, "OUT.TXT");
  s.Quiet();
  s.Type("echo ran > marker.txt; echo from-the-shell");
  ASSERT_TRUE(s.WaitFor("from-the-shell\r\n"));
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_EQ(ReadFile(dir + "/marker.txt"), "ran\n");
  size_t pauses = 0;
  for (const std::string& line : s.Lines()) pauses += line == kPause;
  EXPECT_EQ(pauses, 1u);
  Quit(s);
}

TEST(Ending, EndOfInputAtAPromptEndsLikeF10) {
  std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  OpenOutputFile(s, "KEPT.TXT");
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter latitude"));
  s.Quiet();
  s.Send("\x04");  // Ctrl-D on an empty line: the end of input
  ASSERT_TRUE(s.WaitFor("End of Celestitablero"));
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());
  EXPECT_TRUE(FileExists(dir + "/KEPT.TXT"));
}

TEST(Ending, ScriptedInputWithoutATerminal) {
  std::string dir = MakeTempDir();
  int code = -1;
  // F1, F2 (latitude) 51.5, F7, then the input ends at the menu.
  std::string out = RunScripted(dir, std::string("\x1bOP\x1bOQ51.5\n\x1b[18~"), code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("Enter latitude [±dd.ddd]: 51.5\r\n"), std::string::npos);
  EXPECT_NE(out.find("║ F2 Latitude           │    +51.50      ║"), std::string::npos);
  EXPECT_NE(out.find("║ End of Celestitablero ║"), std::string::npos);
  // No terminal: no cursor controls.
  EXPECT_EQ(out.find("\x1b[?25"), std::string::npos);
}

TEST(Ending, SigtermRestoresTheTerminal) {
  std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  OpenOutputFile(s, "SIG.TXT");
  EXPECT_FALSE(s.CursorVisible());
  kill(s.Pid(), SIGTERM);
  EXPECT_EQ(s.WaitExit(), 128 + SIGTERM);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());
}

// Line 6 of CT.DFT naming a zone: with --year the zone is read and F1 shows
// its name; the 1989 almanac reads the file as before, an error.
TEST(InitialValues, ZoneNameInTheDefaultsFile) {
  const std::string file =
      "Start date         260327.0\n"
      "Latitude           52.52\n"
      "Longitude          13.40\n"
      "Interval           1.0\n"
      "Number of lines         4\n"
      "Time zone          America/Argentina/Buenos_Aires\n";
  {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/CT.DFT", file);
    Session s(dir, ArgsOptions({"--year", "2026"}));
    ASSERT_TRUE(s.WaitFor("has been read."));
    s.Quiet();
    EXPECT_EQ(s.Raw().find("Error reading file CT.DFT!!!"), std::string::npos);
    s.Send(kF1);
    ASSERT_TRUE(s.WaitFor("F7 Accept values"));
    s.Quiet();
    // A name too long for the cell: its start there, the whole under the box.
    EXPECT_EQ(s.Lines()[s.LineCount() - 5], At(20, "║ F6 Time Zone          │ America/Arg... ║"));
    EXPECT_EQ(s.Lines()[s.LineCount() - 1], At(20, "Time zone: America/Argentina/Buenos_Aires"));
    AcceptValues(s);
    Quit(s);
  }
  {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/CT.DFT", file);
    Session s(dir);
    ASSERT_TRUE(s.WaitFor("has been read."));
    ASSERT_TRUE(s.WaitFor("Error reading file CT.DFT!!!"));
    ASSERT_TRUE(s.WaitFor("Built in default values will be used."));
    s.Quiet();
    Quit(s);
  }
}
