#pragma once
// The size of the game's screen for the current run (640x480 or 800x600); the front end sets
// it before each run, the match, the loading bar, the cup and the flying texts read it.
extern int SCREEN_WIDTH;
extern int SCREEN_HEIGHT;
