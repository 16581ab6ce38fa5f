// F9, Change Catalog: loads a catalog file into the slots and lists it.
#include "displays/change_catalog.h"

#include <limits.h>

#include <cmath>

#include "catalog/catalog_file.h"
#include "catalog/catalog_search.h"
#include "console/console.h"
#include "dates/dates.h"

namespace {

// The error lines of F9: the message starts at line column 7.
void ErrorBox(const std::string& message) { ShowCatalogError(7, message); }

// A position as the listing shows it.  A value that is not a number, or so
// large that its seconds cannot be carried exactly (it comes from a file),
// fills the field with asterisks.
std::string PositionText(double value, int16_t unit, int16_t signMode, int16_t decimals) {
  if (!(std::fabs(value) < 1.0e9)) return std::string(16, '*');
  return FormatSexagesimal(value, unit, signMode, 2, decimals, 16);
}

// Every entry of the open catalog, read from the file.
void ListCatalog(const Catalog& catalog, const std::string& fileName) {
  std::string title;
  PutField(title, 24, "Catalog File " + fileName);
  WriteLine(title);
  WriteLine("");
  WriteLine(ComposeLine({{2, "Number"},
                         {11, "Name 1"},
                         {22, "Name 2"},
                         {33, "Name 3"},
                         {45, "RA (J2000.0)"},
                         {60, "DEC (J2000.0)"}}));
  WriteLine("");

  const int total = catalog.control.lastEntry - catalog.control.firstEntry + 1;
  for (int i = 1; i <= total; ++i) {
    unsigned char bytes[68];
    std::string name1, name2, name3;
    StarRecord star;
    if (!ReadCatalogRecord(catalog, i + 1, bytes) ||
        !DecodeCatalogRecord(bytes, sizeof bytes, name1, name2, name3, star)) {
      // The file ends before the count of its header: the listing stops here.
      ErrorBox("Error at record " + FixedInteger(i + 1, 3, false) + " in catalog file " + fileName);
      return;
    }
    std::string line = FixedInteger(i, 6, false);
    PutField(line, 10, name1);
    PutField(line, 21, name2);
    PutField(line, 32, name3);
    PutField(line, 40, PositionText(star.ra, 3, 0, 4));
    PutField(line, 56, PositionText(star.dec, 4, 2, 3));
    WriteLine(line);
  }
}

}  // namespace

void ShowCatalogError(int column, const std::string& message) {
  const std::string stars(60, '*');
  std::string line;
  PutField(line, column, message);
  WriteLine(stars);
  WriteLine(line);
  WriteLine(stars);
}

void ShowPagingErrors(const std::vector<int>& unreadRecords) {
  for (int record : unreadRecords)
    ShowCatalogError(6, "Error at record " + FixedInteger(record, 5, false) + " in catalog file");
}

void ChangeCatalog(Catalog& catalog, CatalogStatus& status) {
  status = CatalogStatus::Ok;
  ShowCursor();
  WritePrompt(FreeFormLine("Enter catalog number or file name of catalog: "));
  // A file name is taken whole, up to the longest path the system opens.
  std::string answer = ReadText(PATH_MAX - 1);
  HideCursor();
  if (IsBlankText(answer)) return;
  answer.erase(answer.find_last_not_of(' ') + 1);

  // The catalog number is changed here, whether or not the file opens.
  std::string fileName = SelectCatalog(catalog, answer);
  // Messages show the name in a field of 16 characters, or whole.
  if (fileName.size() < 16) fileName.resize(16, ' ');

  // The current folder first, then the installed catalogs, each by the name
  // as written and then by its case; the messages name the file as it was
  // asked for.
  std::string path;
  if (FindCatalogFile(fileName, path) == FileNameMatch::Several) {
    ErrorBox("Several files match " + fileName.substr(0, fileName.find_last_not_of(' ') + 1) +
             " but for case; type the name exactly.");
    status = CatalogStatus::OpenFailed;
    return;
  }
  const CatalogLoad load = LoadCatalogFile(catalog, path);
  status = load.status;
  if (load.status == CatalogStatus::OpenFailed) {
    ErrorBox("Error opening catalog file: " + fileName);
    return;
  }
  WriteLine(FreeFormLine("Successfully opened catalog file: " + fileName));
  if (load.status == CatalogStatus::BadHeader) {
    ErrorBox("Error in header record in catalog file: " + fileName);
    return;
  }

  WriteLine(FreeFormLine("Catalog ID is: " + load.identification));
  WriteLine(FreeFormLine("Number of data records to be processed is: " +
                         FixedInteger(load.count, 5, false)));
  if (load.status == CatalogStatus::Ok) {
    WriteLine(FreeFormLine("Data for " + FixedInteger(load.inMemory, 3, false) +
                           " objects now in memory."));
  } else {
    ErrorBox("Error at record " + FixedInteger(load.unreadRecord, 3, false) + " in catalog file " +
             fileName);
    WriteLine(FreeFormLine("Data for " + FixedInteger(load.inMemory, 3, false) +
                           " Objects now in memory."));
  }
  WriteLine("");

  ShowCursor();
  WritePrompt(FreeFormLine("Display list of all objects in catalog? [Yes / No]: "));
  const std::string yes = ReadText(1);
  HideCursor();
  if (yes[0] != 'y' && yes[0] != 'Y') return;
  ListCatalog(catalog, fileName);
  PausePrompt();
}
