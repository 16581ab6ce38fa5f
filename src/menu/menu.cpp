// The main menu loop, start-up and quit.
#include "menu/menu.h"

#include <cstdint>

#include "catalog/catalog.h"
#include "console/console.h"
#include "displays/positions.h"
#include "displays/sidereal_times.h"
#include "settings/output.h"
#include "settings/settings.h"

namespace {

// Runs the menu action of a function key F1..F9 (scan codes 59..67).
void RunMenuAction(int16_t scanCode) {
  switch (scanCode) {
    case 59: InitialValuesScreen(); break;
    case 60: OutputFileControl(); break;
    case 61: ShowPositions(); break;
    case 63: ShowSiderealTimes(); break;
    case 67: {
      int16_t status = 0;  // the menu has nothing to do with it
      ChangeCatalog(status);
      break;
    }
    default: break;  // F4, F6, F7, F8: not there yet
  }
}

void QuitOnEndOfInput() { QuitProgram(); }

}  // namespace

std::vector<std::string> MenuLines() {
  static const char* const kTitle[7] = {
      "╔══════════════════════════════════╗",
      "║   An Interactive Astronomical    ║",
      "║     Almanac and Navigation       ║",
      "╟──────────────────────────────────╢",
      "║ Celestitablero for the year 1989 ║",
      "╚══════════════════════════════════╝",
      "          Version 2.11.89           "};
  static const char* const kMenu[11] = {
      "╔════╤═════════════════════╦════╤═════════════════════╗",
      "║ F1 │ Initial Values      ║ F2 │ File Output         ║",
      "╟────┼─────────────────────╫────┼─────────────────────╢",
      "║ F3 │ Positions           ║ F4 │ Physical Ephemeris  ║",
      "╟────┼─────────────────────╫────┼─────────────────────╢",
      "║ F5 │ Sidereal Time       ║ F6 │ Rise & Set Times    ║",
      "╟────┼─────────────────────╫────┼─────────────────────╢",
      "║ F7 │ Navigation          ║ F8 │ Daily Configuration ║",
      "╟────┼─────────────────────╫────┼─────────────────────╢",
      "║ F9 │ Change Catalog      ║ F10│ Quit                ║",
      "╚════╧═════════════════════╩════╧═════════════════════╝"};
  std::vector<std::string> lines;
  for (const char* text : kTitle) {
    std::string line;
    PutField(line, 24, Cp437(text));
    lines.push_back(line);
  }
  for (const char* text : kMenu) {
    std::string line;
    PutField(line, 12, Cp437(text));
    lines.push_back(line);
  }
  return lines;
}

void DrawMenu() {
  for (const std::string& line : MenuLines()) WriteLine(line);
}

void QuitProgram() {
  CloseOutputFile();
  for (int i = 0; i < 4; ++i) WriteLine("");
  static const char* const kBanner[3] = {
      "╔═══════════════════════╗",
      "║ End of Celestitablero ║",
      "╚═══════════════════════╝"};
  for (const char* text : kBanner) {
    std::string line;
    PutField(line, 27, Cp437(text));
    WriteLine(line);
  }
  ShowCursor();
  ExitProgram();
}

void MainMenu() {
  State.outputOpen = false;
  InitConsole();
  SetEndOfInputHandler(QuitOnEndOfInput);
  SetSignalCleanup(CloseOutputFileForSignal);
  HideCursor();
  DrawMenu();
  LoadDefaultsFile();
  for (;;) {
    int16_t charCode = 0, scanCode = 0;
    ReadKey(charCode, scanCode);
    if (scanCode == 104) {
      DrawMenu();
      HideCursor();
    } else if (scanCode >= 59 && scanCode <= 67) {
      RunMenuAction(scanCode);
      DrawMenu();
    } else if (scanCode == 68) {
      QuitProgram();
    }
  }
}
