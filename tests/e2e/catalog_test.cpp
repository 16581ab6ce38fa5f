// End-to-end: Change Catalog (F9) through a pseudo terminal, with catalog
// files written byte by byte here from the 68-byte record layout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text_patterns.h"

using namespace e2e;

namespace {

// A prefix and a number ("E12"), appended: GCC 12 at -O3 warns falsely
// (-Wrestrict) on a literal concatenated before a temporary string.
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

const std::string kStars(59, '*');  // a row of 60 with column 1 unseen
// ActionLines compares whole lines with this top border of the menu box, so its column and width
// must match the screen exactly for the end of an action to be found.
const std::string kMenuTop = At(24, "╔══════════════════════════════════╗");

// Input for Record. The names are padded or cut to 8 characters there; ra is in hours and dec in
// degrees, as the expected listings show (5.5 gives 5 30 00, -12.25 gives -12 15 00).
struct Entry {
  std::string name1, name2, name3;
  double ra, dec;
};

// resize does both jobs: a shorter text gets blanks at its end and a longer one loses its tail.
// The fixed columns of the headers and records rest on this.
std::string Field(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Copies the value's bytes in host order, then finds that order from a 16-bit 1: its first byte is
// 1 on a little-endian host. On a big-endian host the bytes are reversed, so the test files are
// the same on both.
template <typename T>
std::string LittleEndianBytes(T value) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &value, sizeof(T));
  uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  std::string out(reinterpret_cast<char*>(b), sizeof(T));
  if (first != 1) out = std::string(out.rbegin(), out.rend());
  return out;
}

// 8 + 60 bytes make the header as long as a data record, so it takes the place of record 1 and
// entry n is record n + 1 in the error messages.
std::string Header(const std::string& count8, const std::string& identification) {
  return Field(count8, 8) + Field(identification, 60);
}

// The type of each number sets its width: three names of 8 bytes (24), four doubles (32) and three
// floats (12) make 68. Without its f suffix a float literal would take 8 bytes and shift what
// follows it.
std::string Record(const Entry& e) {
  std::string r = Field(e.name1, 8) + Field(e.name2, 8) + Field(e.name3, 8) +
                  LittleEndianBytes(e.ra) + LittleEndianBytes(e.dec) + LittleEndianBytes(1.5) +
                  LittleEndianBytes(-2.5) + LittleEndianBytes(0.1f) + LittleEndianBytes(-20.0f) +
                  LittleEndianBytes(4.5f);
  EXPECT_EQ(r.size(), 68u);
  return r;
}

// The screen lines an action printed: from `at` up to the menu printed after it.
std::vector<std::string> ActionLines(const Session& s, size_t at) {
  // Works only once the menu has been printed again, so callers run BackAtMenu first. The menu
  // line itself is left out. If none is found, the test fails and the lines come back uncut, so
  // that the caller's comparison still shows them.
  std::vector<std::string> lines = s.LinesFrom(at);
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == kMenuTop)
      return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(k));
  ADD_FAILURE() << "no menu after the action";
  return lines;
}

