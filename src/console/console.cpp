// Console screen and keyboard on a POSIX terminal.
//
// The terminal is kept in key mode (non-canonical, no echo, signals on)
// except while a typed line is read: then it is in line mode (canonical,
// echo), so the terminal's own line editing works.  A prompt switches to
// line mode before its text is written, so that typing that starts as soon
// as the prompt appears is already echoed and edited by the terminal.
#include "console/console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

bool g_inputIsTerminal = false;
bool g_outputIsTerminal = false;
bool g_cursorControls = false;                   // the screen is a terminal that takes them
ScreenCharset g_charset = ScreenCharset::Cp437;  // the bytes as they are until InitConsole
bool g_haveOriginal = false;
// The terminal's modes as found at start-up and as the program sets them;
// worked out once so that the signal handlers only have to apply them.
struct termios g_original, g_keyMode, g_lineMode;
enum class TermMode { Original, Key, Line };
// Written before the terminal is changed, so that a signal handler that
// re-applies it never applies a mode older than the one being set.
volatile sig_atomic_t g_mode = static_cast<int>(TermMode::Original);

bool g_lineOpen = false;      // a shown line whose end is not yet written
bool g_openIsPrompt = false;  // the open line is a prompt
volatile sig_atomic_t g_cursorHidden = false;
volatile sig_atomic_t g_cursorShownForTyping = false;  // shown while a line is typed

// Input bytes read but not yet used: `bytes` from `start` on.  They are
// taken from the front by moving `start`, so that taking many short lines or
// keys out of one large block costs no more than the block itself.
struct PendingInput {
  std::string bytes;
  size_t start = 0;
  const char* Data() const { return bytes.data() + start; }
  size_t Size() const { return bytes.size() - start; }
  bool Empty() const { return Size() == 0; }
  void Clear() {
    bytes.clear();
    start = 0;
  }
  void Take(size_t n) {
    start += n;
    if (start >= bytes.size()) {
      Clear();
    } else if (start >= 4096 && 2 * start >= bytes.size()) {
      bytes.erase(0, start);
      start = 0;
    }
  }
};
PendingInput g_pending;

std::function<void()> g_endOfInput;

// Longest wait for the rest of an escape sequence, milliseconds.
constexpr int kEscapeWaitMs = 60;

// Characters the pause prompt holds.
constexpr size_t kPauseLineLength = 128;

// Bytes asked for by one read of a typed line.
constexpr size_t kInputBlock = 65536;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void ScreenRaw(std::string_view bytes) { WriteAll(1, bytes.data(), bytes.size()); }

void ScreenText(std::string_view cp437) { ScreenRaw(ScreenEncoding(cp437, g_charset)); }

TermMode CurrentMode() { return static_cast<TermMode>(static_cast<int>(g_mode)); }

const struct termios& ModeSettings(TermMode mode) {
  return mode == TermMode::Key ? g_keyMode : mode == TermMode::Line ? g_lineMode : g_original;
}

void SetMode(TermMode mode) {
  if (!g_inputIsTerminal || !g_haveOriginal || mode == CurrentMode()) return;
  g_mode = static_cast<int>(mode);
  tcsetattr(0, TCSANOW, &ModeSettings(mode));
}

void RestoreTerminal() {
  g_mode = static_cast<int>(TermMode::Original);
  if (g_inputIsTerminal && g_haveOriginal) tcsetattr(0, TCSANOW, &g_original);
}

void EndOfInput() {
  if (g_endOfInput) g_endOfInput();
  ExitProgram();
}

// Reads one byte; waitMs < 0 waits without limit.  Returns 1 for a byte,
// 0 at the end of input, -1 when the wait ran out.
int ReadByte(unsigned char& c, int waitMs) {
  for (;;) {
    if (waitMs >= 0) {
      struct pollfd p = {0, POLLIN, 0};
      int r = ::poll(&p, 1, waitMs);
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) return -1;
    }
    ssize_t n = ::read(0, &c, 1);
    if (n == 1) return 1;
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    return 0;  // a read error ends the input like its end
  }
}

