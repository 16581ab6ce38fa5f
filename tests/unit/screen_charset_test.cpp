// The screen's character set: which locales get UTF-8, CP437 or ASCII, the
// ASCII stand-ins, and which terminals get cursor controls.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace {

TEST(ScreenCharset, FromTheLocalesCharacterSet) {
  struct Case {
    const char* codeset;
    ScreenCharset charset;
  } const cases[] = {
      {"UTF-8", ScreenCharset::Utf8},           {"utf8", ScreenCharset::Utf8},
      {"IBM437", ScreenCharset::Cp437},         {"CP437", ScreenCharset::Cp437},
      {"ANSI_X3.4-1968", ScreenCharset::Ascii},  // LANG=C
      {"ISO-8859-1", ScreenCharset::Ascii},     {"", ScreenCharset::Ascii},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenCharsetFor(c.codeset), c.charset) << c.codeset;
}

TEST(ScreenCharset, AsciiStandInsForTheBoxesAndSigns) {
  struct Case {
    const char* utf8;
    const char* ascii;
  } const cases[] = {
      {"╔════╤═════╦════╗", "+----+-----+----+"},
      {"║ F1 │ Initial ║", "| F1 | Initial |"},
      {"╟────┼─────╫────╢", "+----+-----+----+"},
      {"╚════╧═════╩════╝", "+----+-----+----+"},
      {"°  '  \"", "d  '  \""},
      {"Enter latitude [±dd.ddd]: ", "Enter latitude [+-dd.ddd]: "},
      {"Ångström é", "Angstrom e"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToAscii(Cp437(c.utf8)), c.ascii) << c.utf8;

  // Every byte of the upper half gets printable ASCII, nothing that moves
  // the cursor or starts a sequence.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string out = Cp437ToAscii(std::string(1, static_cast<char>(b)));
    ASSERT_FALSE(out.empty()) << b;
    for (unsigned char c : out) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
  }
}

TEST(ScreenCharset, EachCharsetGetsItsBytes) {
  const std::string line = Cp437("║ 23°");
  EXPECT_EQ(ScreenEncoding(line, ScreenCharset::Utf8), "║ 23°");
  EXPECT_EQ(ScreenEncoding(line, ScreenCharset::Cp437), "\xBA 23\xF8");
  EXPECT_EQ(ScreenEncoding(line, ScreenCharset::Ascii), "| 23d");
}

// Typed text is shown as typed in UTF-8 and counted in its characters; in
// CP437 and ASCII each byte is a character, shown as such.
TEST(ScreenCharset, TypedTextKeepsTheTerminalsCharacters) {
  struct Case {
    ScreenCharset charset;
    const char* shown;
    size_t length;
  } const cases[] = {
      {ScreenCharset::Utf8, "été €", 5},
      {ScreenCharset::Cp437, "été €", 9},
      // C3 A9 74 C3 A9 20 E2 82 AC: CP437 "├⌐t├⌐ Γé¬"
      {ScreenCharset::Ascii, "+-t+- Ge?", 9},
  };
  const std::string typed = "été €";
  for (const Case& c : cases) {
    EXPECT_EQ(TypedScreenEncoding(typed, c.charset), c.shown);
    EXPECT_EQ(TypedLength(typed, c.charset), c.length);
  }
}

TEST(ScreenCharset, CursorControlsExceptOnADumbTerminal) {
  EXPECT_TRUE(TerminalTakesCursorControls("xterm"));
  EXPECT_TRUE(TerminalTakesCursorControls("linux"));
  EXPECT_FALSE(TerminalTakesCursorControls("dumb"));
  EXPECT_FALSE(TerminalTakesCursorControls(""));
  EXPECT_FALSE(TerminalTakesCursorControls(nullptr));
}

}  // namespace
