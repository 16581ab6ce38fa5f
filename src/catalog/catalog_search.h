// Where F9 finds a catalog file: the current folder first, then the folder
// of the installed catalogs (PREFIX/share/celestitablero).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The folders searched after the current one, in order: the catalog folder
// of the installation the running program belongs to (found from the
// program's own location), then the one compiled in from the install
// prefix; each once.
std::vector<std::string> CatalogFolders();

// The path F9 opens for a catalog file name (blanks around it ignored): the
// name itself when a file of that name exists in the current folder, when
// the name holds a "/" (a path is taken as given), or when no catalog folder
// holds it either; otherwise the file in the first catalog folder that has
// it.
std::string FindCatalogFile(std::string_view name);
