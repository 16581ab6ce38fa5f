// The catalog file tool: round trips of the shipped lists and its messages
// for malformed lists and catalog files.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"

using namespace e2e;

namespace {

// Runs the ctcat binary as a child process and compares its exit code, standard output, messages
// and the files it leaves with fixed expectations. Each test makes its own temporary folder, puts
// lists or catalog files there and passes relative names, which work because RunTool changes into
// that folder before starting the tool. Rows cuts a printed or shipped list into fields, and
// Header builds the first 68-byte record of a catalog, so expected bytes can be put together by
// hand. Exit codes follow one scheme in all tests: 0 for success, with or without a warning, 1 for
// a list, catalog or write that fails, and 2 for wrong arguments.
const std::string kTool = std::string(CT_BUILD_DIR) + "/ctcat";
const std::string kData = std::string(CT_TEST_DATA) + "/../../data";

// exitCode is the tool's own code, or 128 plus the signal number if a signal ended it. out stays
// empty when the run sent standard output to a file of the caller's choice; err is captured in
// either case.
struct Result {
  int exitCode;
  std::string out, err;
  long maxRssKb;  // the largest resident memory the run needed
};

struct RunOptions {
  std::string stdoutPath;           // standard output to this file instead of the captured one
  long fileSizeLimit = 0;           // bytes a file may grow to (0: no limit), SIGXFSZ ignored
  long long addressSpaceLimit = 0;  // bytes of address space the tool may have (0: no limit)
};

// Forks, redirects both streams to files in dir, applies the limits and executes the tool; the
// parent waits and reads the files back. Codes 126 (setup failed in the child) and 127 (the tool
// could not be started) are kept apart from the 0, 1 and 2 that the tests expect.
Result RunTool(const std::string& dir, const std::vector<std::string>& args,
               const RunOptions& options = {}) {
  // Both files are truncated by the next run in the same folder, so their text is copied into the
  // Result before returning. The leading dot keeps them out of FolderNames.
  const std::string outPath = dir + "/.out", errPath = dir + "/.err";
  pid_t pid = fork();
  if (pid == 0) {
    const std::string& stdoutPath = options.stdoutPath.empty() ? outPath : options.stdoutPath;
    int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit, unlike exit, skips the exit handlers and the stdio buffers copied from the test
    // process, which would otherwise be run or flushed a second time here.
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    if (options.fileSizeLimit > 0) {
      // An ignored signal stays ignored across execv. Without this, crossing the limit would kill
      // the tool; with it the write fails with EFBIG, an error the tool can report. The limit
      // holds for the captured .out and .err files too.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.addressSpaceLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(options.addressSpaceLimit),
                         static_cast<rlim_t>(options.addressSpaceLimit)};
      // The limit carries over execv, so the tool's code, libraries, stack and heap all count
      // against it. A run that could not be limited would prove nothing, hence the 126.
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer. The other pointers refer to kTool
    // and args, which outlive the call.
    argv.push_back(nullptr);
    execv(kTool.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the resources of this one child, whereas getrusage(RUSAGE_CHILDREN) would give
  // the largest memory of all the children waited for so far. Linux counts ru_maxrss in kilobytes.
  wait4(pid, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          options.stdoutPath.empty() ? ReadFile(outPath) : "", ReadFile(errPath), usage.ru_maxrss};
}

// Splits the lines that are neither empty nor start with '#' at their tabs. An empty field in the
// middle is kept, but one after a final tab is not: "a\t\tb" gives three fields, "a\t" gives one.
// A carriage return would stay in the last field.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');) fields.push_back(f);
    rows.push_back(fields);
  }
  return rows;
}

// The count is right-aligned in 8 bytes and the identification is padded with blanks, or cut, to
// the remaining 60. Header(2, "MY OWN STARS") is 7 blanks, "2", the 12 characters and 48 blanks.
// The count may have at most 8 digits, since 8 - c.size() is unsigned and would wrap.
std::string Header(int count, const std::string& id) {
  std::string c = std::to_string(count);
  std::string h = std::string(8 - c.size(), ' ') + c + id;
  h.resize(68, ' ');
  return h;
}

// Writes a catalog, lists it, writes a second one from that listing and lists that again. Equal
// listings and equal bytes show that nothing is lost on the way; the comparison with the source
// list shows that the first write was right as well.
TEST(Ctcat, ShippedListsRoundTrip) {
  const std::string dir = MakeTempDir();
  struct Case {
    std::vector<std::string> writeArgs;
    std::string source;  // the list the file is written from, "" for the built-in list
    size_t entries;
  };
  const Case cases[] = {
      {{"write", "--id", "MESSIER", kData + "/messier.tsv", "A.CAT"}, kData + "/messier.tsv", 110},
      {{"write", "--id", "RADIO", kData + "/radio-sources.tsv", "A.CAT"},
       kData + "/radio-sources.tsv",
       307},
      {{"write", "--builtin", "A.CAT"}, kData + "/bright-stars.tsv", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Result w1 = RunTool(dir, c.writeArgs);
    ASSERT_EQ(w1.exitCode, 0) << w1.err;
    EXPECT_EQ(w1.err, "");
    const std::string file1 = ReadFile(dir + "/A.CAT");
    // One header record and one record per entry, 68 bytes each: 110 entries give 68 * 111 = 7548
    // bytes.
    EXPECT_EQ(file1.size(), 68 * (c.entries + 1));

    Result l1 = RunTool(dir, {"list", "A.CAT"});
    ASSERT_EQ(l1.exitCode, 0) << l1.err;
    WriteFile(dir + "/L1.tsv", l1.out);
    // No --id is needed, because the listing carries the identification in its "#id" line.
    Result w2 = RunTool(dir, {"write", "L1.tsv", "B.CAT"});
    ASSERT_EQ(w2.exitCode, 0) << w2.err;
    Result l2 = RunTool(dir, {"list", "B.CAT"});
    ASSERT_EQ(l2.exitCode, 0) << l2.err;
    EXPECT_EQ(l2.out, l1.out);  // list(write(list)) is the list
    EXPECT_EQ(ReadFile(dir + "/B.CAT"), file1);

    // The listed entries are the source list's: names as they stand, numbers
    // with the same value.
    const auto listed = Rows(l1.out), source = Rows(ReadFile(c.source));
    // The sizes are asserted, not just expected, because the loop below indexes both lists up to
    // c.entries.
    ASSERT_EQ(listed.size(), c.entries);
    ASSERT_EQ(source.size(), c.entries);
    for (size_t k = 0; k < c.entries; ++k) {
      ASSERT_EQ(listed[k].size(), 11u);
      // The entry number and the three names are compared as text, so the blanks that pad a name
      // count.
      for (int f = 0; f < 4; ++f) EXPECT_EQ(listed[k][f], source[k][f]) << "entry " << k + 1;
      // Numbers are compared by value because their text may change, as "+38.78" is listed as
      // "38.78". The first four are read as doubles and the last three as floats; with 24 bytes of
      // names that makes 24 + 4 * 8 + 3 * 4 = 68, the record size.
      for (int f = 4; f < 8; ++f)
        EXPECT_EQ(std::strtod(listed[k][f].c_str(), nullptr),
                  std::strtod(source[k][f].c_str(), nullptr))
            << "entry " << k + 1 << " field " << f;
      for (int f = 8; f < 11; ++f)
        EXPECT_EQ(std::strtof(listed[k][f].c_str(), nullptr),
                  std::strtof(source[k][f].c_str(), nullptr))
            << "entry " << k + 1 << " field " << f;
    }
  }
  // A.CAT still holds the built-in list because that is the last case; reordering the cases would
  // break this check. The 54 characters are the whole first line with its newline.
  EXPECT_EQ(RunTool(dir, {"list", "A.CAT"}).out.substr(0, 54),
            "#id\tBRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)\n");
}

TEST(Ctcat, ListsWithoutAnIdentificationLineAndWithShortNames) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/MY.tsv",
            "# my stars\r\n"
            "#id\tMY OWN STARS\r\n"
            "1\tm31\tandromeda\t\t0.7123\t41.27\t0\t0\t0\t-300\t3.4\r\n"
            "\r\n"
            "2\tVEGA\t\t+38 3238\t18.6156\t+38.78\t1.72\t28.6\t0.123\t-14\t0.03\ta note\r\n");
  Result w = RunTool(dir, {"write", "MY.tsv", "$USER.CAT"});
  EXPECT_EQ(w.exitCode, 1);
  EXPECT_EQ(w.err, "ctcat: MY.tsv: line 3: name2 \"andromeda\" is longer than 8 characters\n");
  EXPECT_FALSE(FileExists(dir + "/$USER.CAT"));

