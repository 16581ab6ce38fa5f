// End-to-end: the command line as scripts use it: catalogs found from any
// folder.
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

}  // namespace
