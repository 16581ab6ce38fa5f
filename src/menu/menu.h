// The main menu loop, start-up and quit.
#pragma once

#include <string>
#include <vector>

// The program's entry: start-up, then the key loop; ends the process.
[[noreturn]] void MainMenu();

// Prints the title box (7 lines) and the menu (11 lines).
void DrawMenu();

// The 18 composed lines that DrawMenu prints.
std::vector<std::string> MenuLines();

// F10: closes the output file, prints the end banner, shows the cursor, exits 0.
[[noreturn]] void QuitProgram();
