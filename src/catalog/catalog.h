// The objects in memory: the catalog slots, the built-in star list, name
// lookup, paging of catalogs longer than 200 entries, and F9.
//
// Names are 8-character fields, blank-padded, upper case where stored; they
// are held as std::string of exactly 8 characters.  Slots are numbered 1 to
// 200; slot s is at index s - 1 of the arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/place.h"

constexpr int CatalogSlots = 200;      // slots of StarCatalog, one block of a catalog
constexpr int CatalogRecordSize = 68;  // bytes of one catalog file record

// Object numbers that LookupObject gives: 0 to 10 a body, -s slot s of the
// catalog in memory, ObjectNotFound when nothing matched.
constexpr int16_t ObjectNotFound = 99;

// The seven numeric fields of a catalog entry, as the place engine reads them.
struct StarRecord {
  double ra = 0.0;              // right ascension, hours, J2000.0
  double dec = 0.0;             // declination, degrees, J2000.0
  double pmRa = 0.0;            // proper motion in RA, seconds of time per Julian century
  double pmDec = 0.0;           // proper motion in Dec, seconds of arc per Julian century
  float parallax = 0.0f;        // seconds of arc
  float radialVelocity = 0.0f;  // km/s, positive receding
  float magnitude = 0.0f;       // visual magnitude
};

// The catalog in memory: parallel arrays over the 200 slots.
struct StarCatalogTable {
  std::array<std::string, CatalogSlots> name1;  // designation ("ALP  AND")
  std::array<std::string, CatalogSlots> name2;  // proper name ("ALPHERAT") or blank
  std::array<std::string, CatalogSlots> name3;  // catalog number ("+28    4")
  std::array<StarRecord, CatalogSlots> star;    // numeric fields
};

// Which catalog and which of its entries the slots hold.
struct CatalogControlRecord {
  int16_t catalogNumber = 1;   // 1 to 10 numbered catalog, 99 opened by file name
  int16_t firstEntry = 1;      // always 1
  int16_t lastEntry = 200;     // entry count of the catalog
  int16_t firstInMemory = 1;   // entry held in slot 1
  int16_t lastInMemory = 200;  // entry held in the last filled slot
};

extern StarCatalogTable StarCatalog;
extern CatalogControlRecord CatalogControl;

// The numeric fields of slot s (1 to 200).
const StarRecord& CatalogStar(int slot);

// The catalogue fields of slot s (1 to 200) as the place engine takes them.
StarData CatalogStarData(int slot);

// The place engine's target for an object number of the lookup: 0 to 10 the
// body, -s the star of slot s.  Numbers outside those give the Sun; callers
// pass only numbers that LookupObject gave.
PlaceTarget ObjectTarget(int16_t objectNumber);

// ---- the built-in list ------------------------------------------------------

struct BuiltInStar {
  std::string_view name1, name2, name3;  // 8 characters each
  StarRecord star;
};

// Entries 1 to 200 of catalog 1, in entry order (index = entry - 1).
extern const std::array<BuiltInStar, CatalogSlots> BuiltInStars;

// Puts the built-in list into the slots and CatalogControl back to its
// program-start values; closes any open catalog file.
void LoadBuiltInCatalog();

// ---- names ------------------------------------------------------------------

struct BodyName {
  std::string_view name;  // 8 characters
  int16_t bodyNumber;
};

// The eleven bodies in search order.
extern const std::array<BodyName, 11> BodyNameTable;

// A text as an 8-character field: cut or blank-padded.
std::string NameField(std::string_view text);

// Number of non-blank characters of the 8-character field (0 to 8).
int16_t CountNonBlank(std::string_view name);

// a to z become A to Z; every other character is returned unchanged.
char ToUpper(char c);

// Number of typed characters matched against the stored name (0 to 8):
// blanks skipped on both sides, "_" matches a stored blank, "?" anything,
// letters match regardless of case.
int16_t MatchName(std::string_view typed, std::string_view stored);

// The whole number written in the 8-character field: blanks anywhere, one
// optional sign in front; 0 when the text is not a whole number or its
// magnitude exceeds 32767.
int16_t ParseInteger(std::string_view text);

// Resolves a typed name (8-character field): a catalog entry number, a body
// name or prefix, or a catalog name or prefix.  objectNumber as above;
// displayName the matched 8-character name, blank when not found.  May page
// other blocks of a long catalog into the slots.
void LookupObject(std::string_view typedName, int16_t& objectNumber, std::string& displayName);

// ---- "?" at an object prompt -------------------------------------------------

// Bit of body number b (0 Sun to 10 Moon) in ObjectChoice::bodies.
constexpr uint16_t BodyBit(int16_t body) { return static_cast<uint16_t>(1u << body); }
constexpr uint16_t EveryBody = 0x7FF;  // the eleven bodies

// What an object prompt accepts, for the list that "?" shows: exactly the
// answers that the display goes on with.
struct ObjectChoice {
  uint16_t bodies = EveryBody;  // the bodies taken, by BodyBit
  bool catalog = true;          // the catalog in memory, by name or entry number
  // A line naming further answers the prompt takes (F7's ALL), listed after
  // the bodies; empty for none.
  std::string_view others = {};
};

// Every display's object prompt calls this with the typed answer before it
// looks the answer up.  When the answer is "?" alone (blanks around it do
// not count) it lists the names the prompt accepts, on the screen only: the
// bodies of `choice` in search order, its other answers, then (when it takes
// the catalog) the entries of the catalog in memory, each with its entry
// number and its three names; on a terminal a screenful at a time, with a
// key to go on and Q or Esc to stop.
// It returns true after listing, and the caller asks again; false for any
// other answer, which the caller handles as before.  The pattern:
//
//   for (;;) {
//     WritePrompt(" Enter object name: ");
//     const std::string typed = ReadText(8);
//     if (ShowObjectNamesIfAsked(typed, ObjectChoice{})) continue;
//     if (IsBlankText(typed)) return;
//     LookupObject(typed, object, displayName);
//     ...
//   }
//
// ("?" thus no longer reaches LookupObject, where it would match the Sun;
// "??" and longer patterns still do.)
bool ShowObjectNamesIfAsked(std::string_view typed, ObjectChoice choice);

// The lines of that list (composed lines, column 1 blank), without paging.
std::vector<std::string> ObjectNameLines(ObjectChoice choice);

// ---- catalog files ----------------------------------------------------------

// Brings the next block of up to 200 entries of the open catalog file into
// the slots (after the last block, the first again).  status 0, or 8 after a
// read error (reported with three lines on the screen).
void LoadNextBlock(int16_t& status);

// F9: asks for a catalog number or file name, opens it, loads up to 200
// entries and optionally lists the whole catalog.  status 0 nothing to
// report, 5 open failed, 7 bad header, 8 a data record failed to read.
void ChangeCatalog(int16_t& status);

// One catalog file record, decoded.  Returns false when fewer than 68 bytes
// are given.
bool DecodeCatalogRecord(const unsigned char* bytes, std::size_t length, std::string& name1,
                         std::string& name2, std::string& name3, StarRecord& star);
// The 68 bytes of an entry record (names cut or padded to 8).
std::string EncodeCatalogRecord(std::string_view name1, std::string_view name2,
                                std::string_view name3, const StarRecord& star);
// The 68 bytes of a header record: count in 8 columns, right-aligned, then
// the identification cut or padded to 60.
std::string EncodeCatalogHeader(int count, std::string_view identification);
