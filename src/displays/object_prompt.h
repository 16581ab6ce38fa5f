// The object prompt of the displays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog.h"

// When the typed answer is "?" alone (blanks around it do not count), lists
// the names the prompt accepts (ObjectNameLines of `choice`), on the screen
// only; on a terminal a screenful at a time, with a key to go on and Q or
// Esc to stop.  Returns true after listing, and the caller asks again;
// false for any other answer, which the caller handles as before.  ("?"
// thus does not reach the lookup, where it would match the Sun; "??" and
// longer patterns still do.)
bool ShowObjectNamesIfAsked(const Catalog& catalog, std::string_view typed, ObjectChoice choice);

// Looks the typed name up (LookupObject) and shows the error lines of every
// catalog record that its paging could not read.
ObjectLookup FindObject(Catalog& catalog, std::string_view typed);

// Asks for an object name: two empty lines, then " Enter object name: " with
// the cursor shown while the user types (up to 8 characters).  An answer of
// "?" alone lists the names the prompt accepts (`choice`) and asks again.
// Returns the typed text; a blank text means the user gave no name.
std::string AskObjectName(const Catalog& catalog, ObjectChoice choice);

// Asks for an object until the lookup finds one: a name not found shows
// "Name not found.  Try again." and the pause prompt, then asks again.
// Returns the object found and its 8-character printed name, or no object
// when the user gave no name.
ObjectRef AskForObject(Catalog& catalog, ObjectChoice choice, std::string& displayName);