// A screen line as the screen model holds it: without trailing blanks.
std::string Trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Joins blocks of lines in the order given, so that an expected screen made of fixed lines, a
// heading and entries can be compared as one vector.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A screen line built from texts at screen columns (1-based).
std::string ScreenLine(std::initializer_list<std::pair<int, std::string>> fields) {
  // Fields must come in ascending column order. A text for column 9 is preceded by blanks up to 8
  // characters; when the line is already longer than that, nothing is overwritten and the text is
  // simply appended. Columns are counted in bytes, so the texts before a field must be ASCII for
  // it to line up.
  std::string line;
  for (const auto& [column, text] : fields) {
    if (line.size() < static_cast<size_t>(column - 1))
      line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The listing's heading for a catalog file name, as the screen shows it.
std::vector<std::string> ListingHeading(const std::string& fileName) {
  // Four lines, two of them blank; the tests that index into a listing count on this number.
  return {At(24, "Catalog File " + fileName), "",
          ScreenLine({{1, "Number"},
                      {10, "Name 1"},
                      {21, "Name 2"},
                      {32, "Name 3"},
                      {44, "RA (J2000.0)"},
                      {59, "DEC (J2000.0)"}}),
          ""};
}

// One listing line: the number right-aligned in line columns 1-6, names at
// 10, 21, 32, the two 16-character position texts at 40 and 56.
std::string ListingLine(int number, const std::string& n1, const std::string& n2,
                        const std::string& n3, const std::string& raText,
                        const std::string& decText) {
  // Screen columns are one less than the line columns above, because column 1 is unseen: the
  // number fills 5 places (12 becomes three blanks and "12") and the names start at 9, 20 and 31.
  // The number may have at most five digits, since the padding is an unsigned difference.
  std::string num = std::to_string(number);
  return ScreenLine({{1, std::string(5 - num.size(), ' ') + num},
                     {9, n1},
                     {20, n2},
                     {31, n3},
                     {39, raText},
                     {55, decText}});
}

// Gives each test its own folder and program run. A test writes its catalogs into dir_, calls
// Start, then goes through Answer and BackAtMenu for each use of F9, and must end at the menu,
// because TearDown quits from there.
class ChangeCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void Start() {
    session_ = std::make_unique<Session>(dir_);
    // The folder holds no CT.DFT, so the program reports its internal defaults at start-up. A
    // failed ASSERT here leaves Start but not the test that called it.
    ASSERT_TRUE(session_->WaitFor("Internal defaults will be used."));
    session_->Quiet();
  }
  // Presses F9 and answers the prompt; returns the index of the prompt line.
  size_t Answer(const std::string& answer) {
    Session& s = *session_;
    // Taken before F9 is sent, so that it is the index of the prompt line about to be printed;
    // taken later, it would point past the prompt.
    size_t at = s.LineCount();
    s.Send(kF9);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns size_t.
    EXPECT_TRUE(s.WaitFor(kCatalogPrompt));
    s.Quiet();
    EXPECT_TRUE(s.CursorVisible());
    s.Type(answer);
    return at;
  }
  // The cursor shows while a prompt waits for typing and must be hidden again at the menu. Waiting
  // for the menu also makes sure that ActionLines has its end mark.
  void BackAtMenu() {
    ASSERT_TRUE(session_->WaitFor("Quit"));
    session_->Quiet();
    EXPECT_FALSE(session_->CursorVisible());
  }
  // Runs after a failed test too. The session is null when the test stopped before Start created
  // it; otherwise F10 must end the program with status 0.
  void TearDown() override {
    if (session_) {
      session_->Send(kF10);
      EXPECT_EQ(session_->WaitExit(), 0);
    }
  }
  std::string dir_;
  std::unique_ptr<Session> session_;
};

// Two stages of failure are told apart: a file that cannot be opened gives one error box, while a
// bad header gives the success message first and then the box. Comparing the full list of lines
// also proves that no pause prompt was printed.
TEST_F(ChangeCatalogTest, FailuresToOpenOrReadTheHeaderReturnToTheMenuWithoutPause) {
  mkdir((dir_ + "/SUBDIR").c_str(), 0755);
  // Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so
  // a program that simply opened it would hang instead of returning to the menu.
  mkfifo((dir_ + "/PIPE.CAT").c_str(), 0644);
  // This file and the next three carry a complete data record after the header, so the header
  // alone can be the reason for the refusal.
  WriteFile(dir_ + "/ZERO.CAT",
            Header("       0", "COUNT OF ZERO") + Record({"A", "", "", 1.0, 1.0}));
  WriteFile(dir_ + "/LETTERS.CAT",
            Header("  1O", "COUNT WITH A LETTER") + Record({"A", "", "", 1.0, 1.0}));
  WriteFile(dir_ + "/SIGN.CAT",
            Header("  5-", "SIGN AFTER THE DIGITS") + Record({"A", "", "", 1.0, 1.0}));
  WriteFile(dir_ + "/NOID.CAT", Header("       1", "") + Record({"A", "", "", 1.0, 1.0}));
  WriteFile(dir_ + "/EMPTY.CAT", "");
  // 40 of the header's 68 bytes: the count is whole but the identification is cut.
  WriteFile(dir_ + "/SHORT.CAT", Header("       1", "SHORT HEADER").substr(0, 40));
  // The length is that of a header and two records, so the size gives no reason for refusal; the
  // content has to.
  WriteFile(dir_ + "/NULS.CAT", std::string(68 * 3, '\0'));
  Start();

  // The two differ for a numbered answer, which the program replaces by a file name before
  // reporting: 1 is shown as STAR1.CAT.
  struct Case {
    std::string answer, shownName;
  };
  // None of the numbered catalogs has been written to this folder, so the numbers fail as a
  // missing name does. The others exist but are a directory, a pipe and a device.
  for (const Case& c : {Case{"NOFILE.CAT", "NOFILE.CAT"}, Case{"7", "$USER.CAT"},
                        Case{"25", "$USER.CAT"}, Case{"1", "STAR1.CAT"}, Case{"SUBDIR", "SUBDIR"},
                        Case{"PIPE.CAT", "PIPE.CAT"}, Case{"/dev/zero", "/dev/zero"}}) {
    size_t at = Answer(c.answer);
    BackAtMenu();
    EXPECT_EQ(
        ActionLines(*session_, at),
        (std::vector<std::string>{Trimmed(kCatalogPrompt + c.answer), kStars,
                                  At(7, "Error opening catalog file: " + c.shownName), kStars}))
        << c.answer;
  }
  for (const std::string name :
       {"ZERO.CAT", "LETTERS.CAT", "SIGN.CAT", "NOID.CAT", "EMPTY.CAT", "SHORT.CAT", "NULS.CAT"}) {
    size_t at = Answer(name);
    BackAtMenu();
    EXPECT_EQ(ActionLines(*session_, at),
              (std::vector<std::string>{
                  kCatalogPrompt + name, "Successfully opened catalog file: " + name, kStars,
                  At(7, "Error in header record in catalog file: " + name), kStars}))
        << name;
  }
  // A blank answer returns at once.
  size_t at = Answer("   ");
  BackAtMenu();
  // Just the prompt, with no message after it. The three typed blanks are absent because screen
  // lines hold no trailing blanks.
  EXPECT_EQ(ActionLines(*session_, at),
            (std::vector<std::string>{"Enter catalog number or file name of catalog:"}));
}

// A catalog file of `count` entries E1, E2, ... with the identification.
std::string SmallCatalog(int count, const std::string& identification) {
  // Seven blanks and one digit fill the 8-column count field. A count of 10 would make nine
  // characters and Field would cut it to 1, so count must stay below 10.
  std::string bytes = Header("       " + std::to_string(count), identification);
  for (int e = 1; e <= count; ++e) bytes += Record({Numbered("E", e), "", "", 1.0, 1.0});
  return bytes;
}

// The lines of F9 that opened a catalog of `count` (below 10) entries and
// were answered "n" at the list question.
std::vector<std::string> OpenedLines(const std::string& answer, const std::string& shownName,
                                     const std::string& identification, int count) {
  // One-digit counts let the padding be written out as fixed blanks. The result has seven lines,
  // the last being the list question with its answer.
  const std::string n = std::to_string(count);
  return {kCatalogPrompt + answer,
          "Successfully opened catalog file: " + shownName,
          "Catalog ID is: " + identification,
          "Number of data records to be processed is:     " + n,
          "Data for   " + n + " objects now in memory.",
          "",
          kListQuestion + std::string("n")};
}

// Where names differ only in case, the name as written comes first, then
// the one name of its folder that differs only in case; several such names
// need the name as written.  Paths are taken whole, beyond 16 characters.
TEST_F(ChangeCatalogTest, NamesByTheirCaseAndLongPaths) {
  WriteFile(dir_ + "/MESSIER.CAT", SmallCatalog(3, "MESSIER IN CAPITALS"));
  // This pair needs a file system that tells case apart. Their counts and identifications differ,
  // so the output shows which of the two was opened.
  WriteFile(dir_ + "/two.cat", SmallCatalog(1, "TWO IN SMALL LETTERS"));
  WriteFile(dir_ + "/Two.Cat", SmallCatalog(2, "TWO MIXED"));
  // With these two names and no STAR1.CAT, answer 1 has no exact match and two candidates.
  WriteFile(dir_ + "/star1.cat", SmallCatalog(1, "STAR ONE SMALL"));
  WriteFile(dir_ + "/Star1.Cat", SmallCatalog(1, "STAR ONE MIXED"));
  mkdir((dir_ + "/catalogs").c_str(), 0755);
  mkdir((dir_ + "/catalogs/observatory").c_str(), 0755);
  WriteFile(dir_ + "/catalogs/observatory/STAR1.CAT", SmallCatalog(4, "OBSERVATORY STARS"));
  Start();

  struct Opened {
    std::string answer, shownName, identification;
    int count;
  };
  // The shown name is the one asked for, not the one found on disk: messier.cat is reported as
  // typed although MESSIER.CAT is read. The identification and count prove which file it was.
  const Opened opened[] = {
      {"messier.cat", "messier.cat", "MESSIER IN CAPITALS", 3},
      {"4", "MESSIER.CAT", "MESSIER IN CAPITALS", 3},
      {"two.cat", "two.cat", "TWO IN SMALL LETTERS", 1},
      {"Two.Cat", "Two.Cat", "TWO MIXED", 2},
      {"catalogs/observatory/STAR1.CAT", "catalogs/observatory/STAR1.CAT", "OBSERVATORY STARS", 4},
      {"catalogs/observatory/star1.cat", "catalogs/observatory/star1.cat", "OBSERVATORY STARS", 4},
  };
  for (const Opened& c : opened) {
    const size_t at = Answer(c.answer);
    ASSERT_TRUE(session_->WaitFor(kListQuestion)) << c.answer;
    session_->Type("n");
    BackAtMenu();
    EXPECT_EQ(ActionLines(*session_, at),
              OpenedLines(c.answer, c.shownName, c.identification, c.count))
        << c.answer;
  }

  // The listing's heading names the file whole too.
  const size_t at = Answer("catalogs/observatory/STAR1.CAT");
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Type("y");
  ASSERT_TRUE(session_->WaitFor(kPause));
  session_->Quiet();
  const std::vector<std::string> lines = session_->LinesFrom(at);
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 11),
            ListingHeading("catalogs/observatory/STAR1.CAT"));
  session_->Type("");
  BackAtMenu();

  struct Refused {
    std::string answer, message;
  };
  // An ambiguous name gets a message of its own, unlike a missing one. For a number, the message
  // gives the catalog's file name.
  const Refused refused[] = {
      {"TWO.CAT", "Several files match TWO.CAT but for case; type the name exactly."},
      {"1", "Several files match STAR1.CAT but for case; type the name exactly."},
      {"catalogs/observatory/NOSUCH.CAT",
       "Error opening catalog file: catalogs/observatory/NOSUCH.CAT"},
      {"Catalogs/observatory/STAR1.CAT",  // only the file's own name goes by case
       "Error opening catalog file: Catalogs/observatory/STAR1.CAT"},
  };
  for (const Refused& c : refused) {
    const size_t at = Answer(c.answer);
    BackAtMenu();
    EXPECT_EQ(
        ActionLines(*session_, at),
        (std::vector<std::string>{kCatalogPrompt + c.answer, kStars, At(7, c.message), kStars}))
        << c.answer;
  }
}

