// The open catalog file of the almanac: at most one at a time, read by record
// number (ChangeCatalog opens it, LoadNextBlock pages through it).
#pragma once

#include <string>
#include <string_view>

// Closes the catalog file opened before, then opens `name` (blanks around it
// ignored) for reading.  Only an existing regular file is accepted; false
// when it cannot be opened (no file is open afterwards).
bool OpenCatalogFile(std::string_view name);

void CloseCatalogFile();

bool CatalogFileIsOpen();

// Reads record `recordNumber` (1 = header) of the open file: all 68 bytes
// or false (no file open, past the end, a short record, a read error).
bool ReadCatalogRecord(int recordNumber, unsigned char (&bytes)[68]);

// Reads the entry record `recordNumber` into slot `slot` (1 to 200), all
// ten fields; false, leaving the slot as it was, when the read fails.
bool ReadCatalogEntry(int recordNumber, int slot);

// The three lines of a catalog error: 60 asterisks, the message starting at
// line column `column`, 60 asterisks (screen only).
void ShowCatalogError(int column, const std::string& message);

// True for the bytes that a terminal may take as a control: C0 (0x00 to
// 0x1F), DEL (0x7F) and C1 (0x80 to 0x9F: in an 8-bit locale 0x9B is CSI and
// 0x9D OSC, like Esc [ and Esc ]).
bool IsControlByte(unsigned char c);

// Text of a record's character field as the almanac holds it (and shows it,
// in the F3 title and the F9 listing): control bytes (a NUL pad, an escape
// sequence) become blanks, so nothing read from a catalog file reaches the
// terminal as a control.
std::string CatalogText(const unsigned char* bytes, int length);
