// Name fields: ParseInteger, MatchName, CountNonBlank, ToUpper.
#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"

namespace {

struct IntegerCase {
  const char* text;
  int16_t value;
};

TEST(ParseInteger, ReadsWholeNumbersWithBlanksAnywhereAndOneLeadingSign) {
  const IntegerCase cases[] = {
      {"1", 1},         {"       1", 1},    {"00000042", 42}, {"1 2", 12},     {"1 2 3 4 ", 1234},
      {"  450", 450},   {"-5", -5},         {" - 5", -5},     {"+5", 5},       {"+ 3  419", 3419},
      {"32767", 32767}, {"-32767", -32767}, {"", 0},          {"        ", 0}, {"-", 0},
      {"+", 0},         {"0", 0},
  };
  for (const IntegerCase& c : cases)
    EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseInteger, GivesZeroForSignsInTheWrongPlaceOtherCharactersAndOutOfRange) {
  const IntegerCase cases[] = {
      {"5-", 0},    {"5+", 0},     {"--5", 0},      {"+-5", 0},      {"-+5", 0},  {"1-2", 0},
      {"1 - 2", 0}, {"A-5", 0},    {"12.5", 0},     {"1A", 0},       {"ABC", 0},  {"MYCAT.DA", 0},
      {"32768", 0}, {"-32768", 0}, {"99999999", 0}, {"-9999999", 0}, {"1\t2", 0},
  };
  for (const IntegerCase& c : cases)
    EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseInteger, ReadsOnlyTheFirstEightCharacters) {
  EXPECT_EQ(ParseInteger("    12345"), 1234);
  EXPECT_EQ(ParseInteger("       12345"), 1);
  EXPECT_EQ(ParseInteger("1       X"), 1);
}

struct MatchCase {
  const char* typed;
  const char* stored;
  int16_t count;
};

TEST(MatchName, CountsTypedCharactersMatchedInOrder) {
  const MatchCase cases[] = {
      {"SUN", "SUN     ", 3},
      {"sun", "SUN     ", 3},      // typed letters match regardless of
                                   // case
      {"S U N", "SUN     ", 3},    // blanks in the typed name are skipped
      {"ALP AND", "ALP  AND", 6},  // and so are blanks in the stored name
      {"alp and", "ALP  AND", 6},
      {"+28 4", "+28    4", 4},
      {"AL NA", "AL NA'IR", 4},
      {"DENEB_", "DENEBOLA", 5},  // "_" wants a stored blank
      {"DENEB_", "DENEB   ", 6},
      {"RIGEL__", "RIGEL   ", 7},
      {"?", "SUN     ", 1},
      {"????????", "SUN     ", 8},  // "?" takes any character, blanks too
      {"D?NEB", "DENEB   ", 5},
      {"ACAMARAB", "ACAMAR  ", 6},  // runs on past the stored name
      {"SUNX", "SUN     ", 3},
      {"X", "SUN     ", 0},
      {"_", "SUN     ", 0},
      {"", "SUN     ", 0},
      {"        ", "SUN     ", 0},
      {"SUN", "        ", 0},
      {"MA", "MOON    ", 1},
      {"MA", "MARS    ", 2},
      {"mER", "MERCURY ", 3},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(MatchName(c.typed, c.stored), c.count)
        << '"' << c.typed << "\" / \"" << c.stored << '"';
}

TEST(CountNonBlank, CountsEveryNonBlankPosition) {
  EXPECT_EQ(CountNonBlank("ALP  AND"), 6);
  EXPECT_EQ(CountNonBlank("+28    4"), 4);
  EXPECT_EQ(CountNonBlank("        "), 0);
  EXPECT_EQ(CountNonBlank(""), 0);
  EXPECT_EQ(CountNonBlank("ALDEBARAN"), 8);  // an 8-character field
}

TEST(ToUpper, TurnsOnlyLowerCaseAsciiLetters) {
  EXPECT_EQ(ToUpper('a'), 'A');
  EXPECT_EQ(ToUpper('m'), 'M');
  EXPECT_EQ(ToUpper('z'), 'Z');
  for (char c : {'A', 'Z', '`', '{', '0', '_', '?', ' ', static_cast<char>(0xE1)})
    EXPECT_EQ(ToUpper(c), c);
}

}  // namespace

namespace {

// Names and identifications as the almanac holds and shows them: every byte
// a terminal may take as a control (C0, DEL, and C1, where 0x9B is CSI and
// 0x9D OSC in 8-bit locales) is a blank; the others are kept.
TEST(CatalogText, ControlBytesBecomeBlanks) {
  const unsigned char bytes[] = {'A',  0x00, 0x1B, '[',  0x7F, 0x80, 0x9B,
                                 0x9D, 0x9F, 0xA0, 0xB3, 'z',  '~'};
  EXPECT_EQ(CatalogText(bytes, sizeof bytes), "A  [     \xA0\xB3z~");
}

}  // namespace
