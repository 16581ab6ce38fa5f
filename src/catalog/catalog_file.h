// The open catalog file of the almanac: at most one at a time, read by record
// number (LoadCatalogFile opens it for F9, LoadNextBlock pages through it).
#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog.h"

// Closes the catalog file opened before, then opens `name` (blanks around it
// ignored) for reading.  Only an existing regular file is accepted; false
// when it cannot be opened (no file is open afterwards).
bool OpenCatalogFile(Catalog& catalog, std::string_view name);

void CloseCatalogFile(Catalog& catalog);

bool CatalogFileIsOpen(const Catalog& catalog);

// Reads record `recordNumber` (1 = header) of the open file: all 68 bytes
// or false (no file open, past the end, a short record, a read error).
bool ReadCatalogRecord(const Catalog& catalog, int recordNumber, unsigned char (&bytes)[68]);

// Reads the entry record `recordNumber` into slot `slot` (1 to 200), all
// ten fields; false, leaving the slot as it was, when the read fails.
bool ReadCatalogEntry(Catalog& catalog, int recordNumber, int slot);

// The catalog that an answer to F9 names (the answer without the blanks
// after it): a number of 1 or more (ParseInteger of its first 8
// characters) is a numbered catalog, 1 to 9, or 10 for any number above 9,
// whose file is "STAR1.CAT" (1 and 2), "RADIO1.CAT" (3), "MESSIER.CAT" (4)
// or "$USER.CAT" (5 to 10); any other answer is the file name itself, and
// catalog 99.  Sets the catalogNumber of the control record and returns
// the file name.
std::string SelectCatalog(Catalog& catalog, std::string_view answer);

// What loading a catalog file found.
struct CatalogLoad {
  CatalogStatus status = CatalogStatus::Ok;
  std::string identification;  // the header's 60 characters (when the header was read)
  int count = 0;               // entries to be processed: the header's count, 200 for catalog 1
  int inMemory = 0;            // entries now in the slots (control.lastInMemory)
  int unreadRecord = 0;        // the data record that failed to read (RecordUnreadable)
};

// Opens the catalog file at `path` (closing the one opened before) and
// loads it: the header (record 1: a count of 1 or more, an identification
// not all blank), then entries 1 to min(count, 200) into the slots.  Status:
//   OpenFailed        no file is open; the slots and the control record are kept
//   BadHeader         the file stays open; the slots and the control record kept
//   RecordUnreadable  the entries before the failed record are in memory
//   Ok                all of them are
// After RecordUnreadable and Ok, the control record describes the new catalog
// (entries 1 to count, 1 to inMemory in the slots); its catalogNumber,
// set by SelectCatalog, decides the count of catalog 1.
CatalogLoad LoadCatalogFile(Catalog& catalog, std::string_view path);

// True for the bytes that a terminal may take as a control: C0 (0x00 to
// 0x1F), DEL (0x7F) and C1 (0x80 to 0x9F: in an 8-bit locale 0x9B is CSI and
// 0x9D OSC, like Esc [ and Esc ]).
bool IsControlByte(unsigned char c);

// Text of a record's character field as the almanac holds it (and shows it,
// in the F3 title and the F9 listing): control bytes (a NUL pad, an escape
// sequence) become blanks, so nothing read from a catalog file reaches the
// terminal as a control.
std::string CatalogText(const unsigned char* bytes, int length);
