/*
 * Forwards each reported step to the one callback currently set, if any.
 */
#include "match/LoadingSteps.h"

namespace {
LoadingStepCallback g_loadingStep = nullptr;
}  // namespace

void SetLoadingStepCallback(LoadingStepCallback callback) { g_loadingStep = callback; }

void ReportLoadingStep(int step) {
  if (g_loadingStep) g_loadingStep(step);
}
