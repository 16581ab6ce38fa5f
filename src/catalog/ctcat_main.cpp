// ctcat: writes catalog files for the almanac from tab-separated lists and
// lists catalog files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_list.h"
#include "console/console.h"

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

// Messages quote names and fields from the input: they are shown with
// every byte that is not printable ASCII written as \xNN.
int Fail(const std::string& message) {
  ReportError("ctcat", message);
  return 1;
}

int UsageError(const std::string& message) {
  std::cerr << "ctcat: " << PrintableText(message) << "\n" << Usage << "Try 'ctcat --help'.\n";
  return 2;
}

// Flushes standard output; false when anything written to it was lost
// (a closed pipe, a full disk).
bool StandardOutputWritten() {
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

// Opens the list `path` for reading; -1 with `error` set when it is not a
// regular file or cannot be opened.
int OpenList(const std::string& path, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = path + ": " + std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": not a regular file";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) error = path + ": cannot be opened for reading";
  return fd;
}

// The list in the file open as `fd`, read from its start.
CatalogListSource ListFrom(int fd) {
  return [fd](char* bytes, std::size_t size, std::size_t& got) {
    for (;;) {
      const ssize_t n = ::read(fd, bytes, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return true;
      }
      if (errno != EINTR) return false;
    }
  };
}

