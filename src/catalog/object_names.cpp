// The list of names that "?" shows at an object prompt.
#include <algorithm>

#include "catalog/catalog.h"
#include "dates/dates.h"

namespace {

// A line whose text starts at screen column 1: column 1, the line-control
// character, is a blank.
std::string FreeForm(std::string_view text) {
  std::string line = " ";
  line += text;
  return line;
}

// One entry of the list, 35 characters: its number in 5 columns and its
// three names, two blanks before each.
std::string EntryText(const StarCatalogTable& stars, int entry, int slot) {
  const size_t s = static_cast<size_t>(slot - 1);
  std::string text = FixedInteger(entry, 5, false);
  for (const std::string* name : {&stars.name1[s], &stars.name2[s], &stars.name3[s]}) {
    text += "  ";
    text += NameField(*name);
  }
  return text;
}

}  // namespace

std::vector<std::string> ObjectNameLines(const Catalog& catalog, ObjectChoice choice) {
  std::vector<std::string> lines;
  lines.push_back(FreeForm("Names accepted here; a shortened name finds the first it begins."));
  std::string bodies = "Bodies:";
  for (const BodyName& b : BodyNameTable) {
    if ((choice.bodies & BodyBit(b.bodyNumber)) == 0) continue;
    bodies += ' ';
    bodies += b.name.substr(0, b.name.find_last_not_of(' ') + 1);
  }
  lines.push_back(FreeForm(bodies));
  if (!choice.others.empty()) lines.push_back(FreeForm(choice.others));
  if (!choice.catalog) return lines;

  const CatalogControlRecord& c = catalog.control;
  const int slots = std::clamp(c.lastInMemory - c.firstInMemory + 1, 0, CatalogSlots);
  if (slots == 0) return lines;
  lines.push_back(FreeForm(
      "\"_\" is a blank: of the built-in stars DENEB finds DENEBOLA, DENEB_ finds DENEB."));
  std::string heading = "Catalog entries " + std::to_string(c.firstInMemory) + " to " +
                        std::to_string(c.firstInMemory + slots - 1) + " in memory";
  if (c.lastEntry - c.firstEntry + 1 > slots)
    heading +=
        " (of " + std::to_string(c.lastEntry - c.firstEntry + 1) + ", all found by number or name)";
  lines.push_back(FreeForm(heading + ":"));
  // Two entries a line: the first from line column 2, the second from 42.
  for (int slot = 1; slot <= slots; slot += 2) {
    std::string line = FreeForm(EntryText(catalog.stars, c.firstInMemory + slot - 1, slot));
    if (slot + 1 <= slots)
      line += "     " + EntryText(catalog.stars, c.firstInMemory + slot, slot + 1);
    lines.push_back(line);
  }
  return lines;
}
