// The built-in star list, LookupObject and the paging of long catalogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "displays/object_prompt.h"

namespace {

// A prefix and a number ("E12"), appended: GCC 12 at -O3 warns falsely
// (-Wrestrict) on a literal concatenated before a temporary string.
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

std::string Blank8() { return std::string(8, ' '); }

// A lookup as the displays make it (FindObject: LookupObject, then the
// error lines of any record its paging could not read), given as its
// object number and display name.
void LookUp(Catalog& catalog, std::string_view typed, int16_t& objectNumber,
            std::string& displayName) {
  const ObjectLookup found = FindObject(catalog, typed);
  objectNumber = ObjectNumber(found.object);
  displayName = found.displayName;
}

struct ReferenceRow {
  int entry;
  const char *name1, *name2, *name3;
  double ra, dec, pmRa, pmDec;
  float parallax, radialVelocity, magnitude;
};

// The rows of the built-in list whose numbers are given with the list itself.
const ReferenceRow ReferenceRows[] = {
    {1, "ALP  AND", "ALPHERAT", "+28    4", 0.1397958333, 29.0904388889, 1.039, -16.33, 0.024f,
     -12.0f, 2.06f},
    {2, "ALP  PHE", "ANKAA   ", "-42  116", 0.4380638889, -42.3060583333, 1.833, -39.57, 0.035f,
     75.0f, 2.39f},
    {3, "ALP  CAS", "SCHEDAR ", "+55  139", 0.675125, 56.53735, 0.636, -3.19, 0.016f, -4.0f, 2.23f},
    {18, "ALP  CMA", "SIRIUS  ", "-16 1591", 6.7524641667, -16.7161083333, -3.847, -120.53, 0.3751f,
     -7.6f, -1.46f},
    {66, "ALP  UMI", "POLARIS ", "+88    8", 2.5301955556, 89.2640888889, 19.877, -1.52, 0.007f,
     -17.0f, 2.02f},
    {114, "BET  HYI", "        ", "-77   16", 0.4291822222, -77.2542777778, 66.919, 32.37, 0.153f,
     22.8f, 2.8f},
    {141, "        ", "        ", "-56 2270", 9.5203669444, -57.0344027778, -0.387, 0.39, 0.015f,
     -14.0f, 3.13f},
};

TEST(BuiltInStars, ReferenceRowsHoldTheirPublishedValues) {
  for (const ReferenceRow& r : ReferenceRows) {
    SCOPED_TRACE(r.entry);
    const BuiltInStar& s = BuiltInStars[r.entry - 1];
    EXPECT_EQ(s.name1, r.name1);
    EXPECT_EQ(s.name2, r.name2);
    EXPECT_EQ(s.name3, r.name3);
    EXPECT_EQ(s.star.ra, r.ra);
    EXPECT_EQ(s.star.dec, r.dec);
    EXPECT_EQ(s.star.pmRa, r.pmRa);
    EXPECT_EQ(s.star.pmDec, r.pmDec);
    EXPECT_EQ(s.star.parallax, r.parallax);
    EXPECT_EQ(s.star.radialVelocity, r.radialVelocity);
    EXPECT_EQ(s.star.magnitude, r.magnitude);
  }
}

// The generated table against the list it is generated from: every name
// and every number of the 200 rows.
TEST(BuiltInStars, AgreeWithTheBrightStarList) {
  std::ifstream in(CT_TEST_DATA "/../../data/bright-stars.tsv");
  ASSERT_TRUE(in) << "data/bright-stars.tsv not found";
  std::string line;
  std::getline(in, line);
  int entry = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string field; std::getline(ss, field, '\t');) f.push_back(field);
    ASSERT_EQ(f.size(), 12u) << line;
    ++entry;
    ASSERT_EQ(std::stoi(f[0]), entry);
    const BuiltInStar& s = BuiltInStars[entry - 1];
    SCOPED_TRACE(entry);
    EXPECT_EQ(s.name1, f[1]);
    EXPECT_EQ(s.name2, f[2]);
    EXPECT_EQ(s.name3, f[3]);
    EXPECT_EQ(s.star.ra, std::strtod(f[4].c_str(), nullptr));
    EXPECT_EQ(s.star.dec, std::strtod(f[5].c_str(), nullptr));
    EXPECT_EQ(s.star.pmRa, std::strtod(f[6].c_str(), nullptr));
    EXPECT_EQ(s.star.pmDec, std::strtod(f[7].c_str(), nullptr));
    EXPECT_EQ(s.star.parallax, std::strtof(f[8].c_str(), nullptr));
    EXPECT_EQ(s.star.radialVelocity, std::strtof(f[9].c_str(), nullptr));
    EXPECT_EQ(s.star.magnitude, std::strtof(f[10].c_str(), nullptr));
  }
  EXPECT_EQ(entry, 200);
}

