// Texts and line patterns shared by the unit and end-to-end tests.
#pragma once

#include <string>

// The pause prompt after every table and message that waits for the user.
inline constexpr const char* kPause =
    "Pause - Please enter a blank line (to continue) or a DOS command.";

// True when `line` is `pattern` character for character, where a '#' of the
// pattern stands for any one digit and a '?' for any one character.
inline bool Fits(const std::string& line, const std::string& pattern) {
  if (line.size() != pattern.size()) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (pattern[i] == '#' ? !(line[i] >= '0' && line[i] <= '9') : line[i] != pattern[i])
      return false;
  }
  return true;
}
