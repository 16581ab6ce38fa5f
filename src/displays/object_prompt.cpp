// The object prompt of the displays.
#include "displays/object_prompt.h"

#include "console/console.h"

std::string AskObjectName(ObjectChoice choice) {
  for (;;) {
    ShowCursor();
    WriteLine("");
    WriteLine("");
    WritePrompt(" Enter object name: ");
    const std::string typed = ReadText(8);
    HideCursor();
    if (!ShowObjectNamesIfAsked(typed, choice)) return typed;
  }
}

bool AskForObject(ObjectChoice choice, int16_t& object, std::string& displayName) {
  for (;;) {
    const std::string typed = AskObjectName(choice);
    if (IsBlankText(typed)) return false;
    LookupObject(typed, object, displayName);
    if (object != ObjectNotFound) return true;
    WriteLine(FreeFormLine("Name not found.  Try again."));
    PausePrompt();
  }
}