class Lookup : public ::testing::Test {
 protected:
  void TearDown() override { CloseCatalogFile(catalog); }
  Catalog catalog;
};

struct LookupCase {
  const char* typed;
  int16_t objectNumber;
  const char* displayName;
};

TEST_F(Lookup, BuiltInCatalogAndBodies) {
  const LookupCase cases[] = {
      {"sun", 0, "SUN     "},
      {"SUN", 0, "SUN     "},
      {"S", 0, "SUN     "},
      {"m", 10, "MOON    "},
      {"M", 10, "MOON    "},
      {"MA", 4, "MARS    "},
      {"mars", 4, "MARS    "},
      {"MER", 1, "MERCURY "},
      {"earth", 3, "EARTH   "},
      {"?", 0, "SUN     "},
      {"ALPHERAT", -1, "ALPHERAT"},
      {"ALP AND", -1, "ALP  AND"},
      {"+28 4", -1, "+28    4"},
      {"66", -66, "ALP  UMI"},
      {"1", -1, "ALP  AND"},
      {"200", -200, "EPS  OPH"},
      {"  6 6", -66, "ALP  UMI"},
      {"0", 99, "        "},
      {"201", 99, "        "},
      {"-5", -5, "-57  334"},  // not an entry number: found by its third name
      // The first name that the typed name begins: DENEBOLA (slot 28) comes
      // before DENEB (slot 53), which "_" (a stored blank) reaches.
      {"DENEB_", -53, "DENEB   "},
      {"deneb_", -53, "DENEB   "},
      {"DENEB", -28, "DENEBOLA"},
      {"deneb", -28, "DENEBOLA"},
      {"DENE", -28, "DENEBOLA"},
      {"DENEBO", -28, "DENEBOLA"},
      {"ALP CYG", -53, "ALP  CYG"},
      {"ALP  CYG", -53, "ALP  CYG"},
      // Six typed characters match the whole of "ALP  CAS" (six non-blank),
      // and eight were typed: the run-on rule takes slot 3.
      {"ALP__CYG", -3, "ALP  CAS"},
      {"ALP  CY", -53, "ALP  CYG"},
      {"ENIF", -54, "ENIF    "},
      {"ALP  C", -3, "ALP  CAS"},
      {"ALDEB", -10, "ALDEBARA"},
      {"AL NA", -55, "AL NA'IR"},
      {"RIGEL__", -11, "RIGEL   "},
      {"ACAMARAB", -7, "ACAMAR  "},
      {"sirius", -18, "SIRIUS  "},
      {"the1 eri", -7, "THE1 ERI"},
      {"-56 2270", -141, "-56 2270"},
      {"        ", 99, "        "},
      {"", 99, "        "},
      {"XYZZY", 99, "        "},
      {"ACAMARX", -7, "ACAMAR  "},
      {"HAMAL", -6, "HAMAL   "},
      {"HAMALXYZ", 99, "        "},  // runs on only past names of six or more
  };
  for (const LookupCase& c : cases) {
    int16_t objectNumber = 12345;
    std::string displayName = "garbage";
    LookUp(catalog, c.typed, objectNumber, displayName);
    EXPECT_EQ(objectNumber, c.objectNumber) << '"' << c.typed << '"';
    EXPECT_EQ(displayName, c.displayName) << '"' << c.typed << '"';
  }
}

