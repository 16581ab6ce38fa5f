// End-to-end: what a new user meets first: the command line (--help,
// --version, a wrong argument), the installed program finding its catalogs,
// the screen in a locale that is not UTF-8 and on a dumb terminal, and "?"
// at an object prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text_patterns.h"

using namespace e2e;

namespace {

const char* const kMore = "-- More: any key goes on, Q or Esc stops --";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The index of the first line equal to `line` from `from` on, or lines.size().
size_t Find(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t k = from; k < lines.size(); ++k)
    if (lines[k] == line) return k;
  return lines.size();
}

// Installs the build into a new folder with the build's own install rules.
std::string Install() {
  const std::string prefix = MakeTempDir();
  const std::string command = std::string("'") + CT_CMAKE + "' --install '" + CT_BUILD_DIR +
                              "' --prefix '" + prefix + "' >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return prefix;
}

// ---- the command line ----------------------------------------------------

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  ProgramRun help = RunProgram(CT_BINARY, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  const std::vector<std::string> lines = Lines(help.out);
  ASSERT_FALSE(lines.empty());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Usage: celestitablero [--year YEAR] [--file-encoding utf-8|cp437]");
  EXPECT_EQ(lines[1], "       celestitablero --help | --version");
  for (const char* expected :
       {"  F1  Initial Values                 F2  File Output",
        "  F9  Change Catalog                 F10 Quit",
        "  Alt+F1 shows the menu again.  Esc 1 to Esc 9 work as F1 to F9, Esc 0 as F10.",
        "(890101.123000 is 1989 January 1, 12:30:00); an interval as days or, after",
        "a yymmdd start date, as ddd.hhmmss.  The ephemeris spans 1988 Dec 15 0h to",
        "1990 Jan 19 0h; a table stops at the first date outside it.  The dates of",
        "  F3 Positions            TDT (apparent, astrometric places),",
        "                          TDB (heliocentric, barycentric coordinates)",
        "  F4 Physical Ephemeris   TDB", "  F5 Sidereal Time        UT",
        "  F6 Rise & Set Times     TDT, shown in zone time (TDT + time zone)",
        "  F7 Navigation           UT (places at TDT = UT + 56.7 s)",
        "  F8 Daily Configuration  TDT",
        "  CT.DFT       read at start-up when it exists: the initial values",
        "  (any name)   the output file opened at F2: every table line is appended",
        "               to it, in code page 437 with CR LF line ends, or with",
        "               --file-encoding utf-8 in UTF-8 with LF line ends (the",
        "  catalogs     read at F9: STAR1.CAT (answer 1 or 2), RADIO1.CAT (3),",
        "               MESSIER.CAT (4), $USER.CAT (5 or more), or the file named;"})
    EXPECT_TRUE(Contains(lines, expected)) << expected;
  // The installed catalog folder, from the install prefix of this build.
  EXPECT_TRUE(Contains(lines, std::string("                 ") + CT_CATALOG_DIR));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;

  ProgramRun version = RunProgram(CT_BINARY, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "celestitablero 2.11.89, an astronomical almanac for the year 1989\n");
  EXPECT_EQ(version.err, "");
}

TEST(CommandLine, AnyOtherArgumentGivesTheUsageOnStandardErrorAndStatus2) {
  const std::string usage = RunProgram(CT_BINARY, {"--help"}).out;
  struct Case {
    std::vector<std::string> args;
    const char* named;
  } const cases[] = {{{"--bogus"}, "--bogus"},
                     {{"-h"}, "-h"},
                     {{"STAR1.CAT"}, "STAR1.CAT"},
                     {{"--help", "x"}, "x"},
                     {{"--version", "--help"}, "--help"},
                     // Bytes that would act on the terminal are named, not sent.
                     {{"\x1b[2J\x1b]0;T\x07"}, "\\x1B[2J\\x1B]0;T\\x07"},
                     {{"\xc3\xa9\x9b"}, "\\xC3\\xA9\\x9B"}};
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(CT_BINARY, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.named;
    EXPECT_EQ(run.out, "") << c.named;
    EXPECT_EQ(run.err,
              std::string("celestitablero: unknown argument: ") + c.named + "\n\n" + usage);
  }
}

