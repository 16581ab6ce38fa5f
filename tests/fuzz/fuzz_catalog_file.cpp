// Fuzz target: a catalog file as outside input.  The bytes become a catalog
// file that F9 loads (and lists) with the answers typed through standard
// input, then lookups page through it; the same bytes go through the
// catalog file tool's readers.  Any crash, hang, out-of-bounds access or
// broken invariant is a finding.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "catalog/catalog_list.h"
#include "console/console.h"
#include "displays/change_catalog.h"
#include "displays/object_prompt.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckControl(const Catalog& catalog) {
  const CatalogControlRecord& c = catalog.control;
  Check(c.firstEntry == 1);
  // No entry in memory (lastInMemory = firstInMemory - 1) after a catalog
  // whose first entry could not be read.
  Check(c.firstInMemory >= 1 && c.firstInMemory - 1 <= c.lastInMemory);
  Check(c.lastInMemory - c.firstInMemory + 1 <= CatalogSlots);
  Check(c.lastInMemory <= c.lastEntry);
}

// Standard input holding exactly the given typed lines (and nothing read
// ahead from the input before it).
void TypeAhead(const std::string& lines) {
  DropTypeAhead();
  int p[2];
  Check(pipe(p) == 0);
  Check(write(p[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()));
  close(p[1]);
  dup2(p[0], 0);
  close(p[0]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);  // the screen
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // The catalog file tool: list reader, list writer and their round trip.
  CatalogList list, back;
  std::string error, warning;
  if (ReadCatalogFileBytes(bytes, list, error, warning)) {
    // Writing turns names to upper case; from then on list(write(list)) is
    // the list itself.
    const std::string text = FormatCatalogList(list);
    if (ParseCatalogList(text, back, error)) {
      const std::string written = FormatCatalogList(back);
      CatalogList again;
      Check(ParseCatalogList(written, again, error));
      Check(FormatCatalogList(again) == written);
    }
  }
  if (ParseCatalogList(bytes, back, error) && CheckCatalogList(back, error))
    Check(CatalogFileBytes(back).size() == (back.entries.size() + 1) * CatalogRecordSize);

  // The almanac: F9 with a number or a file name, listing or not.
  const bool numbered = choice & 1;
  const std::string file = numbered ? "STAR1.CAT" : "FUZZ.CAT";
  FILE* f = std::fopen(file.c_str(), "wb");
  Check(f != nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  TypeAhead(std::string(numbered ? ((choice & 4) ? "2" : "1") : "FUZZ.CAT") + "\n" +
            ((choice & 2) ? "y" : "n") + "\n\n");
  Catalog catalog;
  CatalogStatus status = static_cast<CatalogStatus>(-1);
  ChangeCatalog(catalog, status);
  Check(status == CatalogStatus::Ok || status == CatalogStatus::OpenFailed ||
        status == CatalogStatus::BadHeader || status == CatalogStatus::RecordUnreadable);
  CheckControl(catalog);

  std::string typed(bytes.substr(bytes.size() > 8 ? 8 : bytes.size(), 8));
  for (const std::string& name : {std::string("420"), std::string("1"), std::string("?"),
                                  std::string("ZZZZZZZZ"), std::string("E1"), typed}) {
    const ObjectLookup found = FindObject(catalog, name);
    const int16_t objectNumber = ObjectNumber(found.object);
    Check(found.displayName.size() == 8);
    Check(objectNumber == ObjectNotFound || (objectNumber >= 0 && objectNumber <= 10) ||
          (objectNumber < 0 &&
           -objectNumber <= catalog.control.lastInMemory - catalog.control.firstInMemory + 1));
    CheckControl(catalog);
  }
  CloseCatalogFile(catalog);
  return 0;
}