// A catalog file with `records` entry records whose header counts `count`
// entries; entry e is named "E<e>" / "N<e>" / "C<e>" and has ra = e / 100.
std::string WriteTestCatalog(int count, int records) {
  char path[] = "/tmp/ct_catalog_XXXXXX";
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream out(path, std::ios::binary);
  out << EncodeCatalogHeader(count, "PAGING TEST CATALOG");
  for (int e = 1; e <= records; ++e) {
    StarRecord star;
    star.ra = e / 100.0;
    star.dec = -e / 10.0;
    out << EncodeCatalogRecord(Numbered("E", e), Numbered("N", e), Numbered("C", e), star);
  }
  return path;
}

// Opens the file and brings in its first block as F9 leaves it.
void UseCatalog(Catalog& catalog, const std::string& path, int count) {
  ASSERT_TRUE(OpenCatalogFile(catalog, path));
  for (int i = 1; i <= 200 && i <= count; ++i) ASSERT_TRUE(ReadCatalogEntry(catalog, i + 1, i));
  catalog.control = CatalogControlRecord{99, 1, static_cast<int16_t>(count), 1, 200};
}

TEST_F(Lookup, EntryNumberOfALongCatalogPagesInItsBlock) {
  const std::string path = WriteTestCatalog(450, 450);
  UseCatalog(catalog, path, 450);
  int16_t objectNumber = 0;
  std::string displayName;

  LookUp(catalog, "420", objectNumber, displayName);  // 201-400, then 401-450
  EXPECT_EQ(objectNumber, -20);
  EXPECT_EQ(displayName, "E420    ");
  EXPECT_EQ(catalog.control.firstInMemory, 401);
  EXPECT_EQ(catalog.control.lastInMemory, 450);
  EXPECT_EQ(CatalogStar(catalog, 20).ra, 4.20);

  LookUp(catalog, "5", objectNumber, displayName);  // after the last block, the first again
  EXPECT_EQ(objectNumber, -5);
  EXPECT_EQ(displayName, "E5      ");
  EXPECT_EQ(catalog.control.firstInMemory, 1);
  EXPECT_EQ(catalog.control.lastInMemory, 200);

  LookUp(catalog, "n300", objectNumber, displayName);  // names page too
  EXPECT_EQ(objectNumber, -100);
  EXPECT_EQ(displayName, "N300    ");
  EXPECT_EQ(catalog.control.firstInMemory, 201);

  // The search by name starts from the block in memory ("?4?" is E4 from
  // the first block, E400 from the second).
  LookUp(catalog, "5", objectNumber, displayName);
  LookUp(catalog, "?4?", objectNumber, displayName);
  EXPECT_EQ(objectNumber, -4);
  EXPECT_EQ(displayName, "E4      ");
  EXPECT_EQ(catalog.control.firstInMemory, 1);
  LookUp(catalog, "300", objectNumber, displayName);
  LookUp(catalog, "?4?", objectNumber, displayName);
  EXPECT_EQ(objectNumber, -200);
  EXPECT_EQ(displayName, "E400    ");
  LookUp(catalog, "n300", objectNumber, displayName);

  LookUp(catalog, "mars", objectNumber, displayName);  // bodies first, no paging
  EXPECT_EQ(objectNumber, 4);
  EXPECT_EQ(catalog.control.firstInMemory, 201);

  LookUp(catalog, "XYZZY", objectNumber, displayName);  // every block once, then not found
  EXPECT_EQ(objectNumber, 99);
  EXPECT_EQ(displayName, Blank8());
  std::remove(path.c_str());
}

