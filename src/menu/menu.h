// The main menu loop, start-up and quit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

// One entry of the main menu: the key's scan code, the key and label shown
// in the menu box, and the action the key runs (null: not built yet).
struct MenuEntry {
  int16_t scanCode;
  const char* key;
  const char* label;
  void (*action)();
};

// The ten entries, F1 to F10; adding a display is one row here.
extern const std::array<MenuEntry, 10> MenuTable;

// The program's entry: start-up, then the key loop; ends the process.  The
// output file of F2 is written in `outputEncoding`.
[[noreturn]] void MainMenu(FileEncoding outputEncoding);

// Prints the title box (7 lines) and the menu (11 lines).
void DrawMenu();

// The 18 composed lines that DrawMenu prints.
std::vector<std::string> MenuLines();

// F10: closes the output file, prints the end banner, shows the cursor, exits 0.
[[noreturn]] void QuitProgram();

// ---- command line -------------------------------------------------------------

// The program's version, as the title box shows it ("2.11.89").
extern const char* const ProgramVersion;

// What `celestitablero --version` prints: one line.
std::string VersionText();

// What `celestitablero --help` prints (and, on standard error, any other
// argument): the keys, the date forms, the ephemeris span, the time scale of
// each table's dates, the files read and written and where catalogs are
// looked for.
std::string UsageText();

// Prints text on standard output: 0, or 1 with a message on standard error
// when it could not all be written (a full disk, a closed descriptor).
int PrintOnStandardOutput(const std::string& text);

// The program's entry with its arguments: none runs the almanac, with the
// output file in code page 437; --file-encoding utf-8 or cp437 runs it with
// the output file in that encoding; a table's name first prints that table
// (RunTableCommand); --help and --version print their text and give 0 (1,
// with a message on standard error, when standard output cannot take it); a
// --file-encoding without one of its values and anything else print a
// message (the argument at fault named, quoted) and the usage on standard
// error and give 2.
int RunProgram(int argc, char** argv);
