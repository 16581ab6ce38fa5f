// Celestitablero: an interactive astronomical almanac for the year 1989.
#include "menu/menu.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
