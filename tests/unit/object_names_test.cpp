// "?" at an object prompt: the list of names and when it is shown; where F9
// looks for a catalog file, by its name as written and then by its case.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_search.h"
#include "displays/object_prompt.h"
#include "screen_capture.h"

namespace {

// The objects in memory of these tests: the built-in list (a test that
// changes an entry has a catalog of its own).
Catalog catalog;

class ObjectNamesTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadBuiltInCatalog(catalog); }
  void TearDown() override { LoadBuiltInCatalog(catalog); }
};

const char* const kHeading = " Names accepted here; a shortened name finds the first it begins.";
const char* const kBodies =
    " Bodies: SUN MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO EARTH";
// Before the catalog's names: "_" reaches a stored blank, as in DENEB_.
const char* const kUnderscore =
    " \"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB.";

TEST_F(ObjectNamesTest, BodiesThenTheCatalogInMemoryTwoEntriesALine) {
  const std::vector<std::string> lines = ObjectNameLines(catalog, ObjectChoice{});
  ASSERT_EQ(lines.size(), 104u);
  EXPECT_EQ(lines[0], kHeading);
  EXPECT_EQ(lines[1], kBodies);
  EXPECT_EQ(lines[2], kUnderscore);
  EXPECT_EQ(lines[3], " Catalog entries 1 to 200 in memory:");
  EXPECT_EQ(lines[4],
            "     1  ALP  AND  ALPHERAT  +28    4         2  ALP  PHE  ANKAA     -42  116");
  // Blank names stay blank (entry 141 has none but its third).
  EXPECT_EQ(lines[74],
            "   141                      -56 2270       142  BET  TRA            -63 3723");
  EXPECT_EQ(lines[103],
            "   199  LAM  CEN            -62 2127       200  EPS  OPH            - 4 4086");

  EXPECT_EQ(ObjectNameLines(catalog, ObjectChoice{EveryBody, false}),
            (std::vector<std::string>{kHeading, kBodies}));
}

TEST_F(ObjectNamesTest, OnlyTheBodiesAndOtherAnswersOfTheChoice) {
  // Bodies left out keep the others in search order; the line of other
  // answers follows them, before the catalog.
  const std::vector<std::string> lines = ObjectNameLines(
      catalog, ObjectChoice{EveryBody & ~BodyBit(0) & ~BodyBit(3), false, "ALL: every one"});
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                kHeading, " Bodies: MOON VENUS JUPITER SATURN MERCURY MARS URANUS NEPTUNE PLUTO",
                " ALL: every one"}));
  const std::vector<std::string> withCatalog =
      ObjectNameLines(catalog, ObjectChoice{BodyBit(10) | BodyBit(9), true, "ALL: every one"});
  ASSERT_EQ(withCatalog.size(), 105u);
  EXPECT_EQ(withCatalog[1], " Bodies: MOON PLUTO");
  EXPECT_EQ(withCatalog[2], " ALL: every one");
  EXPECT_EQ(withCatalog[3], kUnderscore);
  EXPECT_EQ(withCatalog[4], " Catalog entries 1 to 200 in memory:");
}

TEST_F(ObjectNamesTest, ABlockOfALongerCatalogSaysSo) {
  // Entries 201 to 400 of 450 in memory, after paging; an odd count ends
  // with one entry on the last line.
  catalog.control.lastEntry = 450;
  catalog.control.firstInMemory = 201;
  catalog.control.lastInMemory = 399;
  const std::vector<std::string> lines = ObjectNameLines(catalog, ObjectChoice{});
  ASSERT_EQ(lines.size(), 104u);
  EXPECT_EQ(lines[3],
            " Catalog entries 201 to 399 in memory (of 450, all found by number or name):");
  EXPECT_EQ(lines[4],
            "   201  ALP  AND  ALPHERAT  +28    4       202  ALP  PHE  ANKAA     -42  116");
  EXPECT_EQ(lines[103], "   399  LAM  CEN            -62 2127");
}

TEST_F(ObjectNamesTest, OnlyALoneQuestionMarkAsks) {
  for (const char* typed : {"?       ", "   ?    ", "       ?"}) {
    bool asked = false;
    const std::string screen = CaptureScreen([&] {
      asked = ShowObjectNamesIfAsked(catalog, typed, ObjectChoice{EveryBody, false});
    });
    EXPECT_TRUE(asked) << typed;
    EXPECT_EQ(screen, std::string(kHeading + 1) + "\r\n" + (kBodies + 1) + "\r\n") << typed;
  }
  for (const char* typed : {"??      ", "? ?     ", "SUN     ", "        ", "?SUN    "}) {
    bool asked = true;
    const std::string screen =
        CaptureScreen([&] { asked = ShowObjectNamesIfAsked(catalog, typed, ObjectChoice{}); });
    EXPECT_FALSE(asked) << typed;
    EXPECT_EQ(screen, "") << typed;
  }
  // The lookup itself is unchanged: "?" alone still matches the first body.
  EXPECT_EQ(ObjectNumber(LookupObject(catalog, "?       ").object), 0);
}

TEST(CatalogSearch, TheCurrentFolderFirstAndPathsAsGivenByNameThenByCase) {
  char templ[] = "/tmp/ct-search-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string dir = templ;
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_EQ(mkdir("sub", 0755), 0);
  const char* const files[] = {"MINE.CAT", "Lower.cat", "TWO.CAT", "two.cat", "sub/Deep.Cat"};
  for (const char* name : files) {
    FILE* f = std::fopen(name, "w");
    ASSERT_NE(f, nullptr) << name;
    std::fclose(f);
  }

  struct Case {
    std::string typed;
    FileNameMatch match;
    std::string path;
  };
  const Case cases[] = {
      {"MINE.CAT        ", FileNameMatch::AsWritten, "MINE.CAT"},
      {"mine.cat", FileNameMatch::OtherCase, "MINE.CAT"},
      {"LOWER.CAT", FileNameMatch::OtherCase, "Lower.cat"},
      {"two.cat", FileNameMatch::AsWritten, "two.cat"},
      {"Two.Cat", FileNameMatch::Several, "Two.Cat"},
      {dir + "/TWO.cat", FileNameMatch::Several, dir + "/TWO.cat"},
      {"sub/DEEP.CAT", FileNameMatch::OtherCase, "sub/Deep.Cat"},
      {"SUB/Deep.Cat", FileNameMatch::NotFound, "SUB/Deep.Cat"},  // the folder as written
      {"sub/STAR1.CAT", FileNameMatch::NotFound, "sub/STAR1.CAT"},
      {"MINE.CA", FileNameMatch::NotFound, "MINE.CA"},
      {"  NOWHERE.CAT   ", FileNameMatch::NotFound, "NOWHERE.CAT"},  // opening it fails as before
      {"                ", FileNameMatch::NotFound, ""},
  };
  for (const Case& c : cases) {
    std::string path = "garbage";
    EXPECT_EQ(FindCatalogFile(c.typed, path), c.match) << c.typed;
    EXPECT_EQ(path, c.path) << c.typed;
  }

  ASSERT_EQ(chdir(old), 0);
  for (const char* name : files) unlink((dir + "/" + name).c_str());
  rmdir((dir + "/sub").c_str());
  rmdir(dir.c_str());
}

}  // namespace
