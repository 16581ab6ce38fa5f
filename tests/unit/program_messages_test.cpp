// The messages of the programs on standard error: quoted bytes, and the
// report of an exception that reached main.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "console/console.h"

namespace {

TEST(ProgramMessages, BytesThatActOnATerminalAreQuoted) {
  EXPECT_EQ(PrintableText("plain text ~"), "plain text ~");
  // Quoting works byte by byte, so the two UTF-8 bytes C3 A9 give two separate escapes, and a tab
  // is quoted like any other control byte.
  EXPECT_EQ(PrintableText("\x1b[31mred\x7f\t\xc3\xa9"), "\\x1B[31mred\\x7F\\x09\\xC3\\xA9");
  // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string would
  // end after "a".
  EXPECT_EQ(PrintableText(std::string("a\0b", 3)), "a\\x00b");

  testing::internal::CaptureStderr();
  ReportError("prog", "F.CAT: line 2: name1 \"\x1b]0;x\" is longer than 8 characters");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: F.CAT: line 2: name1 \"\\x1B]0;x\" is longer than 8 characters\n");
}

TEST(ProgramMessages, AnExceptionIsReportedWithStatus1) {
  struct Case {
    void (*raise)();
    const char* message;
  } const cases[] = {
      {[] { throw std::bad_alloc(); }, "prog: out of memory\n"},
      {[] { throw std::length_error("basic_string::_M_create"); },
       "prog: internal error: basic_string::_M_create\n"},
      {[] { throw std::runtime_error("bad \x1b[2J"); }, "prog: internal error: bad \\x1B[2J\n"},
      {[] { throw 7; }, "prog: internal error: an exception of unknown type\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    // Starting at 0 makes the status check fail if raise() returns without throwing.
    int status = 0;
    try {
      c.raise();
    } catch (...) {
      // Called inside the handler because the exception is not passed: it is current only until
      // the catch block ends.
      status = ReportCurrentException("prog");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(status, 1) << c.message;
  }
}

}  // namespace
