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

}  // namespace e2e
