// Two tables with two different sets of values, one after the other in one
// process: the settings, the catalog in memory and the output of each run
// are its own, so the first table made again gives the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "menu/command_line.h"
#include "screen_capture.h"

namespace {

// What the table command prints for the arguments after the program name.
std::string TableCommand(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "celestitablero");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int status = -1;
  const std::string out = CaptureScreen(
      [&] { status = RunTableCommand(static_cast<int>(arguments.size()), argv.data()); });
  EXPECT_EQ(status, 0) << arguments[1];
  return out;
}

// A catalog file of one star whose first name is TESTSTAR.
std::string WriteOneStarCatalog() {
  char path[] = "/tmp/ct_run_values_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  StarRecord star;
  star.ra = 6.5;
  star.dec = -20.0;
  star.magnitude = 3.0f;
  std::ofstream(path, std::ios::binary)
      << EncodeCatalogHeader(1, "ONE STAR")
      << EncodeCatalogRecord("TESTSTAR", "        ", "        ", star);
  return path;
}

TEST(RunValues, ATableAfterAnotherWithOtherValuesIsAsIfAlone) {
  const std::string catalog = WriteOneStarCatalog();
  struct Case {
    std::vector<std::string> a, b;
    std::string inA, inB;  // a text only the table of A, of B, holds
  };
  const Case cases[] = {
      // Entry 1 of the catalog in memory: of the built-in list for A, of
      // the file that B loads; B's negative interval is its own too.
      {{"positions", "--object", "1", "--start", "890101", "--lines", "2", "--format", "csv"},
       {"positions", "--object", "1", "--catalog", catalog, "--start", "2447700.5", "--interval",
        "-0.5", "--lines", "3", "--format", "csv"},
       "ALP  AND",
       "TESTSTAR"},
      // The observer and the zone.
      {{"riseset", "--object", "SUN", "--lat", "40", "--lon", "-90", "--zone", "-6", "--lines",
        "2"},
       {"riseset", "--object", "SUN", "--lat", "-33.9", "--lon", "151.2", "--zone", "+10:30",
        "--lines", "3"},
       "40 00",
       "33 54"},
      // The longitude, which the sidereal table folds.
      {{"sidereal", "--lon", "-90", "--lines", "2", "--format", "tsv"},
       {"sidereal", "--lon", "270", "--start", "2447600.5", "--lines", "2", "--format", "tsv"},
       "2447527.5",
       "2447600.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a[0]);
    const std::string first = TableCommand(c.a);
    const std::string other = TableCommand(c.b);
    const std::string again = TableCommand(c.a);
    EXPECT_EQ(again, first);
    EXPECT_NE(first.find(c.inA), std::string::npos) << first;
    EXPECT_EQ(first.find(c.inB), std::string::npos) << first;
    EXPECT_NE(other.find(c.inB), std::string::npos) << other;
  }
  std::remove(catalog.c_str());
}

}  // namespace
