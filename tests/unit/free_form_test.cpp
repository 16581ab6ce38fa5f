// The free-form values of typed lines: reals, whole numbers, items and
// latitudes and longitudes with their hemisphere letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "dates/dates.h"

namespace {

struct RealCase {
  const char* line;
  FreeFormScan scan;
  double value;  // expected value when scan is Value; otherwise the kept value
};

TEST(FreeFormNumbers, Reals) {
  const RealCase cases[] = {
      {"40", FreeFormScan::Value, 40.0},
      {"  -12.5", FreeFormScan::Value, -12.5},
      {"+890101.123456", FreeFormScan::Value, 890101.123456},
      {".5", FreeFormScan::Value, 0.5},
      {"5.", FreeFormScan::Value, 5.0},
      {"1.5e3", FreeFormScan::Value, 1500.0},
      {"2E-2", FreeFormScan::Value, 0.02},
      {"1.25d1", FreeFormScan::Value, 12.5},
      {"\t7", FreeFormScan::Value, 7.0},
      {"12 abc", FreeFormScan::Value, 12.0},  // the rest of the line is ignored
      {"12,34", FreeFormScan::Value, 12.0},   // a comma ends the value
      {"12/", FreeFormScan::Value, 12.0},     // so does a slash
      {"/", FreeFormScan::Unchanged, 99.0},   // slash: variable kept
      {"  / 5", FreeFormScan::Unchanged, 99.0},
      {", 5", FreeFormScan::Unchanged, 99.0},  // comma before any value
      {"", FreeFormScan::Empty, 99.0},
      {"    \t ", FreeFormScan::Empty, 99.0},
      {"abc", FreeFormScan::Invalid, 99.0},
      {"12abc", FreeFormScan::Invalid, 99.0},
      {"1.2.3", FreeFormScan::Invalid, 99.0},
      {"+", FreeFormScan::Invalid, 99.0},
      {"-.", FreeFormScan::Invalid, 99.0},
      {"1e", FreeFormScan::Invalid, 99.0},
      {"1e+", FreeFormScan::Invalid, 99.0},
      {"--1", FreeFormScan::Invalid, 99.0},
      // Beyond the range of a real: refused, not an infinity.
      {"1e999", FreeFormScan::Invalid, 99.0},
      {"-1E400 degrees", FreeFormScan::Invalid, 99.0},
      {"1d999", FreeFormScan::Invalid, 99.0},
      {"nan", FreeFormScan::Invalid, 99.0},
      {"inf", FreeFormScan::Invalid, 99.0},
      {"-infinity", FreeFormScan::Invalid, 99.0},
      // The largest real is a value; one below the smallest reads as zero.
      {"1.7976931348623157e308", FreeFormScan::Value, 1.7976931348623157e308},
      {"1e-999", FreeFormScan::Value, 0.0},
  };
  for (const RealCase& c : cases) {
    double v = 99.0;
    EXPECT_EQ(ScanFreeFormReal(c.line, v), c.scan) << '"' << c.line << '"';
    EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.line << '"';
  }
}

TEST(FreeFormNumbers, Integers) {
  struct Case {
    const char* line;
    FreeFormScan scan;
    int value;
  } const cases[] = {
      {"5", FreeFormScan::Value, 5},           {"  -6", FreeFormScan::Value, -6},
      {"+0", FreeFormScan::Value, 0},          {"32767", FreeFormScan::Value, 32767},
      {"-32768", FreeFormScan::Value, -32768}, {"12 lines", FreeFormScan::Value, 12},
      {"/", FreeFormScan::Unchanged, 77},      {"", FreeFormScan::Empty, 77},
      {"32768", FreeFormScan::Invalid, 77},  // beyond 16 bits
      {"5.5", FreeFormScan::Invalid, 77},      {"1e2", FreeFormScan::Invalid, 77},
      {"x", FreeFormScan::Invalid, 77},        {"-", FreeFormScan::Invalid, 77},
  };
  for (const auto& c : cases) {
    int16_t v = 77;
    EXPECT_EQ(ScanFreeFormInteger(c.line, v), c.scan) << '"' << c.line << '"';
    EXPECT_EQ(v, c.value) << '"' << c.line << '"';
  }
}

// A latitude or longitude: a free-form real, or an unsigned one directly
// followed by the hemisphere letter of its axis (S and W negate).
TEST(FreeFormNumbers, CoordinatesWithHemisphereLetters) {
  constexpr CoordinateAxis Lat = CoordinateAxis::Latitude, Lon = CoordinateAxis::Longitude;
  struct Case {
    const char* line;
    CoordinateAxis axis;
    FreeFormScan scan;
    double value;  // expected value when scan is Value; otherwise the kept value
  } const cases[] = {
      {"33.87S", Lat, FreeFormScan::Value, -33.87},
      {"33.87s", Lat, FreeFormScan::Value, -33.87},
      {"33.87N", Lat, FreeFormScan::Value, 33.87},
      {"40n", Lat, FreeFormScan::Value, 40.0},
      {".5S", Lat, FreeFormScan::Value, -0.5},
      {"151.21E", Lon, FreeFormScan::Value, 151.21},
      {"151.21e", Lon, FreeFormScan::Value, 151.21},  // a letter, not an exponent
      {"90W", Lon, FreeFormScan::Value, -90.0},
      {"90w", Lon, FreeFormScan::Value, -90.0},
      {"1.5e1E", Lon, FreeFormScan::Value, 15.0},    // an exponent, then the letter
      {"-33.87", Lat, FreeFormScan::Value, -33.87},  // a real as before
      {"  151.21E, rest", Lon, FreeFormScan::Value, 151.21},
      {"33.87 S", Lat, FreeFormScan::Value, 33.87},  // the item ends at the blank
      {"/", Lat, FreeFormScan::Unchanged, 99.0},
      {"", Lon, FreeFormScan::Empty, 99.0},
      {"33.87E", Lat, FreeFormScan::Invalid, 99.0},  // the letter of the other axis
      {"33.87w", Lat, FreeFormScan::Invalid, 99.0},
      {"151.21N", Lon, FreeFormScan::Invalid, 99.0},
      {"151.21s", Lon, FreeFormScan::Invalid, 99.0},
      {"33.87X", Lat, FreeFormScan::Invalid, 99.0},
      {"33.87X", Lon, FreeFormScan::Invalid, 99.0},
      {"-33.87S", Lat, FreeFormScan::Invalid, 99.0},  // a sign and a letter
      {"+151.21E", Lon, FreeFormScan::Invalid, 99.0},
      {"33.87SS", Lat, FreeFormScan::Invalid, 99.0},
      {"S33.87", Lat, FreeFormScan::Invalid, 99.0},
      {"S", Lat, FreeFormScan::Invalid, 99.0},
      {".W", Lon, FreeFormScan::Invalid, 99.0},
      {"1eW", Lon, FreeFormScan::Invalid, 99.0},
      {"1e999N", Lat, FreeFormScan::Invalid, 99.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    double v = 99.0;
    EXPECT_EQ(ScanFreeFormCoordinate(c.line, c.axis, v), c.scan);
    EXPECT_DOUBLE_EQ(v, c.value);
  }
  // The item alone, as a command line gives it.
  double v = 0.0;
  EXPECT_TRUE(ParseCoordinate("33.87S", Lat, v));
  EXPECT_EQ(v, -33.87);
  EXPECT_FALSE(ParseCoordinate("33.87S rest", Lat, v));
  EXPECT_FALSE(ParseCoordinate("", Lon, v));
  EXPECT_EQ(v, -33.87);
}

// The first item of a line, for the values of other forms.
TEST(FreeFormNumbers, Items) {
  struct Case {
    const char* line;
    FreeFormScan scan;
    const char* item;
  } const cases[] = {
      {"1989-03-01", FreeFormScan::Value, "1989-03-01"},
      {"  +5:45 hours", FreeFormScan::Value, "+5:45"},
      {"\t5.5,6", FreeFormScan::Value, "5.5"},
      {"x/y", FreeFormScan::Value, "x"},
      {"/", FreeFormScan::Unchanged, ""},
      {" , 5", FreeFormScan::Unchanged, ""},
      {"  ", FreeFormScan::Empty, ""},
  };
  for (const auto& c : cases) {
    std::string_view item;
    EXPECT_EQ(ScanFreeFormItem(c.line, item), c.scan) << c.line;
    EXPECT_EQ(item, c.item) << c.line;
  }
}

}  // namespace
