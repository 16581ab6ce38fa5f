// File names typed or built in, on a system whose file names tell the case
// of letters apart.  The almanac's files were named where case does not
// count (MESSIER.CAT and messier.cat are one file there), so a name that is
// not found as written is looked for among the names of its folder that
// differ from it only in the case of the letters A to Z.
#pragma once

#include <string>
#include <string_view>

enum class FileNameMatch {
  AsWritten,  // a file of that name exists
  OtherCase,  // not as written, and one name of its folder differs only in case
  Several,    // not as written, and several differ only in case: the name as written is required
  NotFound    // neither (also for an empty name)
};

// True when the two names are equal but for the case of ASCII letters.
bool SameNameButCase(std::string_view a, std::string_view b);

// Looks for the file `path` names: as written, else by the case of its last
// component in the folder as written.  `found` is the path to open: the
// name of the folder's file with the folder part kept as written for
// OtherCase, `path` itself otherwise.
FileNameMatch FindFileName(std::string_view path, std::string& found);