TEST_F(Lookup, ReadErrorWhilePagingIsReportedAndLookupStillReturns) {
  // The header counts 450 entries, the file holds 300.
  const std::string path = WriteTestCatalog(450, 300);
  UseCatalog(catalog, path, 450);
  int16_t objectNumber = 0;
  std::string displayName;

  testing::internal::CaptureStdout();
  const ObjectLookup found = FindObject(catalog, "250");
  std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ObjectNumber(found.object), -50);
  EXPECT_EQ(found.displayName, "E250    ");
  EXPECT_EQ(found.unreadRecords, std::vector<int>{302});
  EXPECT_EQ(catalog.control.firstInMemory, 201);
  EXPECT_EQ(catalog.control.lastInMemory, 300);
  const std::string stars(59, '*');
  EXPECT_NE(screen.find(stars + "\r\n    Error at record   302 in catalog file\r\n" + stars),
            std::string::npos)
      << screen;

  // Entries 301 on cannot be read: the paging goes back to the first block
  // instead of leaving the readable entries out of reach.
  testing::internal::CaptureStdout();
  LookUp(catalog, "420", objectNumber, displayName);
  screen = testing::internal::GetCapturedStdout();
  EXPECT_EQ(objectNumber, 99);
  EXPECT_EQ(displayName, Blank8());
  EXPECT_NE(screen.find("Error at record   302"), std::string::npos) << screen;

  for (const LookupCase& c :
       {LookupCase{"E10", -10, "E10     "}, LookupCase{"250", -50, "E250    "},
        LookupCase{"N3_", -3, "N3      "}, LookupCase{"C300", -100, "C300    "}}) {
    testing::internal::CaptureStdout();
    LookUp(catalog, c.typed, objectNumber, displayName);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(objectNumber, c.objectNumber) << c.typed;
    EXPECT_EQ(displayName, c.displayName) << c.typed;
  }
  std::remove(path.c_str());
}

TEST_F(Lookup, LongCatalogWithNoFileOpenStillReturns) {
  const std::string path = WriteTestCatalog(450, 450);
  UseCatalog(catalog, path, 450);
  CloseCatalogFile(catalog);  // as after a failed open of another file
  int16_t objectNumber = 0;
  std::string displayName;
  testing::internal::CaptureStdout();
  LookUp(catalog, "E5", objectNumber, displayName);  // in the block in memory
  EXPECT_EQ(objectNumber, -5);
  LookUp(catalog, "420", objectNumber, displayName);
  EXPECT_EQ(objectNumber, 99);
  LookUp(catalog, "sirius", objectNumber, displayName);
  EXPECT_EQ(objectNumber, 99);
  LookUp(catalog, "E200", objectNumber, displayName);  // the block in memory is kept
  EXPECT_EQ(objectNumber, -200);
  EXPECT_EQ(catalog.control.firstInMemory, 1);
  EXPECT_EQ(catalog.control.lastInMemory, 200);
  const std::string screen = testing::internal::GetCapturedStdout();
  EXPECT_NE(screen.find("Error at record"), std::string::npos);
  std::remove(path.c_str());
}

// A name not found is no object, and nothing is computed for it: the place
// engine's target is made from a found object only, which neither the
// lookup's answer (it may be none) nor an object number converts to (the
// number ObjectNotFound once made the Sun's target).
template <typename T>
concept MakesAPlaceTarget = requires(const Catalog& catalog, const T& object) {
  ObjectTarget(catalog, object);
};
static_assert(MakesAPlaceTarget<FoundObject>);
static_assert(!MakesAPlaceTarget<ObjectRef>);
static_assert(!MakesAPlaceTarget<int16_t>);
static_assert(!std::is_convertible_v<ObjectRef, FoundObject>);

