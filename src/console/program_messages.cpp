// Messages of the programs (the almanac and the catalog file tool) on
// standard error: quoted so that no byte taken from an argument, a file or an
// exception acts on the terminal.
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>

#include "console/console.h"

namespace {

// Gives `put` the bytes of text with every byte that is not printable ASCII
// written as \xNN.
template <typename Put>
void Quote(std::string_view text, Put put) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b <= 0x7E) {
      put(c);
    } else {
      put('\\');
      put('x');
      put(kHexDigits[b >> 4]);
      put(kHexDigits[b & 0xF]);
    }
  }
}

// Collects message bytes in a fixed buffer and writes them to standard
// error as it fills.
class ErrorWriter {
 public:
  ~ErrorWriter() { Flush(); }
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void PutText(std::string_view text) {
    for (char c : text) Put(c);
  }
  void PutQuoted(std::string_view text) {
    Quote(text, [this](char c) { Put(c); });
  }

 private:
  void Flush() {
    const char* p = buffer_;
    size_t left = used_;
    while (left > 0) {
      ssize_t n = ::write(2, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // nowhere to report to
      p += n;
      left -= static_cast<size_t>(n);
    }
    used_ = 0;
  }
  char buffer_[256];
  size_t used_ = 0;
};

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  Quote(text, [&out](char c) { out += c; });
  return out;
}

void ReportError(std::string_view program, std::string_view message) {
  ErrorWriter out;
  out.PutText(program);
  out.PutText(": ");
  out.PutQuoted(message);
  out.Put('\n');
}

int ReportCurrentException(std::string_view program) noexcept {
  ErrorWriter out;
  out.PutText(program);
  out.PutText(": ");
  try {
    throw;
  } catch (const std::bad_alloc&) {
    out.PutText("out of memory");
  } catch (const std::exception& e) {
    out.PutText("internal error: ");
    out.PutQuoted(e.what());
  } catch (...) {
    out.PutText("internal error: an exception of unknown type");
  }
  out.Put('\n');
  return 1;
}
