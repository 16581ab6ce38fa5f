// F9, Change Catalog, and the catalog's error lines on the screen.
#pragma once

#include <string>
#include <vector>

#include "catalog/catalog.h"

// F9: asks for a catalog number or file name, loads the catalog file
// (LoadCatalogFile), shows what it found and optionally lists every entry
// of the file.  status as LoadCatalogFile gives it (OpenFailed also when
// several file names differ from the one asked for only in case); Ok for
// an empty answer.
void ChangeCatalog(Catalog& catalog, CatalogStatus& status);

// The three lines of a catalog error: 60 asterisks, the message starting at
// line column `column`, 60 asterisks (screen only).
void ShowCatalogError(int column, const std::string& message);

// The error of each catalog file record that a lookup's paging could not
// read ("Error at record r in catalog file", from line column 6).
void ShowPagingErrors(const std::vector<int>& unreadRecords);
