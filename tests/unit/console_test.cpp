// Console primitives: key decoding, typed lines and line composition.
#include "console/console.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(KeyDecoder, SequencesOfRealTerminals) {
  struct Case {
    const char* bytes;
    int16_t charCode;
    int16_t scanCode;
  } const cases[] = {
      // xterm and descendants
      {"\x1bOP", 0, 59},
      {"\x1bOQ", 0, 60},
      {"\x1bOR", 0, 61},
      {"\x1bOS", 0, 62},
      {"\x1b[15~", 0, 63},
      {"\x1b[17~", 0, 64},
      {"\x1b[18~", 0, 65},
      {"\x1b[19~", 0, 66},
      {"\x1b[20~", 0, 67},
      {"\x1b[21~", 0, 68},
      // VT220 / rxvt F1..F5
      {"\x1b[11~", 0, 59},
      {"\x1b[12~", 0, 60},
      {"\x1b[13~", 0, 61},
      {"\x1b[14~", 0, 62},
      // Linux console
      {"\x1b[[A", 0, 59},
      {"\x1b[[B", 0, 60},
      {"\x1b[[C", 0, 61},
      {"\x1b[[D", 0, 62},
      {"\x1b[[E", 0, 63},
      // Alt+F1: xterm's forms and rxvt's Esc prefix
      {"\x1b[1;3P", 0, 104},
      {"\x1b[11;3~", 0, 104},
      {"\x1b\x1b[11~", 0, 104},
      {"\x1b\x1bOP", 0, 104},
      {"\x1bO3P", 0, 104},
      // Esc and a digit: F1..F10
      {"\x1b"
       "1",
       0, 59},
      {"\x1b"
       "5",
       0, 63},
      {"\x1b"
       "9",
       0, 67},
      {"\x1b"
       "0",
       0, 68},
      // Esc and P: F11 (outside the menu of the 1989 almanac)
      {"\x1bp", 0, 133},
      {"\x1bP", 0, 133},
      // Keys outside the menu
      {"\x1b[1;2P", 0, 84},    // Shift+F1
      {"\x1b[1;5P", 0, 94},    // Ctrl+F1
      {"\x1b[21;3~", 0, 113},  // Alt+F10
      {"\x1b[11^", 0, 94},     // rxvt Ctrl+F1
      {"\x1b[25~", 0, 86},     // rxvt Shift+F3
      {"\x1b[23~", 0, 133},    // F11
      {"\x1b[24~", 0, 134},    // F12
      {"\x1b[A", 0, 72},
      {"\x1b[B", 0, 80},
      {"\x1b[C", 0, 77},
      {"\x1b[D", 0, 75},
      {"\x1b[2~", 0, 82},
      {"\x1b[3~", 0, 83},
      {"\x1b[5~", 0, 73},
      {"\x1b[6~", 0, 81},
      {"\x1bOH", 0, 71},
      {"\x1b[F", 0, 79},
      {"\x1b", 27, 1},  // a lone Esc (nothing follows)
      {"\x1bx", 0, 0},  // Alt+x
      {"a", 'a', 0},
      {"\r", 13, 28},
      {"\n", 13, 28},
      {"\x7f", 8, 14},
      {"\t", 9, 15},
  };
  for (const auto& c : cases) {
    std::string b = c.bytes;
    KeyDecode k = DecodeKey(reinterpret_cast<const unsigned char*>(b.data()),
                            static_cast<int>(b.size()), true);
    EXPECT_EQ(k.consumed, static_cast<int>(b.size())) << b.substr(1);
    EXPECT_EQ(k.charCode, c.charCode) << b.substr(1);
    EXPECT_EQ(k.scanCode, c.scanCode) << b.substr(1);
    // No decoding of a key outside the menu may look like a menu key.
    bool menuKey = (c.scanCode >= 59 && c.scanCode <= 68) || c.scanCode == 104;
    EXPECT_EQ(menuKey, (k.scanCode >= 59 && k.scanCode <= 68) || k.scanCode == 104) << b.substr(1);
  }
}

