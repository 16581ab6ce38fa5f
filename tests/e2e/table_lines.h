// Expected table lines for the end-to-end tests: lines composed from text
// at line columns, as the screen and the output file show them, and
// patterns in which '#' stands for any digit and '?' for any character.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "text_patterns.h"  // kPause, Fits

namespace e2e {

inline constexpr char kDeg = '\x01';  // stands for the degree sign while composing
inline constexpr char kBar = '\x02';  // stands for the vertical bar (CP437 B3)

// A composed line (column 1 the control blank) from fields at line columns.
inline std::string Compose(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string line = " ";
  for (const auto& [column, text] : fields) {
    if (line.size() < static_cast<size_t>(column - 1 + text.size()))
      line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

inline std::string Replace(const std::string& s, char from, const std::string& to) {
  std::string out;
  for (char c : s) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

// The Julian date text of 1989 January `day` at 0 h.
inline std::string JanJd(int day) { return "24475" + std::to_string(26 + day) + ".50000"; }

// Columns 1 to 36 of a line of the Positions tables and of the planets'
// Illumination table at 0 h of `day` `month` `year`, Julian date text `jd`.
inline std::string DateColumns(const std::string& jd, const std::string& month, int day,
                               const std::string& year = "1989") {
  const std::string d = std::to_string(day);
  return Compose(
      {{2, jd}, {17, year}, {22, month}, {28 - static_cast<int>(d.size()), d}, {28, "  0 00 00"}});
}

// How a composed line stands on the screen: without column 1 and trailing
// blanks, in UTF-8 (an empty line stays empty).
inline std::string Screen(const std::string& composed) {
  std::string s = composed.empty() ? composed : composed.substr(1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return Replace(Replace(s, kDeg, "°"), kBar, "│");
}

// How a composed line stands in the output file: whole, CP437, CR LF.
inline std::string File(const std::string& composed) {
  return Replace(Replace(composed, kDeg, "\xF8"), kBar, "\xB3") + "\r\n";
}

// How composed lines stand in the output file, as SplitCrLf gives them back
// (without the CR LF).
inline std::vector<std::string> FileLines(const std::vector<std::string>& composed) {
  std::vector<std::string> lines;
  for (const std::string& c : composed) {
    const std::string f = File(c);
    lines.push_back(f.substr(0, f.size() - 2));
  }
  return lines;
}

// A screen line in the output file's code page: the box-drawing bar and
// line and the degree sign as CP437 bytes (other characters unchanged).
inline std::string ScreenToCp437(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 3, "│") == 0) {
      out += '\xB3';
      i += 2;
    } else if (utf8.compare(i, 3, "─") == 0) {
      out += '\xC4';
      i += 2;
    } else if (utf8.compare(i, 2, "°") == 0) {
      out += '\xF8';
      i += 1;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

// The lines of an output file against the screen lines from `from` on: each
// file line, its trailing blanks taken off, is the screen line with column 1
// back (an empty line stays empty), in CP437.
inline void ExpectFileShowsScreen(const std::vector<std::string>& file,
                                  const std::vector<std::string>& shown, size_t from) {
  ASSERT_LE(from + file.size(), shown.size());
  for (size_t i = 0; i < file.size(); ++i) {
    std::string got = file[i];
    while (!got.empty() && got.back() == ' ') got.pop_back();
    const std::string& line = shown[from + i];
    EXPECT_EQ(got, line.empty() ? "" : " " + ScreenToCp437(line)) << "file line " << i;
  }
}

inline void ExpectFit(const std::vector<std::string>& actual,
                      const std::vector<std::string>& patterns) {
  std::string all;
  for (const std::string& line : actual) all += "  | " + line + "\n";
  ASSERT_EQ(actual.size(), patterns.size()) << "lines:\n" << all;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(Fits(actual[i], patterns[i]))
        << "line " << i << "\n  got:      " << actual[i] << "\n  expected: " << patterns[i];
}

inline std::vector<std::string> ScreenLines(const std::vector<std::string>& composed) {
  std::vector<std::string> lines;
  for (const std::string& c : composed) lines.push_back(Screen(c));
  return lines;
}

inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The day an F6 day mark names, counted from the zone day of its line:
// "<" two days before, "p" the day before, blank the day itself, "f" the
// day after, ">" two days after.
inline int DayOfMark(char mark) {
  switch (mark) {
    case '<':
      return -2;
    case 'p':
      return -1;
    case 'f':
      return 1;
    case '>':
      return 2;
    default:
      return 0;
  }
}

}  // namespace e2e