// Writes all of `bytes` to `fd`; false with errno on a failed write.
bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The records of a new catalog file, written in blocks as they come: a
// place for the header first, the entries, and at the end the header (it
// holds the entry count) over its place.  False, with errno set, on a failed
// write.
class CatalogFileOutput {
 public:
  explicit CatalogFileOutput(int fd) : fd_(fd), buffer_(CatalogRecordSize, ' ') {}
  bool Add(const CatalogEntry& e) {
    buffer_ += EncodeCatalogRecord(e.name1, e.name2, e.name3, e.star);
    return buffer_.size() < kBlockBytes || Flush();
  }
  bool Finish(std::size_t count, std::string_view identification) {
    if (!Flush()) return false;
    const std::string header = EncodeCatalogHeader(static_cast<int>(count), identification);
    std::size_t done = 0;
    while (done < header.size()) {
      const ssize_t n =
          ::pwrite(fd_, header.data() + done, header.size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  static constexpr std::size_t kBlockBytes = 65536;
  bool Flush() {
    const bool ok = WriteAll(fd_, buffer_);
    buffer_.clear();
    return ok;
  }
  int fd_;
  std::string buffer_;
};

// Fills a new catalog file through `out`; false when it could not: with
// `listError` set when the list was at fault, with errno set on a failed
// write otherwise.
using CatalogFiller = std::function<bool(CatalogFileOutput& out, std::string& listError)>;

// Writes the catalog file `target` as a whole: into a new temporary file
// beside it, renamed over the target only when every byte was written.  A
// target that exists must be a regular file (a device, a FIFO, a folder or
// a symbolic link is left alone) and must not be the source list itself.
int WriteCatalogFile(const std::string& target, const CatalogFiller& fill,
                     const std::string* source) {
  struct stat targetStat;
  const bool exists = ::lstat(target.c_str(), &targetStat) == 0;
  if (exists && !S_ISREG(targetStat.st_mode))
    return Fail(target + ": exists and is not a regular file; it is left as it is");
  struct stat sourceStat;
  if (exists && source != nullptr && ::stat(source->c_str(), &sourceStat) == 0 &&
      sourceStat.st_dev == targetStat.st_dev && sourceStat.st_ino == targetStat.st_ino)
    return Fail(target + ": is the list " + *source +
                " itself; give another file name for the catalog");

  std::string temporary = target + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Fail(target + ": a file beside it cannot be created: " + std::strerror(errno));
  // The mode a new file gets (0666 less the umask), or the replaced file's.
  mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = exists ? (targetStat.st_mode & 07777) : (0666 & ~mask);
  CatalogFileOutput out(fd);
  std::string listError;
  const bool written = ::fchmod(fd, mode) == 0 && fill(out, listError);
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    const int e = written ? errno : writeError;
    ::unlink(temporary.c_str());
    if (!listError.empty()) return Fail(listError);
    return Fail(target + ": write error: " + std::strerror(e));
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    return Fail(target + ": " + std::strerror(e));
  }
  return 0;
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

  std::string error;
  if (builtin) {
    const CatalogList list =
        BuiltInCatalogList(haveId ? id : "BRIGHT STARS  FK5 J2000.0  (BUILT-IN LIST OF 200)");
    if (!CheckCatalogList(list, error)) return Fail("--builtin: " + error);
    return WriteCatalogFile(
        files.back(),
        [&list](CatalogFileOutput& out, std::string&) {
          for (const CatalogEntry& e : list.entries)
            if (!out.Add(e)) return false;
          return out.Finish(list.entries.size(), list.identification);
        },
        nullptr);
  }

  // The list is read twice, line by line, never held whole: first to check
  // it (a malformed list is reported before anything about the catalog
  // file), then to write the catalog file.
  const std::string& path = files[0];
  const int listFd = OpenList(path, error);
  if (listFd < 0) return Fail(error);
  // Reads the list from its start, each entry given to `take`, and checks
  // its entry count and identification; false with `listError` set when the
  // list is at fault (left empty when `take` stopped the reading).
  auto readList = [&](const CatalogEntryTaker& take, std::size_t& count,
                      std::string& identification, std::string& listError) {
    count = 0;
    const CatalogEntryTaker counted = [&](const CatalogEntry& e, std::string& takeError) {
      ++count;
      return take(e, takeError);
    };
    std::string readError;
    if (::lseek(listFd, 0, SEEK_SET) != 0) {
      listError = path + ": read error";
      return false;
    }
    if (!ReadCatalogList(ListFrom(listFd), identification, counted, readError)) {
      if (!readError.empty()) listError = path + ": " + readError;
      return false;
    }
    if (haveId) identification = id;
    if (!CheckCatalogHeader(count, identification, readError)) {
      listError = path + ": " + readError;
      return false;
    }
    return true;
  };
  std::size_t count = 0;
  std::string identification, listError;
  if (!readList([](const CatalogEntry&, std::string&) { return true; }, count, identification,
                listError)) {
    ::close(listFd);
    return Fail(listError);
  }
  const int status = WriteCatalogFile(
      files.back(),
      [&](CatalogFileOutput& out, std::string& writeListError) {
        int writeErrno = 0;
        const CatalogEntryTaker write = [&](const CatalogEntry& e, std::string&) {
          if (out.Add(e)) return true;
          writeErrno = errno;
          return false;
        };
        // The list read again (it may have changed since): its own count and
        // identification go into the header.
        if (!readList(write, count, identification, writeListError)) {
          if (writeErrno != 0) errno = writeErrno;
          return false;
        }
        return out.Finish(count, identification);
      },
      &path);
  ::close(listFd);
  return status;
}

// Lists a catalog file in two passes over its records, one at a time: the
// first checks the whole file, so that a malformed file lists nothing; the
// second writes the list.
int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("list takes one file name, the catalog file");
  const std::string& path = args[0];
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Fail(path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Fail(path + ": not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(path + ": cannot be opened for reading: " + std::strerror(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(path + ": not a regular file");
  }
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const CatalogRecordReader read = [fd](std::uint64_t record, unsigned char* bytes) {
    const off_t at = static_cast<off_t>((record - 1) * CatalogRecordSize);
    std::size_t got = 0;
    while (got < CatalogRecordSize) {
      ssize_t n = ::pread(fd, bytes + got, CatalogRecordSize - got, at + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  };

  std::string identification, error, warning;
  const bool valid = ReadCatalogRecords(
      size, read, identification, [](const CatalogEntry&, std::string&) { return true; }, error,
      warning);
  if (!valid) {
    ::close(fd);
    return Fail(path + ": " + error);
  }
  if (!warning.empty()) ReportError("ctcat", path + ": warning: " + warning);

  std::cout << CatalogListHead(identification);
  int entry = 0;
  const bool listed = ReadCatalogRecords(
      size, read, identification,
      [&](const CatalogEntry& e, std::string&) {
        std::cout << CatalogListLine(++entry, e);
        return static_cast<bool>(std::cout);  // stops at a write error
      },
      error, warning);
  ::close(fd);
  if (!std::cout) return Fail("write error on standard output");
  if (!listed) return Fail(path + ": " + error);  // the file changed since the first pass
  return StandardOutputWritten() ? 0 : Fail("write error on standard output");
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("no command given");
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage << Help;
    return StandardOutputWritten() ? 0 : Fail("write error on standard output");
  }
  if (command == "write") return Write(args);
  if (command == "list") return List(args);
  return UsageError("unknown command " + command);
}

}  // namespace

// An exception that reaches here (memory run out, say) ends the tool with a
// message and status 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (...) {
    return ReportCurrentException("ctcat");
  }
}
