// Decoding of terminal key sequences into the PC keyboard's pair of
// character code and scan code.
//
// Function keys F1..F10 give scan codes 59..68; with Shift 84..93, with Ctrl
// 94..103, with Alt 104..113; F11/F12 give 133/134 (Shift 135/136, Ctrl
// 137/138, Alt 139/140).  Recognised forms: xterm and its descendants
// (ESC O P..S, ESC [11~..[15~, ESC [17~..[21~, modifiers as ESC [1;mP or
// ESC [n;m~), the Linux console (ESC [[A..E), VT220 and rxvt (ESC [n~,
// ESC [n^ for Ctrl, ESC ESC prefix for Alt).  Esc followed by a digit 1..9
// or 0 gives F1..F10, Esc followed by P or p gives F11.
//
// Decoding looks at a bounded number of bytes (at most an Esc prefix and a
// sequence of 19 bytes) and never nests deeper than one Esc prefix, so a
// flood of Esc bytes or digits is read in linear time and constant stack.
#include "console/console.h"

namespace {

constexpr int16_t kScanEsc = 1;
constexpr int16_t kScanBackspace = 14;
constexpr int16_t kScanTab = 15;
constexpr int16_t kScanEnter = 28;
constexpr int16_t kScanF1 = 59;
constexpr int16_t kScanF11 = 133;

// Modifier parameter of xterm sequences: 2 Shift, 3 Alt, 5 Ctrl.
int16_t FunctionScan(int index /* 0 = F1 .. 11 = F12 */, int modifier) {
  if (index < 10) {
    switch (modifier) {
      case 0:
      case 1:
        return static_cast<int16_t>(kScanF1 + index);
      case 2:
        return static_cast<int16_t>(84 + index);
      case 5:
        return static_cast<int16_t>(94 + index);
      case 3:
        return static_cast<int16_t>(104 + index);
      default:
        return 0;  // combinations the PC keyboard does not report
    }
  }
  int k = index - 10;  // 0 = F11, 1 = F12
  switch (modifier) {
    case 0:
    case 1:
      return static_cast<int16_t>(kScanF11 + k);
    case 2:
      return static_cast<int16_t>(135 + k);
    case 5:
      return static_cast<int16_t>(137 + k);
    case 3:
      return static_cast<int16_t>(139 + k);
    default:
      return 0;
  }
}

// Editing keys of the PC keyboard (scan codes of the grey keys).
int16_t EditingScan(int vtCode) {
  switch (vtCode) {
    case 1:
    case 7:
      return 71;  // Home
    case 2:
      return 82;  // Insert
    case 3:
      return 83;  // Delete
    case 4:
    case 8:
      return 79;  // End
    case 5:
      return 73;  // Page Up
    case 6:
      return 81;  // Page Down
    default:
      return 0;
  }
}

// Function-key index (0 = F1) of a VT220 "ESC [ n ~" code, -1 when none.
int VtFunctionIndex(int n) {
  if (n >= 11 && n <= 15) return n - 11;
  if (n >= 17 && n <= 21) return n - 12;
  if (n == 23 || n == 24) return n - 13;
  return -1;
}

// rxvt reports Shift+F3..F10 as ESC [25~ .. ESC [34~ (F13..F20 on a VT220).
int RxvtShiftedIndex(int n) {
  switch (n) {
    case 25:
      return 2;
    case 26:
      return 3;
    case 28:
      return 4;
    case 29:
      return 5;
    case 31:
      return 6;
    case 32:
      return 7;
    case 33:
      return 8;
    case 34:
      return 9;
    default:
      return -1;
  }
}

KeyDecode Key(int consumed, int16_t ch, int16_t scan) { return KeyDecode{consumed, ch, scan}; }

// Parameters saturate here: no key uses a larger one, so a saturated
// parameter decodes as an unknown key, and the arithmetic cannot overflow.
constexpr int kParameterLimit = 10000;

// Decodes a control sequence after "ESC [" or "ESC O" starting at bytes[start].
// Returns consumed = 0 when more bytes are needed.
KeyDecode DecodeSequence(const unsigned char* b, int len, bool complete, int start, bool ss3) {
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  bool any = false;
  int i = start;
  for (; i < len; ++i) {
    unsigned char c = b[i];
    if (c >= '0' && c <= '9') {
      if (count < 4) {
        int p = params[count] * 10 + (c - '0');
        params[count] = p < kParameterLimit ? p : kParameterLimit;
      }
      any = true;
    } else if (c == ';') {
      if (count < 4) ++count;
    } else {
      break;
    }
    if (i - start > 16) return Key(i + 1, 0, 0);  // runaway sequence: swallow it
  }
  if (i >= len) {
    if (!complete) return Key(0, 0, 0);
    return Key(len, 0, 0);  // cut-off sequence: an unknown key
  }
  unsigned char final = b[i];
  int consumed = i + 1;
  int nparams = any ? count + 1 : 0;
  // Modifier: the second parameter of xterm's forms; SS3 forms may carry it alone.
  int modifier = nparams >= 2 ? params[1] : (ss3 && nparams == 1 ? params[0] : 0);

  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Key(consumed, 0, FunctionScan(final - 'P', modifier));
    case 'A':
      return Key(consumed, 0, 72);
    case 'B':
      return Key(consumed, 0, 80);
    case 'C':
      return Key(consumed, 0, 77);
    case 'D':
      return Key(consumed, 0, 75);
    case 'H':
      return Key(consumed, 0, 71);
    case 'F':
      return Key(consumed, 0, 79);
    case 'Z':
      return Key(consumed, 0, kScanTab);  // Shift+Tab
    case 'M':
      if (ss3) return Key(consumed, 13, kScanEnter);  // keypad Enter
      return Key(consumed, 0, 0);
    case '~': {
      int n = nparams >= 1 ? params[0] : 0;
      int f = VtFunctionIndex(n);
      if (f >= 0) return Key(consumed, 0, FunctionScan(f, modifier));
      int r = RxvtShiftedIndex(n);
      if (r >= 0) return Key(consumed, 0, FunctionScan(r, 2));
      return Key(consumed, 0, EditingScan(n));
    }
    case '^': {  // rxvt: Ctrl with function and editing keys
      int f = VtFunctionIndex(nparams >= 1 ? params[0] : 0);
      if (f >= 0) return Key(consumed, 0, FunctionScan(f, 5));
      return Key(consumed, 0, 0);
    }
    case '@':  // rxvt: Ctrl+Shift
    case '$':  // rxvt: Shift with editing keys
      return Key(consumed, 0, 0);
    default:
      break;
  }
  if (ss3) {
    // Application keypad: ESC O j..y stand for * + , - . / 0..9.
    if (final >= 'j' && final <= 'y') {
      static const char kKeypad[] = "*+,-./0123456789";
      return Key(consumed, static_cast<unsigned char>(kKeypad[final - 'j']), 0);
    }
  }
  return Key(consumed, 0, 0);
}

