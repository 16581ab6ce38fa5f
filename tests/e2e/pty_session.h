// End-to-end harness: runs the real almanac under a pseudo terminal, sends
// real key sequences and typed lines, and keeps a model of the screen.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// Key sequences as an xterm sends them.
inline constexpr const char* kF1 = "\x1bOP";
inline constexpr const char* kF2 = "\x1bOQ";
inline constexpr const char* kF3 = "\x1bOR";
inline constexpr const char* kF4 = "\x1bOS";
inline constexpr const char* kF5 = "\x1b[15~";
inline constexpr const char* kF6 = "\x1b[17~";
inline constexpr const char* kF7 = "\x1b[18~";
inline constexpr const char* kF8 = "\x1b[19~";
inline constexpr const char* kF9 = "\x1b[20~";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kAltF1 = "\x1b[1;3P";

// The scrolling screen as a terminal shows it: every line ever shown, in
// order (nothing scrolls away), as UTF-8 text without trailing blanks (a
// terminal shows no difference between a trailing blank and none).
struct ScreenModel {
  std::vector<std::vector<std::string>> cells;  // one UTF-8 character per cell
  size_t row = 0, col = 0;
  bool cursorVisible = true;
  int bells = 0;
  std::string partial;  // an incomplete escape or UTF-8 sequence
  void Feed(std::string_view bytes);
  std::vector<std::string> Lines() const;
};

// How a session starts the almanac.
struct SessionOptions {
  std::string locale = "C.UTF-8";  // given to the program as LC_ALL and LANG
  std::string term = "xterm";      // TERM
  std::string binary = CT_BINARY;  // the program (an installed copy, say)
  std::vector<std::string> args;   // its command-line arguments
  // When not empty: a /bin/sh command line run instead of the almanac, with
  // the almanac's path in $CT (for a pipeline such as "$CT | head -1").
  std::string shellCommand = "";
  // Limit on the size of a file the almanac writes (RLIMIT_FSIZE), bytes;
  // negative for none.
  long long fileSizeLimit = -1;
  // Runs the almanac as a job-control shell runs a job: in a process group
  // of its own in the terminal's foreground, its parent in the same session
  // and another group, so that Ctrl-Z stops it (a stop signal to a group
  // without such a parent is discarded by the kernel).
  bool asJob = false;
};

// Options differing from the defaults in one field.
inline SessionOptions LocaleOptions(const std::string& locale) {
  SessionOptions o;
  o.locale = locale;
  return o;
}
inline SessionOptions ProgramOptions(const std::string& binary) {
  SessionOptions o;
  o.binary = binary;
  return o;
}
inline SessionOptions TermOptions(const std::string& term) {
  SessionOptions o;
  o.term = term;
  return o;
}
inline SessionOptions ArgsOptions(const std::vector<std::string>& args) {
  SessionOptions o;
  o.args = args;
  return o;
}

class Session {
 public:
  // Starts the almanac in `dir` under a pseudo terminal of 80 columns and
  // 24 rows.  `locale` is given to the program as LC_ALL.
  explicit Session(const std::string& dir, const std::string& locale = "C.UTF-8");
  Session(const std::string& dir, const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Send(std::string_view bytes);
  // Types a line and presses Enter.
  void Type(std::string_view text);

  // Waits until `text` appears in the output after the previous match;
  // false when it did not appear within the time.
  bool WaitFor(std::string_view text, int timeoutMs = 10000);
  // Waits until no output arrived for `quietMs`; true when nothing at all
  // arrived in that time.
  bool Quiet(int quietMs = 300);
  // Waits for the program to end; its exit code, or -1 on timeout, or
  // 128 + signal when a signal ended it.
  int WaitExit(int timeoutMs = 10000);

  std::vector<std::string> Lines() const { return screen_.Lines(); }
  // The screen lines from line index `from` on.
  std::vector<std::string> LinesFrom(size_t from) const;
  size_t LineCount() const { return screen_.Lines().size(); }
  const std::string& Raw() const { return raw_; }
  bool CursorVisible() const { return screen_.cursorVisible; }
  int Bells() const { return screen_.bells; }
  // The almanac's process (for signals).
  pid_t Pid() const { return jobPid_ > 0 ? jobPid_ : pid_; }
  // The terminal's canonical-mode and echo flags as the program left them.
  bool TerminalCanonicalWithEcho() const;

 private:
  bool Pump(int timeoutMs);  // reads what is there; false when nothing came
  int master_ = -1;
  pid_t pid_ = -1;
  pid_t jobPid_ = -1;  // the almanac when it runs as a job under pid_
  int exitCode_ = -2;
  std::string raw_;
  size_t searchFrom_ = 0;
  ScreenModel screen_;
};

// Runs the almanac with standard input and output redirected (no terminal):
// returns what it wrote, and its exit code through `exitCode`.  With
// `closedOutput` descriptors 1 and 2 are closed instead (nothing returned).
std::string RunScripted(const std::string& dir, std::string_view input, int& exitCode,
                        bool closedOutput = false);

// Runs `binary` with the arguments, without a terminal and with empty input;
// gives its exit code and what it wrote to standard output and error.
// Standard output can instead be a full device (every write fails with "No
// space left on device") or closed.
struct ProgramRun {
  int exitCode = -1;
  std::string out, err;
};
// SizeLimited: captured in a file, with a limit of kStandardOutputLimit
// bytes on the size of the files the program writes (RLIMIT_FSIZE; standard
// error is written to a file too, and stays below it).
enum class StandardOutput { Captured, Full, Closed, SizeLimited };
inline constexpr long kStandardOutputLimit = 1000;
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& dir = ".",
                      StandardOutput output = StandardOutput::Captured);

