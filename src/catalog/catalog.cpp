// The catalog in memory, name matching, object lookup and block paging.
#include "catalog/catalog.h"

#include <algorithm>

#include "catalog/catalog_file.h"

StarCatalogTable BuiltInStarTable() {
  StarCatalogTable t;
  for (int i = 0; i < CatalogSlots; ++i) {
    t.name1[i] = std::string(BuiltInStars[i].name1);
    t.name2[i] = std::string(BuiltInStars[i].name2);
    t.name3[i] = std::string(BuiltInStars[i].name3);
    t.star[i] = BuiltInStars[i].star;
  }
  return t;
}

namespace {

// Number of slots that the control record says are filled, kept within the
// table whatever the record holds.
int SlotsInMemory(const CatalogControlRecord& control) {
  int n = control.lastInMemory - control.firstInMemory + 1;
  return std::clamp(n, 0, CatalogSlots);
}

char At(std::string_view s, int k) { return k < static_cast<int>(s.size()) ? s[k] : ' '; }

}  // namespace

const std::array<BodyName, 11> BodyNameTable = {{
    {"SUN     ", 0},
    {"MOON    ", 10},
    {"VENUS   ", 2},
    {"JUPITER ", 5},
    {"SATURN  ", 6},
    {"MERCURY ", 1},
    {"MARS    ", 4},
    {"URANUS  ", 7},
    {"NEPTUNE ", 8},
    {"PLUTO   ", 9},
    {"EARTH   ", 3},
}};

const StarRecord& CatalogStar(const Catalog& catalog, int slot) {
  return catalog.stars.star[std::clamp(slot, 1, CatalogSlots) - 1];
}

StarData CatalogStarData(const Catalog& catalog, int slot) {
  return StarDataOf(CatalogStar(catalog, slot));
}

StarData StarDataOf(const StarRecord& r) {
  StarData star;
  star.raHours = r.ra;
  star.decDegrees = r.dec;
  star.pmRaSecondsPerCentury = r.pmRa;
  star.pmDecArcsecPerCentury = r.pmDec;
  star.parallaxArcsec = r.parallax;
  star.radialVelocityKmPerS = r.radialVelocity;
  star.magnitude = r.magnitude;
  return star;
}

PlaceTarget ObjectTarget(const Catalog& catalog, const FoundObject& object) {
  if (const CatalogSlot* s = std::get_if<CatalogSlot>(&object))
    return StarTarget(CatalogStarData(catalog, s->slot));
  return BodyTarget(std::get<Body>(object));
}

int16_t ObjectNumber(const ObjectRef& object) {
  if (!object) return ObjectNotFound;
  if (const CatalogSlot* s = std::get_if<CatalogSlot>(&*object))
    return static_cast<int16_t>(-s->slot);
  return BodyNumber(std::get<Body>(*object));
}

ObjectRef ObjectFromNumber(int16_t number) {
  if (number >= 0 && number < BodyCount) return FoundObject{static_cast<Body>(number)};
  if (number < 0 && number >= -CatalogSlots) return FoundObject{CatalogSlot{-number}};
  return std::nullopt;
}

void LoadBuiltInCatalog(Catalog& catalog) {
  CloseCatalogFile(catalog);
  catalog.stars = BuiltInStarTable();
  catalog.control = CatalogControlRecord{};
}

std::string NameField(std::string_view text) {
  std::string s(text.substr(0, 8));
  s.resize(8, ' ');
  return s;
}

int16_t CountNonBlank(std::string_view name) {
  int16_t n = 0;
  for (int k = 0; k < 8; ++k)
    if (At(name, k) != ' ') ++n;
  return n;
}

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int16_t MatchName(std::string_view typed, std::string_view stored) {
  int16_t count = 0;
  int j = -1;
  for (int i = 0; i < 8; ++i) {
    char t = At(typed, i);
    if (t == ' ') continue;
    for (;;) {
      ++j;
      if (j >= 8) return count;
      char s = At(stored, j);
      if ((t == '_' && s == ' ') || t == '?' || t == s || ToUpper(t) == s) {
        ++count;
        break;
      }
      if (s != ' ') return count;
    }
  }
  return count;
}

int16_t ParseInteger(std::string_view text) {
  int32_t value = 0;
  int32_t place = 1;
  bool signSeen = false;
  for (int k = 7; k >= 0; --k) {
    char c = At(text, k);
    if (c == ' ') continue;
    if (signSeen) return 0;
    if (c == '-') {
      value = -value;
      signSeen = true;
    } else if (c == '+') {
      signSeen = true;
    } else if (c >= '0' && c <= '9') {
      value += (c - '0') * place;
      place *= 10;
    } else {
      return 0;
    }
  }
  if (value > 32767 || value < -32767) return 0;
  return static_cast<int16_t>(value);
}