// One key at b[0]; `altPrefix` allows an Esc prefix (Alt) before it.  With
// the prefix the rest is decoded once more without it, so an Esc prefix
// nests one level at most.
KeyDecode DecodeOne(const unsigned char* b, int len, bool complete, bool altPrefix) {
  if (len <= 0) return Key(0, 0, 0);
  unsigned char c = b[0];
  if (c != 0x1B) {
    if (c == '\r' || c == '\n') return Key(1, 13, kScanEnter);
    if (c == 0x7F || c == 0x08) return Key(1, 8, kScanBackspace);
    if (c == '\t') return Key(1, 9, kScanTab);
    if (c >= 0xC0) {  // a UTF-8 encoded character is one key
      int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      int have = 1;
      while (have < n && have < len && (b[have] & 0xC0) == 0x80) ++have;
      if (have < n && have == len && !complete) return Key(0, 0, 0);
      return Key(have, c, 0);
    }
    return Key(1, c, 0);
  }
  // Escape: a lone Esc, a digit shortcut, an Alt prefix or a sequence.
  if (len == 1) return complete ? Key(1, 27, kScanEsc) : Key(0, 0, 0);
  unsigned char d = b[1];
  if (d == '[') {
    if (len == 2) return complete ? Key(2, 0, 0) : Key(0, 0, 0);
    if (b[2] == '[') {  // Linux console: ESC [ [ A..E
      if (len == 3) return complete ? Key(3, 0, 0) : Key(0, 0, 0);
      unsigned char e = b[3];
      if (e >= 'A' && e <= 'E') return Key(4, 0, static_cast<int16_t>(kScanF1 + (e - 'A')));
      return Key(4, 0, 0);
    }
    return DecodeSequence(b, len, complete, 2, false);
  }
  if (d == 'O') {
    if (len == 2) return complete ? Key(2, 0, 0) : Key(0, 0, 0);
    return DecodeSequence(b, len, complete, 2, true);
  }
  if (d >= '1' && d <= '9') return Key(2, 0, static_cast<int16_t>(kScanF1 + (d - '1')));
  if (d == '0') return Key(2, 0, static_cast<int16_t>(kScanF1 + 9));
  if (d == 'n' || d == 'N') return Key(2, 0, static_cast<int16_t>(kScanF11 + 1));  // F12
  if (d == 0x1B) {
    // Esc Esc without a prefix allowed: the first is a lone Esc.
    if (!altPrefix) return Key(1, 27, kScanEsc);
    // Alt given as an Esc prefix: decode what follows and add Alt to it.
    KeyDecode inner = DecodeOne(b + 1, len - 1, complete, false);
    if (inner.consumed == 0) return inner;
    int16_t scan = inner.scanCode;
    if (scan >= kScanF1 && scan <= kScanF1 + 9)
      scan = static_cast<int16_t>(scan + 45);
    else if (scan == kScanF11 || scan == kScanF11 + 1)
      scan = static_cast<int16_t>(scan + 6);
    else if (inner.scanCode == kScanEsc && inner.charCode == 27)
      scan = kScanEsc;
    else
      scan = 0;
    int16_t ch = inner.scanCode == kScanEsc && inner.charCode == 27 ? 27 : 0;
    return Key(inner.consumed + 1, ch, scan);
  }
  // Esc and P (either case): F11, for terminals that keep F11 for
  // themselves, as Esc and a digit stand for F1 to F10.
  if (d == 'p' || d == 'P') return Key(2, 0, kScanF11);
  // Alt with an ordinary key: no character code, no menu scan code.
  KeyDecode inner = DecodeOne(b + 1, len - 1, complete, false);
  if (inner.consumed == 0) return inner;
  return Key(inner.consumed + 1, 0, 0);
}

}  // namespace

KeyDecode DecodeKey(const unsigned char* b, int len, bool complete) {
  return DecodeOne(b, len, complete, true);
}
