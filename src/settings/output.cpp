// The output file (F2) and the echo of table lines to it.
//
// The file is written through a plain descriptor opened for appending, and
// every line goes out with one write, so a killed program loses no line.
#include "settings/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console.h"

namespace {

// The typed name without the blanks after it.
std::string TrimmedName(const std::string& typed) {
  size_t end = typed.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : typed.substr(0, end + 1);
}

// Opens the named file for appending; creates it when `create`.  Returns the
// descriptor or -1 with errno set.  A FIFO without a reader or a device that
// would block is refused rather than waited for.
int OpenForAppend(const std::string& name, bool create) {
  int flags = O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (create) flags |= O_CREAT | O_EXCL;
  // An existing file is opened for reading too, so that its last byte can be
  // seen (EndLastLine); a file that may only be written is still appended to.
  int fd = ::open(name.c_str(), flags | (create ? O_WRONLY : O_RDWR), 0666);
  if (fd < 0 && !create && errno == EACCES) fd = ::open(name.c_str(), flags | O_WRONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

// Writes one line to the output file; false with errno set when the whole
// line could not be written.  A line cut short is taken off again, so the
// file keeps whole lines only.  A write that writes nothing counts as failed
// (no space).
bool WriteToFile(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : ENOSPC;
      size_t written = bytes.size() - left;
      struct stat st;
      if (written > 0 && ::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(written)) {
        int ignored = ::ftruncate(fd, st.st_size - static_cast<off_t>(written));
        (void)ignored;
      }
      errno = err;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Every write to the output file: appends the bytes while the file is
// open.  When the file cannot take them whole (a full disk, the file-size
// limit, an input/output error), the file is closed with the whole lines it
// holds and a one-line message naming it and the reason is shown at once;
// the lines that follow go to the screen only.
void WriteToOutputFile(OutputFile& output, const std::string& bytes) {
  if (!output.outputOpen || output.descriptor < 0) return;
  if (WriteToFile(output.descriptor, bytes)) return;
  int err = errno;
  CloseOutputFile(output);
  WriteFreeFormTyped(
      "Output file ", output.name,
      std::string(" cannot be written: ") + std::strerror(err) + ". The file is closed.");
}

// When the existing file's last byte is not a line end, ends that last line
// with the line end of the file's encoding (CR LF, or only its LF after a
// lone CR; LF in UTF-8), so that the first line appended starts a line of
// its own instead of running on from it.
void EndLastLine(OutputFile& output) {
  struct stat st;
  const int fd = output.descriptor;
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
  char last = '\n';
  if (::pread(fd, &last, 1, st.st_size - 1) != 1) return;  // opened write-only
  if (last == '\n') return;
  std::string_view end = FileLineEnd(output.encoding);
  if (last == '\r' && end == "\r\n") end = "\n";
  WriteToOutputFile(output, std::string(end));
}

}  // namespace

std::string ShownFileName(std::string_view name) {
  std::string padded(name);
  padded += "  ";
  return padded.substr(0, padded.find("  ") + 1);
}

void EchoLine(OutputFile& output, std::string_view line) {
  WriteLine(line);
  WriteToOutputFile(output, FileBytesForLine(line, output.encoding));
}

void WriteOutputFileLine(OutputFile& output, std::string_view line) {
  WriteToOutputFile(output, FileBytesForLine(line, output.encoding));
}

void CloseOutputFile(OutputFile& output) {
  if (output.descriptor >= 0) ::close(output.descriptor);
  output.descriptor = -1;
  output.outputOpen = false;
}

void OutputFileControl(OutputFile& output) {
  if (output.outputOpen) {
    WriteFreeFormTyped("Output file ", ShownFileName(output.name), "closed.");
    WriteLine(FreeFormLine("No more data will be added until file is re - opened."));
    CloseOutputFile(output);
  } else {
    WriteLine("");
    WriteLine("");
    WritePrompt(FreeFormLine("Enter name of output file: "));
    ShowCursor();
    // The name is taken whole, as typed: the system's limits on a path are
    // the only ones (a name too long is reported as one that cannot be
    // opened).
    std::string name = TrimmedName(ReadWholeText());
    HideCursor();
    if (name.empty()) return;
    struct stat st;
    bool exists = ::stat(name.c_str(), &st) == 0;
    // The file is opened before the message, so that a name that cannot be
    // opened is reported as such instead of as created or re-opened.
    int fd = OpenForAppend(name, !exists);
    if (fd < 0) {
      int err = errno;
      WriteFreeFormTyped("Output file ", name,
                         std::string(" cannot be opened: ") + std::strerror(err) + ".");
    } else {
      output.name = name;
      std::string shown = ShownFileName(output.name);
      if (exists) {
        WriteFreeFormTyped("Output file ", shown, "re - opened.");
        WriteLine(FreeFormLine("Data will be appended to bottom of file."));
      } else {
        WriteFreeFormTyped("Output file ", shown, "created.");
      }
      output.descriptor = fd;
      output.outputOpen = true;
      if (exists) EndLastLine(output);
    }
  }
  WriteLine("");
  PausePrompt();
}
