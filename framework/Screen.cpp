/*
 * Gives the shared screen size its starting value, 800 by 600.
 */
#include "framework/Screen.h"

int SCREEN_WIDTH = 800;
int SCREEN_HEIGHT = 600;