// Reads what is there of standard input, at most `size` bytes, waiting for
// at least one; 0 at the end of input (a read error ends the input like its
// end).
size_t ReadBlock(char* bytes, size_t size) {
  for (;;) {
    ssize_t n = ::read(0, bytes, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) return 0;
  }
}

// Reads one typed line (without its line end); false at the end of input.
// Only a line ended by Enter is a line: typing cut off by the end of input
// (Ctrl-D on a terminal, a script without a last line end) is dropped.  The
// line is read in blocks: a terminal in line mode gives one line at most,
// and what a pipe or file gives after the line end is kept for the next
// read.
bool ReadRawLine(std::string& line) {
  const char* ahead = g_pending.Data();
  const char* nl = static_cast<const char*>(std::memchr(ahead, '\n', g_pending.Size()));
  if (nl != nullptr) {
    line.assign(ahead, static_cast<size_t>(nl - ahead));
    g_pending.Take(static_cast<size_t>(nl - ahead) + 1);
  } else {
    line.assign(ahead, g_pending.Size());
    g_pending.Clear();
    SetMode(TermMode::Line);
    bool showForTyping = g_cursorHidden && g_cursorControls;
    if (showForTyping) {
      g_cursorShownForTyping = true;
      ScreenRaw("\x1b[?25h");
    }
    bool ended = false;
    static char block[kInputBlock];
    for (;;) {
      size_t n = ReadBlock(block, sizeof block);
      if (n == 0) {
        ended = true;
        break;
      }
      const char* end = static_cast<const char*>(std::memchr(block, '\n', n));
      if (end != nullptr) {
        line.append(block, static_cast<size_t>(end - block));
        g_pending.bytes.assign(end + 1, static_cast<size_t>(block + n - (end + 1)));
        break;
      }
      line.append(block, n);
    }
    if (showForTyping) {
      ScreenRaw("\x1b[?25l");
      g_cursorShownForTyping = false;
    }
    SetMode(TermMode::Key);
    if (ended) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Reads one typed line as text (see TypedText); false at the end of input.
bool ReadTypedLine(std::string& text, bool& heldEscape) {
  std::string raw;
  if (!ReadRawLine(raw)) return false;
  text = TypedText(raw, g_charset == ScreenCharset::Utf8, heldEscape);
  // Without a terminal nothing echoes what was "typed": show it as the
  // terminal would, so a transcript of a scripted run reads like a session.
  if (!g_inputIsTerminal) {
    ScreenRaw(TypedScreenEncoding(text, g_charset));
    ScreenRaw("\r\n");
  }
  return true;
}

// Input read ahead of what the readers took goes back to a standard input
// that is a file (its offset is shared with a command that reads it); a
// pipe or a terminal keeps it for the program's next read.
void GiveBackTypeAhead() {
  if (g_pending.Empty()) return;
  if (::lseek(0, -static_cast<off_t>(g_pending.Size()), SEEK_CUR) != -1) g_pending.Clear();
}

// Before a typed line is read: end a shown line that is not a prompt.
void PrepareForTyping() {
  if (g_lineOpen && !g_openIsPrompt) ScreenRaw("\r\n");
  g_lineOpen = false;
  g_openIsPrompt = false;
}

// Signals whose default action ends the process: each restores the
// terminal first.  SIGXFSZ is not among them: it is ignored, so that a file
// grown past the size limit gives a write error that is reported.
const int kTerminatingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGUSR1,
                                   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

void WriteForSignal(const char* text, size_t size) {
  ssize_t ignored = ::write(1, text, size);
  (void)ignored;
}

void OnTerminatingSignal(int sig) {
  if (g_inputIsTerminal && g_haveOriginal) tcsetattr(0, TCSANOW, &g_original);
  if (g_outputIsTerminal) {
    static const char kShow[] = "\r\n\x1b[?25h";
    WriteForSignal(kShow, g_cursorControls ? sizeof kShow - 1 : 2);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

bool InForeground() { return tcgetpgrp(0) == getpgrp(); }

// Puts the terminal back into the program's mode and cursor state after a
// stop, unless a command of the pause prompt owns it or the program now runs
// in the background (it is then done when it is brought back).
void ReapplyTerminal() {
  TermMode mode = CurrentMode();
  if (mode == TermMode::Original || !InForeground()) return;
  if (g_inputIsTerminal && g_haveOriginal) tcsetattr(0, TCSANOW, &ModeSettings(mode));
  if (g_cursorControls && g_cursorHidden && !g_cursorShownForTyping) {
    static const char kHide[] = "\x1b[?25l";
    WriteForSignal(kHide, sizeof kHide - 1);
  }
}

void OnContinue(int) {
  int savedErrno = errno;
  ReapplyTerminal();
  errno = savedErrno;
}

// Ctrl-Z: leave the terminal as it was found, stop, and take it up again
// when continued.
void OnStop(int sig) {
  int savedErrno = errno;
  if (CurrentMode() != TermMode::Original) {
    if (g_inputIsTerminal && g_haveOriginal) tcsetattr(0, TCSANOW, &g_original);
    if (g_cursorControls && g_cursorHidden) {
      static const char kShow[] = "\x1b[?25h";
      WriteForSignal(kShow, sizeof kShow - 1);
    }
  }
  struct sigaction dfl = {}, own = {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, &own);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(sig);  // stops here until continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(sig, &own, nullptr);
  ReapplyTerminal();
  errno = savedErrno;
}

// Installs a handler unless the signal was ignored when the program was
// started (nohup, a background job of a shell without job control).
void CatchSignal(int sig, void (*handler)(int)) {
  struct sigaction old = {};
  if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigfillset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

// Descriptors 0 to 2 that are closed are opened on /dev/null, so that no
// file the program opens later takes the place of the screen or keyboard.
void OpenMissingStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int got = ::open("/dev/null", O_RDWR);
    if (got >= 0 && got != fd) {  // cannot happen: the lowest free number is fd
      ::dup2(got, fd);
      ::close(got);
    }
  }
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---- composing lines -------------------------------------------------------

void PutField(std::string& line, int column, std::string_view text) {
  if (column < 1) column = 1;
  size_t start = static_cast<size_t>(column - 1);
  if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
  line.replace(start, text.size(), text);
}

std::string ComposeLine(std::initializer_list<LineField> fields) {
  std::string line;
  for (const LineField& f : fields) PutField(line, f.column, f.text);
  return line;
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string FreeFormLine(std::string_view text) {
  std::string line = " ";
  line += text;
  return line;
}

std::string ScreenBytesForLine(std::string_view line, bool lineOpenBefore) {
  char control = line.empty() ? ' ' : line[0];
  std::string out;
  if (control == '+') {
    out += '\r';
  } else {
    if (lineOpenBefore) out += "\r\n";
    if (control == '0') out += "\r\n";
    if (control == '1') out += "\r\n\f";
  }
  if (line.size() > 1) out.append(line.substr(1));
  return out;
}

std::string FileBytesForLine(std::string_view line, FileEncoding encoding) {
  std::string out = encoding == FileEncoding::Utf8 ? Cp437ToUtf8(line) : std::string(line);
  out += FileLineEnd(encoding);
  return out;
}

std::string_view FileLineEnd(FileEncoding encoding) {
  return encoding == FileEncoding::Utf8 ? "\n" : "\r\n";
}

// ---- showing lines ---------------------------------------------------------

void WriteLine(std::string_view line) {
  ScreenText(ScreenBytesForLine(line, g_lineOpen));
  g_lineOpen = true;
  g_openIsPrompt = false;
}

void WritePrompt(std::string_view line) {
  SetMode(TermMode::Line);
  ScreenText(ScreenBytesForLine(line, g_lineOpen));
  g_lineOpen = true;
  g_openIsPrompt = true;
}

void WriteFreeFormTyped(std::string_view before, std::string_view typed, std::string_view after,
                        size_t typedWidth) {
  std::string screen =
      ScreenEncoding(ScreenBytesForLine(FreeFormLine(before), g_lineOpen), g_charset);
  screen += TypedScreenEncoding(typed, g_charset);
  const size_t shown = TypedLength(typed, g_charset);
  if (shown < typedWidth) screen.append(typedWidth - shown, ' ');
  screen += ScreenEncoding(after, g_charset);
  ScreenRaw(screen);
  g_lineOpen = true;
  g_openIsPrompt = false;
}

void EndOpenLine() {
  if (g_lineOpen) ScreenRaw("\r\n");
  g_lineOpen = false;
  g_openIsPrompt = false;
}

// ---- typed input -----------------------------------------------------------

std::string TypedText(std::string_view raw, bool utf8, bool& heldEscape) {
  heldEscape = false;
  std::string text;
  const size_t n = raw.size();
  auto at = [&raw](size_t i) { return static_cast<unsigned char>(raw[i]); };
  size_t i = 0;
  while (i < n) {
    unsigned char c = at(i);
    if (c == 0x1B) {
      // An escape sequence (a function, cursor or Alt key): Esc, then for
      // "Esc [" and "Esc O" the parameter and intermediate bytes and one
      // final byte (the Linux console's "Esc [ [ x" included), otherwise the
      // one character that follows.
      heldEscape = true;
      ++i;
      if (i < n && (raw[i] == '[' || raw[i] == 'O')) {
        bool consoleForm = raw[i] == '[' && i + 1 < n && raw[i + 1] == '[';
        i += consoleForm ? 2 : 1;
        while (i < n && at(i) >= 0x20 && at(i) <= 0x3F) ++i;
        if (i < n && at(i) >= 0x40 && at(i) <= 0x7E) ++i;
      } else if (i < n && at(i) >= 0x20 && at(i) <= 0x7E) {
        ++i;
      }
      continue;
    }
    if (c == '\t') {
      text += ' ';
      ++i;
      continue;
    }
    if (c >= 0x20 && c <= 0x7E) {  // a run of printable ASCII, taken at once
      size_t end = i + 1;
      while (end < n && at(end) >= 0x20 && at(end) <= 0x7E) ++end;
      text.append(raw.substr(i, end - i));
      i = end;
      continue;
    }
    if (c < 0xA0) {  // C0 controls, DEL, C1 controls
      ++i;
      continue;
    }
    if (!utf8) {
      text += static_cast<char>(c);
      ++i;
      continue;
    }
    // UTF-8: a whole, shortest-form character from U+00A0 on is text; a
    // broken sequence is dropped byte by byte.
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    unsigned long code = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    bool whole = c >= 0xC2 && c <= 0xF4 && i + static_cast<size_t>(len) <= n;
    for (int k = 1; whole && k < len; ++k) {
      unsigned char d = at(i + static_cast<size_t>(k));
      whole = (d & 0xC0) == 0x80;
      code = (code << 6) | (d & 0x3F);
    }
    static const unsigned long kLeast[5] = {0, 0, 0xA0, 0x800, 0x10000};
    if (whole && code >= kLeast[len] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
      text.append(raw.substr(i, static_cast<size_t>(len)));
      i += static_cast<size_t>(len);
    } else {
      ++i;
    }
  }
  return text;
}

std::string ReadWholeText() {
  PrepareForTyping();
  std::string line;
  bool heldEscape = false;
  if (!ReadTypedLine(line, heldEscape)) EndOfInput();
  return line;
}

std::string ReadText(int n) {
  const std::string line = ReadWholeText();
  std::string field(static_cast<size_t>(n > 0 ? n : 0), ' ');
  for (size_t i = 0; i < field.size() && i < line.size(); ++i) field[i] = line[i];
  return field;
}

// ---- keys ------------------------------------------------------------------

void ReadKey(int16_t& charCode, int16_t& scanCode) {
  SetMode(TermMode::Key);
  for (;;) {
    KeyDecode k = DecodeKey(reinterpret_cast<const unsigned char*>(g_pending.Data()),
                            static_cast<int>(g_pending.Size()), false);
    if (k.consumed == 0) {
      unsigned char c;
      int r = ReadByte(c, g_pending.Empty() ? -1 : kEscapeWaitMs);
      if (r == 1) {
        g_pending.bytes += static_cast<char>(c);
        continue;
      }
      if (g_pending.Empty()) EndOfInput();  // end of input with nothing pending
      k = DecodeKey(reinterpret_cast<const unsigned char*>(g_pending.Data()),
                    static_cast<int>(g_pending.Size()), true);
    }
    g_pending.Take(static_cast<size_t>(k.consumed));
    charCode = k.charCode;
    scanCode = k.scanCode;
    return;
  }
}

// ---- cursor, pause, exit ---------------------------------------------------

void HideCursor() {
  g_cursorHidden = true;
  if (g_cursorControls) ScreenRaw("\x1b[?25l");
}

void ShowCursor() {
  g_cursorHidden = false;
  if (g_cursorControls) ScreenRaw("\x1b[?25h");
}

void PausePrompt() {
  EndOpenLine();
  SetMode(TermMode::Line);
  WriteLine(FreeFormLine("Pause - Please enter a blank line (to continue) or a DOS command."));
  EndOpenLine();
  std::string line;
  bool heldEscape = false;
  if (!ReadTypedLine(line, heldEscape)) EndOfInput();
  // A function key (or any other key sequence) on the line: no command was
  // typed, and the line counts as empty.
  if (heldEscape) return;
  while (!line.empty() && IsBlankOrTab(line.back())) line.pop_back();
  if (line.empty()) return;
  if (TypedLength(line, g_charset) > kPauseLineLength) {
    WriteLine(FreeFormLine("Command longer than 128 characters: not run."));
    return;
  }

  // Running the command is the job: the line goes to the shell as typed.
  GiveBackTypeAhead();
  bool wasHidden = g_cursorHidden;
  RestoreTerminal();
  if (wasHidden && g_cursorControls) ScreenRaw("\x1b[?25h");
  // The shell's command owns the terminal's Ctrl-C and Ctrl-\ while it runs.
  struct sigaction ignore = {}, oldInt = {}, oldQuit = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = fork();
  if (pid == 0) {
    // The command starts with the signal actions a shell would give it
    // (ignored ones are inherited through exec, caught ones are not).
    for (int sig : {SIGINT, SIGQUIT, SIGXFSZ}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // "--": a command that starts with "-" is a command, not an option.
    execl("/bin/sh", "sh", "-c", "--", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (wasHidden && g_cursorControls) ScreenRaw("\x1b[?25l");
  SetMode(TermMode::Key);
}

void ExitProgram() {
  EndOpenLine();
  RestoreTerminal();
  std::exit(0);
}

void LeaveConsole() {
  EndOpenLine();
  if (g_cursorHidden) ShowCursor();
  RestoreTerminal();
}

void DropTypeAhead() { g_pending.Clear(); }

bool ConsoleIsInteractive() { return g_inputIsTerminal && g_outputIsTerminal; }

int ScreenRows() {
  struct winsize ws = {};
  if (g_outputIsTerminal && ::ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) return ws.ws_row;
  return 24;
}

void SetEndOfInputHandler(std::function<void()> handler) { g_endOfInput = std::move(handler); }

ScreenCharset LocaleScreenCharset() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return ScreenCharsetFor(codeset != nullptr ? codeset : "");
}

void InitConsole() {
  OpenMissingStandardDescriptors();
  g_inputIsTerminal = isatty(0) == 1;
  g_outputIsTerminal = isatty(1) == 1;
  g_charset = LocaleScreenCharset();
  g_cursorControls = g_outputIsTerminal && TerminalTakesCursorControls(std::getenv("TERM"));
  if (g_inputIsTerminal && tcgetattr(0, &g_original) == 0) {
    g_haveOriginal = true;
    g_keyMode = g_original;
    g_keyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_keyMode.c_lflag |= ISIG;
    g_keyMode.c_cc[VMIN] = 1;
    g_keyMode.c_cc[VTIME] = 0;
    g_lineMode = g_original;
    g_lineMode.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG;
    g_lineMode.c_iflag |= ICRNL;
    // The terminal's line editing takes a UTF-8 character as one: Backspace
    // erases all of its bytes and the echo moves back one column.
    if (g_charset == ScreenCharset::Utf8) g_lineMode.c_iflag |= IUTF8;
  }

  for (int sig : kTerminatingSignals) CatchSignal(sig, OnTerminatingSignal);
  CatchSignal(SIGTSTP, OnStop);
  CatchSignal(SIGCONT, OnContinue);
  signal(SIGXFSZ, SIG_IGN);
  SetMode(TermMode::Key);
}