  // The same two entries with the name cut to 8 characters, the longest that fits. Lower case is
  // expected to come out as upper case, and the note after the eleventh field is not listed.
  WriteFile(dir + "/MY.tsv",
            "#id\tMY OWN STARS\n"
            "1\tm31\tandromed\t\t0.7123\t41.27\t0\t0\t0\t-300\t3.4\n"
            "2\tVEGA\t\t+38 3238\t18.6156\t+38.78\t1.72\t28.6\t0.123\t-14\t0.03\ta note\n");
  w = RunTool(dir, {"write", "MY.tsv", "$USER.CAT"});
  ASSERT_EQ(w.exitCode, 0) << w.err;
  const std::string bytes = ReadFile(dir + "/$USER.CAT");
  ASSERT_EQ(bytes.size(), 3u * 68u);
  EXPECT_EQ(bytes.substr(0, 68), Header(2, "MY OWN STARS"));
  // The first record after the header opens with three names of 8 bytes each; the empty third one
  // is stored as 8 blanks.
  EXPECT_EQ(bytes.substr(68, 24), "M31     ANDROMED        ");
  Result l = RunTool(dir, {"list", "$USER.CAT"});
  ASSERT_EQ(l.exitCode, 0);
  // The name "+38 3238" keeps its plus sign because it is text, while the declination "+38.78"
  // loses its own because it is printed from the stored number.
  EXPECT_EQ(l.out,
            "#id\tMY OWN STARS\n"
            "#entry\tname1\tname2\tname3\tra_h\tdec_deg\tpmra_s_per_cy\tpmdec_arcsec_per_"
            "cy\tparallax_arcsec\t"
            "rv_km_s\tvmag\n"
            "1\tM31     \tANDROMED\t        \t0.7123\t41.27\t0\t0\t0\t-300\t3.4\n"
            "2\tVEGA    \t        \t+38 3238\t18.6156\t38.78\t1.72\t28.6\t0.123\t-14\t0.03\n");
}

