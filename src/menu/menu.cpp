#include "menu/menu.h"

#include <cstdlib>

void MainMenu() { std::exit(0); }