// Reads entries after..after+k into slots 1..k; 0 when all were read, else
// the slot whose record failed.
static int ReadBlock(Catalog& catalog, int after, int k) {
  for (int s = 1; s <= k; ++s)
    if (!ReadCatalogEntry(catalog, after + s + 1, s)) return s;
  return 0;
}

void LoadNextBlock(Catalog& catalog, CatalogStatus& status, int& unreadRecord) {
  status = CatalogStatus::Ok;
  unreadRecord = 0;
  CatalogControlRecord& c = catalog.control;
  int total = c.lastEntry - c.firstEntry + 1;
  if (total <= CatalogSlots) return;
  const CatalogControlRecord before = c;
  int k = c.lastEntry - c.lastInMemory;
  if (k > CatalogSlots) k = CatalogSlots;
  if (k <= 0) {
    k = CatalogSlots;
    c.lastInMemory = 0;
  }
  const int oldLast = c.lastInMemory;
  const int failed = ReadBlock(catalog, oldLast, k);
  if (failed == 0) {
    c.firstInMemory = static_cast<int16_t>(oldLast + 1);
    c.lastInMemory = static_cast<int16_t>(oldLast + k);
    return;
  }
  const int record = oldLast + failed + 1;
  unreadRecord = record;
  status = CatalogStatus::RecordUnreadable;
  if (failed > 1) {  // entries oldLast + 1 to record - 2 were read
    c.firstInMemory = static_cast<int16_t>(oldLast + 1);
    c.lastInMemory = static_cast<int16_t>(record - 2);
    return;
  }
  // Not one entry of the next block could be read, so the slots still hold
  // the block before: the file ends here, and the first block comes next.
  c = before;
  if (oldLast == 0) return;
  const int again = ReadBlock(catalog, 0, CatalogSlots);
  if (again == 0) {
    c.firstInMemory = 1;
    c.lastInMemory = CatalogSlots;
  } else if (again > 1) {
    c.firstInMemory = 1;
    c.lastInMemory = static_cast<int16_t>(again - 1);
  }
}

const BodyName* MatchBodyName(std::string_view typedName) {
  const std::string typed = NameField(typedName);
  const int16_t length = CountNonBlank(typed);
  if (length == 0) return nullptr;
  for (const BodyName& body : BodyNameTable)
    if (MatchName(typed, body.name) == length) return &body;
  return nullptr;
}

ObjectLookup LookupObject(Catalog& catalog, std::string_view typedName) {
  const CatalogControlRecord& control = catalog.control;
  ObjectLookup found;
  found.displayName = std::string(8, ' ');
  const std::string typed = NameField(typedName);
  const int16_t length = CountNonBlank(typed);
  if (length == 0) return found;

  const int n = ParseInteger(typed);
  const int blocks = static_cast<int>(
      static_cast<float>(control.lastEntry - control.firstEntry + 1) / 200.0f + 0.999f);
  // The next block; a record that could not be read is kept for the caller,
  // and the search goes on with whatever block is in memory.
  auto nextBlock = [&catalog, &found] {
    CatalogStatus status = CatalogStatus::Ok;
    int unreadRecord = 0;
    LoadNextBlock(catalog, status, unreadRecord);
    if (status != CatalogStatus::Ok) found.unreadRecords.push_back(unreadRecord);
  };

  if (n >= control.firstEntry && n <= control.lastEntry) {
    for (int block = 1;; ++block) {
      if (n >= control.firstInMemory && n <= control.lastInMemory) {
        int slot = n - control.firstInMemory + 1;
        if (slot >= 1 && slot <= SlotsInMemory(control)) {
          found.object = CatalogSlot{slot};
          found.displayName = catalog.stars.name1[slot - 1];
          return found;
        }
      }
      if (block >= blocks) break;
      nextBlock();
    }
  }

  if (const BodyName* body = MatchBodyName(typed)) {
    found.object = static_cast<Body>(body->bodyNumber);
    found.displayName = std::string(body->name);
    return found;
  }

  // Catalog names: the first name of the first slot that the typed name
  // begins, in the block in memory and then in the next blocks.
  for (int block = 1;; ++block) {
    const int slots = SlotsInMemory(control);
    for (int s = 1; s <= slots; ++s) {
      for (const std::string* name : {&catalog.stars.name1[s - 1], &catalog.stars.name2[s - 1],
                                      &catalog.stars.name3[s - 1]}) {
        // Every typed character matched, or a typed name running on past a
        // whole stored name of six or more characters.
        const int16_t m = MatchName(typed, *name);
        if (m == length || (m >= 6 && length >= 7 && m == CountNonBlank(*name))) {
          found.object = CatalogSlot{s};
          found.displayName = NameField(*name);
          return found;
        }
      }
    }
    if (block >= blocks) return found;
    nextBlock();
  }
}
