// Tab-separated catalog lists and catalog file bytes.
#include "catalog/catalog_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "catalog/catalog_file.h"

namespace {

// Converts star catalogs between tab-separated text, 68-byte records and CatalogEntry values. Both
// readers work by callback: they ask for bytes, check them one entry at a time and hand each entry
// to a taker, which ends the reading by returning false. ParseCatalogList and ReadCatalogFileBytes
// wrap these readers to fill a CatalogList. Entries handed over before a later fault are not taken
// back, so a caller must wait for the final result before relying on them. The text reader accepts
// a list with no entries or no identification; CheckCatalogHeader is the separate step that
// refuses those.
constexpr const char* ColumnLine =
    "#entry\tname1\tname2\tname3\tra_h\tdec_deg\tpmra_s_per_cy\tpmdec_arcsec_per_cy"
    "\tparallax_arcsec\trv_km_s\tvmag";
// The order is shared: CheckEntry walks it beside its own array of values, and the list reader
// uses 0 to 3 for the doubles and 4 to 6 for the floats.
constexpr const char* NumberNames[7] = {
    "ra_h",    "dec_deg", "pmra_s_per_cy", "pmdec_arcsec_per_cy", "parallax_arcsec",
    "rv_km_s", "vmag"};
constexpr int MaximumEntries = 32767;

// Empty fields are kept, so n separators give n + 1 parts: "a", tab, tab, "b" gives "a", "" and
// "b". The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = line.find(separator);
    parts.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return parts;
    line.remove_prefix(at + 1);
  }
}

std::string Quoted(std::string_view s) {
  std::string quoted = "\"";
  quoted += s;
  quoted += '"';
  return quoted;
}

// Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
// 0x7E).
bool Printable(std::string_view s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A decimal number filling the whole field (an optional "+" in front).
template <typename T>
bool ReadNumber(std::string_view field, T& value) {
  // std::from_chars accepts a leading minus but no plus, so the plus is taken off first.
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  if (field.empty() || field[0] == '+') return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The end test refuses trailing text such as "1.5x". The isfinite test is needed because
  // from_chars also reads "inf" and "nan" as numbers.
  return ec == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

// Without a precision, to_chars writes the shortest text that reads back as the same value of type
// T, which is what lets a listed catalog be read again without change.
template <typename T>
std::string Shortest(T value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "nan";
  return std::string(buf, end);
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToUpper(c);
  return out;
}

bool CheckEntry(const CatalogEntry& e, std::string& error) {
  const StarRecord& s = e.star;
  const double numbers[7] = {s.ra,       s.dec, s.pmRa, s.pmDec, s.parallax, s.radialVelocity,
                             s.magnitude};
  // This comes before the range tests because every comparison with a NaN is false, so a NaN would
  // pass them.
  for (int k = 0; k < 7; ++k) {
    if (!std::isfinite(numbers[k])) {
      error = std::string(NumberNames[k]) + " is not a finite number";
      return false;
    }
  }
  // The range is half open: 0 is accepted and 24 is refused, as it is the same direction as 0.
  // Declination includes both poles.
  if (s.ra < 0.0 || s.ra >= 24.0) {
    error = "ra_h " + Shortest(s.ra) + " is outside 0 to 24 hours";
    return false;
  }
  if (s.dec < -90.0 || s.dec > 90.0) {
    error = "dec_deg " + Shortest(s.dec) + " is outside -90 to +90 degrees";
    return false;
  }
  return true;
}

// Bytes of a list line kept for reading it; the rest of a longer line (a
// long note, a long comment) is only looked at, never held, so that a list
// of any size is read in bounded memory.
constexpr std::size_t KeptLineBytes = 65536;

// Bytes asked for from the list's source at a time.
constexpr std::size_t ListBlockBytes = 65536;

// One line of a list as it is read: its first bytes, and what the line's
// reading needs to know of the rest.
struct ListLine {
  std::string kept;              // the first KeptLineBytes bytes at most
  std::uint64_t dropped = 0;     // bytes after them
  std::size_t droppedTabs = 0;   // tabs among those
  bool droppedNonBlank = false;  // a byte among them other than a blank (and the line's last CR)
  char firstNonBlank = ' ';      // the first such byte
  bool droppedCr = false;        // the last byte dropped so far is a CR

  bool Empty() const { return kept.empty() && dropped == 0; }
  void Clear() {
    kept.clear();
    dropped = 0;
    droppedTabs = 0;
    droppedNonBlank = false;
    firstNonBlank = ' ';
    droppedCr = false;
  }
  void NoteNonBlank(char c) {
    if (droppedNonBlank) return;
    droppedNonBlank = true;
    firstNonBlank = c;
  }
  // Takes the next piece of the line; a line that spans several source blocks arrives in several
  // calls, and the result must not depend on where it was cut. With 65530 bytes kept, a piece of
  // 10 adds 6 to `kept` and counts 4 as dropped.
  void Add(std::string_view bytes) {
    const std::size_t room = KeptLineBytes - kept.size();
    const std::size_t keep = bytes.size() < room ? bytes.size() : room;
    kept.append(bytes.substr(0, keep));
    bytes.remove_prefix(keep);
    // Past this point `bytes` is not empty, which body.back() below requires.
    if (bytes.empty()) return;
    dropped += bytes.size();
    droppedTabs += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\t'));
    // A CR is the line's last byte (taken off like a line end) or text.
    if (droppedCr) NoteNonBlank('\r');
    std::string_view body = bytes;
    // A CR at the end of a piece is left undecided: if the line ends here it belongs to the line
    // end, and if another piece follows, the next call notes it as text.
    droppedCr = body.back() == '\r';
    if (droppedCr) body.remove_suffix(1);
    if (!droppedNonBlank) {
      const std::size_t at = body.find_first_not_of(' ');
      if (at != std::string_view::npos) NoteNonBlank(body[at]);
    }
  }
};

}  // namespace

bool ReadCatalogList(const CatalogListSource& source, std::string& identification,
                     const CatalogEntryTaker& take, std::string& error) {
  identification.clear();
  int lineNumber = 0;
  int entries = 0;
  ListLine current;
  // Reads the line just ended; false with `error` set when it is malformed.
  auto readLine = [&]() {
    // Comments and empty lines are counted too, so the number in a message is the line's place in
    // the whole list.
    ++lineNumber;
    auto fail = [&](const std::string& message) {
      error = "line " + std::to_string(lineNumber) + ": " + message;
      return false;
    };
    std::string_view line = current.kept;
    // The CR of a line end sits in whichever part holds the last byte. A line of 65536 bytes plus
    // a CR has one byte dropped; lowering that to 0 lets it count as held whole.
    std::uint64_t dropped = current.dropped;
    if (dropped > 0 && current.droppedCr)
      --dropped;
    else if (dropped == 0 && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty()) return true;
    if (line[0] == '#') {
      // The tab is part of the match: "#id" followed by a blank is an ordinary comment. A later
      // match replaces an earlier one.
      if (line.substr(0, 4) == "#id\t") {
        identification = std::string(line.substr(4));
        // Of an identification longer than the bytes kept, enough is kept
        // for its checks: it is too long, and blank only when all of it is.
        if (dropped > 0 && current.droppedNonBlank &&
            identification.find_first_not_of(' ') == std::string::npos)
          identification += current.firstNonBlank;
      }
      return true;
    }
    // Dropped tabs are included so that the count holds for the whole line. Ten tabs make 11
    // fields and eleven add the note; a tab inside the note makes 13 fields and the line is
    // refused.
    const std::size_t tabs =
        static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + current.droppedTabs;
    if (tabs != 10 && tabs != 11)
      return fail(std::to_string(tabs + 1) +
                  " tab-separated fields; 11 are needed (entry, three names, seven numbers) and a "
                  "12th, a note, may follow");
    // The eleven fields before the note; the note is not stored.
    std::size_t noteTab = std::string_view::npos;  // the 11th tab
    for (std::size_t k = 0, from = 0; k < 11; ++k) {
      noteTab = line.find('\t', from);
      if (noteTab == std::string_view::npos) break;
      from = noteTab + 1;
    }
    std::string_view fieldsText = line;
    // With no 11th tab among the kept bytes, the fields are the whole line, unless bytes were
    // dropped; then the last field's end is not held and its value could be cut short.
    if (noteTab != std::string_view::npos)
      fieldsText = line.substr(0, noteTab);
    else if (dropped > 0)
      return fail("the 11 fields before the note take more than " + std::to_string(KeptLineBytes) +
                  " bytes");
    // The text now holds exactly ten tabs, so the indexes 0 to 10 used below all exist.
    std::vector<std::string_view> fields = Split(fieldsText, '\t');
    // Entries must run 1, 2, 3 without a gap or a repeat. The comparison is by value, so "01"
    // passes as 1.
    const int expected = entries + 1;
    int entry = 0;
    auto [end, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), entry);
    if (ec != std::errc() || end != fields[0].data() + fields[0].size() || entry != expected)
      return fail("entry number " + Quoted(fields[0]) + " where entry " + std::to_string(expected) +
                  " comes next");
    if (expected > MaximumEntries)
      return fail("more than " + std::to_string(MaximumEntries) + " entries");
    CatalogEntry e;
    std::string* names[3] = {&e.name1, &e.name2, &e.name3};
    for (int k = 0; k < 3; ++k) {
      std::string_view name = fields[1 + k];
      std::string label = "name" + std::to_string(k + 1) + " " + Quoted(name);
      // Length is tested on the field as written, before NameField pads it.
      if (name.size() > 8) return fail(label + " is longer than 8 characters");
      if (!Printable(name)) return fail(label + " holds a character that is not printable ASCII");
      *names[k] = NameField(Upper(name));
    }
    double d[4];
    // These are parsed directly as floats so that a value too large for one, such as 1e39, is
    // reported instead of being narrowed later.
    float f[3];
    for (int k = 0; k < 4; ++k)
      if (!ReadNumber(fields[4 + k], d[k]))
        return fail(std::string(NumberNames[k]) + " " + Quoted(fields[4 + k]) +
                    " is not a decimal number");
    for (int k = 0; k < 3; ++k)
      if (!ReadNumber(fields[8 + k], f[k]))
        return fail(std::string(NumberNames[4 + k]) + " " + Quoted(fields[8 + k]) +
                    " is not a decimal number within the range of a 32-bit real");
    // The values are matched to the members by position, so a change in StarRecord's member order
    // must be followed here.
    e.star = StarRecord{d[0], d[1], d[2], d[3], f[0], f[1], f[2]};
    std::string problem;
    if (!CheckEntry(e, problem)) return fail(problem);
    ++entries;
    // An error set by the taker goes out as it is, without the line number.
    return take(e, error);
  };

  std::string block(ListBlockBytes, '\0');
  for (;;) {
    std::size_t got = 0;
    if (!source(block.data(), block.size(), got)) {
      error = "read error";
      return false;
    }
    // Only a count of 0 ends the list; a block shorter than asked for is normal.
    if (got == 0) break;
    std::string_view bytes(block.data(), got);
    for (std::size_t nl; (nl = bytes.find('\n')) != std::string_view::npos;) {
      current.Add(bytes.substr(0, nl));
      if (!readLine()) return false;
      current.Clear();
      bytes.remove_prefix(nl + 1);
    }
    // What follows the last line end starts the next line and waits in `current` for the next
    // block.
    current.Add(bytes);
  }
  // A last line without a line end.
  return current.Empty() || readLine();
}