TEST_F(ChangeCatalogTest, TruncatedEleventhRecordKeepsTenEntriesAndTheListingStopsThere) {
  std::string bytes = Header("      20", "TRUNCATED TEST");
  for (int e = 1; e <= 10; ++e) bytes += Record({Numbered("E", e), "", "", 1.0, -1.0});
  // 40 bytes of entry 11 follow ten whole records. With the header counted as record 1, the error
  // must name record 12.
  bytes += Record({"E11", "", "", 1.0, -1.0}).substr(0, 40);
  WriteFile(dir_ + "/trunc.cat", bytes);
  Start();

  size_t at = Answer("trunc.cat ");  // the name as typed, blanks after it ignored
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Quiet();
  EXPECT_TRUE(session_->CursorVisible());
  session_->Type("Yes");
  ASSERT_TRUE(session_->WaitFor(kPause));
  session_->Quiet();
  // The header's 20 is still announced, while the count in memory is the 10 whole records. This
  // line has "Objects" with a capital, unlike the one after a complete load.
  std::vector<std::string> expected = {kCatalogPrompt + std::string("trunc.cat"),
                                       "Successfully opened catalog file: trunc.cat",
                                       "Catalog ID is: TRUNCATED TEST",
                                       "Number of data records to be processed is:    20",
                                       kStars,
                                       At(7, "Error at record  12 in catalog file trunc.cat"),
                                       kStars,
                                       "Data for  10 Objects now in memory.",
                                       "",
                                       kListQuestion + std::string("Yes")};
  for (const std::string& line : ListingHeading("trunc.cat")) expected.push_back(line);
  for (int e = 1; e <= 10; ++e)
    expected.push_back(
        ListingLine(e, Numbered("E", e), "", "", "    1 00 00.0000", "   - 1 00 00.000"));
  // The listing meets the same cut record after entry 10 and reports it a second time, then
  // pauses.
  for (const std::string& line :
       {kStars, At(7, "Error at record  12 in catalog file trunc.cat"), kStars})
    expected.push_back(line);
  expected.push_back(kPause);
  // LinesFrom and not ActionLines: the program is still waiting at the pause, so there is no menu
  // to cut at.
  EXPECT_EQ(session_->LinesFrom(at), expected);
  session_->Type("");
  BackAtMenu();
}

