// Plonder' Soccer: program entry.
#include "Program.h"

int main() { return runProgram(); }