// --help and --version that cannot be written (a full disk, a closed
// standard output) say so on standard error and give status 1.
TEST(CommandLine, HelpAndVersionThatCannotBeWrittenAreErrors) {
  for (const char* arg : {"--help", "--version"}) {
    for (StandardOutput output : {StandardOutput::Full, StandardOutput::Closed}) {
      SCOPED_TRACE(std::string(arg) + (output == StandardOutput::Full ? " full" : " closed"));
      ProgramRun run = RunProgram(CT_BINARY, {arg}, ".", output);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.err, "celestitablero: write error on standard output\n");
    }
  }
}

// --file-encoding takes exactly "utf-8" or "cp437" after it; anything else
// is a usage error naming what is wrong.
TEST(CommandLine, FileEncodingOtherThanUtf8OrCp437IsAUsageError) {
  const std::string usage = RunProgram(CT_BINARY, {"--help"}).out;
  const std::string values = "--file-encoding takes utf-8 or cp437: ";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--file-encoding", "latin1"}, values + "latin1"},
      {{"--file-encoding", "UTF-8"}, values + "UTF-8"},
      {{"--file-encoding", ""}, values},
      {{"--file-encoding=utf8"}, values + "utf8"},
      {{"--file-encoding"}, "--file-encoding needs a value"},
      {{"--file-encoding", "utf-8", "x"}, "unknown argument: x"},
      {{"--file-encoding", "cp437", "--help"}, "unknown argument: --help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ProgramRun run = RunProgram(CT_BINARY, c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n\n" + usage);
  }
}

// ---- the installed program --------------------------------------------------

TEST(Install, InstalledProgramFindsItsCatalogsFromAnyFolder) {
  const std::string prefix = Install();
  for (const char* file : {"/bin/celestitablero", "/bin/ctcat", "/share/celestitablero/STAR1.CAT",
                           "/share/celestitablero/RADIO1.CAT", "/share/celestitablero/MESSIER.CAT",
                           "/share/man/man1/celestitablero.1"})
    EXPECT_TRUE(FileExists(prefix + file)) << file;
  EXPECT_EQ(ReadFile(prefix + "/share/man/man1/celestitablero.1").rfind(".TH CELESTITABLERO 1 ", 0),
            0u);
  const std::string program = prefix + "/bin/celestitablero";

  // --help names the installation's catalog folder first.
  const std::vector<std::string> help = Lines(RunProgram(program, {"--help"}).out);
  const size_t at =
      Find(help, "               a catalog file not in the current folder is looked for in");
  ASSERT_LT(at + 2, help.size());
  EXPECT_EQ(help[at + 1], "                 " + prefix + "/share/celestitablero");
  EXPECT_EQ(help[at + 2], std::string("                 ") + CT_CATALOG_DIR);

  // An empty folder: catalog 1 comes from the installed folder, under the
  // name asked for, and so does MESSIER.CAT asked for in small letters.
  // $USER.CAT is nowhere: the message of a failed open.
  {
    Session s(MakeTempDir(), ProgramOptions(program));
    ASSERT_TRUE(s.WaitFor("Quit"));
    LoadCatalog(s, "1");
    LoadCatalog(s, "messier.cat");
    s.Send(kF9);
    ASSERT_TRUE(s.WaitFor(kCatalogPrompt));
    s.Type("5");
    ASSERT_TRUE(s.WaitFor("Quit"));
    Quit(s);
    const std::vector<std::string> lines = s.Lines();
    for (const char* expected :
         {"Successfully opened catalog file: STAR1.CAT",
          "Catalog ID is: BRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)",
          "Number of data records to be processed is:   200", "Data for 200 objects now in memory.",
          "Successfully opened catalog file: messier.cat",
          "Catalog ID is: MESSIER CATALOGUE  J2000.0  (OPENNGC POSITIONS)",
          "Data for 110 objects now in memory.", "     Error opening catalog file: $USER.CAT"})
      EXPECT_TRUE(Contains(lines, expected)) << expected;
  }

  // A folder with a STAR1.CAT of its own: that one is read, not the installed one.
  {
    const std::string dir = MakeTempDir();
    WriteFile(
        dir + "/own.tsv",
        "#id\tOWN LIST IN THIS FOLDER\n1\tALP  TST\tOWNSTAR\t+00    1\t1.5\t2.5\t0\t0\t0\t0\t5\n");
    const std::string write =
        "cd '" + dir + "' && '" + prefix + "/bin/ctcat' write own.tsv STAR1.CAT >/dev/null";
    ASSERT_EQ(std::system(write.c_str()), 0);
    Session s(dir, ProgramOptions(program));
    ASSERT_TRUE(s.WaitFor("Quit"));
    LoadCatalog(s, "2");
    Quit(s);
    const std::vector<std::string> lines = s.Lines();
    EXPECT_TRUE(Contains(lines, "Catalog ID is: OWN LIST IN THIS FOLDER"));
    EXPECT_TRUE(Contains(lines, "Data for   1 objects now in memory."));
  }
}