// A STAR1.CAT cut to 100 bytes: the header and 32 bytes of the first entry.
// Only whole records are objects, so no entry is in memory, and entry 1 or a
// name of the catalog before is not found.
TEST_F(ChangeCatalogTest, AFirstRecordCutShortLoadsNoObject) {
  std::string bytes =
      Header("     200", "CUT SHORT") + Record({"ALP  AND", "ALPHERAT", "+28    4", 0.14, 29.1});
  // 100 bytes are the 68 of the header and 32 of the entry: its three names (24) and ra (8), but
  // no dec. The name ALPHERAT is therefore complete in the file, and a loader that kept partial
  // records would find it below.
  WriteFile(dir_ + "/STAR1.CAT", bytes.substr(0, 100));
  Start();

  size_t at = Answer("1");
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Type("n");
  BackAtMenu();
  EXPECT_EQ(ActionLines(*session_, at),
            (std::vector<std::string>{
                kCatalogPrompt + std::string("1"), "Successfully opened catalog file: STAR1.CAT",
                "Catalog ID is: CUT SHORT", "Number of data records to be processed is:   200",
                kStars, At(7, "Error at record   2 in catalog file STAR1.CAT"), kStars,
                "Data for   0 Objects now in memory.", "", kListQuestion + std::string("n")}));

  Session& s = *session_;
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(kF1);
  // Looks the cut entry up both by number and by name.
  for (const char* name : {"1", "ALPHERAT"}) {
    ASSERT_TRUE(s.WaitFor("Enter object name: "));
    s.Type(name);
    ASSERT_TRUE(s.WaitFor(kPause));
    s.Quiet();
    const std::vector<std::string> lines = s.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The last line is the pause prompt, so the message is the one before it.
    EXPECT_EQ(lines[lines.size() - 2], "Name not found.  Try again.") << name;
    s.Type("");
  }
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  // An empty name leaves the question and returns to the menu, where TearDown needs the program to
  // be.
  s.Type("");
  BackAtMenu();
}

