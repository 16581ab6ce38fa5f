// Catalogs as tab-separated lists and as catalog files: what the catalog
// file tool (ctcat) writes and lists.
//
// A list has one line per entry, in entry order, with the tab-separated
// fields: entry, name1, name2, name3, ra_h, dec_deg, pmra_s_per_cy,
// pmdec_arcsec_per_cy, parallax_arcsec, rv_km_s, vmag, and optionally a
// twelfth free-text field (a source note), which is not stored.  Lines
// starting with "#" are comments, except "#id<TAB>text", which gives the
// catalog's identification.  Empty lines are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"

struct CatalogEntry {
  std::string name1, name2, name3;  // 8 characters each
  StarRecord star;
};

struct CatalogList {
  std::string identification;  // up to 60 characters, as given
  std::vector<CatalogEntry> entries;
};

// Reads a list.  False with `error` naming the line at fault ("line 7:
// ...") when the text is malformed.  Names are turned to upper case and
// padded to 8 characters.
bool ParseCatalogList(std::string_view text, CatalogList& list, std::string& error);

// Where a list is read from: `read(bytes, size, got)` puts the next bytes
// of the list, at most `size`, into `bytes` and their number into `got` (0
// at the end of the list); false when the list cannot be read.
using CatalogListSource = std::function<bool(char* bytes, std::size_t size, std::size_t& got)>;

// Reads a list as ParseCatalogList does, line by line in bounded memory
// (at most 65536 bytes of a line are held; the rest of a longer line, a
// note or a comment, is looked at but not kept; an entry whose 11 fields
// take more is refused): each entry, checked, goes to `take` in entry order
// (false, with `error` set, stops the reading).  `identification` gets the
// text of the last "#id" line (of one longer than the bytes held, enough for
// CheckCatalogHeader).  False with `error` ("line 7: ...", or "read error"
// when `source` failed) when the list cannot be read whole.
using CatalogEntryTaker = std::function<bool(const CatalogEntry& entry, std::string& error)>;
bool ReadCatalogList(const CatalogListSource& source, std::string& identification,
                     const CatalogEntryTaker& take, std::string& error);

// Checks what the header of a catalog file is made from: 1 to 32767
// entries, a non-blank identification of printable characters within 60.
bool CheckCatalogHeader(std::size_t entryCount, std::string_view identification,
                        std::string& error);

// Checks a list for writing, as CheckCatalogHeader.
bool CheckCatalogList(const CatalogList& list, std::string& error);

// The built-in star list as a list with the given identification.
CatalogList BuiltInCatalogList(std::string_view identification);

// The bytes of a catalog file: the header, then one record per entry.
std::string CatalogFileBytes(const CatalogList& list);

// Reads a catalog file record by record, in bounded memory: `size` is the
// file's length in bytes, `read(r, bytes)` gives the 68 bytes of record r
// (1 = header; false on a read error).  Each entry, checked, goes to
// `take` in entry order (false, with `error` set, stops the reading).
// Names and identification must be printable ASCII.  False with `error`
// naming the record at fault ("record 12: ...") when the file is
// malformed; `warning` tells of bytes after the last entry.
using CatalogRecordReader = std::function<bool(std::uint64_t record, unsigned char* bytes)>;
bool ReadCatalogRecords(std::uint64_t size, const CatalogRecordReader& read,
                        std::string& identification, const CatalogEntryTaker& take,
                        std::string& error, std::string& warning);

// Reads the bytes of a catalog file.  False with `error` naming the record
// at fault ("record 12: ...") when the file is malformed.  `warning` tells
// of records after the last entry that the header does not count.
bool ReadCatalogFileBytes(std::string_view bytes, CatalogList& list, std::string& error,
                          std::string& warning);

// The list text of a catalog: "#id" line, column line, one line per entry;
// every number written so that reading the list gives the same value back.
std::string FormatCatalogList(const CatalogList& list);
// Its pieces: the "#id" and column lines, and the line of entry `entry`.
std::string CatalogListHead(std::string_view identification);
std::string CatalogListLine(int entry, const CatalogEntry& e);
