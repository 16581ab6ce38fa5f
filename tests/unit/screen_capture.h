// Captures what the console writes to the screen during a call, for unit
// tests of routines that print messages.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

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