TEST(KeyDecoder, PrefixesWaitAndOnlyOneKeyIsTaken) {
  auto decode = [](const std::string& b, bool complete) {
    return DecodeKey(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                     complete);
  };
  // While more bytes may follow, a prefix of a sequence asks for more.
  for (const char* prefix :
       {"\x1b", "\x1bO", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;3", "\x1b[[", "\x1b\x1b"})
    EXPECT_EQ(decode(prefix, false).consumed, 0) << std::string(prefix).substr(1);
  // A key followed by typed text takes only its own bytes.
  KeyDecode k = decode("\x1bOQRESULTS.TXT\r", false);
  EXPECT_EQ(k.consumed, 3);
  EXPECT_EQ(k.scanCode, 60);
  k = decode("ab", false);
  EXPECT_EQ(k.consumed, 1);
  EXPECT_EQ(k.charCode, 'a');
}

// Parameters of any length decode without overflow (a parameter past what
// any key uses is an unknown key) and take the whole sequence; the key after
// one is decoded as it stands.
TEST(KeyDecoder, LongParametersAreUnknownKeys) {
  for (const char* bytes : {"\x1b[99999999999~", "\x1b[2147483648~", "\x1b[1;99999999999P",
                            "\x1b[11;4294967296~", "\x1bO99999999999Q", "\x1b[99999999999;3~"}) {
    std::string b = bytes;
    KeyDecode k = DecodeKey(reinterpret_cast<const unsigned char*>(b.data()),
                            static_cast<int>(b.size()), false);
    EXPECT_EQ(k.consumed, static_cast<int>(b.size())) << b.substr(1);
    EXPECT_EQ(k.scanCode, 0) << b.substr(1);
  }
  std::string b = "\x1b[99999999999~\x1b[21~";
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  KeyDecode k = DecodeKey(p, static_cast<int>(b.size()), false);
  ASSERT_EQ(k.consumed, 14);
  k = DecodeKey(p + 14, static_cast<int>(b.size()) - 14, false);
  EXPECT_EQ(k.consumed, 5);
  EXPECT_EQ(k.scanCode, 68);
  // Leading zeros are no overflow either: 0...011 is F1.
  b = "\x1b[000000000000011~";
  k = DecodeKey(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()), true);
  EXPECT_EQ(k.scanCode, 59);
}

// A run of a million Esc bytes, decoded key by key as the reader does with
// the whole rest in the buffer: every key takes Esc Esc (Alt+Esc) and looks
// at no more than the bytes it needs, so the run is read in linear time and
// constant stack; a key after the run is still found.
TEST(KeyDecoder, EscRunsDecodeInConstantStack) {
  std::string b(1000000, '\x1b');
  b += "\x1b[21~";  // F10 after an even run
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  const int len = static_cast<int>(b.size());
  int at = 0, keys = 0;
  KeyDecode k{};
  while (at < len) {
    k = DecodeKey(p + at, len - at, false);
    ASSERT_GT(k.consumed, 0) << "at " << at;
    at += k.consumed;
    ++keys;
    if (at < 1000000) {
      ASSERT_EQ(k.consumed, 2);
      ASSERT_EQ(k.charCode, 27);
      ASSERT_EQ(k.scanCode, 1);
    }
  }
  EXPECT_EQ(keys, 500001);
  EXPECT_EQ(k.scanCode, 68);
  // Three Esc bytes and an odd run: Alt+Esc, then a lone Esc at the end.
  std::string three(3, '\x1b');
  p = reinterpret_cast<const unsigned char*>(three.data());
  k = DecodeKey(p, 3, true);
  EXPECT_EQ(k.consumed, 2);
  k = DecodeKey(p + 2, 1, true);
  EXPECT_EQ(k.consumed, 1);
  EXPECT_EQ(k.charCode, 27);
}

// What a typed line gives the readers: key sequences and control characters
// gone, a tab as a blank, printable text kept.
TEST(TypedLines, KeySequencesAndControlsAreNoText) {
  struct Case {
    const char* raw;
    bool utf8;
    const char* text;
    bool heldEscape;
  } const cases[] = {
      {"touch F10_RAN", true, "touch F10_RAN", false},
      {"\x1b[21~", true, "", true},                    // F10 alone
      {"RES\x1bOPULT.TXT", true, "RESULT.TXT", true},  // F1 inside a name
      {"MA\x1b[[ARS", true, "MARS", true},             // Linux console F1
      {"\x1b[1;3P12", true, "12", true},               // Alt+F1 before a number
      {"\x1b[99999999999~5", true, "5", true},         // long parameter
      {"ab\x1b"
       "x",
       true, "ab", true},                  // Alt+x
      {"ab\x1b", true, "ab", true},        // a lone Esc at the end
      {"\x1b\x1b[15~C", true, "C", true},  // Alt+F5
      {"a\tb", true, "a b", false},
      {"ab\x01\x7f\x08\rc", true, "abc", false},
      {"\xc2\xb0 \xc3\xa9", true, "\xc2\xb0 \xc3\xa9", false},  // degree sign, e acute
      {"\xc2\x9b"
       "2J",
       true, "2J", false},  // U+009B CSI
      {"\x9b"
       "2J\x9d",
       true, "2J", false},                    // lone C1 bytes
      {"\xc0\xaf\xe2\x82", true, "", false},  // overlong form, cut-off character
      {"\xed\xa0\x80x", true, "x", false},    // a surrogate is no character
      {"\x9b"
       "2J\xe9",
       false, "2J\xe9", false},  // 8-bit: C1 dropped, Latin-1 kept
  };
  for (const Case& c : cases) {
    bool held = !c.heldEscape;
    EXPECT_EQ(TypedText(c.raw, c.utf8, held), c.text) << c.raw;
    EXPECT_EQ(held, c.heldEscape) << c.raw;
  }
  // The bytes of a Ctrl-@ (NUL) count: a line is taken by length.
  bool held = true;
  EXPECT_EQ(TypedText(std::string_view("a\0b", 3), true, held), "ab");
  EXPECT_FALSE(held);
}

TEST(ConsoleLines, ScreenAndFileForms) {
  std::string atCol24;
  PutField(atCol24, 24, "TEXT");
  ASSERT_EQ(atCol24, std::string(23, ' ') + "TEXT");
  struct Case {
    std::string line;
    bool open;
    std::string screen;
    std::string file;
  } const cases[] = {
      // Text at line column 24: screen column 23, file column 24.
      {atCol24, false, std::string(22, ' ') + "TEXT", std::string(23, ' ') + "TEXT\r\n"},
      // The late line end of the line before.
      {atCol24, true, "\r\n" + std::string(22, ' ') + "TEXT", std::string(23, ' ') + "TEXT\r\n"},
      // A row of 60 asterisks: 59 on the screen, 60 in the file.
      {std::string(60, '*'), true, "\r\n" + std::string(59, '*'), std::string(60, '*') + "\r\n"},
      // Overprint, extra empty line, new page.
      {"+ABC", true, "\rABC", "+ABC\r\n"},
      {"0ABC", true, "\r\n\r\nABC", "0ABC\r\n"},
      {"1ABC", false, "\r\n\fABC", "1ABC\r\n"},
      // An empty line behaves as a blank control column.
      {"", true, "\r\n", "\r\n"},
      {" x", false, "x", " x\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenBytesForLine(c.line, c.open), c.screen) << c.line;
    EXPECT_EQ(FileBytesForLine(c.line), c.file) << c.line;
  }
  // A UTF-8 file: the characters a UTF-8 screen shows, the control column
  // kept, LF.
  EXPECT_EQ(FileBytesForLine("+\xB3 23\xF8 \xF1", FileEncoding::Utf8), "+│ 23° ±\n");
  EXPECT_EQ(FileBytesForLine("", FileEncoding::Utf8), "\n");
  EXPECT_EQ(FreeFormLine("Output file "), " Output file ");
  // Placing a field over a longer line overwrites; placing past its end pads.
  std::string line = "abcdef";
  PutField(line, 3, "XY");
  EXPECT_EQ(line, "abXYef");
  PutField(line, 9, "Z");
  EXPECT_EQ(line, "abXYef  Z");
}

TEST(ConsoleLines, CodePage437) {
  EXPECT_EQ(
      Cp437("╔═╗║╚╝╟─╢│┼╤╧╦╩╫┌┐└┘±°"),
      "\xC9\xCD\xBB\xBA\xC8\xBC\xC7\xC4\xB6\xB3\xC5\xD1\xCF\xCB\xCA\xD7\xDA\xBF\xC0\xD9\xF1\xF8");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB \xF1\xF8 ok"), "╔═╗ ±° ok");
  // Every byte survives the way to UTF-8 and back.
  std::string all;
  for (int b = 0x80; b <= 0xFF; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Cp437(Cp437ToUtf8(all)), all);
}

}  // namespace