TEST_F(ChangeCatalogTest, FileNamedByTheUserIsLoadedAndListed) {
  WriteFile(dir_ + "/MYCAT.DAT", Header("       3", "TEST CATALOGUE  J2000.0") +
                                     Record({"ALP  TST", "FIRST", "+00    1", 5.5, -12.25}) +
                                     Record({"BET  TST", "", "-00    2", 23.999999999, 0.0000001}) +
                                     Record({"", "THIRD", "", 12.3456789, 89.999999}));
  Start();

  size_t at = Answer("MYCAT.DAT");
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Type("y");
  ASSERT_TRUE(session_->WaitFor(kPause));
  session_->Quiet();
  // Worked values: 23.999999999 h is 3.6 microseconds short of 24 h, which four decimals of a
  // second cannot show; 0.0000001 degrees is 0.00036 arc seconds and prints as 0.000; 89.999999
  // degrees is 0.0036 arc seconds short of 90 and prints as 59.996.
  EXPECT_EQ(
      session_->LinesFrom(at),
      Concat(
          {{kCatalogPrompt + std::string("MYCAT.DAT"),
            "Successfully opened catalog file: MYCAT.DAT", "Catalog ID is: TEST CATALOGUE  J2000.0",
            "Number of data records to be processed is:     3",
            "Data for   3 objects now in memory.", "", kListQuestion + std::string("y")},
           ListingHeading("MYCAT.DAT"),
           {ListingLine(1, "ALP  TST", "FIRST", "+00    1", "    5 30 00.0000", "   -12 15 00.000"),
            // rounds up to 24 h without folding; a declination that rounds to zero has no sign
            ListingLine(2, "BET  TST", "", "-00    2", "   24 00 00.0000", "     0 00 00.000"),
            ListingLine(3, "", "THIRD", "", "   12 20 44.4440", "   +89 59 59.996"), kPause}}));
  session_->Type("");
  BackAtMenu();

  // Answers that do not begin with y or Y end the action without a listing.
  for (const std::string no : {"n", "N", "", "x", " y"}) {
    at = Answer("MYCAT.DAT");
    ASSERT_TRUE(session_->WaitFor(kListQuestion));
    session_->Type(no);
    BackAtMenu();
    std::vector<std::string> lines = ActionLines(*session_, at);
    ASSERT_FALSE(lines.empty());
    // Trimmed is needed for the empty answer, where a blank at the end of the question would not
    // be on the screen line.
    EXPECT_EQ(lines.back(), Trimmed(kListQuestion + no)) << '"' << no << '"';
    // Seven lines end at the question, so no heading followed.
    EXPECT_EQ(lines.size(), 7u) << '"' << no << '"';
  }
}

