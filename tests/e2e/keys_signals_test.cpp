// End-to-end: hostile keys, typed lines that are not plain text, the pause
// prompt's commands, and the signals that stop or end the program, driven
// through a pseudo terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "text_patterns.h"

using namespace e2e;

namespace {

// The state letter of a process in /proc (R, S, T for stopped, ...).
char ProcessState(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

bool WaitForState(pid_t pid, bool stopped, int timeoutMs = 10000) {
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if ((ProcessState(pid) == 'T') == stopped) return true;
    usleep(10000);
  }
  return false;
}

// F5 with the built-in settings, up to its pause prompt.
void TableToPause(Session& s) {
  s.Send(kF5);
  ASSERT_TRUE(s.WaitFor(kPause));
  s.Quiet();
}

// `count` copies of a text.
std::string Repeated(const std::string& text, size_t count) {
  std::string out;
  for (size_t k = 0; k < count; ++k) out += text;
  return out;
}

// A run of the almanac whose standard input is a pipe: a writer process
// sends `before`, `fillCount` bytes `fill` and `after`, as fast as the
// almanac reads them.  Standard output and error go to files.
struct PipedRun {
  int exitCode = -1;
  std::string out, err;
  long long ms = 0;  // from the start to the end of the almanac
};
PipedRun RunPiped(const std::string& dir, const std::string& before, char fill, size_t fillCount,
                  const std::string& after, long long addressSpaceLimit = -1) {
  PipedRun run;
  const std::string outPath = dir + "/.piped-out", errPath = dir + "/.piped-err";
  int p[2];
  if (pipe(p) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  pid_t writer = fork();
  if (writer == 0) {
    close(p[0]);
    signal(SIGPIPE, SIG_DFL);
    auto put = [&](const char* data, size_t size) {
      while (size > 0) {
        ssize_t n = write(p[1], data, size);
        if (n <= 0) _exit(0);  // the almanac has gone
        data += n;
        size -= static_cast<size_t>(n);
      }
    };
    put(before.data(), before.size());
    const std::string block(1 << 16, fill);
    for (size_t left = fillCount; left > 0;) {
      const size_t n = std::min(left, block.size());
      put(block.data(), n);
      left -= n;
    }
    put(after.data(), after.size());
    _exit(0);
  }
  pid_t almanac = fork();
  if (almanac == 0) {
    close(p[1]);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(p[0], 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (addressSpaceLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(addressSpaceLimit),
                         static_cast<rlim_t>(addressSpaceLimit)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    execl(CT_BINARY, CT_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(p[0]);
  close(p[1]);
  int status = 0;
  waitpid(almanac, &status, 0);
  run.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
               .count();
  int writerStatus = 0;
  waitpid(writer, &writerStatus, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace

// A parameter of eleven digits is an unknown key (it once overflowed a
// signed integer), and the key after it works; a flood of 600,000 Esc bytes
// at the menu is read key by key (Alt+Esc, ignored) without recursion and
// in linear time, and F10 after it ends the program normally.
TEST(HostileKeys, LongParametersAndEscFloodsAtTheMenu) {
  Session s(MakeTempDir());
  WaitForStart(s);
  size_t before = s.LineCount();
  s.Send("\x1b[99999999999~\x1b[1;99999999999P\x1bO4294967296Q");
  EXPECT_TRUE(s.Quiet(300));
  EXPECT_EQ(s.LineCount(), before);
  s.Send(std::string("\x1b[99999999999~") + kF1);
  ASSERT_TRUE(s.WaitFor("F7 Accept values"));
  s.Send(kF7);
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();

  auto start = std::chrono::steady_clock::now();
  s.Send(std::string(600000, '\x1b'));
  s.Send(kF10);
  ASSERT_TRUE(s.WaitFor("End of Celestitablero", 60000));
  EXPECT_EQ(s.WaitExit(), 0);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start);
  std::printf("600000 Esc bytes and F10 read in %lld ms\n", static_cast<long long>(ms.count()));
}

// Key sequences typed into a text line are no text: a name with F1 typed
// inside it names the file without it.  At the pause prompt a line holding a
// function key counts as an empty line.  A command that starts with "-"
// reaches the shell as a command; a line longer than the 128 characters the
// prompt holds is refused with a message, one of 128 runs; the command
// inherits no descriptor of the program (neither the defaults file, which
// stays open, nor the output file).
TEST(PausePrompt, OnlyPlainTypedCommandsRunAndInheritNoDescriptor) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/CT.DFT",
            "Start date         890101.0\r\nLatitude           40.0\r\nLongitude          -90.0\r\n"
            "Interval           1.0\r\nNumber of lines         5\r\nTime zone              -6\r\n");
  Session s(dir);
  ASSERT_TRUE(s.WaitFor("has been read."));
  s.Quiet();

  NameOutputFile(s, "RES\x1bOPULT.TXT");
  s.Quiet();
  EXPECT_NE(s.Raw().find("Output file RESULT.TXT created."), std::string::npos);
  EXPECT_TRUE(FileExists(dir + "/RESULT.TXT"));

  // Defaults file and output file are open now.
  s.Type("ls -l /proc/self/fd > FDS.TXT");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  const std::string fds = ReadFile(dir + "/FDS.TXT");
  EXPECT_NE(fds.find("FDS.TXT"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("CT.DFT"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("RESULT.TXT"), std::string::npos) << fds;

  struct Case {
    std::string typed;
    std::string file;  // made by the command when it runs
    bool runs;
  } const cases[] = {
      {"touch F10_RAN" + std::string(kF10), "F10_RAN", false},
      {std::string(kF10) + "touch F10_FIRST", "F10_FIRST", false},
      {"touch UP_RAN\x1b[A", "UP_RAN", false},
      {"-x; touch DASH_RAN", "DASH_RAN", true},
      {"touch \x01"
       "CTRL_A",
       "CTRL_A", true},  // the control character is dropped
      {"touch " + std::string(123, 'L'), std::string(123, 'L'), false},         // 129 characters
      {"touch " + std::string(122, 'K') + "   ", std::string(122, 'K'), true},  // 128 and blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TableToPause(s);
    size_t at = s.LineCount();
    s.Type(c.typed);
    ASSERT_TRUE(s.WaitFor("Quit"));
    s.Quiet();
    EXPECT_EQ(FileExists(dir + "/" + c.file), c.runs);
    if (c.file.size() == 123) {
      // After the typed line: the message, then the menu.
      std::vector<std::string> after = s.LinesFrom(at);
      ASSERT_GE(after.size(), 4u);
      EXPECT_EQ(after[after.size() - 19], "Command longer than 128 characters: not run.");
    }
  }
  // A bare function key runs nothing at all (no "not found" from a shell).
  TableToPause(s);
  const size_t from = s.Raw().size();
  s.Send(std::string(kF10) + "\r");
  ASSERT_TRUE(s.WaitFor("Quit"));
  s.Quiet();
  EXPECT_EQ(s.Raw().find("not found", from), std::string::npos);
  Quit(s);
}

// The pause prompt's 128 characters are characters of the locale: in UTF-8
// a line of 110 characters in 214 bytes runs, one of 129 is refused; in the
// C locale every byte counts (the same 68 characters in 130 bytes are
// refused).  The command gets the name's UTF-8 bytes as typed.
TEST(PausePrompt, TheLimitCountsCharactersOfTheLocale) {
  struct Case {
    const char* locale;
    size_t count;  // of "é" after "touch "
    bool runs;
  } const cases[] = {
      {"C.UTF-8", 104, true},   // 110 characters
      {"C.UTF-8", 122, true},   // 128
      {"C.UTF-8", 123, false},  // 129
      {"C", 61, true},          // 128 bytes
      {"C", 62, false},         // 130 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
    const std::string dir = MakeTempDir();
    Session s(dir, c.locale);
    ASSERT_TRUE(s.WaitFor("Quit"));
    s.Quiet();
    TableToPause(s);
    const std::string file = Repeated("é", c.count);
    s.Type("touch " + file);
    ASSERT_TRUE(s.WaitFor("Quit"));
    s.Quiet();
    EXPECT_EQ(FileExists(dir + "/" + file), c.runs);
    EXPECT_EQ(s.Raw().find("Command longer than 128 characters: not run.") != std::string::npos,
              !c.runs);
    Quit(s);
  }
}

// A line given through a pipe is read in blocks: a line of 8 MB at the pause
// prompt takes well under 2 s (read a byte at a time it took some 9 s).  The
// keys after it in the same pipe are read as keys: F10 ends the program.
TEST(PausePrompt, ALongPipedLineIsReadQuickly) {
  const std::string dir = MakeTempDir();
  const PipedRun run = RunPiped(dir, kF5, 'x', 8 << 20, std::string("\n") + kF10);
  std::printf("a line of 8 MB read in %lld ms\n", run.ms);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Command longer than 128 characters: not run."), std::string::npos);
  EXPECT_NE(run.out.find("End of Celestitablero"), std::string::npos);
  EXPECT_LT(run.ms, 2000);
}

// A command of the pause prompt that reads standard input, when that is a
// file, reads on from where the line that named it ended, and the almanac
// reads on after what the command took.
TEST(PausePrompt, ACommandReadsAScriptOnFromItsLine) {
  const std::string dir = MakeTempDir();
  int code = -1;
  const std::string out = RunScripted(
      dir, std::string(kF5) + "read a; echo \"$a\" > GOT\nfor the command\n" + kF2 + "OUT.TXT\n",
      code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(dir + "/GOT"), "for the command\n");
  EXPECT_NE(out.find("Output file OUT.TXT created."), std::string::npos);
  EXPECT_TRUE(FileExists(dir + "/OUT.TXT"));
}

// Memory that runs out (here: a line longer than the address space the
// almanac may have) ends it with a message and status 1, not an abort.
TEST(Memory, RunningOutIsReportedAndEndsWithStatus1) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
  const std::string dir = MakeTempDir();
  const PipedRun run = RunPiped(dir, kF2, 'x', 400u << 20, "\n", 64LL << 20);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "celestitablero: out of memory\n");
  EXPECT_NE(run.out.find("Enter name of output file: "), std::string::npos);
#endif
}

// Only a line ended by Enter is a command: typing ended by the end of input
// (Ctrl-D twice on a terminal, a script without a last line end) is not run,
// and the program ends as on F10.
TEST(PausePrompt, TypingEndedByTheEndOfInputIsNotRun) {
  const std::string dir = MakeTempDir();
  Session s(dir);
  WaitForStart(s);
  TableToPause(s);
  s.Send("touch EOF_RAN\x04");
  s.Quiet(200);
  s.Send("\x04");
  ASSERT_TRUE(s.WaitFor("End of Celestitablero"));
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_FALSE(FileExists(dir + "/EOF_RAN"));
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());

  int code = -1;
  std::string out = RunScripted(dir, std::string(kF5) + "touch SCRIPT_RAN", code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("End of Celestitablero"), std::string::npos);
  EXPECT_FALSE(FileExists(dir + "/SCRIPT_RAN"));
}

// Every signal that ends the program leaves the terminal as it was found:
// line mode with echo, cursor shown.  Ctrl-\ sends SIGQUIT from the keyboard.
TEST(Signals, TerminatingSignalsRestoreTheTerminal) {
  struct Case {
    int sig;
    const char* key;  // sent as a key instead of by kill when not null
  } const cases[] = {{SIGQUIT, "\x1c"},  {SIGUSR1, nullptr}, {SIGALRM, nullptr},
                     {SIGPIPE, nullptr}, {SIGHUP, nullptr},  {SIGINT, "\x03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sig);
    Session s(MakeTempDir());
    WaitForStart(s);
    EXPECT_FALSE(s.CursorVisible());
    EXPECT_FALSE(s.TerminalCanonicalWithEcho());
    if (c.key)
      s.Send(c.key);
    else
      kill(s.Pid(), c.sig);
    EXPECT_EQ(s.WaitExit(), 128 + c.sig);
    EXPECT_TRUE(s.CursorVisible());
    EXPECT_TRUE(s.TerminalCanonicalWithEcho());
  }
}

// The output goes to a pipe whose reader has gone ("celestitablero | head
// -1"): the next write raises SIGPIPE, and the terminal the keys come from is
// left in line mode.  SIGXFSZ is ignored: the program goes on.
TEST(Signals, BrokenPipeRestoresTheTerminalAndSigxfszIsIgnored) {
  const std::string dir = MakeTempDir();
  SessionOptions options;
  // The reader closes its end after the first line and says so.
  options.shellCommand = "{ \"$CT\"; echo $? > STATUS; } | (head -1; exec <&-; echo head-done)";
  Session s(dir, options);
  ASSERT_TRUE(s.WaitFor("head-done"));
  s.Send(kF1);  // the almanac writes the F1 screen into the broken pipe
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_EQ(ReadFile(dir + "/STATUS"), std::to_string(128 + SIGPIPE) + "\n");
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());

  Session t(MakeTempDir());
  WaitForStart(t);
  kill(t.Pid(), SIGXFSZ);
  EXPECT_TRUE(t.Quiet(300));
  Quit(t);
}

// Ctrl-Z stops the program with the terminal as it was found (line mode,
// echo, cursor shown); continued (fg), it takes up key mode and the hidden
// cursor again, so F5 runs the table instead of being echoed; stopped at a
// prompt, it takes up line mode and the prompt's reading goes on.
TEST(Signals, CtrlZAndContinueLeaveAndRetakeKeyMode) {
  SessionOptions options;
  options.asJob = true;
  Session s(MakeTempDir(), options);
  WaitForStart(s);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(s.TerminalCanonicalWithEcho());
    s.Send("\x1a");
    ASSERT_TRUE(WaitForState(s.Pid(), true));
    s.Quiet(100);
    EXPECT_TRUE(s.TerminalCanonicalWithEcho());
    EXPECT_TRUE(s.CursorVisible());
    kill(s.Pid(), SIGCONT);
    ASSERT_TRUE(WaitForState(s.Pid(), false));
    s.Quiet(200);
    EXPECT_FALSE(s.TerminalCanonicalWithEcho());
    EXPECT_FALSE(s.CursorVisible());
  }
  // Stopped at a name prompt: line mode and the cursor shown for typing are
  // taken up again, and the name is read.  (The terminal itself drops what
  // was typed on the line before Ctrl-Z.)
  s.Send(kF2);
  ASSERT_TRUE(s.WaitFor("Enter name of output file: "));
  s.Quiet();
  s.Send("\x1a");
  ASSERT_TRUE(WaitForState(s.Pid(), true));
  kill(s.Pid(), SIGCONT);
  ASSERT_TRUE(WaitForState(s.Pid(), false));
  s.Quiet(200);
  EXPECT_TRUE(s.TerminalCanonicalWithEcho());
  EXPECT_TRUE(s.CursorVisible());
  s.Type("JOB.TXT");
  ASSERT_TRUE(s.WaitFor("Output file JOB.TXT created."));
  ASSERT_TRUE(s.WaitFor(kPause));
  Continue(s);
  EXPECT_FALSE(s.CursorVisible());

  s.Send(kF5);
  ASSERT_TRUE(s.WaitFor("* * Sidereal Times for Longitude W  90 00.0 * *"));
  ASSERT_TRUE(s.WaitFor(kPause));
  EXPECT_EQ(s.Raw().find("^[[15~"), std::string::npos);
  s.Type("");
  ASSERT_TRUE(s.WaitFor("Quit"));
  Quit(s);
}