// ---- the screen outside UTF-8 -----------------------------------------------

TEST(Screen, CLocaleGetsAsciiOnTheScreenAndCodePage437InTheOutputFile) {
  const std::string dir = MakeTempDir();
  Session s(dir, "C");
  ASSERT_TRUE(s.WaitFor("Quit"));
  ASSERT_TRUE(s.WaitFor("+----+---------------------+----+---------------------+"));
  const std::vector<std::string> menu = {
      At(24, "+----------------------------------+"),
      At(24, "|   An Interactive Astronomical    |"),
      At(24, "|     Almanac and Navigation       |"),
      At(24, "+----------------------------------+"),
      At(24, "| Celestitablero for the year 1989 |"),
      At(24, "+----------------------------------+"),
      At(24, "          Version 2.11.89"),
      At(12, "+----+---------------------+----+---------------------+"),
      At(12, "| F1 | Initial Values      | F2 | File Output         |"),
      At(12, "+----+---------------------+----+---------------------+"),
      At(12, "| F3 | Positions           | F4 | Physical Ephemeris  |"),
      At(12, "+----+---------------------+----+---------------------+"),
      At(12, "| F5 | Sidereal Time       | F6 | Rise & Set Times    |"),
      At(12, "+----+---------------------+----+---------------------+"),
      At(12, "| F7 | Navigation          | F8 | Daily Configuration |"),
      At(12, "+----+---------------------+----+---------------------+"),
      At(12, "| F9 | Change Catalog      | F10| Quit                |"),
      At(12, "+----+---------------------+----+---------------------+")};
  std::vector<std::string> lines = s.Lines();
  ASSERT_GE(lines.size(), menu.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18), menu);

  // The plus-minus sign of a prompt.
  SetValues(s, {{kF2, "Enter latitude [+-dd.ddd]: ", "/"}});

  // A table with a degree sign in its heading, to the screen and the file.
  OpenOutputFile(s, "ASCII.TXT");
  PositionsTable(s, kF1, "SUN");
  Continue(s);
  Quit(s);

  EXPECT_TRUE(Contains(s.Lines(),
                       " Julian Date   Year Mon Da  h  m  s    h  m  s        d  '  \"        AU"));
  for (unsigned char c : s.Raw()) ASSERT_LT(c, 0x80) << "a byte outside ASCII reached the screen";
  const std::vector<std::string> file = SplitCrLf(ReadFile(dir + "/ASCII.TXT"));
  EXPECT_TRUE(Contains(
      file, "  Julian Date   Year Mon Da  h  m  s    h  m  s        \xF8  '  \"        AU"));
}

// Outside UTF-8 a typed name is taken byte for byte, as before: the file gets
// the bytes typed, the screen their ASCII stand-ins (bytes 0xC3 0xA9 of a
// UTF-8 "é" are CP437 "├⌐", shown as "+-").
TEST(Screen, CLocaleTakesTypedBytesAsTheyCome) {
  const std::string dir = MakeTempDir();
  Session s(dir, "C");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  NameOutputFile(s, "été.txt");
  s.Quiet();
  EXPECT_TRUE(Contains(s.Lines(), "Output file +-t+-.txt created."));
  EXPECT_TRUE(FileExists(dir + "/été.txt"));
  Continue(s);
  Quit(s);
}

