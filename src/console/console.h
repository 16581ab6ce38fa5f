// Console screen and keyboard primitives.
//
// Every output line is composed as a string of code page 437 bytes whose
// first character (index 0, "line column 1") is a line-control character:
//   '+'  return to the start of the current screen line (overprint)
//   '1'  carriage return, line feed, form feed (new page)
//   '0'  one extra empty screen line
//   other: nothing extra
// Column 1 is never shown, so line column c appears at screen column c - 1.
// A line's end (CR LF) is written late: when the next line begins, when a
// typed line is read after a line that is not a prompt, or when the pause
// prompt starts.  The screen gets the bytes translated to UTF-8 when the
// terminal's locale is UTF-8, the bytes themselves when its character set is
// CP437, and ASCII stand-ins in any other locale; files get the CP437 bytes
// or, on request, UTF-8 (FileEncoding).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// ---- composing lines -------------------------------------------------------

// Places text into line so that its first character stands in line column
// `column` (1-based); the line is extended with blanks as needed and any
// characters already there are overwritten.
void PutField(std::string& line, int column, std::string_view text);

// A line composed of texts at line columns, e.g. a table heading:
// ComposeLine({{13, "Date"}, {31, "Time"}}).
struct LineField {
  int column;
  std::string_view text;
};
std::string ComposeLine(std::initializer_list<LineField> fields);

// True when the text holds nothing but blanks (or nothing at all), as a
// text field typed or read from a file does when it was left empty.
bool IsBlankText(std::string_view text);

// A free-form line: a blank in column 1 followed by the texts, so the text
// starts at screen column 1.
std::string FreeFormLine(std::string_view text);

// Bytes that showing `line` writes to the screen, given whether a line is
// open (its end not yet written) before it.  CP437 bytes, untranslated.
std::string ScreenBytesForLine(std::string_view line, bool lineOpenBefore);

// How a file gets composed lines: the CP437 bytes themselves with CR LF
// line ends, or the characters in UTF-8 (as a UTF-8 screen shows them) with
// LF line ends.
enum class FileEncoding { Cp437, Utf8 };

// Bytes that writing `line` to a file produces: the whole line, column 1
// included, in the file's encoding, then its line end.
std::string FileBytesForLine(std::string_view line, FileEncoding encoding = FileEncoding::Cp437);

// The line end of a file in that encoding: CR LF, or LF.
std::string_view FileLineEnd(FileEncoding encoding);

// UTF-8 text of a CP437 byte string (bytes below 0x80 are kept as they are).
std::string Cp437ToUtf8(std::string_view bytes);

// CP437 bytes of a UTF-8 text, so that the program's box lines and signs can
// be written in the source as they look; a character CP437 lacks becomes "?".
std::string Cp437(std::string_view utf8);

// ---- the screen's character set --------------------------------------------

enum class ScreenCharset { Utf8, Cp437, Ascii };

// The screen's character set for a locale's character set name (as
// nl_langinfo(CODESET) gives it): UTF-8, CP437, or anything else (ASCII).
ScreenCharset ScreenCharsetFor(std::string_view codeset);

// The screen's character set in the locale that the environment names
// (LC_ALL, LC_CTYPE, LANG), which it makes the program's character-type
// locale: the one InitConsole takes for the screen.
ScreenCharset LocaleScreenCharset();

// Plain ASCII stand-ins for CP437 bytes (bytes below 0x80 are kept): "+", "-"
// and "|" for box lines, "d" for the degree sign, "+-" for the plus-minus
// sign, letters without accents.
std::string Cp437ToAscii(std::string_view bytes);

// What the screen is given for CP437 text in that character set.
std::string ScreenEncoding(std::string_view cp437, ScreenCharset charset);

// What the screen is given for text as typed (as TypedText gives it, in the
// terminal's character set): in UTF-8 the text itself, so that it is shown
// as it was typed; in CP437 and ASCII as ScreenEncoding gives its bytes.
std::string TypedScreenEncoding(std::string_view typed, ScreenCharset charset);

// Characters in text as typed: UTF-8 characters in UTF-8, bytes otherwise.
size_t TypedLength(std::string_view typed, ScreenCharset charset);

// Whether the terminal named by TERM takes cursor controls (not "dumb", not
// unset).
bool TerminalTakesCursorControls(const char* term);

// True when both the keyboard and the screen are a terminal (not a script).
bool ConsoleIsInteractive();

// Rows of the terminal's screen (24 when it does not say).
int ScreenRows();

// ---- showing lines ---------------------------------------------------------

// Shows a composed line on the screen (screen only; EchoLine also writes the
// output file).
void WriteLine(std::string_view line);

// Shows a composed line and leaves it open: the cursor waits after its last
// character for the typed input that the caller reads next.
void WritePrompt(std::string_view line);

// Shows the free-form line of the program's (CP437) text `before`, then
// `typed`, text as typed (from ReadText or ReadWholeText), shown as it was
// typed (TypedScreenEncoding) and followed by blanks up to `typedWidth`
// characters when it is shorter, then the program's text `after`.
void WriteFreeFormTyped(std::string_view before, std::string_view typed, std::string_view after,
                        size_t typedWidth = 0);

