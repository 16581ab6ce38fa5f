// End-to-end: the encoding of the output file (--file-encoding): code page
// 437 with CR LF line ends by default and with "cp437", UTF-8 with LF line
// ends with "utf-8", the same tables either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text_patterns.h"  // kPause

using namespace e2e;

namespace {

// The characters of code page 437 above 0x7F that table lines are made of,
// with their UTF-8 form, from the code page's published chart: box lines,
// the degree and plus-minus signs.
struct Cp437Character {
  unsigned char byte;
  const char* utf8;
};
const Cp437Character kChart[] = {
    {0xB3, "│"}, {0xBA, "║"}, {0xB6, "╢"}, {0xBB, "╗"}, {0xBC, "╝"}, {0xBF, "┐"},
    {0xC0, "└"}, {0xC4, "─"}, {0xC5, "┼"}, {0xC7, "╟"}, {0xC8, "╚"}, {0xC9, "╔"},
    {0xCA, "╩"}, {0xCB, "╦"}, {0xCD, "═"}, {0xCF, "╧"}, {0xD1, "╤"}, {0xD7, "╫"},
    {0xD9, "┘"}, {0xDA, "┌"}, {0xF1, "±"}, {0xF8, "°"},
};

// A code page 437 file as UTF-8 with LF line ends: each CR LF becomes LF and
// each byte above 0x7F its character of kChart; a byte the chart lacks
// fails the test.
std::string Cp437FileAsUtf8(const std::string& file) {
  std::string out;
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const char* utf8 = nullptr;
    for (const Cp437Character& k : kChart)
      if (k.byte == c) utf8 = k.utf8;
    if (utf8 == nullptr) {
      ADD_FAILURE() << "byte " << static_cast<int>(c) << " is not in the chart of this test";
      continue;
    }
    out += utf8;
  }
  return out;
}

// Starts the almanac with `args`, opens OUT.TXT at F2 and writes into it the
// apparent places of the Sun (F3), the illumination of Mars (F4), the rise
// and set of the Sun with its twilight block (F6) and the navigation table
// of ALL (F7); gives the file after F10.
std::string TablesFile(const std::vector<std::string>& args) {
  const std::string dir = MakeTempDir();
  Session s(dir, ArgsOptions(args));
  WaitForStart(s);
  OpenOutputFile(s, "OUT.TXT");
  PositionsTable(s, kF1, "SUN");
  Continue(s);
  s.Send(kF4);
  EXPECT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("MARS");
  EXPECT_TRUE(s.WaitFor("Choose: Illumination or Rotation: "));
  s.Type("i");
  EXPECT_TRUE(s.WaitFor(kPause));
  Continue(s);
  s.Send(kF6);
  EXPECT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("SUN");
  EXPECT_TRUE(s.WaitFor("If so, press F1.  If not, press F2..."));
  s.Send(kF1);
  EXPECT_TRUE(s.WaitFor(kPause));
  Continue(s);
  s.Send(kF7);
  EXPECT_TRUE(s.WaitFor("Enter object name: "));
  s.Type("ALL");
  // Started with --year, the almanac asks for a sight after F7: Enter skips it.
  const bool year = std::find(args.begin(), args.end(), "--year") != args.end();
  if (year) {
    EXPECT_TRUE(s.WaitFor("Reduce a sight of (Enter skips): "));
    s.Type("");
  }
  EXPECT_TRUE(s.WaitFor(kPause));
  Continue(s);
  Quit(s);
  return ReadFile(dir + "/OUT.TXT");
}

TEST(OutputEncoding, Utf8FileIsTheCodePage437FileInUtf8WithLfLineEnds) {
  const std::string byDefault = TablesFile({});
  const std::string cp437 = TablesFile({"--file-encoding", "cp437"});
  const std::string utf8 = TablesFile({"--file-encoding", "utf-8"});
  // After --year as well (the editions joined from 1989 on: tables of their
  // own, in either encoding).
  const std::string cp437WithYear = TablesFile({"--year", "1989"});
  const std::string utf8WithYear = TablesFile({"--year", "1989", "--file-encoding", "utf-8"});

  // The four tables reached the file, with what a conversion could get
  // wrong: the bar and the degree sign, the "+" in the control column of the
  // twilight block's title.
  for (const char* piece : {"Apparent Places of SUN", "Physical Ephemeris of MARS", "\r\n+",
                            "Times of Twilight", "Celestial Navigation Data", "\xB3", "\xF8"})
    EXPECT_NE(cp437.find(piece), std::string::npos) << piece;

  // No option and cp437 give the same file; utf-8 gives it in UTF-8 with LF
  // line ends, the control column kept.
  EXPECT_EQ(byDefault, cp437);
  EXPECT_EQ(utf8.find('\r'), std::string::npos);
  EXPECT_EQ(utf8, Cp437FileAsUtf8(cp437));
  EXPECT_EQ(utf8WithYear, Cp437FileAsUtf8(cp437WithYear));
}

}  // namespace
