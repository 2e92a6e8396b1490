#pragma once
// The match's statics that outlive one run of the loop (the loading pieces and the loading
// step callback, the running launcher and ball, the camera's queue, texts and bar, the sound
// sets and their listener, the match's world zoom) go back to the state of a fresh program.
// The launcher calls it when a run starts and when it ends; a static a match class adds that
// would otherwise carry one run's state into the next is reset here.
// The loop's own counters (`CWindowHandler::m_ticks`, the launch parameters) keep their values
// from run to run and are not touched.
void ResetRunStatics();