TEST(Screen, DumbTerminalGetsNoCursorControls) {
  struct Case {
    const char* term;
    bool controls;
  } const cases[] = {{"dumb", false}, {"xterm", true}};
  for (const Case& c : cases) {
    Session s(MakeTempDir(), TermOptions(c.term));
    ASSERT_TRUE(s.WaitFor("Quit"));
    s.Send(kF9);  // shows the cursor for the answer, hides it again
    ASSERT_TRUE(s.WaitFor(kCatalogPrompt));
    s.Type("");
    ASSERT_TRUE(s.WaitFor("Quit"));
    Quit(s);
    EXPECT_EQ(s.Raw().find("\x1b[") != std::string::npos, c.controls) << c.term;
  }
}

// ---- "?" at an object prompt -----------------------------------------------

const char* const kNamesHeading =
    "Names accepted here; a shortened name finds the first it begins.";
// The bodies each prompt goes on with, in search order.
const char* const kBodies =
    "Bodies: SUN MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO EARTH";
const char* const kBodiesButEarth =
    "Bodies: SUN MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO";
const char* const kBodiesButSun =
    "Bodies: MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO EARTH";
const char* const kPlanetsAndMoon =
    "Bodies: MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO";
const char* const kAllLine =
    "ALL: the Sun, the Moon, four planets and 57 navigation stars in one table.";
const char* const kUnderscore =
    "\"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB.";

TEST(ObjectNames, QuestionMarkListsAScreenfulAtATimeAndAsksAgain) {
  Session s(MakeTempDir());
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("?");
  ASSERT_TRUE(s.WaitFor(kMore));
  s.Quiet();
  std::vector<std::string> lines = s.Lines();
  const size_t prompt = Find(lines, "Enter object name: ?");
  ASSERT_LT(prompt, lines.size());
  // 24 rows: 23 lines of the list, then the line that waits for a key.
  ASSERT_EQ(lines.size(), prompt + 25);
  EXPECT_EQ(lines[prompt + 1], kNamesHeading);
  EXPECT_EQ(lines[prompt + 2], kBodiesButEarth);  // apparent places of the Earth are refused
  EXPECT_EQ(lines[prompt + 3], kUnderscore);
  EXPECT_EQ(lines[prompt + 4], "Catalog entries 1 to 200 in memory:");
  EXPECT_EQ(lines[prompt + 5],
            "    1  ALP  AND  ALPHERAT  +28    4         2  ALP  PHE  ANKAA     -42  116");
  EXPECT_EQ(lines[prompt + 6],
            "    3  ALP  CAS  SCHEDAR   +55  139         4  BET  CET  DIPHDA    -18  115");
  EXPECT_EQ(lines[prompt + 23],
            "   37  ALP  BOO  ARCTURUS  +19 2777        38  ALP  CEN  RIGIL KE  -60 5483");
  EXPECT_EQ(lines[prompt + 24], kMore);

  // A key: the next screenful.  Q: the prompt again.
  s.Send(" ");
  ASSERT_TRUE(s.WaitFor(kMore));
  s.Quiet();
  lines = s.Lines();
  ASSERT_EQ(lines.size(), prompt + 49);
  EXPECT_EQ(lines[prompt + 25],
            "   39  ALP2 LIB  ZUBENELG  -15 3966        40  BET  UMI  KOCHAB    +74  595");
  EXPECT_EQ(lines[prompt + 47],
            "   83  DEL  SCO  DSCHUBBA  -22 4068        84  EPS  CEN            -52 6655");
  s.Send("q");
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Quiet();
  lines = s.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(prompt) + 48, lines.end()),
            (std::vector<std::string>{kMore, "", "", "Enter object name:"}));

  // The name typed next is looked up as before.
  s.Type("vega");
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}

TEST(ObjectNames, WithoutATerminalTheWholeListAndBodiesOnlyForTheSolarSystemTables) {
  int code = -1;
  // F3, apparent places, "?", then an empty name back to the menu.
  std::vector<std::string> out = SplitCrLf(RunScripted(MakeTempDir(), "\x1bOR\x1bOP?\n\n", code));
  EXPECT_EQ(code, 0);
  size_t at = Find(out, kNamesHeading);
  ASSERT_LT(at + 104, out.size());
  EXPECT_EQ(out[at + 1], kBodiesButEarth);
  EXPECT_EQ(out[at + 2], kUnderscore);
  EXPECT_EQ(out[at + 4],
            "    1  ALP  AND  ALPHERAT  +28    4         2  ALP  PHE  ANKAA     -42  116");
  EXPECT_EQ(out[at + 103],
            "  199  LAM  CEN            -62 2127       200  EPS  OPH            - 4 4086");
  EXPECT_EQ(Find(out, kMore), out.size());

  // F3, heliocentric coordinates: the bodies alone, but the Sun.
  out = SplitCrLf(RunScripted(MakeTempDir(), "\x1bOR\x1bOR?\n\n", code));
  EXPECT_EQ(code, 0);
  at = Find(out, kNamesHeading);
  ASSERT_LT(at + 2, out.size());
  EXPECT_EQ(out[at + 1], kBodiesButSun);
  EXPECT_EQ(out[at + 2], "");
  EXPECT_EQ(Find(out, "Catalog entries 1 to 200 in memory:"), out.size());
}

