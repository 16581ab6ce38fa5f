// The output file (F2) and the echo of table lines to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

// The output file of a run: one record, owned by the menu (or the command
// line) and passed to whatever echoes table lines.
struct OutputFile {
  bool outputOpen = false;  // true exactly while the output file is open
  // How the file gets its lines; set once at start-up, from the command line.
  FileEncoding encoding = FileEncoding::Cp437;
  int descriptor = -1;  // the open file, appended to; -1 while closed
  std::string name;     // the name the file was opened with, as typed
};

// Shows a composed line on the screen and, while the output file is open,
// appends it (column 1 included, in the file's encoding with its line end
// after) to the file, flushed at once.
// When the file cannot take the whole line, a one-line message naming the
// file and the reason follows the line and the file is closed.
void EchoLine(OutputFile& output, std::string_view line);

// Appends a composed line to the output file while it is open, without
// showing it (a block shown on the screen first and then filed whole).  A
// line the file cannot take is handled as by EchoLine: the message, once,
// and the file closed.
void WriteOutputFileLine(OutputFile& output, std::string_view line);

// F2: opens (appending) or closes the output file.
void OutputFileControl(OutputFile& output);

// Closes the output file if it is open (F10 and end of input).
void CloseOutputFile(OutputFile& output);

// The name as shown in messages: the typed name up to its first pair of
// adjacent blanks, with one blank kept, the name being followed by blanks
// (so an ordinary name is shown whole with one blank after it).
std::string ShownFileName(std::string_view name);
