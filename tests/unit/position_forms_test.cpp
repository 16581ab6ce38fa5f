// Latitudes and longitudes as navigators write them: the forms accepted
// with their values, and the forms refused with their messages.
#include "dates/position_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two tables of literal texts go through ParsePosition: one must give Ok and a signed value in
// decimal degrees, the other a specific refusal, a zero value and the message that PositionMessage
// builds for it. The axis travels with each row because it decides which letters, limit and
// wording apply.
constexpr auto Lat = PositionAxis::Latitude;
constexpr auto Lon = PositionAxis::Longitude;

// Minutes add to the size of the degrees before the sign is applied: "-40 30.5" is -(40 + 30.5 /
// 60) = -40.508333, not -39.491667. S and W negate just as a leading minus does. The limits
// themselves are accepted, as "90 00.0N" and "-180" show.
TEST(PositionForms, Accepted) {
  const struct {
    // A hex escape takes in every hex digit that follows it, so a literal is split where a degree
    // sign meets "30.5" directly; a space after the sign ends the escape without a split.
    const char* text;
    PositionAxis axis;
    double degrees;
  } cases[] = {
      {"40 30.5N", Lat, 40.508333333333333},
      {"40 30.5 N", Lat, 40.508333333333333},
      {"40\xC2\xB0"
       "30.5\xE2\x80\xB2N",
       Lat, 40.508333333333333},  // 40°30.5′N
      {"40\xC2\xB0 30.5' n", Lat, 40.508333333333333},
      {"40\xF8"
       "30.5'S",
       Lat, -40.508333333333333},  // code page 437 degree sign
      {"40d30.5m N", Lat, 40.508333333333333},
      {"40D30.5M s", Lat, -40.508333333333333},
      {"-40 30.5", Lat, -40.508333333333333},
      {"+40 30.5", Lat, 40.508333333333333},
      {"S 40 30.5", Lat, -40.508333333333333},
      {"  40 05  ", Lat, 40.083333333333333},
      {"40 0.5", Lat, 40.008333333333333},
      {"40.5", Lat, 40.5},
      {"-40.5", Lat, -40.5},
      {"40.5N", Lat, 40.5},
      {".5s", Lat, -0.5},
      {"90 00.0N", Lat, 90.0},
      {"0 59.9S", Lat, -0.99833333333333333},
      {"15 30.0W", Lon, -15.5},
      {"15d30m W", Lon, -15.5},
      {"151 12.6e", Lon, 151.21},
      {"-15 30", Lon, -15.5},
      {"179 59.9 E", Lon, 179.99833333333333},
      {"-180", Lon, -180.0},
      {"W15.5", Lon, -15.5},
  };
  for (const auto& c : cases) {
    const PositionValue v = ParsePosition(c.text, c.axis);
    EXPECT_EQ(v.status, PositionStatus::Ok) << c.text;
    // Sixtieths of a degree are mostly inexact in binary, hence a tolerance rather than equality.
    EXPECT_NEAR(v.degrees, c.degrees, 1e-12) << c.text;
  }
}

// "90 00.1N" is 90 + 0.1 / 60 = 90.001667 degrees, just past the limit that the accepted table
// reaches.
TEST(PositionForms, RefusedWithTheirMessages) {
  // The Malformed message lists the forms of its own axis, so each axis has its text.
  const std::string latForms = "Write a latitude as 40 30.5N, 40d30.5m N, -40 30.5 or 40.5.";
  const std::string lonForms = "Write a longitude as 15 30.0W, 15d30m W, -15 30 or -15.5.";
  const struct {
    const char* text;
    PositionAxis axis;
    PositionStatus status;
    std::string message;
  } cases[] = {
      {"40 60.0N", Lat, PositionStatus::MinutesTooLarge, "Minutes of arc must be below 60."},
      {"40 75", Lat, PositionStatus::MinutesTooLarge, "Minutes of arc must be below 60."},
      {"15d60m W", Lon, PositionStatus::MinutesTooLarge, "Minutes of arc must be below 60."},
      {"40.5 30", Lat, PositionStatus::FractionalDegrees, "Degrees before minutes must be whole."},
      {"40 30.5E", Lat, PositionStatus::WrongHemisphere, "A latitude takes N or S."},
      {"15 30 N", Lon, PositionStatus::WrongHemisphere, "A longitude takes E or W."},
      {"-40 30.5S", Lat, PositionStatus::SignAndHemisphere,
       "Give a sign or a hemisphere letter, not both."},
      {"90 00.1N", Lat, PositionStatus::OutOfRange, "A latitude is at most 90 degrees."},
      {"-91", Lat, PositionStatus::OutOfRange, "A latitude is at most 90 degrees."},
      {"180 00.1W", Lon, PositionStatus::OutOfRange, "A longitude is at most 180 degrees."},
      {"", Lat, PositionStatus::Malformed, latForms},
      {"N", Lat, PositionStatus::Malformed, latForms},
      {"40 30 15", Lat, PositionStatus::Malformed, latForms},  // seconds are not read
      {"40 -30", Lat, PositionStatus::Malformed, latForms},
      {"N40 30S", Lat, PositionStatus::Malformed, latForms},
      {"40 30.5NN", Lat, PositionStatus::Malformed, latForms},
      {"40x30", Lat, PositionStatus::Malformed, latForms},
      {"1e2", Lon, PositionStatus::Malformed, lonForms},
      {"--15", Lon, PositionStatus::Malformed, lonForms},
  };
  for (const auto& c : cases) {
    const PositionValue v = ParsePosition(c.text, c.axis);
    EXPECT_EQ(v.status, c.status) << c.text;
    // A refused text must leave exactly 0.0, even where a number could be worked out, as for
    // "-91".
    EXPECT_EQ(v.degrees, 0.0) << c.text;
    EXPECT_EQ(PositionMessage(v.status, c.axis), c.message) << c.text;
  }
  EXPECT_EQ(PositionMessage(PositionStatus::Ok, Lat), "");
}

}  // namespace