// In a UTF-8 locale a typed file name is shown as typed, as F2 shows one,
// in the messages and the listing: in a field of 16 characters (not bytes).
TEST_F(ChangeCatalogTest, TypedNameInUtf8IsShownAsTyped) {
  WriteFile(dir_ + "/étoiles.cat",
            Header("       1", "ÉTOILES  J2000.0") + Record({"ALP  TST", "", "", 5.5, -12.25}));
  Start();

  size_t at = Answer("nébuleuses.cat");
  BackAtMenu();
  EXPECT_EQ(
      ActionLines(*session_, at),
      (std::vector<std::string>{kCatalogPrompt + std::string("nébuleuses.cat"), kStars,
                                At(7, "Error opening catalog file: nébuleuses.cat"), kStars}));
  // 14 characters, then 2 blanks to the line end.
  EXPECT_NE(session_->Raw().find("catalog file: nébuleuses.cat  \r"), std::string::npos);

  at = Answer("étoiles.cat");
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Type("y");
  ASSERT_TRUE(session_->WaitFor(kPause));
  session_->Quiet();
  const std::vector<std::string> lines = session_->LinesFrom(at);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], "Successfully opened catalog file: étoiles.cat");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 11),
            ListingHeading("étoiles.cat"));
  EXPECT_NE(session_->Raw().find("catalog file: étoiles.cat     \r"), std::string::npos);
  session_->Type("");
  BackAtMenu();
}

// The catalog is larger than the 200 objects kept in memory, yet the listing must show the entries
// beyond them as well.
TEST_F(ChangeCatalogTest, ListingOfALongCatalogShowsEveryEntry) {
  std::string bytes = Header("     450", "FOUR HUNDRED AND FIFTY");
  // Right ascension e / 20 gives each entry its own value and stays below 24 h: the last is 450 /
  // 20 = 22.5.
  for (int e = 1; e <= 450; ++e)
    bytes += Record({Numbered("E", e), Numbered("N", e), "", e / 20.0, 0.5});
  WriteFile(dir_ + "/LONG.CAT", bytes);
  Start();

  size_t at = Answer("LONG.CAT");
  ASSERT_TRUE(session_->WaitFor(kListQuestion));
  session_->Type("Y");
  ASSERT_TRUE(session_->WaitFor(kPause, 30000));
  session_->Quiet();
  std::vector<std::string> lines = session_->LinesFrom(at);
  // Seven lines up to the question, four of heading, 450 entries and the pause. Entry e is thus at
  // index 10 + e.
  ASSERT_EQ(lines.size(), 7u + 4u + 450u + 1u);
  EXPECT_EQ(lines[3], "Number of data records to be processed is:   450");
  EXPECT_EQ(lines[4], "Data for 200 objects now in memory.");
  // Entry 420: ra 21 h, dec +0.5 degrees.
  EXPECT_EQ(lines[11 + 419],
            ListingLine(420, "E420", "N420", "", "   21 00 00.0000", "   + 0 30 00.000"));
  EXPECT_EQ(lines[11 + 449],
            ListingLine(450, "E450", "N450", "", "   22 30 00.0000", "   + 0 30 00.000"));
  // With its other texts empty, ListingLine trims to the 5-character number, so this checks that
  // no entry is skipped, repeated or out of order.
  for (int e = 1; e <= 450; ++e)
    EXPECT_EQ(lines[10 + e].substr(0, 5), ListingLine(e, "", "", "", "", ""));
  session_->Type("");
  BackAtMenu();
}

