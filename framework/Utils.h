#pragma once
// Angle, rectangle and text helpers shared by the framework and the match.
#include <string>
#include <vector>

// Stops the program with a message naming the check when the condition does not hold.
#define myassert(cond) myassertImpl(static_cast<bool>(cond), #cond, __FILE__, __LINE__)
void myassertImpl(bool condition, const char* text, const char* file, int line);

// Direction of (x, y) in degrees, 0 up to 360, from +x towards +y, with pi taken as 3.14.
// The zero vector gives 0.
float vectortoangle(float x, float y);

// How far apart two directions are, in degrees (0..180 for angles in 0..360).
float distancetoangle(float a, float b);

// The length of the vector (dx, dy).
float VectorLength(float dx, float dy);
// The straight-line distance from (x1, y1) to (x2, y2).
float Distance(float x1, float y1, float x2, float y2);

// True when the rectangles with opposite corners (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4)
// overlap or touch; the corners may come in any order.
bool isinsquaredisordered(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Appends the non-empty pieces of text between delimiters.
void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces);

// Lower-cases a text in place; returns a pointer to its terminating zero (null stays null).
char* strlower(char* text);

// Upper-cases both texts in place, then compares them like strcmp.
int strcmpi(char* a, char* b);