TEST(Ctcat, MalformedListsNameTheLineAtFault) {
  const std::string dir = MakeTempDir();
  const std::string ok = "1\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\t1\n";
  struct Case {
    std::string text, message;
  };
  // Faults of one line carry its number, counted from 1 with the "#id" line included; faults of
  // the whole list carry none. The literal after \x9b is split because a hex escape takes in all
  // hex digits that follow, so "\x9b1" would be a single escape.
  const Case cases[] = {
      {"#id\tX\n" + ok + "2\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\n",
       "line 3: 10 tab-separated fields; 11 are needed (entry, three names, seven numbers) and a "
       "12th, a note, may "
       "follow"},
      {"#id\tX\n" + ok + "3\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\t1\n",
       "line 3: entry number \"3\" where entry 2 comes next"},
      {"#id\tX\nx\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\t1\n",
       "line 2: entry number \"x\" where entry 1 comes next"},
      {"#id\tX\n1\tA\tB\tC\t1.5.2\t-20\t0\t0\t0\t0\t1\n",
       "line 2: ra_h \"1.5.2\" is not a decimal number"},
      {"#id\tX\n1\tA\tB\tC\t1.5\t-20\t0\t 0\t0\t0\t1\n",
       "line 2: pmdec_arcsec_per_cy \" 0\" is not a decimal number"},
      {"#id\tX\n1\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\t1e40\n",
       "line 2: vmag \"1e40\" is not a decimal number within the range of a 32-bit real"},
      {"#id\tX\n1\tA\tB\tC\t24\t-20\t0\t0\t0\t0\t1\n", "line 2: ra_h 24 is outside 0 to 24 hours"},
      {"#id\tX\n1\tA\tB\tC\t1\t-90.5\t0\t0\t0\t0\t1\n",
       "line 2: dec_deg -90.5 is outside -90 to +90 degrees"},
      {"#id\tX\n1\tA\tB\tC\t1\tnan\t0\t0\t0\t0\t1\n",
       "line 2: dec_deg \"nan\" is not a decimal number"},
      // bytes that are not printable ASCII are quoted as \xNN, so that the
      // message does not act on the terminal (Esc [ 2 J would clear it)
      {"#id\tX\n1\tA\t\xC3\xA9\tC\t1\t1\t0\t0\t0\t0\t1\n",
       "line 2: name2 \"\\xC3\\xA9\" holds a character that is not printable ASCII"},
      {"#id\tX\n1\tA\x1b[2J\tB\tC\t1\t1\t0\t0\t0\t0\t1\n",
       "line 2: name1 \"A\\x1B[2J\" holds a character that is not printable ASCII"},
      {"#id\tX\n\x9b"
       "1\tA\tB\tC\t1\t1\t0\t0\t0\t0\t1\n",
       "line 2: entry number \"\\x9B1\" where entry 1 comes next"},
      {ok, "the catalog has no identification: give --id TEXT or a line \"#id<TAB>TEXT\""},
      {"#id\tX\n", "the list has no entries"},
      {"#id\t" + std::string(61, 'X') + "\n" + ok,
       "the identification is longer than 60 characters"},
      // Lines longer than the 65536 bytes the tool holds of a line: what it
      // says of them is what it says of the whole line.
      {"#id\tX\n" + std::string(100000, 'x') + std::string(13, '\t') + "\n",
       "line 2: 14 tab-separated fields; 11 are needed (entry, three names, seven numbers) and a "
       "12th, a note, may follow"},
      {"#id\tX\n1\tA\tB\tC\t1\t1\t0\t0\t0\t0\t1." + std::string(70000, '0') + "\n",
       "line 2: the 11 fields before the note take more than 65536 bytes"},
      {"#id\t" + std::string(70000, ' ') + "X\n" + ok,
       "the identification is longer than 60 characters"},
      {"#id\t" + std::string(70000, ' ') + "\r\n" + ok,
       "the catalog has no identification: give --id TEXT or a line \"#id<TAB>TEXT\""},
  };
  for (const Case& c : cases) {
    WriteFile(dir + "/BAD.tsv", c.text);
    Result r = RunTool(dir, {"write", "BAD.tsv", "BAD.CAT"});
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.err, "ctcat: BAD.tsv: " + c.message + "\n");
    // The folder is shared by all the cases, so a catalog left by one refusal would fail the later
    // ones too.
    EXPECT_FALSE(FileExists(dir + "/BAD.CAT")) << c.message;
  }
}

