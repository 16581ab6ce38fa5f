// File names looked for as written, then regardless of the case of letters.
#include "dates/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameNameButCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (FoldCase(a[k]) != FoldCase(b[k])) return false;
  return true;
}

FileNameMatch FindFileName(std::string_view path, std::string& found) {
  found = std::string(path);
  if (found.empty()) return FileNameMatch::NotFound;
  struct stat st;
  if (::stat(found.c_str(), &st) == 0) return FileNameMatch::AsWritten;

  const size_t slash = found.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : found.substr(0, slash));
  const std::string leaf = slash == std::string::npos ? found : found.substr(slash + 1);
  if (leaf.empty()) return FileNameMatch::NotFound;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return FileNameMatch::NotFound;
  std::string match;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The name as written, there but not to be opened (a link to nothing),
    // is no other case of itself.
    if (name == leaf || !SameNameButCase(name, leaf)) continue;
    if (++matches == 1) match = name;
  }
  ::closedir(dir);
  if (matches == 0) return FileNameMatch::NotFound;
  if (matches > 1) return FileNameMatch::Several;
  found = slash == std::string::npos ? match : found.substr(0, slash + 1) + match;
  return FileNameMatch::OtherCase;
}
