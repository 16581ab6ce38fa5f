/*
 * Drives a terminal program from a test: it starts the program on a pseudo terminal or with plain
 * redirected files, feeds it keys, and turns its output into text that tests compare. Bytes read
 * from the terminal go both to a raw log, which the waiting calls search from a moving position,
 * and to a screen model, from which lines are taken. Reading happens only inside the waiting
 * calls, so a test must wait for output before it looks at the screen. The menu helpers at the end
 * chain sending, waiting and settling, and the temporary folders live until the process exits.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text_patterns.h"  // kPause

namespace e2e {

namespace {

// The length comes from the lead byte alone, for example 0xE2 gives 3. A stray continuation byte
// (0x80 to 0xBF) counts as 1, so it takes a cell of its own and the parser always moves on.
int Utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A read may end in the middle of a sequence, so the unfinished tail is kept in `partial` and put
// before the next bytes. "ESC [ ? 2" followed by "5 l" therefore still hides the cursor.
void ScreenModel::Feed(std::string_view bytes) {
  std::string data = partial + std::string(bytes);
  partial.clear();
  size_t i = 0;
  // Writes one character at the cursor, overwriting what stood there and padding any gap to its
  // left with blanks. The column is not wrapped at the terminal's width, so a long line stays one
  // row.
  auto put = [&](const std::string& ch) {
    if (cells.size() <= row) cells.resize(row + 1);
    auto& line = cells[row];
    if (line.size() <= col) line.resize(col + 1, " ");
    line[col] = ch;
    ++col;
  };
  while (i < data.size()) {
    unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == 0x1B) {
      // CSI: ESC [ params final
      if (i + 1 >= data.size()) {
        partial = data.substr(i);
        return;
      }
      if (data[i + 1] != '[') {
        i += 2;
        continue;
      }
      size_t j = i + 2;
      while (j < data.size() && !(data[j] >= 0x40 && data[j] <= 0x7E)) ++j;
      if (j >= data.size()) {
        partial = data.substr(i);
        return;
      }
      std::string params = data.substr(i + 2, j - i - 2);
      char final = data[j];
      // Only cursor visibility is acted on. Other CSI sequences are consumed without effect, so
      // they neither move the model's cursor nor erase cells.
      if (params == "?25" && final == 'l') cursorVisible = false;
      if (params == "?25" && final == 'h') cursorVisible = true;
      i = j + 1;
      continue;
    }
    if (c == '\r') {
      col = 0;
      ++i;
      continue;
    }
    // The column is kept, as only a carriage return resets it. No input moves the row up, so the
    // cursor's row is the last one and line indexes taken earlier stay valid.
    if (c == '\n' || c == '\f' || c == '\v') {
      ++row;
      if (cells.size() <= row) cells.resize(row + 1);
      ++i;
      continue;
    }
    if (c == '\a') {
      ++bells;
      ++i;
      continue;
    }
    if (c == '\b') {
      if (col > 0) --col;
      ++i;
      continue;
    }
    if (c == '\t') {
      // Moves to the next multiple of 8: columns 0 to 7 go to 8, column 8 goes to 16. No cell is
      // written here; the next character pads the gap.
      col = (col / 8 + 1) * 8;
      ++i;
      continue;
    }
    if (c < 0x20) {
      ++i;
      continue;
    }
    int n = Utf8Length(c);
    if (i + static_cast<size_t>(n) > data.size()) {
      partial = data.substr(i);
      return;
    }
    put(data.substr(i, static_cast<size_t>(n)));
    i += static_cast<size_t>(n);
  }
}

// Joins each row's cells and strips trailing blanks. A row holding only blanks stays as an empty
// string, while a cursor row with no cells is dropped, so a fresh model gives no lines at all.
std::vector<std::string> ScreenModel::Lines() const {
  std::vector<std::string> out;
  size_t count = std::max(cells.size(), row + 1);
  for (size_t r = 0; r < count; ++r) {
    std::string s;
    if (r < cells.size())
      for (const auto& ch : cells[r]) s += ch;
    size_t end = s.find_last_not_of(' ');
    out.push_back(end == std::string::npos ? std::string() : s.substr(0, end + 1));
  }
  // The line the cursor stands on is shown only when something is on it.
  if (!out.empty() && out.back().empty() && (row >= cells.size() || cells[row].empty()))
    out.pop_back();
  return out;
}

Session::Session(const std::string& dir, const std::string& locale)
    : Session(dir, LocaleOptions(locale)) {}

namespace {

// In the child: the signal actions and mask a fresh login would give.
void DefaultSignals() {
  // Ignored signals and the blocked mask survive exec, so whatever the test runner had set would
  // otherwise reach the program. The calls for SIGKILL and SIGSTOP fail harmlessly.
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void StartAlmanac(const SessionOptions& options) {
  if (!options.shellCommand.empty()) {
    setenv("CT", options.binary.c_str(), 1);
    execl("/bin/sh", "sh", "-c", options.shellCommand.c_str(), static_cast<char*>(nullptr));
  } else {
    std::vector<char*> argv = {const_cast<char*>(options.binary.c_str())};
    for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(options.binary.c_str(), argv.data());
  }
  // Reached only when exec failed; 127 is the shell's status for a command that cannot be run.
  // _exit skips static destructors, which in this forked copy would delete the test's temporary
  // folders.
  _exit(127);
}

}  // namespace

Session::Session(const std::string& dir, const SessionOptions& options) {
  int pidPipe[2] = {-1, -1};
  // The job's process id comes back through this pipe, since forkpty reports only the process in
  // between. Close-on-exec keeps the pipe out of the program.
  if (options.asJob && pipe2(pidPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  struct winsize ws = {};
  ws.ws_row = 24;
  ws.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("LC_ALL", options.locale.c_str(), 1);
    setenv("LANG", options.locale.c_str(), 1);
    setenv("TERM", options.term.c_str(), 1);
    // Signals and the size limit are set before the second fork, so a job inherits them too.
    DefaultSignals();
    if (options.fileSizeLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit),
                             static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (!options.asJob) StartAlmanac(options);
    pid_t job = fork();
    if (job == 0) {
      // A process in a background group that calls tcsetpgrp gets SIGTTOU, which would stop it.
      // The default action is put back before exec because an ignored signal would stay ignored in
      // the program.
      signal(SIGTTOU, SIG_IGN);
      setpgid(0, 0);
      tcsetpgrp(0, getpid());
      signal(SIGTTOU, SIG_DFL);
      StartAlmanac(options);
    }
    if (job < 0) _exit(126);
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(job, job);
    ssize_t ignored = write(pidPipe[1], &job, sizeof job);
    (void)ignored;
    int status = 0;
    // Without WUNTRACED, a job stopped by Ctrl-Z does not end this wait; only its exit or death
    // does.
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    // Passes the job's result on in the form WaitExit uses: an exit code as it is, or 128 plus the
    // signal, so SIGTERM (15) gives 143.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  if (options.asJob) {
    // With this copy of the write end open, the read below would never see end of file if the
    // child ended before sending an id.
    close(pidPipe[1]);
    pid_t job = -1;
    if (read(pidPipe[0], &job, sizeof job) != static_cast<ssize_t>(sizeof job))
      throw std::runtime_error("no job started");
    close(pidPipe[0]);
    jobPid_ = job;
  }
}

// An exitCode_ of -2 means the process has not been reaped. After reaping its id may belong to
// another process, so no signal is sent then. The job is killed separately, as killing its parent
// would leave it running.
Session::~Session() {
  if (exitCode_ == -2 && pid_ > 0) {
    if (jobPid_ > 0) kill(jobPid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
}

// Continues after short writes and interrupts. Any other error drops the rest silently, and a test
// notices it when a later wait fails.
void Session::Send(std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(master_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void Session::Type(std::string_view text) {
  // The Enter key sends a carriage return, not a line feed.
  std::string line(text);
  line += '\r';
  Send(line);
}

bool Session::Pump(int timeoutMs) {
  struct pollfd p = {master_, POLLIN, 0};
  int r = poll(&p, 1, timeoutMs);
  if (r <= 0) return false;
  char buf[4096];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) {
    // The program has ended and closed its side: wait a little less busily.
    usleep(10000);
    return false;
  }
  raw_.append(buf, static_cast<size_t>(n));
  screen_.Feed(std::string_view(buf, static_cast<size_t>(n)));
  return true;
}

// Searches the raw bytes, so text interrupted by an escape sequence does not match. What has
// already arrived is searched before reading, and a match moves the start past itself. A timeout
// leaves the start where it was, so other text can still be awaited.
bool Session::WaitFor(std::string_view text, int timeoutMs) {
  long long deadline = NowMs() + timeoutMs;
  for (;;) {
    size_t at = raw_.find(text, searchFrom_);
    if (at != std::string::npos) {
      searchFrom_ = at + text.size();
      return true;
    }
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    Pump(static_cast<int>(std::min<long long>(left, 100)));
  }
}

// Each chunk that arrives restarts the wait. Everything received so far is then skipped by later
// WaitFor calls, so expected text must be awaited before this call, not after it.
bool Session::Quiet(int quietMs) {
  bool any = false;
  while (Pump(quietMs)) any = true;
  searchFrom_ = raw_.size();
  return !any;
}

// The status can be collected only once, so it is remembered for later calls. Output is read in
// every round, since a program blocked on a full terminal buffer would never end. A timeout stores
// nothing and the call may be repeated.
int Session::WaitExit(int timeoutMs) {
  if (exitCode_ != -2) return exitCode_;
  long long deadline = NowMs() + timeoutMs;
  for (;;) {
    Pump(20);
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // Output written just before the end may still be in the terminal; it is taken in before
      // returning.
      while (Pump(20)) {
      }
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode_;
    }
    if (NowMs() > deadline) return -1;
  }
}

std::vector<std::string> Session::LinesFrom(size_t from) const {
  std::vector<std::string> all = Lines();
  if (from >= all.size()) return {};
  return std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
}

bool Session::TerminalCanonicalWithEcho() const {
  struct termios t;
  if (tcgetattr(master_, &t) != 0) return false;
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

// Waits without a time limit for the program to end. Standard error is not captured: unless
// `closedOutput` is set it goes where the test's own goes.
std::string RunScripted(const std::string& dir, std::string_view input, int& exitCode,
                        bool closedOutput) {
  std::string inPath = dir + "/.script-input";
  std::string outPath = dir + "/.script-output";
  WriteFile(inPath, input);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    if (closedOutput) {
      close(1);
      close(2);
    }
    close(in);
    close(out);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(CT_BINARY, CT_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::string output = ReadFile(outPath);
  unlink(inPath.c_str());
  unlink(outPath.c_str());
  return output;
}

namespace {

// The folders made by MakeTempDir in this process, removed with everything
// in them when the test program ends (a program is one test under ctest).
struct TempDirs {
  std::vector<std::string> made;
  ~TempDirs() {
    std::error_code ignored;
    // The error_code forms do not throw, which matters in a destructor. The plain remove below
    // fails on a folder that is not empty, so folders of other running tests survive.
    for (const std::string& dir : made) std::filesystem::remove_all(dir, ignored);
    // The common parent goes too once no other test program uses it.
    std::filesystem::remove(std::string(CT_BUILD_DIR) + "/e2e-work", ignored);
  }
};
TempDirs tempDirs;

}  // namespace

// Output goes to files in a fresh folder, so `dir` gains nothing from the capture and the program
// cannot block on a full pipe. With a full device no output file is made, and `out` comes back
// empty.
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& dir, StandardOutput output) {
  ProgramRun run;
  std::string base = MakeTempDir();
  std::string outPath = base + "/.stdout", errPath = base + "/.stderr";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int out = open(output == StandardOutput::Full ? "/dev/full" : outPath.c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (output == StandardOutput::Closed) close(1);
    if (output == StandardOutput::SizeLimited) {
      const struct rlimit limit = {kStandardOutputLimit, kStandardOutputLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

std::string MakeTempDir() {
  std::string base = std::string(CT_BUILD_DIR) + "/e2e-work";
  std::string templ = base + "/XXXXXX";
  // Another test program that ends removes the common parent once it is
  // empty, possibly between the mkdir and the mkdtemp: then make it again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    mkdir(base.c_str(), 0755);
    // mkdtemp writes the final name over the X's, so each attempt needs a fresh, writable,
    // zero-terminated copy.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) != nullptr) {
      tempDirs.made.emplace_back(buf.data());
      return std::string(buf.data());
    }
    if (errno != ENOENT) break;
  }
  throw std::runtime_error("mkdtemp failed");
}

// A file that cannot be opened gives an empty string, just as an empty file does; FileExists tells
// the two apart.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, std::string_view content) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A final CR LF adds no empty line: "a\r\nb\r\n" gives "a" and "b". Text after the last CR LF is
// kept as a line, and a lone LF does not split.
std::vector<std::string> SplitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t at = text.find("\r\n", start);
    if (at == std::string_view::npos) {
      if (start < text.size()) lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, at - start));
    start = at + 2;
  }
}

// Column 20 gives 18 blanks, because the screen does not show line column 1. Columns 1 and below
// give none.
std::string At(int column, std::string_view text) {
  return std::string(static_cast<size_t>(column > 1 ? column - 2 : 0), ' ') + std::string(text);
}

void WaitForStart(Session& s) {
  ASSERT_TRUE(s.WaitFor("Internal defaults will be used."));
  s.Quiet();
}

// The settling also skips the rest of the menu, so a later wait cannot match text from this
// display.
void Continue(Session& s) {
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
}

void NameOutputFile(Session& s, const std::string& name) {
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Type(name);
  ASSERT_TRUE(s.WaitFor(kPause));
}

void OpenOutputFile(Session& s, const std::string& name) {
  NameOutputFile(s, name);
  // A failed ASSERT returns only from the helper it stands in, so the caller has to check before
  // sending more keys.
  if (::testing::Test::HasFatalFailure()) return;
  Continue(s);
}

void CloseOutputFile(Session& s) {
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor(kPause));
  Continue(s);
}

void SetValue(Session& s, const char* key, const char* prompt, const std::string& answer) {
  s.Send(key);
  ASSERT_TRUE(s.WaitFor(prompt));
  s.Type(answer);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
}

void SetValues(Session& s, const std::vector<ValueEntry>& values) {
  s.Send(kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  for (const ValueEntry& v : values) {
    SetValue(s, v.key, v.prompt, v.answer);
    if (::testing::Test::HasFatalFailure()) return;
  }
  AcceptValues(s);
}

void AcceptValues(Session& s) {
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
}

void LoadCatalog(Session& s, const std::string& answer) {
  s.Send(kF9);
  ASSERT_TRUE(s.WaitFor(kCatalogPrompt));
  s.Type(answer);
  ASSERT_TRUE(s.WaitFor(kListQuestion));
  s.Type("n");
  ASSERT_TRUE(s.WaitFor("Quit"));
}

std::vector<std::string> LinesToPause(Session& s, size_t at) {
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_TRUE(s.WaitFor(kPause));
  s.Quiet();
  return s.LinesFrom(at);
}

void PositionsTable(Session& s, const char* key, const std::string& name) {
  s.Send(kF3);
  ASSERT_TRUE(s.WaitFor("Leave Position calculation"));
  s.Send(key);
  ASSERT_TRUE(s.WaitFor("Enter object name: "));
  s.Type(name);
  ASSERT_TRUE(s.WaitFor(kPause));
}

void Quit(Session& s) {
  s.Send(kF10);
  // A timeout (-1) or a death by signal (128 or more) fails here as well as a nonzero exit code.
  EXPECT_EQ(s.WaitExit(), 0);
}

}  // namespace e2e
