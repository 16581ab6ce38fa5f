// Captures what the console writes to the screen during a call, for unit
// tests of routines that print messages, and the lines a table routine
// gives its line sink.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

// Runs `call` with standard output (fd 1) sent to a temporary file and gives
// what was written there; any open line is ended before and after.
template <typename Call>
std::string CaptureScreen(Call call) {
  EndOpenLine();
  std::fflush(stdout);
  std::FILE* file = std::tmpfile();
  const int saved = dup(1);
  dup2(fileno(file), 1);
  call();
  EndOpenLine();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::string bytes;
  std::rewind(file);
  for (int ch; (ch = std::fgetc(file)) != EOF;) bytes += static_cast<char>(ch);
  std::fclose(file);
  return bytes;
}

// The lines given to Sink, in order: a line sink for the table routines.  A
// test clears Sunk before the call it looks at.
inline std::vector<std::string> Sunk;
inline void Sink(std::string_view line) { Sunk.emplace_back(line); }
