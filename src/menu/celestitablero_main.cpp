// Celestitablero: an interactive astronomical almanac for the year 1989.
#include "console/console.h"
#include "menu/menu.h"

// An exception that reaches here (memory run out, say) ends the program with
// a message and status 1, the terminal given back as it was found.
int main(int argc, char** argv) {
  try {
    return RunProgram(argc, argv);
  } catch (...) {
    LeaveConsole();
    return ReportCurrentException("celestitablero");
  }
}
