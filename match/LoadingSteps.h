#pragma once
// How far the building of a match has come: the pitch reports steps 0 and 1 while it is built,
// the match step 2 when it is ready. Whoever shows the progress sets the callback (the
// launcher, whose loading bar draws a frame for each step); with none set nothing is shown.

using LoadingStepCallback = void (*)(int step);

void SetLoadingStepCallback(LoadingStepCallback callback);
void ReportLoadingStep(int step);