// A new empty folder for one test, under the build folder; it is removed
// with its contents when the test program ends.
std::string MakeTempDir();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);
bool FileExists(const std::string& path);
// Splits a file's text at CR LF.
std::vector<std::string> SplitCrLf(std::string_view text);
// `column` - 1 blanks followed by text: how a line composed with text at
// line column `column` appears on the screen (screen column = column - 1).
std::string At(int column, std::string_view text);

// Steps through the menus that many tests share.  Each waits for what the
// program shows in answer and fails the test when it does not come; a failed
// step returns at once, and the test goes on to its end.

// The prompt and the question of Change Catalog (F9).
inline constexpr const char* kCatalogPrompt = "Enter catalog number or file name of catalog: ";
inline constexpr const char* kListQuestion = "Display list of all objects in catalog? [Yes / No]: ";

// Waits for the start without a defaults file: the menu and the message
// "Internal defaults will be used.", then for the output to settle.
void WaitForStart(Session& s);
// Enter at a pause prompt: waits for the menu and for the output to settle.
void Continue(Session& s);
// F2 and `name` typed at its prompt, up to the pause prompt (not answered).
void NameOutputFile(Session& s, const std::string& name);
// F2 with `name` and Enter at the pause: the output file is open.
void OpenOutputFile(Session& s, const std::string& name);
// F2 while a file is open, and Enter at the pause: the file is closed.
void CloseOutputFile(Session& s);
// On the Initial Values screen: the key, its prompt and the typed answer,
// then the screen again.
void SetValue(Session& s, const char* key, const char* prompt, const std::string& answer);
// One value of the Initial Values screen: key, prompt (or its start), answer.
struct ValueEntry {
  const char* key;
  const char* prompt;
  std::string answer;
};
// F1, the values in order, then F7: back at the menu, the output settled.
void SetValues(Session& s, const std::vector<ValueEntry>& values);
// F7 on the Initial Values screen: back at the menu, the output settled.
void AcceptValues(Session& s);
// F9, `answer` at its prompt and "n" at the list question: back at the menu.
void LoadCatalog(Session& s, const std::string& answer);
// Waits for the pause prompt and for the output to settle; the screen lines
// from line index `at` on.
std::vector<std::string> LinesToPause(Session& s, size_t at);
// F3, `key` at its key box and `name` at the object prompt, up to the pause
// prompt (not answered).
void PositionsTable(Session& s, const char* key, const std::string& name);
// F10: the program ends with status 0.
void Quit(Session& s);

// A session started in `dir` (a new folder by default), at the menu.
struct StartedSession {
  explicit StartedSession(const std::string& dir = MakeTempDir()) : dir(dir), s(dir) {
    WaitForStart(s);
  }
  void Continue() { e2e::Continue(s); }
  void OpenOutputFile(const std::string& name) { e2e::OpenOutputFile(s, name); }
  void Quit() { e2e::Quit(s); }
  std::string dir;
  Session s;
};

}  // namespace e2e
