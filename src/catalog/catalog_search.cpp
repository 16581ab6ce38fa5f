// The search for catalog files: the current folder, the run/ folder of a
// build tree, then the installed catalog folder.
#include "catalog/catalog_search.h"

#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

// Turns a typed catalog name into a path by trying FindFileName on the name itself, then in each
// folder from CatalogFolders. The first result other than NotFound ends the search, so an
// ambiguous name is reported and not passed over for a later folder. The folder list is built anew
// on each search that gets that far.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The folder of the running program, empty when the system does not say.
std::string ProgramFolder() {
  char buf[PATH_MAX];
  // readlink writes no terminating NUL, so the text's length comes from `n`.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buf, static_cast<size_t>(n))).parent_path().string();
}

}  // namespace

std::vector<std::string> CatalogFolders() {
  std::vector<std::string> folders;
  auto add = [&folders](const std::filesystem::path& folder) {
    std::string f = folder.lexically_normal().string();
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    for (const std::string& g : folders)
      if (g == f) return;
    folders.push_back(f);
  };
  const std::string program = ProgramFolder();
  if (!program.empty()) {
    // A program of a build tree writes its catalogs into run/ beside it.
    std::error_code error;
    const std::filesystem::path run = std::filesystem::path(program) / "run";
    if (std::filesystem::is_directory(run, error)) add(run);
    add(std::filesystem::path(program) / CT_CATALOG_DIR_FROM_PROGRAM);
  }
  add(CT_CATALOG_DIR);
  return folders;
}

FileNameMatch FindCatalogFile(std::string_view name, std::string& path) {
  const std::string file(Trimmed(name));
  if (file.empty()) {
    path = file;
    return FileNameMatch::NotFound;
  }
  FileNameMatch match = FindFileName(file, path);
  if (match != FileNameMatch::NotFound || file.find('/') != std::string::npos) return match;
  for (const std::string& folder : CatalogFolders()) {
    match = FindFileName(folder + "/" + file, path);
    if (match != FileNameMatch::NotFound) return match;
  }
  path = file;
  return FileNameMatch::NotFound;
}