bool ParseCatalogList(std::string_view text, CatalogList& list, std::string& error) {
  // Entries go straight into `list`, so after a failure it holds those read before the faulty
  // line.
  list = CatalogList{};
  return ReadCatalogList(
      [&text](char* bytes, std::size_t size, std::size_t& got) {
        // `text` is this function's own view and is shortened as it is read; once empty it gives
        // 0, the end of the list.
        got = text.size() < size ? text.size() : size;
        text.copy(bytes, got);
        text.remove_prefix(got);
        return true;
      },
      list.identification,
      [&list](const CatalogEntry& entry, std::string&) {
        list.entries.push_back(entry);
        return true;
      },
      error);
}

bool CheckCatalogHeader(std::size_t entryCount, std::string_view id, std::string& error) {
  if (entryCount == 0) {
    error = "the list has no entries";
    return false;
  }
  if (entryCount > static_cast<std::size_t>(MaximumEntries)) {
    error = "the list has more than " + std::to_string(MaximumEntries) + " entries";
    return false;
  }
  // This also catches an empty text, and it comes before the length test, so 70 blanks are
  // reported as no identification.
  if (id.find_first_not_of(' ') == std::string::npos) {
    error = "the catalog has no identification: give --id TEXT or a line \"#id<TAB>TEXT\"";
    return false;
  }
  if (id.size() > 60) {
    error = "the identification is longer than 60 characters";
    return false;
  }
  if (!Printable(id)) {
    error = "the identification holds a character that is not printable ASCII";
    return false;
  }
  return true;
}

