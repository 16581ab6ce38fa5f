// ctcat: writes catalog files for the almanac from tab-separated lists and
// lists catalog files.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/catalog_list.h"

namespace {

const char* const Usage =
    "Usage: ctcat write [--id TEXT] LIST.tsv FILE.CAT\n"
    "       ctcat write --builtin [--id TEXT] FILE.CAT\n"
    "       ctcat list FILE.CAT\n"
    "       ctcat --help\n";

const char* const Help =
    "\n"
    "Writes and lists the catalog files of Celestitablero (68-byte records: a\n"
    "header with the entry count and a 60-character identification, then one\n"
    "record per entry).\n"
    "\n"
    "write   makes FILE.CAT from LIST.tsv, a tab-separated list with one line per\n"
    "        entry: entry (1, 2, 3, ...), name1, name2, name3 (up to 8 characters\n"
    "        each, stored in upper case; an empty field is a blank name), ra_h\n"
    "        (hours, J2000.0), dec_deg (degrees, J2000.0), pmra_s_per_cy (seconds\n"
    "        of time per Julian century), pmdec_arcsec_per_cy (arcseconds per\n"
    "        Julian century), parallax_arcsec, rv_km_s (positive receding) and\n"
    "        vmag; a 12th field (a note) may follow and is not stored.  Lines\n"
    "        starting with # are comments, except \"#id<TAB>TEXT\", the catalog's\n"
    "        identification (up to 60 characters); --id TEXT overrides it.\n"
    "        --builtin writes the almanac's built-in list of 200 bright stars.\n"
    "list    prints FILE.CAT as such a list (the #id line, a column line, the\n"
    "        entries); writing that list gives the same file again.\n"
    "\n"
    "The almanac opens STAR1.CAT (F9 answer 1 or 2), RADIO1.CAT (3),\n"
    "MESSIER.CAT (4) and $USER.CAT (5 or more) in its current folder, or any\n"
    "file name typed at the F9 prompt.\n";

int Fail(const std::string& message) {
  std::cerr << "ctcat: " << message << "\n";
  return 1;
}

int UsageError(const std::string& message) {
  std::cerr << "ctcat: " << message << "\n" << Usage << "Try 'ctcat --help'.\n";
  return 2;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened for reading";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  bytes = all.str();
  return true;
}

int Write(const std::vector<std::string>& args) {
  bool builtin = false;
  bool haveId = false;
  std::string id;
  std::vector<std::string> files;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--builtin") {
      builtin = true;
    } else if (args[k] == "--id") {
      if (k + 1 >= args.size()) return UsageError("--id needs a text");
      id = args[++k];
      haveId = true;
    } else if (args[k].size() > 1 && args[k][0] == '-') {
      return UsageError("unknown option " + args[k]);
    } else {
      files.push_back(args[k]);
    }
  }
  if (files.size() != (builtin ? 1u : 2u))
    return UsageError(builtin ? "write --builtin takes one file name, the catalog file"
                              : "write takes two file names, the list and the catalog file");

  CatalogList list;
  if (builtin) {
    list = BuiltInCatalogList(haveId ? id : "BRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)");
  } else {
    std::string text, error;
    if (!ReadWholeFile(files[0], text, error)) return Fail(error);
    if (!ParseCatalogList(text, list, error)) return Fail(files[0] + ": " + error);
    if (haveId) list.identification = id;
  }
  std::string error;
  if (!CheckCatalogList(list, error)) return Fail((builtin ? std::string("--builtin") : files[0]) + ": " + error);

  const std::string& target = files.back();
  const std::string temporary = target + ".tmp";
  const std::string bytes = CatalogFileBytes(list);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(temporary + ": cannot be opened for writing: " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return Fail(temporary + ": write error");
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    int e = errno;
    std::remove(temporary.c_str());
    return Fail(target + ": " + std::strerror(e));
  }
  return 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("list takes one file name, the catalog file");
  std::string bytes, error, warning;
  if (!ReadWholeFile(args[0], bytes, error)) return Fail(error);
  CatalogList list;
  if (!ReadCatalogFileBytes(bytes, list, error, warning)) return Fail(args[0] + ": " + error);
  if (!warning.empty()) std::cerr << "ctcat: " << args[0] << ": warning: " << warning << "\n";
  std::cout << FormatCatalogList(list);
  std::cout.flush();
  return std::cout ? 0 : Fail("write error on standard output");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage << Help;
    return 0;
  }
  if (command == "write") return Write(args);
  if (command == "list") return List(args);
  return UsageError("unknown command " + command);
}
