// End-to-end: the command line as scripts use it: values a table could
// only show as nonsense refused, "?" as the object, options before the
// table's name, catalogs found from any folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"

using namespace e2e;

namespace {

// --catalog 4 (MESSIER.CAT) from a folder without catalog files reads the
// one the build wrote into run/ beside the program: the same records as
// with the file in the current folder.  The build's --help names that
// folder first.
TEST(CommandLineScripts, CatalogNumbersFindTheFilesBesideTheProgram) {
  const std::vector<std::string> args = {"positions", "--object", "M31",        "--catalog",
                                         "4",         "--start",  "2026-01-01", "--year",
                                         "2026",      "--format", "csv"};
  const std::string withFile = MakeTempDir();
  WriteFile(withFile + "/MESSIER.CAT", ReadFile(std::string(CT_BUILD_DIR) + "/run/MESSIER.CAT"));
  const ProgramRun here = RunProgram(CT_BINARY, args, withFile);
  ASSERT_EQ(here.exitCode, 0) << here.err;
  ASSERT_NE(here.out.find("\r\nM31,"), std::string::npos) << here.out;

  const ProgramRun anywhere = RunProgram(CT_BINARY, args, MakeTempDir());
  EXPECT_EQ(anywhere.exitCode, 0);
  EXPECT_EQ(anywhere.err, "");
  EXPECT_EQ(anywhere.out, here.out);

  const std::string help = RunProgram(CT_BINARY, {"--help"}, MakeTempDir()).out;
  EXPECT_NE(help.find("               a catalog file not in the current folder is looked for in\n"
                      "                 " +
                      std::string(CT_BUILD_DIR) + "/run\n"),
            std::string::npos)
      << help;
}

// Latitudes beyond the poles, longitudes outside -180 to 360 and tables
// of no lines are usage errors: status 2, the message on standard error,
// nothing on standard output.  The edges are taken.
TEST(CommandLineScripts, CoordinatesAndLineCountsThatMeanNothingAreUsageErrors) {
  const std::string lat = "--lat takes degrees from -90 to 90 (40.5, -33.9 or 33.9S): ";
  const std::string lon = "--lon takes degrees from -180 to 360 (-90, 151.2 or 90W): ";
  const std::string lines = "--lines takes a whole number from 1 to 32767: ";
  struct Case {
    const char* option;
    const char* value;
    std::string message;
  } const cases[] = {
      {"--lat", "95", lat + "95"},         {"--lat", "-90.5", lat + "-90.5"},
      {"--lat", "90.01N", lat + "90.01N"}, {"--lon", "400", lon + "400"},
      {"--lon", "-180.5", lon + "-180.5"}, {"--lon", "200W", lon + "200W"},
      {"--lon", "360.1", lon + "360.1"},   {"--lines", "0", lines + "0"},
      {"--lines", "-5", lines + "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run =
        RunProgram(CT_BINARY, {"riseset", "--object", "SUN", c.option, c.value}, MakeTempDir());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "celestitablero: " + c.message + "\n");
  }
  for (const char* value : {"90", "-90", "90S"}) {
    const ProgramRun run = RunProgram(
        CT_BINARY, {"sidereal", "--lat", value, "--lines", "1", "--lon", "-180"}, MakeTempDir());
    EXPECT_EQ(run.exitCode, 0) << value << run.err;
  }
  // 270 is folded to -90, as F1 folds it: the table of 90 W.
  const std::vector<std::string> table = {"riseset", "--object", "SUN", "--lines", "3", "--lon"};
  std::vector<std::string> east = table, west = table;
  east.push_back("270");
  west.push_back("-90");
  const ProgramRun folded = RunProgram(CT_BINARY, east, MakeTempDir());
  EXPECT_EQ(folded.exitCode, 0);
  EXPECT_EQ(folded.out, RunProgram(CT_BINARY, west, MakeTempDir()).out);
}

// --object '?' prints the list that "?" shows at the table's object prompt
// and ends with status 0: F6 takes every body and the catalog, F4 the
// planets and the Moon only, F7 all but the Earth and ALL with catalog 1.
TEST(CommandLineScripts, QuestionMarkAsTheObjectListsTheNamesTheTableTakes) {
  const std::string head = "Names accepted here; a shortened name finds the first it begins.\n";
  const std::string bodies =
      "Bodies: SUN MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO";
  const std::string blank =
      "\"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB.\n"
      "Catalog entries 1 to 200 in memory:\n"
      "    1  ALP  AND  ALPHERAT  +28    4         2  ALP  PHE  ANKAA     -42  116\n";
  const ProgramRun riseset = RunProgram(CT_BINARY, {"riseset", "--object", "?"}, MakeTempDir());
  EXPECT_EQ(riseset.exitCode, 0);
  EXPECT_EQ(riseset.err, "");
  EXPECT_EQ(riseset.out.rfind(head + bodies + " EARTH\n" + blank, 0), 0u) << riseset.out;

  const ProgramRun physical = RunProgram(CT_BINARY, {"physical", "--object", " ? "}, MakeTempDir());
  EXPECT_EQ(physical.exitCode, 0);
  EXPECT_EQ(physical.out,
            head + "Bodies: MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO\n");

  const ProgramRun navigation =
      RunProgram(CT_BINARY, {"navigation", "--object", "?"}, MakeTempDir());
  EXPECT_EQ(navigation.exitCode, 0);
  EXPECT_EQ(navigation.out.rfind(head + bodies + "\n" +
                                     "ALL: the Sun, the Moon, four planets and 57 navigation "
                                     "stars in one table.\n" +
                                     blank,
                                 0),
            0u)
      << navigation.out;
}

// The options may come before the table's name, or on both sides of it: the
// same table.  The value of an option is never taken for a table's name.
TEST(CommandLineScripts, OptionsMayComeBeforeTheTableName) {
  const std::string dir = MakeTempDir();
  const ProgramRun after =
      RunProgram(CT_BINARY, {"riseset", "--year", "2028", "--object", "SUN", "--lines", "3"}, dir);
  ASSERT_EQ(after.exitCode, 0) << after.err;
  ASSERT_NE(after.out.find("2028 Jan  1"), std::string::npos) << after.out;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--year", "2028", "riseset", "--object", "SUN", "--lines", "3"},
           {"--year", "2028", "--object", "SUN", "--lines", "3", "riseset"},
           {"--year=2028", "--object=SUN", "riseset", "--lines", "3"}}) {
    const ProgramRun run = RunProgram(CT_BINARY, args, dir);
    EXPECT_EQ(run.exitCode, 0) << args[2];
    EXPECT_EQ(run.out, after.out) << args[2];
  }
  // "--object riseset": riseset is the object's name, positions the table.
  const ProgramRun object = RunProgram(CT_BINARY, {"--object", "riseset", "positions"}, dir);
  EXPECT_EQ(object.exitCode, 2);
  EXPECT_EQ(object.out, "");
  EXPECT_EQ(object.err, "celestitablero: unknown object: riseset\n");
}

}  // namespace
