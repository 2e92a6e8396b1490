#pragma once
// Angle, rectangle and text helpers shared by the framework and the match.
#include <string>
#include <vector>

// Stops the program with a message naming the check when the condition does not hold.
#define myassert(cond) myassertImpl(static_cast<bool>(cond), #cond, __FILE__, __LINE__)
void myassertImpl(bool condition, const char* text, const char* file, int line);

// Lower-cases a text in place; returns a pointer to its terminating zero (null stays null).
char* strlower(char* text);