// In an 8-bit locale the bytes 0x9B and 0x9D are CSI and OSC, as Esc [ and
// Esc ] are everywhere: none from a catalog file reaches the terminal, in the
// F9 messages and listing or in an F3 title; they are shown as blanks.
TEST(ChangeCatalogBytes, ControlBytesOfAFileNeverReachTheTerminal) {
  const std::string dir = MakeTempDir();
  // The literals are split after \x9d and \x9b because a hex escape takes in every hex digit that
  // follows: "\x9d0" would be read as one escape.
  WriteFile(dir + "/HOSTILE.CAT", Header("       1",
                                         "EVIL\x9d"
                                         "0;TITLE\x07 ID\x1b[2J") +
                                      Record({"AB\x9b"
                                              "2J",
                                              "\x1b[31m",
                                              "\x9b"
                                              "1;1H",
                                              1.0, -1.0}));
  // Built directly and not through the fixture, which starts its session without a locale
  // argument.
  Session s(dir, "C");
  ASSERT_TRUE(s.WaitFor("Internal defaults will be used."));
  s.Quiet();
  s.Send(kF9);
  ASSERT_TRUE(s.WaitFor(kCatalogPrompt));
  s.Type("HOSTILE.CAT");
  ASSERT_TRUE(s.WaitFor(kListQuestion));
  s.Type("y");
  ASSERT_TRUE(s.WaitFor(kPause));
  Continue(s);
  PositionsTable(s, kF2, "AB");
  Continue(s);
  Quit(s);

  // The raw output is searched, not the screen lines, since a control sequence that got through
  // would act on the terminal instead of showing as text. It is read after Quit, so the whole run
  // is covered.
  const std::string& raw = s.Raw();
  // One blank stands for each control byte: the two before "ID" are the replaced \x07 and the
  // blank already in the text. The printable rest of a sequence, such as [2J, stays.
  EXPECT_NE(raw.find("Catalog ID is: EVIL 0;TITLE  ID [2J"), std::string::npos);
  EXPECT_NE(raw.find("    1   AB 2J       [31m       1;1H"), std::string::npos);
  EXPECT_NE(raw.find("Astrometric Places of AB 2J   "), std::string::npos);
  // Both forms are looked for, the single bytes and the Esc sequences. The failure message gives
  // the first byte as a number because it cannot be printed.
  for (const char* control : {"\x9b", "\x9d", "\x1b[2J", "\x1b[31m", "\x1b]"})
    EXPECT_EQ(raw.find(control), std::string::npos) << static_cast<int>(control[0]);
}

TEST(ChangeCatalogShipped, NumberedCatalogsInTheRunFolder) {
  // The folder where `make run` starts the almanac holds the built files.
  Session s(std::string(CT_BUILD_DIR) + "/run");
  // Waits for the menu and not for the message about internal defaults, so the test does not
  // depend on whether this folder has a CT.DFT.
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  struct Case {
    std::string answer, file, id, count, inMemory;
  };
  // Answers 1 and 2 open the same file. RADIO1.CAT announces 307 records but stops at 200 in
  // memory, while the 110 of MESSIER.CAT fit whole.
  const Case cases[] = {
      {"1", "STAR1.CAT", "BRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)", "  200", "200"},
      {"2", "STAR1.CAT", "BRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)", "  200", "200"},
      {"3", "RADIO1.CAT", "ICRF2 DEFINING SOURCES + BRIGHT RADIO SOURCES  J2000.0", "  307", "200"},
      {"4", "MESSIER.CAT", "MESSIER CATALOGUE  J2000.0  (OPENNGC POSITIONS)", "  110", "110"},
  };
  for (const Case& c : cases) {
    // Taken before LoadCatalog, so that the prompt it answers is the first line compared.
    size_t at = s.LineCount();
    LoadCatalog(s, c.answer);
    s.Quiet();
    EXPECT_EQ(ActionLines(s, at),
              (std::vector<std::string>{
                  kCatalogPrompt + c.answer, "Successfully opened catalog file: " + c.file,
                  "Catalog ID is: " + c.id, "Number of data records to be processed is: " + c.count,
                  "Data for " + c.inMemory + " objects now in memory.", "",
                  kListQuestion + std::string("n")}))
        << c.answer;
  }
  Quit(s);
}

}  // namespace
