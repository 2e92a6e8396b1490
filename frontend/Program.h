#pragma once
// Start-up and shut-down of the program around its main menu.

// Brings the engine up, reads the settings and the teams, opens the window, runs the main menu
// and writes the options on the way out. 0 on a normal end; 1 when no window could be opened.
int runProgram();
