// The list of names that "?" shows at an object prompt.
#include <algorithm>

#include "catalog/catalog.h"
#include "console/console.h"
#include "dates/dates.h"

namespace {

// One entry of the list: its number in 5 columns and its three names.
void PutEntry(std::string& line, int column, int entry, int slot) {
  const int s = slot - 1;
  PutField(line, column, FixedInteger(entry, 5, false));
  PutField(line, column + 7, StarCatalog.name1[static_cast<size_t>(s)]);
  PutField(line, column + 17, StarCatalog.name2[static_cast<size_t>(s)]);
  PutField(line, column + 27, StarCatalog.name3[static_cast<size_t>(s)]);
}

bool IsQuestionMark(std::string_view typed) {
  const size_t first = typed.find_first_not_of(' ');
  const size_t last = typed.find_last_not_of(' ');
  return first != std::string_view::npos && first == last && typed[first] == '?';
}

}  // namespace

std::vector<std::string> ObjectNameLines(ObjectChoice choice) {
  std::vector<std::string> lines;
  lines.push_back(FreeFormLine("Names accepted here; a shortened name finds the first it begins."));
  std::string bodies = "Bodies:";
  for (const BodyName& b : BodyNameTable) {
    if ((choice.bodies & BodyBit(b.bodyNumber)) == 0) continue;
    bodies += ' ';
    bodies += b.name.substr(0, b.name.find_last_not_of(' ') + 1);
  }
  lines.push_back(FreeFormLine(bodies));
  if (!choice.others.empty()) lines.push_back(FreeFormLine(choice.others));
  if (!choice.catalog) return lines;

  const CatalogControlRecord& c = CatalogControl;
  const int slots = std::clamp(c.lastInMemory - c.firstInMemory + 1, 0, CatalogSlots);
  if (slots == 0) return lines;
  lines.push_back(FreeFormLine(
      "\"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB."));
  std::string heading = "Catalog entries " + std::to_string(c.firstInMemory) + " to " +
                        std::to_string(c.firstInMemory + slots - 1) + " in memory";
  if (c.lastEntry - c.firstEntry + 1 > slots)
    heading +=
        " (of " + std::to_string(c.lastEntry - c.firstEntry + 1) + ", all found by number or name)";
  lines.push_back(FreeFormLine(heading + ":"));
  for (int slot = 1; slot <= slots; slot += 2) {
    std::string line;
    PutEntry(line, 2, c.firstInMemory + slot - 1, slot);
    if (slot + 1 <= slots) PutEntry(line, 42, c.firstInMemory + slot, slot + 1);
    lines.push_back(line);
  }
  return lines;
}

bool ShowObjectNamesIfAsked(std::string_view typed, ObjectChoice choice) {
  if (!IsQuestionMark(typed)) return false;
  const std::vector<std::string> lines = ObjectNameLines(choice);
  // A screenful is the screen's rows less the one the "more" line takes.
  const size_t page =
      ConsoleIsInteractive() ? static_cast<size_t>(std::max(ScreenRows() - 1, 2)) : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (page > 0 && i > 0 && i % page == 0) {
      WriteLine(FreeFormLine("-- More: any key goes on, Q or Esc stops --"));
      int16_t charCode = 0, scanCode = 0;
      ReadKey(charCode, scanCode);
      if (charCode == 'q' || charCode == 'Q' || charCode == 27) break;
    }
    WriteLine(lines[i]);
  }
  return true;
}
