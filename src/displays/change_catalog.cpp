// F9, Change Catalog: loads a catalog file into the slots and lists it.
#include "displays/change_catalog.h"

#include <limits.h>

#include <cmath>

#include "catalog/catalog_file.h"
#include "catalog/catalog_search.h"
#include "console/console.h"
#include "dates/dates.h"

namespace {

// The width of the field in which the messages show a catalog file's name
// (a longer name is shown whole).
constexpr size_t NameWidth = 16;

// A line of the program's text `before` from line column `column`, then the
// name of the catalog file as it was typed, shown as the messages of F2 show
// a typed name (in a UTF-8 locale its characters, not its bytes taken for
// code page 437) in its field of 16 characters.
void WriteWithName(int column, const std::string& before, const std::string& name) {
  WriteFreeFormTyped(std::string(static_cast<size_t>(column - 2), ' ') + before, name, "",
                     NameWidth);
}

// The error lines of F9 that end with the file's name: the message starts
// at line column 7, between two lines of 60 asterisks.
void ErrorBox(const std::string& message, const std::string& name) {
  const std::string stars(60, '*');
  WriteLine(stars);
  WriteWithName(7, message, name);
  WriteLine(stars);
}

// A position as the listing shows it.  A value that is not a number, or so
// large that its seconds cannot be carried exactly (it comes from a file),
// fills the field with asterisks.
std::string PositionText(double value, int16_t unit, int16_t signMode, int16_t decimals) {
  if (!(std::fabs(value) < 1.0e9)) return std::string(16, '*');
  return FormatSexagesimal(value, unit, signMode, 2, decimals, 16);
}

// Every entry of the open catalog, read from the file.
void ListCatalog(const Catalog& catalog, const std::string& fileName) {
  WriteWithName(24, "Catalog File ", fileName);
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
      ErrorBox("Error at record " + FixedInteger(i + 1, 3, false) + " in catalog file ", fileName);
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
  const std::string fileName = SelectCatalog(catalog, answer);

  // The current folder first, then the installed catalogs, each by the name
  // as written and then by its case; the messages name the file as it was
  // asked for.
  std::string path;
  if (FindCatalogFile(fileName, path) == FileNameMatch::Several) {
    const std::string stars(60, '*');
    WriteLine(stars);
    WriteFreeFormTyped("     Several files match ", fileName,
                       " but for case; type the name exactly.");
    WriteLine(stars);
    status = CatalogStatus::OpenFailed;
    return;
  }
  const CatalogLoad load = LoadCatalogFile(catalog, path);
  status = load.status;
  if (load.status == CatalogStatus::OpenFailed) {
    ErrorBox("Error opening catalog file: ", fileName);
    return;
  }
  WriteWithName(2, "Successfully opened catalog file: ", fileName);
  if (load.status == CatalogStatus::BadHeader) {
    ErrorBox("Error in header record in catalog file: ", fileName);
    return;
  }

  WriteLine(FreeFormLine("Catalog ID is: " + load.identification));
  WriteLine(FreeFormLine("Number of data records to be processed is: " +
                         FixedInteger(load.count, 5, false)));
  if (load.status == CatalogStatus::Ok) {
    WriteLine(FreeFormLine("Data for " + FixedInteger(load.inMemory, 3, false) +
                           " objects now in memory."));
  } else {
    ErrorBox("Error at record " + FixedInteger(load.unreadRecord, 3, false) + " in catalog file ",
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
