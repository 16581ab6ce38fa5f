// Tab-separated catalog lists and catalog file bytes.
#include "catalog/catalog_list.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "catalog/catalog_file.h"

namespace {

constexpr const char* ColumnLine =
    "#entry\tname1\tname2\tname3\tra_h\tdec_deg\tpmra_s_per_cy\tpmdec_arcsec_per_cy"
    "\tparallax_arcsec\trv_km_s\tvmag";
constexpr const char* NumberNames[7] = {
    "ra_h",    "dec_deg", "pmra_s_per_cy", "pmdec_arcsec_per_cy", "parallax_arcsec",
    "rv_km_s", "vmag"};
constexpr int MaximumEntries = 32767;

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

bool Printable(std::string_view s) {
  for (char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A decimal number filling the whole field (an optional "+" in front).
template <typename T>
bool ReadNumber(std::string_view field, T& value) {
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  if (field.empty() || field[0] == '+') return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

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
  for (int k = 0; k < 7; ++k) {
    if (!std::isfinite(numbers[k])) {
      error = std::string(NumberNames[k]) + " is not a finite number";
      return false;
    }
  }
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

}  // namespace

bool ParseCatalogList(std::string_view text, CatalogList& list, std::string& error) {
  list = CatalogList{};
  int lineNumber = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& message) {
      error = "line " + std::to_string(lineNumber) + ": " + message;
      return false;
    };
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (line.substr(0, 4) == "#id\t") list.identification = std::string(line.substr(4));
      continue;
    }
    std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 11 && fields.size() != 12)
      return fail(std::to_string(fields.size()) +
                  " tab-separated fields; 11 are needed (entry, three names, seven numbers) and a "
                  "12th, a note, may follow");
    const int expected = static_cast<int>(list.entries.size()) + 1;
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
      if (name.size() > 8) return fail(label + " is longer than 8 characters");
      if (!Printable(name)) return fail(label + " holds a character that is not printable ASCII");
      *names[k] = NameField(Upper(name));
    }
    double d[4];
    float f[3];
    for (int k = 0; k < 4; ++k)
      if (!ReadNumber(fields[4 + k], d[k]))
        return fail(std::string(NumberNames[k]) + " " + Quoted(fields[4 + k]) +
                    " is not a decimal number");
    for (int k = 0; k < 3; ++k)
      if (!ReadNumber(fields[8 + k], f[k]))
        return fail(std::string(NumberNames[4 + k]) + " " + Quoted(fields[8 + k]) +
                    " is not a decimal number within the range of a 32-bit real");
    e.star = StarRecord{d[0], d[1], d[2], d[3], f[0], f[1], f[2]};
    std::string problem;
    if (!CheckEntry(e, problem)) return fail(problem);
    list.entries.push_back(e);
  }
  return true;
}

bool CheckCatalogList(const CatalogList& list, std::string& error) {
  if (list.entries.empty()) {
    error = "the list has no entries";
    return false;
  }
  if (list.entries.size() > static_cast<std::size_t>(MaximumEntries)) {
    error = "the list has more than " + std::to_string(MaximumEntries) + " entries";
    return false;
  }
  const std::string& id = list.identification;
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

CatalogList BuiltInCatalogList(std::string_view identification) {
  CatalogList list;
  list.identification = std::string(identification);
  for (const BuiltInStar& s : BuiltInStars)
    list.entries.push_back(
        {std::string(s.name1), std::string(s.name2), std::string(s.name3), s.star});
  return list;
}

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
  std::string_view countField(reinterpret_cast<const char*>(bytes), 8);
  const int count = ParseInteger(countField);
  if (count < 1)
    return fail(1, "the count field " + Quoted(countField) + " does not give 1 or more entries");
  std::string id(reinterpret_cast<const char*>(bytes) + 8, 60);
  if (id.find_first_not_of(' ') == std::string::npos) return fail(1, "the identification is blank");
  if (!Printable(id))
    return fail(1, "the identification holds a character that is not printable ASCII");
  while (!id.empty() && id.back() == ' ') id.pop_back();
  identification = id;

  for (int e = 1; e <= count; ++e) {
    const std::uint64_t r = static_cast<std::uint64_t>(e) + 1;
    if (r > whole) {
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
  const std::uint64_t after = size - (static_cast<std::uint64_t>(count) + 1) * recordSize;
  if (after > 0)
    warning = std::to_string(after) + " bytes after the last entry (record " +
              std::to_string(count + 1) + ") are not part of the catalog";
  return true;
}

bool ReadCatalogFileBytes(std::string_view bytes, CatalogList& list, std::string& error,
                          std::string& warning) {
  list = CatalogList{};
  CatalogList read;
  const bool ok = ReadCatalogRecords(
      bytes.size(),
      [&](std::uint64_t r, unsigned char* record) {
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
  for (float v : {s.parallax, s.radialVelocity, s.magnitude}) {
    out += '\t';
    out += Shortest(v);
  }
  out += "\n";
  return out;
}

std::string PrintableText(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b <= 0x7E) {
      out += c;
    } else {
      out += "\\x";
      out += digits[b >> 4];
      out += digits[b & 0xF];
    }
  }
  return out;
}

std::string FormatCatalogList(const CatalogList& list) {
  std::string out = CatalogListHead(list.identification);
  int entry = 0;
  for (const CatalogEntry& e : list.entries) out += CatalogListLine(++entry, e);
  return out;
}