bool CheckCatalogList(const CatalogList& list, std::string& error) {
  return CheckCatalogHeader(list.entries.size(), list.identification, error);
}

CatalogList BuiltInCatalogList(std::string_view identification) {
  CatalogList list;
  list.identification = std::string(identification);
  for (const BuiltInStar& s : BuiltInStars)
    list.entries.push_back(
        {std::string(s.name1), std::string(s.name2), std::string(s.name3), s.star});
  return list;
}

// Checks nothing itself; CheckCatalogList tells whether the count and identification fit a header.
std::string CatalogFileBytes(const CatalogList& list) {
  std::string bytes =
      EncodeCatalogHeader(static_cast<int>(list.entries.size()), list.identification);
  for (const CatalogEntry& e : list.entries)
    bytes += EncodeCatalogRecord(e.name1, e.name2, e.name3, e.star);
  return bytes;
}

bool ReadCatalogRecords(std::uint64_t size, const CatalogRecordReader& read,
                        std::string& identification, const CatalogEntryTaker& take,
                        std::string& error, std::string& warning) {
  identification.clear();
  warning.clear();
  const std::uint64_t recordSize = CatalogRecordSize;
  // Whole records only: 200 bytes give 2, with 64 left over.
  const std::uint64_t whole = size / recordSize;
  unsigned char bytes[CatalogRecordSize];
  auto fail = [&](std::uint64_t r, const std::string& message) {
    error = "record " + std::to_string(r) + ": " + message;
    return false;
  };
  auto fetch = [&](std::uint64_t r) {
    if (read(r, bytes)) return true;
    fail(r, "the file could not be read");
    return false;
  };
  if (size == 0) {
    error = "the file is empty";
    return false;
  }
  if (whole == 0)
    return fail(1, "the header is truncated (" + std::to_string(size) + " of 68 bytes)");
  if (!fetch(1)) return false;
  if (!Printable(std::string_view(reinterpret_cast<const char*>(bytes), 8)))
    return fail(1, "the count field holds a character that is not printable ASCII");
  // This view points into the buffer that every fetch overwrites, so the count and identification
  // are copied out before the first entry is read.
  std::string_view countField(reinterpret_cast<const char*>(bytes), 8);
  const int count = ParseInteger(countField);
  if (count < 1)
    return fail(1, "the count field " + Quoted(countField) + " does not give 1 or more entries");
  std::string id(reinterpret_cast<const char*>(bytes) + 8, 60);
  if (id.find_first_not_of(' ') == std::string::npos) return fail(1, "the identification is blank");
  if (!Printable(id))
    return fail(1, "the identification holds a character that is not printable ASCII");
  while (!id.empty() && id.back() == ' ') id.pop_back();
  // Set only once the header has passed; trailing blanks are gone, leading ones stay.
  identification = id;

  for (int e = 1; e <= count; ++e) {
    const std::uint64_t r = static_cast<std::uint64_t>(e) + 1;
    if (r > whole) {
      // Tells a cut record from an absent one. If the header counts 5, a file of 200 bytes has
      // entry 2 truncated (64 of 68 bytes), while one of 136 bytes has entry 2 missing.
      const std::uint64_t have = size - whole * recordSize;
      if (r == whole + 1 && have > 0)
        return fail(r, "entry " + std::to_string(e) + " is truncated (" + std::to_string(have) +
                           " of 68 bytes); the header counts " + std::to_string(count) +
                           " entries");
      return fail(r, "entry " + std::to_string(e) + " is missing: the file ends after " +
                         std::to_string(whole - 1) + " entries, the header counts " +
                         std::to_string(count));
    }
    if (!fetch(r)) return false;
    for (int k = 0; k < 3; ++k)
      if (!Printable(std::string_view(reinterpret_cast<const char*>(bytes) + 8 * k, 8)))
        return fail(
            r, "name" + std::to_string(k + 1) + " holds a character that is not printable ASCII");
    CatalogEntry entry;
    DecodeCatalogRecord(bytes, sizeof bytes, entry.name1, entry.name2, entry.name3, entry.star);
    if (!take(entry, error)) return false;
  }
  // Cannot wrap below zero, since the loop has shown that count + 1 whole records exist. A count
  // of 3 in 300 bytes leaves 300 - 272 = 28, which only warns.
  const std::uint64_t after = size - (static_cast<std::uint64_t>(count) + 1) * recordSize;
  if (after > 0)
    warning = std::to_string(after) + " bytes after the last entry (record " +
              std::to_string(count + 1) + ") are not part of the catalog";
  return true;
}

