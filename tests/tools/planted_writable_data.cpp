// A library for the test of tools/check-writable-data: one variable that a
// program could write, which the check must report, beside a constant
// table, a table of addresses (relocated at start-up, then read only) and a
// function, which it must not.
int PlantedCounter = 0;
extern const int PlantedTable[3] = {1, 2, 3};
extern const int* const PlantedAddresses[2] = {&PlantedTable[0], &PlantedTable[2]};
int PlantedFunction() { return ++PlantedCounter + PlantedTable[1] + *PlantedAddresses[1]; }
