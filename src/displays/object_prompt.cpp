// The object prompt of the displays.
#include "displays/object_prompt.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "displays/change_catalog.h"

namespace {

// Asks the user for an object name and turns the answer into a catalog object. AskForObject
// repeats AskObjectName and FindObject until something is found or the answer is blank; a lone "?"
// is caught inside AskObjectName, which lists the names and asks again, so its callers never
// receive it.
bool IsQuestionMark(std::string_view typed) {
  const size_t first = typed.find_first_not_of(' ');
  const size_t last = typed.find_last_not_of(' ');
  return first != std::string_view::npos && first == last && typed[first] == '?';
}

}  // namespace

bool ShowObjectNamesIfAsked(const Catalog& catalog, std::string_view typed, ObjectChoice choice) {
  if (!IsQuestionMark(typed)) return false;
  const std::vector<std::string> lines = ObjectNameLines(catalog, choice);
  // A screenful is the screen's rows less the one the "more" line takes.
  const size_t page =
      ConsoleIsInteractive() ? static_cast<size_t>(std::max(ScreenRows() - 1, 2)) : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Pauses before each further screenful: 25 rows make a page of 24, so before lines[24] and
    // lines[48]. A page of 0, for output that is no terminal, never pauses.
    if (page > 0 && i > 0 && i % page == 0) {
      WriteLine(FreeFormLine("-- More: any key goes on, Q or Esc stops --"));
      int16_t charCode = 0, scanCode = 0;
      ReadKey(charCode, scanCode);
      if (charCode == 'q' || charCode == 'Q' || charCode == 27) break;
    }
    WriteLine(lines[i]);
  }
  return true;
}

ObjectLookup FindObject(Catalog& catalog, std::string_view typed) {
  ObjectLookup found = LookupObject(catalog, typed);
  ShowPagingErrors(found.unreadRecords);
  return found;
}

std::string AskObjectName(const Catalog& catalog, ObjectChoice choice) {
  for (;;) {
    ShowCursor();
    WriteLine("");
    WriteLine("");
    WritePrompt(" Enter object name: ");
    const std::string typed = ReadText(8);
    HideCursor();
    if (!ShowObjectNamesIfAsked(catalog, typed, choice)) return typed;
  }
}

ObjectRef AskForObject(Catalog& catalog, ObjectChoice choice, std::string& displayName) {
  for (;;) {
    const std::string typed = AskObjectName(catalog, choice);
    if (IsBlankText(typed)) return std::nullopt;
    const ObjectLookup found = FindObject(catalog, typed);
    // Set before the test, so a failed lookup overwrites the caller's name too; it is meaningful
    // only with an object.
    displayName = found.displayName;
    if (found.object) return found.object;
    WriteLine(FreeFormLine("Name not found.  Try again."));
    PausePrompt();
  }
}
