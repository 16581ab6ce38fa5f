// The main menu loop, start-up and quit.
#include "menu/menu.h"

#include <cstdint>
#include <string_view>

#include "catalog/catalog.h"
#include "console/console.h"
#include "displays/change_catalog.h"
#include "displays/daily_configuration.h"
#include "displays/nautical_pages.h"
#include "displays/navigation.h"
#include "displays/phenomena_table.h"
#include "displays/physical_ephemeris.h"
#include "displays/positions.h"
#include "displays/rise_set.h"
#include "displays/sidereal_times.h"
#include "displays/table_columns.h"
#include "settings/output.h"
#include "settings/settings.h"

namespace {

// The menu actions: each gives a display the values of the run it needs
// and keeps what the display decoded.
// F1 takes degrees and minutes, and zones by name, with the editions joined.
void InitialValuesAction(Almanac& a, EphemerisContext& context) {
  InitialValuesScreen(a.settings, context.edition->year != DefaultEdition().year);
}
void OutputFileAction(Almanac& a, EphemerisContext&) { OutputFileControl(a.output); }
void PositionsAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowPositions(a.settings, a.catalog, a.output, context));
}
void PhysicalEphemerisAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowPhysicalEphemeris(a.settings, a.catalog, a.output, context));
}
void SiderealTimeAction(Almanac& a, EphemerisContext&) {
  KeepDecoded(a.settings, ShowSiderealTimes(a.settings, a.output));
}
void RiseSetAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowRiseSet(a.settings, a.catalog, a.output, context));
}
void NavigationAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowNavigation(a.settings, a.catalog, a.output, context));
}
void DailyConfigurationAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowDailyConfiguration(a.settings, a.output, context));
}
void ChangeCatalogAction(Almanac& a, EphemerisContext&) {
  CatalogStatus status = CatalogStatus::Ok;  // the menu has nothing to do with it
  ChangeCatalog(a.catalog, status);
}
void QuitAction(Almanac& a, EphemerisContext&) { QuitProgram(a); }
void PhenomenaAction(Almanac& a, EphemerisContext& context) { ShowPhenomena(a.output, context); }

// The title box above the menu, line 5 without its year (4 digits, then
// " ║").
const char* const TitleBox[7] = {
    "╔══════════════════════════════════╗", "║   An Interactive Astronomical    ║",
    "║     Almanac and Navigation       ║", "╟──────────────────────────────────╢",
    "║ Celestitablero for the year ",       "╚══════════════════════════════════╝",
    "          Version 2.11.89           "};
constexpr int TitleYearLine = 4;

// One row of the menu box: the two entries of the table it shows, left
// and right, each as key and label in their fields.
std::string MenuRow(const MenuEntry& left, const MenuEntry& right) {
  auto field = [](std::string_view text, std::size_t width) {
    std::string f(text);
    f.resize(width, ' ');
    return f;
  };
  return "║ " + field(left.key, 3) + "│ " + field(left.label, 20) + "║ " + field(right.key, 3) +
         "│ " + field(right.label, 20) + "║";
}

}  // namespace

void KeepDecoded(SettingsRecord& settings, const SettingsDecoded& decoded) {
  auto keepMagnitude = [](double& value) {
    if (value < 0.0) value = -value;
  };
  if (decoded.startDate) keepMagnitude(settings.startDate);
  if (decoded.interval) keepMagnitude(settings.interval);
  if (decoded.longitudeFolded) settings.longitude = FoldLongitude(settings.longitude);
}

// F1 to F10 in menu order: the menu box shows them two to a row, and the
// main loop runs the action of the key read.  A null action is a display
// still to come: its key redraws the menu.
const std::array<MenuEntry, 10> MenuTable = {{
    {ScanF1, "F1", "Initial Values", InitialValuesAction},
    {ScanF2, "F2", "File Output", OutputFileAction},
    {ScanF3, "F3", "Positions", PositionsAction},
    {ScanF4, "F4", "Physical Ephemeris", PhysicalEphemerisAction},
    {ScanF5, "F5", "Sidereal Time", SiderealTimeAction},
    {ScanF6, "F6", "Rise & Set Times", RiseSetAction},
    {ScanF7, "F7", "Navigation", NavigationAction},
    {ScanF8, "F8", "Daily Configuration", DailyConfigurationAction},
    {ScanF9, "F9", "Change Catalog", ChangeCatalogAction},
    {ScanF10, "F10", "Quit", QuitAction},
}};