TEST(ObjectNames, EveryObjectPromptListsTheNamesItAccepts) {
  struct Case {
    const char* display;
    const char* keys;    // the display's keys, "?", then an empty name
    const char* bodies;  // the bodies line
    const char* others;  // the line of other answers, or null
    bool catalog;        // the catalog in memory is listed after the bodies
  };
  // F3 refuses the Earth for apparent and astrometric places, the Sun for
  // heliocentric coordinates and the catalog for both coordinate tables;
  // F4 refuses the Sun, the Earth and the catalog; F6 takes everything.
  const Case cases[] = {
      {"F3 F1", "\x1bOR\x1bOP?\n\n", kBodiesButEarth, nullptr, true},
      {"F3 F2", "\x1bOR\x1bOQ?\n\n", kBodiesButEarth, nullptr, true},
      {"F3 F3", "\x1bOR\x1bOR?\n\n", kBodiesButSun, nullptr, false},
      {"F3 F4", "\x1bOR\x1bOS?\n\n", kBodies, nullptr, false},
      {"F4", "\x1bOS?\n\n", kPlanetsAndMoon, nullptr, false},
      {"F6", "\x1b[17~?\n\n", kBodies, nullptr, true},
      {"F7", "\x1b[18~?\n\n", kBodiesButEarth, kAllLine, true},
  };
  for (const Case& c : cases) {
    int code = -1;
    const std::vector<std::string> out = SplitCrLf(RunScripted(MakeTempDir(), c.keys, code));
    EXPECT_EQ(code, 0) << c.display;
    size_t at = Find(out, kNamesHeading);
    ASSERT_LT(at + 4, out.size()) << c.display;
    EXPECT_EQ(out[++at], c.bodies) << c.display;
    if (c.others != nullptr) {
      EXPECT_EQ(out[++at], c.others) << c.display;
    }
    if (c.catalog) {
      EXPECT_EQ(out[++at], kUnderscore) << c.display;
      EXPECT_EQ(out[++at], "Catalog entries 1 to 200 in memory:") << c.display;
    } else {
      EXPECT_EQ(out[++at], "") << c.display;  // the prompt asked again
    }
    // Asked again after the list: the empty answer ends the display.
    EXPECT_LT(Find(out, "Enter object name: ", at), out.size()) << c.display;
  }
}

// The answers tried at a prompt: the eleven bodies, ALL, and entry 1 of the
// catalog in memory standing for the catalog.
const char* const kAnswers[] = {"SUN",     "MOON", "VENUS",  "JUPITER", "SATURN",
                                "MERCURY", "MARS", "URANUS", "NEPTUNE", "PLUTO",
                                "EARTH",   "ALL",  "1"};

// Waits for whichever of `first` and `second` comes first in the output
// after `from` (an offset of Raw()); true for `first`.  The one that came is
// then passed, as WaitFor passes it.
bool FirstComes(Session& s, size_t from, const char* first, const char* second) {
  for (int k = 0; k < 100; ++k) {
    if (s.WaitFor(first, 100)) return true;
    if (s.Raw().find(second, from) != std::string::npos) return !s.WaitFor(second);
  }
  ADD_FAILURE() << "neither \"" << first << "\" nor \"" << second << "\" came";
  return false;
}

