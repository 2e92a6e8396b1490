#include "Screen.h"

int SCREEN_WIDTH = 640;
int SCREEN_HEIGHT = 480;