TEST_F(Lookup, ANameNotFoundIsNoObjectAndNoNumberButItsOwn) {
  for (const char* typed : {"XYZZY", "0", "201", "HAMALXYZ", ""}) {
    const ObjectLookup found = LookupObject(catalog, typed);
    EXPECT_FALSE(found.object.has_value()) << typed;
    EXPECT_EQ(ObjectNumber(found.object), ObjectNotFound) << typed;
  }
  // Object numbers: each body and slot number stands for its object and
  // back; any other number, 99 among them, for none.
  EXPECT_EQ(ObjectFromNumber(0), ObjectRef(Body::Sun));
  EXPECT_EQ(ObjectFromNumber(10), ObjectRef(Body::Moon));
  EXPECT_EQ(ObjectFromNumber(-18), ObjectRef(CatalogSlot{18}));
  for (int n = -CatalogSlots; n <= 10; ++n) {
    const ObjectRef object = ObjectFromNumber(static_cast<int16_t>(n));
    ASSERT_TRUE(object.has_value()) << n;
    EXPECT_EQ(ObjectNumber(object), n);
  }
  for (int16_t n : {ObjectNotFound, int16_t{11}, int16_t{-201}, int16_t{32767}, int16_t{-32768}})
    EXPECT_FALSE(ObjectFromNumber(n).has_value()) << n;
}

TEST_F(Lookup, AnAnswerToF9SelectsANumberedCatalogOrNamesTheFile) {
  const struct {
    const char* answer;
    int16_t catalogNumber;
    const char* file;
  } cases[] = {
      {"1", 1, "STAR1.CAT"},     {"2", 2, "STAR1.CAT"},          {"3", 3, "RADIO1.CAT"},
      {"4", 4, "MESSIER.CAT"},   {"7", 7, "$USER.CAT"},          {"25", 10, "$USER.CAT"},
      {" 1 2", 10, "$USER.CAT"}, {"MYCAT.DAT", 99, "MYCAT.DAT"}, {"0", 99, "0"},
      {"-3", 99, "-3"},
  };
  for (const auto& c : cases) {
    catalog.control.catalogNumber = 0;
    EXPECT_EQ(SelectCatalog(catalog, c.answer), c.file) << c.answer;
    EXPECT_EQ(catalog.control.catalogNumber, c.catalogNumber) << c.answer;
  }
}

