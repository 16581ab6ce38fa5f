// The objects in memory: the catalog slots, the built-in star list, name
// lookup, paging of catalogs longer than 200 entries, and loading a catalog
// file.  Everything here is data and operations on it: nothing is shown or
// read from the keyboard (the F9 dialog and the "?" pager are displays).
//
// Names are 8-character fields, blank-padded, upper case where stored; they
// are held as std::string of exactly 8 characters.  Slots are numbered 1 to
// 200; slot s is at index s - 1 of the arrays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "astro/place.h"

constexpr int CatalogSlots = 200;      // slots of StarCatalog, one block of a catalog
constexpr int CatalogRecordSize = 68;  // bytes of one catalog file record

// ---- object references --------------------------------------------------------

// Slot s (1 to 200) of the catalog in memory.  It names the entry held there
// when the lookup gave it: the next lookup or catalog change may page
// another block into the slots.
struct CatalogSlot {
  int slot = 1;
  friend bool operator==(const CatalogSlot&, const CatalogSlot&) = default;
};

// An object the lookup found: a body of the ephemeris or a catalog slot.
using FoundObject = std::variant<Body, CatalogSlot>;

// The answer of a lookup: a found object, or none (std::nullopt) when
// nothing matched.  Only a FoundObject makes a place engine target, so a
// name not found has to be handled before anything is computed for it.
using ObjectRef = std::optional<FoundObject>;

// True for a catalog slot, false for a body.
inline bool IsCatalogObject(const FoundObject& object) {
  return std::holds_alternative<CatalogSlot>(object);
}

// True when the object is the body `body`.
inline bool IsBody(const FoundObject& object, Body body) {
  const Body* b = std::get_if<Body>(&object);
  return b != nullptr && *b == body;
}

// The 16-bit object number of the data model, where objects are written as
// numbers: 0 to 10 a body (its body number), -s slot s, ObjectNotFound none.
constexpr int16_t ObjectNotFound = 99;
int16_t ObjectNumber(const ObjectRef& object);

// The reference an object number stands for: 0 to 10 the body, -1 to -200
// the slot; any other number (ObjectNotFound among them) none.
ObjectRef ObjectFromNumber(int16_t number);

// Outcome of loading a catalog file or paging through one; the numbers are
// the status codes of F9.
enum class CatalogStatus : int16_t {
  Ok = 0,               // nothing to report
  OpenFailed = 5,       // the catalog file could not be opened
  BadHeader = 7,        // the header record is unreadable, counts no entry or has no identification
  RecordUnreadable = 8  // a data record could not be read
};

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

// The slots filled with the built-in list (entries 1 to 200 of catalog 1).
StarCatalogTable BuiltInStarTable();

// The objects in memory, which catalog they are and the catalog file they
// are paged from: one record for a run of the almanac, which its owner
// passes to whatever looks objects up or loads a catalog.  It starts as at
// program start: the built-in list, no catalog file open.
struct Catalog {
  StarCatalogTable stars = BuiltInStarTable();
  CatalogControlRecord control;
  int fileDescriptor = -1;  // the open catalog file, read by record number; -1 when none
};

// The numeric fields of slot s (1 to 200).
const StarRecord& CatalogStar(const Catalog& catalog, int slot);

// The catalogue fields of slot s (1 to 200) as the place engine takes them.
StarData CatalogStarData(const Catalog& catalog, int slot);

// The place engine's star data of a catalog record (the same units).
StarData StarDataOf(const StarRecord& record);

// The place engine's target for a found object: the body, or the star of
// the slot.  There is none for a lookup that found nothing: an ObjectRef
// does not convert to a FoundObject.
PlaceTarget ObjectTarget(const Catalog& catalog, const FoundObject& object);

// ---- the built-in list ------------------------------------------------------

struct BuiltInStar {
  std::string_view name1, name2, name3;  // 8 characters each
  StarRecord star;
};

// Entries 1 to 200 of catalog 1, in entry order (index = entry - 1).
extern const std::array<BuiltInStar, CatalogSlots> BuiltInStars;

// Puts the built-in list into the slots and the control record back to its
// program-start values; closes any open catalog file.
void LoadBuiltInCatalog(Catalog& catalog);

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

// The first body, in search order, whose name the typed name (an
// 8-character field) matches in all its non-blank characters; nullptr when
// none does.  The step of LookupObject between entry numbers and catalog
// names.
const BodyName* MatchBodyName(std::string_view typedName);

// The result of a lookup.
struct ObjectLookup {
  ObjectRef object;                // none when nothing matched
  std::string displayName;         // the matched 8-character name; blank when none
  std::vector<int> unreadRecords;  // catalog file records that paging failed to read, in order
};

// Resolves a typed name (8-character field): a catalog entry number, a body
// name or prefix, or a catalog name or prefix.  May page other blocks of a
// long catalog into the slots; a record it cannot read is listed in
// unreadRecords (the caller reports it) and the lookup goes on with the
// block in memory.
ObjectLookup LookupObject(Catalog& catalog, std::string_view typedName);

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

// The list of names that "?" shows at an object prompt (the displays show
// it a screenful at a time), as composed lines, column 1 blank: the bodies
// of `choice` in search order, its other answers, then (when it takes the
// catalog) the entries of the catalog in memory, two a line, each with its
// entry number and its three names.
std::vector<std::string> ObjectNameLines(const Catalog& catalog, ObjectChoice choice);

// ---- catalog files ----------------------------------------------------------

// Brings the next block of up to 200 entries of the open catalog file into
// the slots (after the last block, the first again).  status Ok, or
// RecordUnreadable with the record that failed in unreadRecord (0 when Ok).
void LoadNextBlock(Catalog& catalog, CatalogStatus& status, int& unreadRecord);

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
