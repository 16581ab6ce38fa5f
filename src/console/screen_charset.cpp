// The screen's character set, and plain ASCII stand-ins for the code page 437
// bytes of composed lines on a screen whose locale is neither UTF-8 nor CP437
// (LANG=C or POSIX, common over ssh and in containers).
#include <cctype>
#include <string>

#include "console/console.h"

namespace {

// Stand-ins for CP437 bytes 0x80 to 0xFF, one ASCII character each: box
// corners and junctions "+", horizontal lines "-", vertical lines "|", shades
// and blocks "#", letters without their accents, Greek letters by the Latin
// letter nearest in look or sound.  The degree sign (0xF8) becomes "d", as in
// 23d26'.  The plus-minus sign (0xF1) is the one stand-in of two characters
// ("+-"); it occurs in prompts only, never in a table column.
constexpr char kStandIn[129] =
    "CueaaaaceeeiiiAA"   // 80: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // 90: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--?\?!<>"  // A0: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    "###|++++++|+++++"   // B0: ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++-++"   // C0: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"   // D0: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBGpSsutFTOd8fen"   // E0: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=?><||/~d..vn2# ";  // F0: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ nbsp

constexpr unsigned char kPlusMinus = 0xF1;

std::string Lowered(std::string_view text) {
  std::string s;
  for (char c : text) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string Cp437ToAscii(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c == kPlusMinus)
      out += "+-";
    else
      out += kStandIn[c - 0x80];
  }
  return out;
}

ScreenCharset ScreenCharsetFor(std::string_view codeset) {
  const std::string name = Lowered(codeset);
  if (name == "utf-8" || name == "utf8") return ScreenCharset::Utf8;
  if (name == "cp437" || name == "ibm437" || name == "ibm-437" || name == "437" ||
      name == "cspc8codepage437")
    return ScreenCharset::Cp437;
  return ScreenCharset::Ascii;
}

std::string ScreenEncoding(std::string_view cp437, ScreenCharset charset) {
  switch (charset) {
    case ScreenCharset::Utf8:
      return Cp437ToUtf8(cp437);
    case ScreenCharset::Cp437:
      return std::string(cp437);
    case ScreenCharset::Ascii:
      break;
  }
  return Cp437ToAscii(cp437);
}

std::string TypedScreenEncoding(std::string_view typed, ScreenCharset charset) {
  if (charset == ScreenCharset::Utf8) return std::string(typed);
  return ScreenEncoding(typed, charset);
}

size_t TypedLength(std::string_view typed, ScreenCharset charset) {
  if (charset != ScreenCharset::Utf8) return typed.size();
  size_t characters = 0;
  for (unsigned char c : typed)
    if ((c & 0xC0) != 0x80) ++characters;  // not a continuation byte
  return characters;
}

bool TerminalTakesCursorControls(const char* term) {
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}