// F11, the phenomena of the year: a key of the joined editions, shown on a
// row of its own below the ten.
const MenuEntry PhenomenaEntry = {ScanF11, "F11", "Phenomena", PhenomenaAction};

// F12 (Esc n), the navigator's daily page of F1's start date: beside F11.
void NauticalAction(Almanac& a, EphemerisContext& context) {
  KeepDecoded(a.settings, ShowNauticalPages(a.settings, a.output, context));
}
const MenuEntry NauticalEntry = {ScanF12, "F12", "Nautical Almanac", NauticalAction};

std::vector<std::string> MenuLines(const Edition& edition, bool joined) {
  std::vector<std::string> lines;
  auto put = [&lines](int column, const std::string& text) {
    std::string line;
    PutField(line, column, Cp437(text));
    lines.push_back(line);
  };
  for (int i = 0; i < 7; ++i) {
    std::string text = TitleBox[i];
    if (i == TitleYearLine) text += std::to_string(edition.year) + " ║";
    put(24, text);
  }
  put(12, "╔════╤═════════════════════╦════╤═════════════════════╗");
  for (std::size_t i = 0; i < MenuTable.size(); i += 2) {
    if (i > 0) put(12, "╟────┼─────────────────────╫────┼─────────────────────╢");
    put(12, MenuRow(MenuTable[i], MenuTable[i + 1]));
  }
  if (joined) {
    put(12, "╟────┼─────────────────────╫────┼─────────────────────╢");
    put(12, MenuRow(PhenomenaEntry, NauticalEntry));
  }
  put(12, "╚════╧═════════════════════╩════╧═════════════════════╝");
  return lines;
}

void DrawMenu(const Edition& edition, bool joined) {
  for (const std::string& line : MenuLines(edition, joined)) WriteLine(line);
}

void QuitProgram(Almanac& almanac) {
  CloseOutputFile(almanac.output);
  for (int i = 0; i < 4; ++i) WriteLine("");
  static const char* const kBanner[3] = {"╔═══════════════════════╗", "║ End of Celestitablero ║",
                                         "╚═══════════════════════╝"};
  for (const char* text : kBanner) {
    std::string line;
    PutField(line, 27, Cp437(text));
    WriteLine(line);
  }
  ShowCursor();
  ExitProgram();
}

void MainMenu(const Edition& edition, bool joined, FileEncoding outputEncoding) {
  const Edition& computing = joined ? JoinedEditions() : edition;
  // The values of the run: they live until the program ends, which it does
  // from within the loop (F10, the end of input).
  Almanac almanac;
  almanac.output.outputOpen = false;
  almanac.output.encoding = outputEncoding;
  InitConsole();
  SetEndOfInputHandler([&almanac] { QuitProgram(almanac); });
  HideCursor();
  DrawMenu(edition, joined);
  almanac.settings.startDate = BuiltInStartDate(edition.year);
  // Line 6 of CT.DFT may name a zone when the editions are joined.
  LoadDefaultsFile(almanac.settings, almanac.defaultsFile, joined);
  // The one context of the run: every action computes with its edition and
  // its caches.
  EphemerisContext context(computing);
  for (;;) {
    int16_t charCode = 0, scanCode = 0;
    ReadKey(charCode, scanCode);
    if (scanCode == ScanAltF1) {
      DrawMenu(edition, joined);
      HideCursor();
      continue;
    }
    if (scanCode == ScanF11 && joined) {
      // The phenomena of the year of the title, from its own edition (its
      // span holds the whole year).
      EphemerisContext yearContext(edition);
      PhenomenaEntry.action(almanac, yearContext);
      DrawMenu(edition, joined);
      continue;
    }
    // F12: the navigator's daily page, with the editions joined.
    if (scanCode == ScanF12 && joined) {
      NauticalEntry.action(almanac, context);
      DrawMenu(edition, joined);
      continue;
    }
    for (const MenuEntry& entry : MenuTable) {
      if (entry.scanCode != scanCode) continue;
      if (entry.action) entry.action(almanac, context);
      DrawMenu(edition, joined);
      break;
    }
  }
}