// Writes the end of the open line, if any.
void EndOpenLine();

// ---- typed input -----------------------------------------------------------

// Reads one typed line (echoed, with the terminal's own line editing) into a
// text field of n characters: left-aligned, blank-padded, cut when longer.
// At the end of input the program ends as on F10 (see SetEndOfInputHandler).
std::string ReadText(int n);

// Reads one typed line (as ReadText does) whole, as TypedText gives it:
// neither padded nor cut.
std::string ReadWholeText();

// Drops the input bytes read ahead of what the readers took so far (a typed
// line is read in blocks, so the bytes after it may already be read).  For a
// caller that gives standard input another source, as a test harness does.
void DropTypeAhead();

// The text of one typed line as the readers take it: escape sequences
// (function, cursor and Alt keys, which a terminal in line mode passes on
// as bytes) and other control characters are dropped, a tab counts as a
// blank; printable ASCII is kept, and so are bytes from 0xA0 on (`utf8`
// false) or whole UTF-8 characters from U+00A0 on (`utf8` true).
// `heldEscape` tells whether the line held an escape sequence.
std::string TypedText(std::string_view raw, bool utf8, bool& heldEscape);

// ---- keys ------------------------------------------------------------------

// Waits for one key press without echo and gives the PC pair: character
// code (0 for function and Alt keys) and scan code.  F1..F10 give scan codes
// 59..68, Alt+F1 gives 104; Esc followed by 1..9, 0 also gives F1..F10,
// Esc followed by n or N gives F12 (134).
void ReadKey(int16_t& charCode, int16_t& scanCode);

// PC scan codes of the keys the program acts on.
inline constexpr int16_t ScanF1 = 59;
inline constexpr int16_t ScanF2 = 60;
inline constexpr int16_t ScanF3 = 61;
inline constexpr int16_t ScanF4 = 62;
inline constexpr int16_t ScanF5 = 63;
inline constexpr int16_t ScanF6 = 64;
inline constexpr int16_t ScanF7 = 65;
inline constexpr int16_t ScanF8 = 66;
inline constexpr int16_t ScanF9 = 67;
inline constexpr int16_t ScanF10 = 68;
inline constexpr int16_t ScanF12 = 134;  // also Esc n (Esc N)
inline constexpr int16_t ScanAltF1 = 104;
inline constexpr int16_t ScanF11 = 133;

// Result of decoding the start of a byte buffer as one key.
struct KeyDecode {
  int consumed;  // bytes used by the key; 0 when more bytes are needed
  int16_t charCode;
  int16_t scanCode;
};
// Decodes the first key in bytes[0..len).  When `complete` is false the
// buffer may still grow (more bytes may follow at once); a prefix of a known
// sequence then asks for more (consumed = 0).  When `complete` is true the
// buffer is all there is (a lone Esc is a lone Esc).
KeyDecode DecodeKey(const unsigned char* bytes, int len, bool complete);

// ---- cursor, pause, exit ---------------------------------------------------

void HideCursor();
void ShowCursor();

// Ends the open line, shows the pause line, reads a line of at most 128
// characters (UTF-8 characters in a UTF-8 locale, bytes otherwise) and, when
// it is not blank, hands it to /bin/sh -c and waits.  A line holding a
// function key (any escape sequence) counts as blank; a longer line is
// refused with a message; only printable text is run.  Input read ahead of
// the line is given back to a standard input that is a file first, so the
// command reads on where the line ended.
void PausePrompt();

// Restores the terminal and ends the process with exit code 0.
[[noreturn]] void ExitProgram();

// Ends the open line, shows the cursor when it is hidden and gives the
// terminal back the modes it had at start-up: for leaving the program on an
// error (nothing happens before InitConsole).
void LeaveConsole();

// Called when the end of standard input is reached at any read; it must not
// return (the menu installs its quit routine, which closes the output file
// the menu owns).  Without a handler the program ends through ExitProgram.
void SetEndOfInputHandler(std::function<void()> handler);

// Sets up the console: descriptors 0 to 2 (opened on /dev/null when
// closed), terminal modes, screen encoding, signal handlers (terminating
// signals restore the terminal; Ctrl-Z and fg leave and take up key mode;
// SIGXFSZ is ignored).  Called once at program start.
void InitConsole();

// ---- messages on standard error --------------------------------------------

// A text for a message on the terminal: every byte that is not printable
// ASCII (a control, an escape sequence, a byte of another encoding) is
// written as \xNN, so that nothing taken from a file or an argument acts on
// the terminal.
std::string PrintableText(std::string_view text);

// Writes "program: message" and a line end to standard error, the message
// quoted as PrintableText does; it takes no memory from the heap, so it also
// serves when memory has run out.
void ReportError(std::string_view program, std::string_view message);

// Reports the exception being handled (to be called inside a catch block) as
// ReportError does: "out of memory" for std::bad_alloc, "internal error: "
// and the exception's text for any other.  Gives exit status 1.
int ReportCurrentException(std::string_view program) noexcept;
