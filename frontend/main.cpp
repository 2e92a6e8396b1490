// Plonder' Soccer: program entry.
#include "frontend/Program.h"

int main() { return runProgram(); }