// What "?" at the prompt of the display behind `key` offers, as answers of
// kAnswers: the names of its bodies line, ALL for the line of ALL, and "1"
// when the catalog in memory is listed.  Leaves the display by an empty name.
std::set<std::string> ListedAnswers(Session& s, const char* key) {
  std::set<std::string> listed;
  s.Send(key);
  EXPECT_TRUE(s.WaitFor("Enter object name: "));
  const size_t from = s.LineCount();
  const size_t rawFrom = s.Raw().size();
  s.Type("?");
  if (FirstComes(s, rawFrom, kMore, "Enter object name: ")) {
    s.Send("q");  // the first screenful holds the bodies and the catalog heading
    EXPECT_TRUE(s.WaitFor("Enter object name: "));
  }
  for (const std::string& line : s.LinesFrom(from)) {
    if (line.rfind("Bodies:", 0) == 0) {
      for (size_t at = 7; at < line.size();) {
        const size_t end = std::min(line.find(' ', at + 1), line.size());
        listed.insert(line.substr(at + 1, end - at - 1));
        at = end;
      }
    }
    if (line == kAllLine) listed.insert("ALL");
    if (line.rfind("Catalog entries ", 0) == 0) listed.insert("1");
  }
  s.Type("");
  EXPECT_TRUE(s.WaitFor("Quit"));
  return listed;
}

// The answers of kAnswers that F4 goes on with: it asks for its table
// instead of showing a message and pausing.
std::set<std::string> PhysicalEphemerisTakes(Session& s) {
  std::set<std::string> taken;
  for (const char* answer : kAnswers) {
    s.Send(kF4);
    EXPECT_TRUE(s.WaitFor("Enter object name: "));
    const size_t from = s.Raw().size();
    s.Type(answer);
    if (FirstComes(s, from, "Choose: Illumination or Rotation: ", kPause)) {
      taken.insert(answer);
      s.Type("i");
      EXPECT_TRUE(s.WaitFor(kPause)) << answer;
    } else {
      // A message and the pause, then the prompt again; an empty name leaves.
      s.Type("");
      EXPECT_TRUE(s.WaitFor("Enter object name: ")) << answer;
    }
    s.Type("");
    EXPECT_TRUE(s.WaitFor("Quit")) << answer;
  }
  return taken;
}

// The answers of kAnswers for which F7 writes a row after its headings.
std::set<std::string> NavigationTakes(Session& s) {
  std::set<std::string> taken;
  for (const char* answer : kAnswers) {
    s.Send(kF7);
    EXPECT_TRUE(s.WaitFor("Enter object name: "));
    const size_t from = s.LineCount();
    s.Type(answer);
    EXPECT_TRUE(s.WaitFor(kPause)) << answer;
    const std::vector<std::string> lines = s.LinesFrom(from);
    size_t k = 0;  // the column titles; the units line follows, then the rows
    while (k < lines.size() && lines[k].rfind("Object ", 0) != 0) ++k;
    if (k + 2 < lines.size() && lines[k + 2] != kPause) taken.insert(answer);
    s.Type("");
    EXPECT_TRUE(s.WaitFor("Quit")) << answer;
  }
  return taken;
}

TEST(ObjectNames, PhysicalEphemerisAndNavigationListExactlyWhatTheyGoOnWith) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/STAR1.CAT", ReadFile(std::string(CT_BUILD_DIR) + "/run/STAR1.CAT"));
  Session s(dir);
  WaitForStart(s);
  const std::set<std::string> planetsAndMoon = {"MOON", "VENUS",  "JUPITER", "SATURN", "MERCURY",
                                                "MARS", "URANUS", "NEPTUNE", "PLUTO"};
  std::set<std::string> navigation = planetsAndMoon;
  navigation.insert({"SUN", "ALL", "1"});

  // F4: the planets and the Moon.
  EXPECT_EQ(ListedAnswers(s, kF4), planetsAndMoon);
  EXPECT_EQ(PhysicalEphemerisTakes(s), planetsAndMoon);
  // F7: every body but the Earth, ALL and the catalog.
  EXPECT_EQ(ListedAnswers(s, kF7), navigation);
  EXPECT_EQ(NavigationTakes(s), navigation);
  // With catalog 2 ALL is refused, and not listed.
  LoadCatalog(s, "2");
  s.Quiet();
  navigation.erase("ALL");
  EXPECT_EQ(ListedAnswers(s, kF7), navigation);
  EXPECT_EQ(NavigationTakes(s), navigation);
  Quit(s);
}

}  // namespace
