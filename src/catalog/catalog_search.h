// Where F9 finds a catalog file: the current folder first, then the run/
// folder of a build tree and the folder of the installed catalogs
// (PREFIX/share/celestitablero).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dates/file_names.h"

// The folders searched after the current one, in order: the folder run/
// beside the running program when there is one (a build tree writes its
// catalogs there), the catalog folder of the installation the running
// program belongs to (found from the program's own location), then the one
// compiled in from the install prefix; each once.
std::vector<std::string> CatalogFolders();

// The path F9 opens for a catalog file name (blanks around it ignored), in
// `path`: a name that holds a "/" is a path in its own folder; any other is
// looked for in the current folder, then in each catalog folder, and the
// first folder that has it gives the path.  In each folder the name as
// written comes first, then the one name that differs from it only in case
// (FindFileName).  Several such names in that folder end the search
// (Several); when no folder has it `path` is the name itself (NotFound).
FileNameMatch FindCatalogFile(std::string_view name, std::string& path);
