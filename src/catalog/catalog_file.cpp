// Catalog file records: the 68-byte layout and the one open catalog file.
#include "catalog/catalog_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "catalog/catalog.h"

namespace {

// Assembles the value from the highest byte down, so the result does not depend on the byte order
// of the host: with n = 2 the bytes 34 12 (hex) give 0x1234. n may be at most 8, the width of the
// result.
uint64_t LittleEndian(const unsigned char* p, int n) {
  uint64_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = (v << 8) | p[k];
  return v;
}

// Inverse of LittleEndian: appends the n low bytes of v, lowest first, and drops any higher ones.
void PutLittleEndian(std::string& out, uint64_t v, int n) {
  for (int k = 0; k < n; ++k) {
    out.push_back(static_cast<char>(v & 0xFF));
    v >>= 8;
  }
}

// Carries the bit pattern over unchanged, NaN and infinity included. Since the bytes are picked up
// one at a time, p needs no alignment.
double DoubleAt(const unsigned char* p) { return std::bit_cast<double>(LittleEndian(p, 8)); }
float FloatAt(const unsigned char* p) {
  return std::bit_cast<float>(static_cast<uint32_t>(LittleEndian(p, 4)));
}

std::string Padded(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsControlByte(unsigned char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Each byte gives exactly one character, so an 8-byte name field stays 8 characters long, as the
// slot arrays require.
std::string CatalogText(const unsigned char* bytes, int length) {
  std::string s;
  s.reserve(length);
  for (int k = 0; k < length; ++k) {
    unsigned char c = bytes[k];
    s.push_back(IsControlByte(c) ? ' ' : static_cast<char>(c));
  }
  return s;
}

bool DecodeCatalogRecord(const unsigned char* bytes, std::size_t length, std::string& name1,
                         std::string& name2, std::string& name3, StarRecord& star) {
  // Checked before any output is written, so a refused record leaves the caller's names and star
  // untouched. Bytes beyond the 68th are ignored.
  if (bytes == nullptr || length < static_cast<std::size_t>(CatalogRecordSize)) return false;
  name1 = CatalogText(bytes, 8);
  name2 = CatalogText(bytes + 8, 8);
  name3 = CatalogText(bytes + 16, 8);
  // Three 8-byte names fill bytes 0 to 23, four doubles 24 to 55 and three floats 56 to 67.
  // EncodeCatalogRecord appends in the same order, so the two must change together.
  star.ra = DoubleAt(bytes + 24);
  star.dec = DoubleAt(bytes + 32);
  star.pmRa = DoubleAt(bytes + 40);
  star.pmDec = DoubleAt(bytes + 48);
  star.parallax = FloatAt(bytes + 56);
  star.radialVelocity = FloatAt(bytes + 60);
  star.magnitude = FloatAt(bytes + 64);
  return true;
}

std::string EncodeCatalogRecord(std::string_view name1, std::string_view name2,
                                std::string_view name3, const StarRecord& star) {
  std::string out = Padded(name1, 8) + Padded(name2, 8) + Padded(name3, 8);
  for (double v : {star.ra, star.dec, star.pmRa, star.pmDec})
    PutLittleEndian(out, std::bit_cast<uint64_t>(v), 8);
  for (float v : {star.parallax, star.radialVelocity, star.magnitude})
    PutLittleEndian(out, std::bit_cast<uint32_t>(v), 4);
  return out;
}

std::string EncodeCatalogHeader(int count, std::string_view identification) {
  std::string number = std::to_string(count);
  // A count of 200 becomes five blanks and "200"; ParseInteger skips the blanks when the header is
  // read back.
  std::string field =
      number.size() >= 8 ? number.substr(0, 8) : std::string(8 - number.size(), ' ') + number;
  return field + Padded(identification, 60);
}

bool OpenCatalogFile(Catalog& catalog, std::string_view name) {
  CloseCatalogFile(catalog);
  std::string path(Trimmed(name));
  if (path.empty()) return false;
  // Non-blocking so that a FIFO or device cannot hold the open; anything but
  // a regular file is refused.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Examines the descriptor rather than the path, so the file checked is the very one that was
  // opened.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // From here the catalog owns the descriptor and CloseCatalogFile releases it; the failure paths
  // above leave it at -1.
  catalog.fileDescriptor = fd;
  return true;
}

void CloseCatalogFile(Catalog& catalog) {
  if (catalog.fileDescriptor >= 0) ::close(catalog.fileDescriptor);
  // Resetting to -1 makes a second call do nothing, instead of closing a number the system may
  // have reused.
  catalog.fileDescriptor = -1;
}

bool CatalogFileIsOpen(const Catalog& catalog) { return catalog.fileDescriptor >= 0; }

bool ReadCatalogRecord(const Catalog& catalog, int recordNumber, unsigned char (&bytes)[68]) {
  if (catalog.fileDescriptor < 0 || recordNumber < 1) return false;
  // Record 1 starts at byte 0 and record 201 at 200 * 68 = 13600.
  off_t offset = static_cast<off_t>(recordNumber - 1) * CatalogRecordSize;
  std::size_t got = 0;
  // pread may deliver fewer bytes than asked for, so the loop resumes at the first missing byte.
  // An interrupted call is retried; end of file inside a record makes the whole read fail.
  while (got < sizeof bytes) {
    ssize_t n = ::pread(catalog.fileDescriptor, bytes + got, sizeof bytes - got,
                        offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadCatalogEntry(Catalog& catalog, int recordNumber, int slot) {
  if (slot < 1 || slot > CatalogSlots) return false;
  unsigned char bytes[68];
  if (!ReadCatalogRecord(catalog, recordNumber, bytes)) return false;
  int i = slot - 1;
  StarCatalogTable& t = catalog.stars;
  return DecodeCatalogRecord(bytes, sizeof bytes, t.name1[i], t.name2[i], t.name3[i], t.star[i]);
}

std::string SelectCatalog(Catalog& catalog, std::string_view answer) {
  CatalogControlRecord& control = catalog.control;
  const int n = ParseInteger(NameField(answer));
  // An answer of 12 becomes catalog 10. Text, 0, negative numbers and numbers above 32767 all end
  // up below 1 and are taken as file names.
  control.catalogNumber = static_cast<int16_t>(n > 9 ? 10 : n);
  if (control.catalogNumber < 1) {
    control.catalogNumber = 99;
    return std::string(answer);
  }
  switch (control.catalogNumber) {
    case 1:
    case 2:
      return "STAR1.CAT";
    case 3:
      return "RADIO1.CAT";
    case 4:
      return "MESSIER.CAT";
    default:
      return "$USER.CAT";
  }
}

CatalogLoad LoadCatalogFile(Catalog& catalog, std::string_view path) {
  CatalogControlRecord& control = catalog.control;
  CatalogLoad load;
  if (!OpenCatalogFile(catalog, path)) {
    load.status = CatalogStatus::OpenFailed;
    return load;
  }
  unsigned char header[68];
  int count = 0;
  if (ReadCatalogRecord(catalog, 1, header)) {
    // The raw bytes are parsed, so a control byte among them gives 0 and the header is refused.
    // ParseInteger also keeps the count within 32767, which lets it fit the 16-bit lastEntry.
    count = ParseInteger(std::string_view(reinterpret_cast<const char*>(header), 8));
    load.identification = CatalogText(header + 8, 60);
  }
  // Covers an unreadable header too: count is then still 0 and the identification empty.
  if (count < 1 || load.identification.find_first_not_of(' ') == std::string::npos) {
    load.status = CatalogStatus::BadHeader;
    return load;
  }
  if (control.catalogNumber == 1) count = CatalogSlots;
  load.count = count;

  const int m = std::min(count, CatalogSlots);
  for (int i = 1; i <= m; ++i) {
    if (!ReadCatalogEntry(catalog, i + 1, i)) {
      // Entry i sits in record i + 1, so the entries read whole end at unreadRecord - 2: a failure
      // at record 6 leaves 4, one at record 2 leaves 0. Later slots keep their old contents, which
      // lastInMemory shuts out.
      load.unreadRecord = i + 1;
      load.status = CatalogStatus::RecordUnreadable;
      break;
    }
  }
  control.firstEntry = 1;
  // Keeps the full count even after a failed record, so for a catalog of more than 200 entries
  // LoadNextBlock starts again at the record that failed.
  control.lastEntry = static_cast<int16_t>(count);
  control.firstInMemory = 1;
  // Only whole records are objects: when not even the first entry could be
  // read, no entry is in memory (a lookup finds none of this catalog).
  control.lastInMemory = static_cast<int16_t>(load.unreadRecord == 0 ? m : load.unreadRecord - 2);
  load.inMemory = control.lastInMemory;
  return load;
}
