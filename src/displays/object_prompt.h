// The object prompt of the displays.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog.h"

// Asks for an object name: two empty lines, then " Enter object name: " with
// the cursor shown while the user types (up to 8 characters).  An answer of
// "?" alone lists the names the prompt accepts (`choice`) and asks again.
// Returns the typed text; a blank text means the user gave no name.
std::string AskObjectName(ObjectChoice choice);

// Asks for an object until the lookup finds one: a name not found shows
// "Name not found.  Try again." and the pause prompt, then asks again.
// Returns false when the user gave no name; otherwise the object number
// (0 to 10 a body, -n slot n) and its 8-character printed name.
bool AskForObject(ObjectChoice choice, int16_t& object, std::string& displayName);