TEST_F(Lookup, LoadingACatalogFileGivesItsStatus) {
  const std::string id = "PAGING TEST CATALOG" + std::string(41, ' ');
  struct Case {
    const char* what;
    int count, records;  // the header's count, the entry records in the file
    int16_t catalogNumber;
    CatalogStatus status;
    int processed, inMemory, unreadRecord;
  };
  const Case cases[] = {
      {"whole", 5, 5, 99, CatalogStatus::Ok, 5, 5, 0},
      {"long", 450, 450, 99, CatalogStatus::Ok, 450, 200, 0},
      {"catalog 1 takes 200", 5, 200, 1, CatalogStatus::Ok, 200, 200, 0},
      {"eleventh record missing", 450, 10, 99, CatalogStatus::RecordUnreadable, 450, 10, 12},
      {"first record missing", 3, 0, 99, CatalogStatus::RecordUnreadable, 3, 0, 2},
      {"count 0", 0, 5, 99, CatalogStatus::BadHeader, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBuiltInCatalog(catalog);
    const std::string path = WriteTestCatalog(c.count, c.records);
    catalog.control.catalogNumber = c.catalogNumber;
    const CatalogLoad load = LoadCatalogFile(catalog, path);
    EXPECT_EQ(load.status, c.status);
    EXPECT_EQ(load.count, c.processed);
    EXPECT_EQ(load.inMemory, c.inMemory);
    EXPECT_EQ(load.unreadRecord, c.unreadRecord);
    EXPECT_TRUE(CatalogFileIsOpen(catalog));
    if (c.status == CatalogStatus::BadHeader) {
      // The built-in catalog stays as it was.
      EXPECT_EQ(catalog.control.lastEntry, 200);
      EXPECT_EQ(catalog.control.lastInMemory, 200);
      EXPECT_EQ(catalog.stars.name2[0], "ALPHERAT");
    } else {
      EXPECT_EQ(load.identification, id);
      EXPECT_EQ(catalog.control.lastEntry, c.processed);
      EXPECT_EQ(catalog.control.firstInMemory, 1);
      EXPECT_EQ(catalog.control.lastInMemory, c.inMemory);
      if (c.inMemory > 0) {
        EXPECT_EQ(catalog.stars.name2[0], "N1      ");
      }
    }
    std::remove(path.c_str());
  }

  // A file that is not there: the file opened before (the last above, its
  // header refused) is closed, and the catalog is kept.
  ASSERT_TRUE(CatalogFileIsOpen(catalog));
  const CatalogLoad missing = LoadCatalogFile(catalog, "/tmp/ct_no_such_catalog.cat");
  EXPECT_EQ(missing.status, CatalogStatus::OpenFailed);
  EXPECT_FALSE(CatalogFileIsOpen(catalog));
  EXPECT_EQ(catalog.control.lastEntry, 200);
  EXPECT_EQ(catalog.stars.name2[0], "ALPHERAT");
}

TEST(CatalogRecord, LayoutIsLittleEndianIeeeAfterThreeNames) {
  StarRecord star{1.0, -2.0, 0.5, 0.25, 1.0f, -2.0f, 0.5f};
  const std::string bytes = EncodeCatalogRecord("ALP  AND", "ALPHERAT", "+28 4", star);
  ASSERT_EQ(bytes.size(), 68u);
  EXPECT_EQ(bytes.substr(0, 24), "ALP  ANDALPHERAT+28 4   ");
  EXPECT_EQ(bytes.substr(24, 8), std::string("\0\0\0\0\0\0\xF0\x3F", 8));  // 1.0
  EXPECT_EQ(bytes.substr(32, 8), std::string("\0\0\0\0\0\0\x00\xC0", 8));  // -2.0
  EXPECT_EQ(bytes.substr(56, 4), std::string("\0\0\x80\x3F", 4));          // 1.0f
  EXPECT_EQ(bytes.substr(64, 4), std::string("\0\0\0\x3F", 4));            // 0.5f
  std::string n1, n2, n3;
  StarRecord back;
  ASSERT_TRUE(DecodeCatalogRecord(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size(), n1, n2, n3, back));
  EXPECT_EQ(n3, "+28 4   ");
  EXPECT_EQ(back.dec, -2.0);
  EXPECT_EQ(back.pmDec, 0.25);
  EXPECT_EQ(back.radialVelocity, -2.0f);
  EXPECT_FALSE(DecodeCatalogRecord(reinterpret_cast<const unsigned char*>(bytes.data()), 67, n1, n2,
                                   n3, back));

  const std::string header = EncodeCatalogHeader(450, "TEST");
  ASSERT_EQ(header.size(), 68u);
  EXPECT_EQ(header.substr(0, 12), "     450TEST");
  EXPECT_EQ(ParseInteger(header.substr(0, 8)), 450);
}

TEST(CatalogFile, OnlyRegularFilesOpen) {
  Catalog catalog;
  EXPECT_FALSE(OpenCatalogFile(catalog, "/tmp"));
  EXPECT_FALSE(CatalogFileIsOpen(catalog));
  EXPECT_FALSE(OpenCatalogFile(catalog, "/dev/null"));
  EXPECT_FALSE(OpenCatalogFile(catalog, "no such catalog.cat"));
  unsigned char bytes[68];
  EXPECT_FALSE(ReadCatalogRecord(catalog, 1, bytes));
}

}  // namespace