bool ReadCatalogFileBytes(std::string_view bytes, CatalogList& list, std::string& error,
                          std::string& warning) {
  // Reading goes into a local list that is moved over on success, so a failure leaves `list`
  // empty.
  list = CatalogList{};
  CatalogList read;
  const bool ok = ReadCatalogRecords(
      bytes.size(),
      [&](std::uint64_t r, unsigned char* record) {
        // Record 3 starts at byte 136. No bounds test is needed, as ReadCatalogRecords asks only
        // for records that lie whole within the size.
        std::memcpy(record, bytes.data() + (r - 1) * CatalogRecordSize, CatalogRecordSize);
        return true;
      },
      read.identification,
      [&](const CatalogEntry& entry, std::string&) {
        read.entries.push_back(entry);
        return true;
      },
      error, warning);
  if (ok) list = std::move(read);
  return ok;
}

std::string CatalogListHead(std::string_view identification) {
  std::string out = "#id\t";
  out += identification;
  out += "\n";
  // The column line starts with "#", so the reader skips it as a comment.
  out += ColumnLine;
  out += "\n";
  return out;
}

std::string CatalogListLine(int entry, const CatalogEntry& e) {
  const StarRecord& s = e.star;
  std::string out = std::to_string(entry) + "\t" + e.name1 + "\t" + e.name2 + "\t" + e.name3;
  for (double v : {s.ra, s.dec, s.pmRa, s.pmDec}) {
    out += '\t';
    out += Shortest(v);
  }
  // The loop variable must stay a float: 0.1f prints as "0.1", but widened to double it would
  // print as 0.10000000149011612.
  for (float v : {s.parallax, s.radialVelocity, s.magnitude}) {
    out += '\t';
    out += Shortest(v);
  }
  out += "\n";
  return out;
}

std::string FormatCatalogList(const CatalogList& list) {
  std::string out = CatalogListHead(list.identification);
  int entry = 0;
  for (const CatalogEntry& e : list.entries) out += CatalogListLine(++entry, e);
  return out;
}
