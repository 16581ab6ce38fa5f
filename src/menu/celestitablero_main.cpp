// Celestitablero: an interactive astronomical almanac for the year 1989.
#include "menu/menu.h"

int main() { MainMenu(); }