TEST(Ctcat, MalformedCatalogFilesNameTheRecordAtFault) {
  const std::string dir = MakeTempDir();
  const std::string entry(24, 'A');
  // A whole entry: three names of 'A's and 44 zero bytes, which read as seven zeros. The string is
  // built with a length because a literal would end at its first zero byte.
  std::string record = entry + std::string(44, '\0');
  std::string ten;
  for (int k = 0; k < 10; ++k) ten += record;
  mkdir((dir + "/DIR.CAT").c_str(), 0755);
  struct Case {
    std::string bytes, message;
  };
  // Records are numbered with the header as record 1, so entry 11 is record 12. Cases that change
  // bytes inside a record keep its 68 bytes, or the length would be at fault instead: the name2
  // case puts 5 bytes in place of bytes 8 to 12 and goes on from byte 13.
  const Case cases[] = {
      {"", "the file is empty"},
      {Header(1, "X").substr(0, 30), "record 1: the header is truncated (30 of 68 bytes)"},
      {Header(0, "X") + record,
       "record 1: the count field \"       0\" does not give 1 or more entries"},
      {"   12 AB" + Header(1, "X").substr(8) + record,
       "record 1: the count field \"   12 AB\" does not give 1 or more entries"},
      {Header(1, "") + record, "record 1: the identification is blank"},
      {Header(20, "X") + ten + record.substr(0, 40),
       "record 12: entry 11 is truncated (40 of 68 bytes); the header counts 20 entries"},
      {Header(20, "X") + ten,
       "record 12: entry 11 is missing: the file ends after 10 entries, the header counts 20"},
      {Header(1, "X") + "AB\tC" + record.substr(4),
       "record 2: name1 holds a character that is not printable ASCII"},
      {Header(1, "X") + record.substr(0, 8) +
           "AB\x9b"
           "2J" +
           record.substr(13),
       "record 2: name2 holds a character that is not printable ASCII"},
      {Header(1,
              "X\x9d"
              "0;T\x07") +
           record,
       "record 1: the identification holds a character that is not printable ASCII"},
      {"\x1b[2J   1" + Header(1, "X").substr(8) + record,
       "record 1: the count field holds a character that is not printable ASCII"},
  };
  for (const Case& c : cases) {
    WriteFile(dir + "/F.CAT", c.bytes);
    Result r = RunTool(dir, {"list", "F.CAT"});
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.err, "ctcat: F.CAT: " + c.message + "\n");
    // Holds for the catalogs with ten good entries before the fault as well, so the tool must not
    // print entries ahead of finding that the file is too short.
    EXPECT_EQ(r.out, "") << c.message;
  }
  Result r = RunTool(dir, {"list", "DIR.CAT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "ctcat: DIR.CAT: not a regular file\n");
  r = RunTool(dir, {"list", "NONE.CAT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "ctcat: NONE.CAT: No such file or directory\n");

  // Records after the counted entries are not part of the catalog.
  WriteFile(dir + "/F.CAT", Header(1, "X") + record + record);
  r = RunTool(dir, {"list", "F.CAT"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err,
            "ctcat: F.CAT: warning: 68 bytes after the last entry (record 2) are not part of the "
            "catalog\n");
  // The "#id" and heading lines start with '#', which Rows skips, so one row means one entry
  // listed.
  EXPECT_EQ(Rows(r.out).size(), 1u);
}

TEST(Ctcat, HelpAndUsageErrors) {
  const std::string dir = MakeTempDir();
  Result r = RunTool(dir, {"--help"});
  EXPECT_EQ(r.exitCode, 0);
  // rfind with position 0 looks at the start of the text alone, so this checks that the help
  // begins with the usage line.
  EXPECT_EQ(r.out.rfind("Usage: ctcat write [--id TEXT] LIST.tsv FILE.CAT\n", 0), 0u);
  EXPECT_NE(r.out.find("$USER.CAT"), std::string::npos);
  // The first element spells out its type because the element type of the braced list is deduced
  // from it. It is also the case without arguments.
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"copy"},
                                               {"write", "ONE.tsv"},
                                               {"list"},
                                               {"write", "--bogus", "A", "B"},
                                               {"write", "A", "B", "--id"}}) {
    r = RunTool(dir, args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Usage: ctcat"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

// The names in a folder, the dot files of the tool runs left out.
std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list. The test on the first character leaves out
  // "." and ".." too.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  // readdir promises no order, and the callers compare the whole vector.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Ctcat, WriteReplacesOnlyARegularFileThatIsNotTheSource) {
  const std::string dir = MakeTempDir();
  const std::string list = "#id\tX\n1\tA\tB\tC\t1.5\t-20\t0\t0\t0\t0\t1\n";
  WriteFile(dir + "/L.tsv", list);
  // Nothing reads from this pipe, so a plain open for writing would block; the tool has to look at
  // the file type first.
  mkfifo((dir + "/PIPE.CAT").c_str(), 0644);
  mkdir((dir + "/DIR.CAT").c_str(), 0755);
  WriteFile(dir + "/REAL.CAT", "old contents");
  // chmod is not subject to the umask, so the mode is exactly 0640, which differs from the 0644 a
  // new file gets under the usual umask of 022.
  chmod((dir + "/REAL.CAT").c_str(), 0640);
  ASSERT_EQ(symlink("REAL.CAT", (dir + "/LINK.CAT").c_str()), 0);
  // A hard link is the same file under another name, so comparing names is not enough to notice
  // that the list would be overwritten.
  ASSERT_EQ(link((dir + "/L.tsv").c_str(), (dir + "/SAME.tsv").c_str()), 0);

  struct Case {
    std::vector<std::string> args;
    std::string err;
  } const cases[] = {
      {{"write", "L.tsv", "PIPE.CAT"},
       "ctcat: PIPE.CAT: exists and is not a regular file; it is left as it is\n"},
      {{"write", "--builtin", "DIR.CAT"},
       "ctcat: DIR.CAT: exists and is not a regular file; it is left as it is\n"},
      {{"write", "L.tsv", "LINK.CAT"},
       "ctcat: LINK.CAT: exists and is not a regular file; it is left as it is\n"},
      {{"write", "L.tsv", "L.tsv"},
       "ctcat: L.tsv: is the list L.tsv itself; give another file name for the catalog\n"},
      {{"write", "L.tsv", "SAME.tsv"},
       "ctcat: SAME.tsv: is the list L.tsv itself; give another file name for the catalog\n"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(dir, c.args);
    EXPECT_EQ(r.exitCode, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the regular file REAL.CAT.
  ASSERT_EQ(lstat((dir + "/PIPE.CAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(lstat((dir + "/LINK.CAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(dir + "/L.tsv"), list);
  // Also the target of LINK.CAT, so this shows that nothing was written through the link.
  EXPECT_EQ(ReadFile(dir + "/REAL.CAT"), "old contents");

  // A regular file is replaced and keeps its permissions; a new file gets
  // those of any new file.  No temporary file stays behind.
  Result r = RunTool(dir, {"write", "L.tsv", "REAL.CAT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string written = ReadFile(dir + "/REAL.CAT");
  EXPECT_EQ(written.size(), 2u * 68u);
  EXPECT_EQ(written.substr(0, 68), Header(1, "X"));
  EXPECT_EQ(written.substr(68, 24), "A       B       C       ");
  ASSERT_EQ(stat((dir + "/REAL.CAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  r = RunTool(dir, {"write", "L.tsv", "NEW.CAT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The mask can be read only by setting it, so it is put back at once. The tool inherits the same
  // mask: with 022 a new file gets 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(stat((dir + "/NEW.CAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
  // The complete list, so a leftover under another name would show. The order is by byte value:
  // "L.tsv" comes before "LINK.CAT" because '.' sorts before 'I'.
  EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"DIR.CAT", "L.tsv", "LINK.CAT", "NEW.CAT",
                                                        "PIPE.CAT", "REAL.CAT", "SAME.tsv"}));
}

TEST(Ctcat, EveryWriteErrorIsAnError) {
  const std::string dir = MakeTempDir();
  // The catalog file cannot be written whole (a file-size limit of 1000
  // bytes for 201 records): an error, and neither it nor a temporary file is
  // left.
  RunOptions limited;
  // The catalog needs 201 * 68 = 13668 bytes and so cannot fit, while the short message still fits
  // into .err under the same limit.
  limited.fileSizeLimit = 1000;
  Result r = RunTool(dir, {"write", "--builtin", "STAR1.CAT"}, limited);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "ctcat: STAR1.CAT: write error: File too large\n");
  EXPECT_EQ(FolderNames(dir), std::vector<std::string>{});

  // Written again without the limit, since the listing below needs a complete catalog.
  ASSERT_EQ(RunTool(dir, {"write", "--builtin", "STAR1.CAT"}).exitCode, 0);
  RunOptions full;
  // Writes to /dev/full fail with "no space left". Buffered output may meet that error as late as
  // the final flush, so even the short help text needs its result checked at the end.
  full.stdoutPath = "/dev/full";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"list", "STAR1.CAT"}}) {
    r = RunTool(dir, args, full);
    EXPECT_EQ(r.exitCode, 1) << args[0];
    EXPECT_EQ(r.err, "ctcat: write error on standard output\n") << args[0];
  }
}

// A list of 120 MB (long notes, long comments) is written under a limit of
// 64 MB of address space, which a list read whole cannot fit in: the list is
// read line by line and the catalog file written as it is read, the entry
// count going into the header at the end.
TEST(Ctcat, WriteReadsItsListLineByLine) {
  const std::string dir = MakeTempDir();
  {
    // The stream lives in its own block so that it is flushed and closed before the tool reads the
    // file.
    std::ofstream list(dir + "/BIG.tsv", std::ios::binary);
    list << "#id\tBIG LIST\n";
    // 200 notes of 500000 bytes make 100 MB, and the 5 MB comment is written after entries 50,
    // 100, 150 and 200.
    const std::string note(500000, 'n'), comment = "#" + std::string(5 << 20, 'c') + "\n";
    for (int k = 1; k <= 200; ++k) {
      list << k << "\tS" << k << "\t\t\t1.5\t-20\t0\t0\t0\t0\t1\t" << note << "\r\n";
      if (k % 50 == 0) list << comment;
    }
  }
  RunOptions limited;
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer reserves far more address space
  limited.addressSpaceLimit = 64LL << 20;
#endif
  Result r = RunTool(dir, {"write", "BIG.tsv", "BIG.CAT"}, limited);
  // Removed before the checks, because a failed ASSERT returns from the test and would leave the
  // large file behind.
  unlink((dir + "/BIG.tsv").c_str());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string file = ReadFile(dir + "/BIG.CAT");
  ASSERT_EQ(file.size(), 201u * 68u);
  EXPECT_EQ(file.substr(0, 68), Header(200, "BIG LIST"));
  EXPECT_EQ(file.substr(68, 24), "S1                      ");
  // Entry k starts at byte k * 68, as the header takes record 0 of that count; this is the last
  // record of the file.
  EXPECT_EQ(file.substr(200 * 68, 24), "S200                    ");
  EXPECT_LT(r.maxRssKb, 48L * 1024L);  // far below the list's 120 MB
}

// A catalog file of 1 GB whose header counts one entry: the list is read
// record by record, never the whole file.
TEST(Ctcat, ListReadsRecordsAsItListsThem) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/BIG.CAT";
  const long size = 1L << 30;
  // A complete one-entry catalog of 2 * 68 = 136 bytes; truncate then extends the file with zero
  // bytes.
  WriteFile(path, Header(1, "BIG") + std::string(24, 'A') + std::string(44, '\0'));
  ASSERT_EQ(truncate(path.c_str(), size), 0);  // sparse: no disk is used
  Result r = RunTool(dir, {"list", "BIG.CAT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The warning must give 1073741824 - 136 = 1073741688 bytes.
  EXPECT_EQ(r.err, "ctcat: BIG.CAT: warning: " + std::to_string(size - 2 * 68) +
                       " bytes after the last entry (record 2) are not part of the catalog\n");
  EXPECT_EQ(Rows(r.out).size(), 1u);
  EXPECT_LT(r.maxRssKb, 256L * 1024L);  // far below the file's 1 GB
  unlink(path.c_str());
}

}  // namespace
